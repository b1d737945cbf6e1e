/*
 * Breaks, removes or adds files for the client without touching the original package. The first
 * change to a packaged file builds a tree of symbolic links and points the engine's file system at
 * it; later changes work in that same tree.
 */
#include "shell/play/DamagedPackage.h"

#include "engine/io/FileSystem.h"
#include "shell/play/Script.h"

namespace play {

namespace fs = std::filesystem;

void DamagedPackage::damage(const fs::path& file, std::string_view how)
{
    if (how != "missing" && how != "empty" && how != "cut")
        fail("a file can be missing, empty or cut");
    // A saved file takes precedence over the packaged one of the same name, and needs no copy of
    // the package.
    const fs::path saved = engine::FileSystem::instance().writablePath() / file;
    const bool isSaved = fs::exists(saved);
    if (!isSaved && m_copy.empty())
        makeCopy();
    const fs::path path = isSaved ? saved : m_copy / file;
    const auto bytes = file.is_relative() ? engine::readFile(path) : std::nullopt;
    if (!bytes)
        fail("the package has no {}", file.string());
    // Removing takes away only the link. Writing without this step would follow it and change the
    // original file.
    fs::remove(path);
    // For "cut", a file of 700 bytes keeps its first 300.
    if (how != "missing")
        engine::writeFile(path, bytes->substr(0, how == "cut" ? bytes->size() * 3 / 7 : 0));
}

void DamagedPackage::put(const fs::path& file, std::string_view bytes)
{
    // Normalising first also catches a path that climbs out midway: "a/../../b" becomes "../b".
    if (!file.is_relative() || file.lexically_normal().string().starts_with(".."))
        fail("{} does not lie inside the package", file.string());
    if (m_copy.empty())
        makeCopy();
    const fs::path path = m_copy / file;
    fs::create_directories(path.parent_path());
    fs::remove(path);
    if (!engine::writeFile(path.string(), bytes))
        fail("cannot write {}", path.string());
}

void DamagedPackage::makeCopy()
{
    auto& files = engine::FileSystem::instance();
    m_copy = files.writablePath() + "damaged-package";
    fs::remove_all(m_copy);
    for (const auto& entry : fs::recursive_directory_iterator(files.packagePath())) {
        const fs::path link = m_copy / entry.path().lexically_relative(files.packagePath());
        fs::create_directories(link.parent_path());
        // Folders are made for real, so that files can be added or replaced in them; only what
        // lies inside is linked.
        if (!entry.is_directory())
            fs::create_symlink(entry, link);
    }
    files.setPackageDirectory(m_copy.string());
}

} // namespace play
