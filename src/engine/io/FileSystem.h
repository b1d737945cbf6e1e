#pragma once

#include "engine/base/Singleton.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Finds the game's files by name. A relative name is tried under each search path in order, then in the root of the
/// package; an absolute name stands for itself. A search path is absolute, or relative to the package.
///
/// Where a name was found is remembered until the search paths change, so whoever adds files that should win over
/// packaged ones sets the search paths afterwards. Usable from any thread.
class FileSystem : public Singleton<FileSystem> {
public:
    /// The host names the read-only package, and the directory that the game may write to, which is created.
    void setPackageDirectory(std::string_view directory);
    void setWritableDirectory(std::string_view directory);

    /// Both are absolute and end in '/'.
    std::string packagePath() const;
    std::string writablePath() const;

    /// Appends a search path, unless it is there already.
    void addSearchPath(std::string_view path);
    /// Of a path that is listed twice the first place counts.
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> searchPaths() const;

    /// The absolute path of the regular file of that name.
    std::optional<std::string> find(std::string_view name) const;
    /// As find(), but gives the name back if there is no such file: for log lines and cache keys.
    std::string fullPath(std::string_view name) const;
    bool exists(std::string_view name) const { return find(name).has_value(); }
    /// The whole file. Logs nothing: only the caller knows whether the file had to be there.
    std::optional<std::string> read(std::string_view name) const;

private:
    void appendSearchPath(std::string_view path);
    std::optional<std::string> search(std::string_view name) const;

    mutable std::mutex m_mutex;
    std::string m_package = "./";
    std::string m_writable = "./";
    std::vector<std::string> m_searchPaths;
    mutable std::map<std::string, std::string, std::less<>> m_found;
};

/// The whole file at that path, without any search.
std::optional<std::string> readFile(const std::string& path);

/// Writes a file and the directories above it. Whenever the process dies, the file holds the old bytes or the new.
/// Logs a failure.
bool writeFile(const std::string& path, std::string_view bytes);

/// Moves a file that cannot be read out of the way, to the first free name of "PATH.damaged", "PATH.damaged2" and on,
/// so that a new one can begin while the old bytes stay. Gives that name, or nothing if the file could not be moved.
std::optional<std::string> setAside(const std::string& path);

} // namespace engine
