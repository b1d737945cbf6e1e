/*
 * Turns a directory into a table host: a file that can't be opened comes back with its path but no
 * bytes.
 */
#include "res/table/TableHost.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TableHost::File readFile(const std::filesystem::path& path)
{
    const std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {path.string(), std::nullopt};
    }
    std::ostringstream bytes;
    // An empty file sets the stream's fail bit here, yet still yields an empty string, not
    // nothing.
    bytes << file.rdbuf();
    return {path.string(), std::move(bytes).str()};
}

} // namespace

TableHost TableHost::ofDirectory(const std::string& directory, const std::function<void(std::string_view)>& log)
{
    // Captures a copy of the directory, since the host outlives this call.
    const auto read = [directory](std::string_view name) { return readFile(std::filesystem::path(directory) / name); };
    return {read, log, log};
}
