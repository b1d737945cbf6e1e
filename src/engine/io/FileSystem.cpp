/*
 * Resolves file names to paths, and reads, replaces and renames whole files. A lookup runs from
 * read() through find() to search(), and the paths found are kept in m_found. One mutex guards the
 * directories, the search paths and that map; appendSearchPath() and search() do not lock it
 * themselves, so their callers must hold it. File contents are read and written without the lock,
 * by free functions that share no state with the class.
 */
#include "engine/io/FileSystem.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The empty part adds a closing slash, so that a name can be appended directly and "res" equals
// "res/".
std::string asDirectory(const fs::path& path)
{
    return (path / "").lexically_normal().string();
}

bool isFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

} // namespace

void FileSystem::setPackageDirectory(std::string_view directory)
{
    const std::lock_guard lock(m_mutex);
    m_package = asDirectory(fs::absolute(directory));
    // Remembered paths may lie in the former package.
    m_found.clear();
}

void FileSystem::setWritableDirectory(std::string_view directory)
{
    std::error_code error;
    fs::create_directories(directory, error);
    if (error)
        logError("Cannot create the directory {}: {}", directory, error.message());
    const std::lock_guard lock(m_mutex);
    m_writable = asDirectory(fs::absolute(directory));
}

std::string FileSystem::packagePath() const
{
    const std::lock_guard lock(m_mutex);
    return m_package;
}

std::string FileSystem::writablePath() const
{
    const std::lock_guard lock(m_mutex);
    return m_writable;
}

void FileSystem::addSearchPath(std::string_view path)
{
    const std::lock_guard lock(m_mutex);
    appendSearchPath(path);
    m_found.clear();
}

void FileSystem::setSearchPaths(const std::vector<std::string>& paths)
{
    const std::lock_guard lock(m_mutex);
    m_searchPaths.clear();
    for (const auto& path : paths)
        appendSearchPath(path);
    m_found.clear();
}

std::vector<std::string> FileSystem::searchPaths() const
{
    const std::lock_guard lock(m_mutex);
    return m_searchPaths;
}

std::optional<std::string> FileSystem::find(std::string_view name) const
{
    if (name.starts_with('/'))
        return isFile(std::string(name)) ? std::optional<std::string>(name) : std::nullopt;

    const std::lock_guard lock(m_mutex);
    if (const auto known = m_found.find(name); known != m_found.end())
        return known->second;
    // The search runs under the lock, or a change of search paths could clear the map before the
    // insertion, and an outdated path would stay. A miss is not remembered, so a file that appears
    // later is found.
    auto path = search(name);
    if (path)
        m_found.emplace(name, *path);
    return path;
}

std::string FileSystem::fullPath(std::string_view name) const
{
    return find(name).value_or(std::string(name));
}

std::optional<std::string> FileSystem::read(std::string_view name) const
{
    auto path = find(name);
    if (path && !isFile(*path)) {
        // A download that has been deleted since may have hidden a packaged file.
        std::unique_lock lock(m_mutex);
        m_found.clear();
        // find() locks the same mutex, which is not recursive: still holding it would deadlock.
        lock.unlock();
        path = find(name);
    }
    return path ? readFile(*path) : std::nullopt;
}

void FileSystem::appendSearchPath(std::string_view path)
{
    auto directory = asDirectory(path);
    if (std::ranges::find(m_searchPaths, directory) == m_searchPaths.end())
        m_searchPaths.push_back(std::move(directory));
}

std::optional<std::string> FileSystem::search(std::string_view name) const
{
    for (const auto& directory : m_searchPaths) {
        // With the package "/app/" and the search path "hd/", "a.png" is tried as "/app/hd/a.png",
        // then after the loop as "/app/a.png".
        auto path = (directory.starts_with('/') ? directory : m_package + directory) + std::string(name);
        if (isFile(path))
            return path;
    }
    auto path = m_package + std::string(name);
    return isFile(path) ? std::optional(std::move(path)) : std::nullopt;
}

std::optional<std::string> readFile(const std::string& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error)
        return std::nullopt;
    std::string bytes(size, '\0');
    // If the file has shrunk since it was measured, the read falls short and fails, instead of
    // giving a text padded with zero bytes.
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
        return std::nullopt;
    return bytes;
}

bool writeFile(const std::string& path, std::string_view bytes)
{
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);

    // The draft lies beside its target, so that the rename stays within one directory and the old
    // bytes remain until it happens.
    const auto draft = path + ".new";
    std::ofstream file(draft, std::ios::binary);
    file.write(bytes.data(), std::ssize(bytes));
    // Closing writes out what is still buffered, so the stream's state tells of every write error
    // only afterwards.
    file.close();
    if (file)
        fs::rename(draft, path, error);
    if (file && !error)
        return true;
    logError("Cannot write {}", path);
    fs::remove(draft, error);
    return false;
}

std::optional<std::string> setAside(const std::string& path)
{
    std::error_code error;
    auto refuge = path + ".damaged";
    for (int number = 2; fs::exists(refuge, error); ++number)
        refuge = fmt::format("{}.damaged{}", path, number);
    fs::rename(path, refuge, error);
    if (error)
        return std::nullopt;
    return refuge;
}

} // namespace engine
