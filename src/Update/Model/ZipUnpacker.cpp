#include "Update/Model/ZipUnpacker.h"

#include "Common/Util/AssetManagerHelper.h"
#include "Update/Model/UpdateFiles.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"

#include <filesystem>
#include <fstream>
#include <minizip/unzip.h>

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr std::size_t kLongestName = 511;
constexpr std::size_t kBlockSize = 8192;

bool fail(std::string_view what, std::string_view subject = {})
{
    logError("[UpdateModule] can not {} {}", what, subject);
    return false;
}

/// Closing the entry is what compares its checksum.
bool copyEntry(unzFile archive, std::ofstream& out, const std::string& name)
{
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return fail("open file", name);
    std::array<char, kBlockSize> block;
    int read = 0;
    while (out && (read = unzReadCurrentFile(archive, block.data(), block.size())) > 0)
        out.write(block.data(), read);
    const int closed = unzCloseCurrentFile(archive);
    if (read < 0 || closed != UNZ_OK)
        return fail("read zip file", fmt::format("{}, error code is {}", name, read < 0 ? read : closed));
    out.close();
    return out || fail("write destination file", name);
}

bool extractFile(unzFile archive, const std::string& name)
{
    const std::string target = UpdateFiles::pathOf(name), draft = target + ".part";
    std::ofstream out(draft, std::ios::binary);
    if (!out)
        return fail("open destination file", target);

    std::error_code error;
    if (copyEntry(archive, out, name)) {
        fs::rename(draft, target, error);
        if (!error)
            return true;
        fail("open destination file", target);
    }
    fs::remove(draft, error);
    return false;
}

bool extractEntry(unzFile archive)
{
    std::array<char, kLongestName + 1> buffer{};
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, buffer.data(), kLongestName, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.size_filename > kLongestName)
        return fail("read file info");

    const std::string name(buffer.data(), info.size_filename);
    if (!UpdateFiles::staysInside(name))
        return fail("open destination file", name);
    if (!name.ends_with('/'))
        return extractFile(archive, name);

    std::error_code error;
    fs::create_directory(UpdateFiles::pathOf(name), error);
    return !error || fail("create directory", name);
}

bool uncompress(const std::string& path)
{
    const std::unique_ptr<void, decltype(&unzClose)> archive(unzOpen64(path.c_str()), unzClose);
    if (!archive)
        return fail("open downloaded zip file", path);
    unz_global_info64 info{};
    if (unzGetGlobalInfo64(archive.get(), &info) != UNZ_OK)
        return fail("read file global info of", path);

    logDebug("[UpdateModule] start uncompressing");
    for (ZPOS64_T entry = 0; entry < info.number_entry; ++entry) {
        if (entry > 0 && unzGoToNextFile(archive.get()) != UNZ_OK)
            return fail("read next file");
        if (!extractEntry(archive.get()))
            return false;
    }
    logDebug("[UpdateModule] end uncompressing");
    return true;
}

UnpackError unpackAndDelete(const std::string& path)
{
    if (!uncompress(path)) {
        logError("[UpdateModule] UNCOMPRESS_FAILED {}", path);
        return UnpackError::Failed;
    }
    UpdateFiles::deleteTempFile(path);
    return UnpackError::Unpacked;
}

UnpackError restoreAndUnpack(const std::string& packPath, const std::string& path)
{
    logDebug("[UpdateModule] restoreZip {}", packPath);
    const std::string bytes = FileSystem::instance().read(packPath).value_or("");
    if (bytes.empty()) {
        logError("[UpdateModule] Failed to read zip,path={}", packPath);
        return UnpackError::CannotReadPackaged;
    }
    if (!writeFile(path, bytes))
        return UnpackError::CannotCreateCopy;
    logDebug("[UpdateModule] restoreZip success!");
    return unpackAndDelete(path);
}

} // namespace

void ZipUnpacker::uncompressPack(const std::string& zipName)
{
    start([path = UpdateFiles::pathOf(zipName)] { return unpackAndDelete(path); });
}

void ZipUnpacker::restoreFromPackAndUnZip(const std::string& packPath, const std::string& zipName)
{
    start([packPath, path = UpdateFiles::pathOf(zipName)] { return restoreAndUnpack(packPath, path); });
}

void ZipUnpacker::start(std::function<UnpackError()> job)
{
    AssetManagerHelper::instance().createDownloadedDir();
    m_worker.run(std::move(job), callback(this, [this](UnpackError result) { m_delegate.onUnPackHandler(result); }));
}
