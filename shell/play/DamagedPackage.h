#pragma once

#include <filesystem>
#include <string_view>

namespace play {

/// Gives the client a copy of its package in which files can be broken or added. The stand-in server keeps the
/// original.
class DamagedPackage {
public:
    /// `how` is "missing", "empty", or "cut" to a little under half. A file that the game has saved is broken in place.
    void damage(const std::filesystem::path& file, std::string_view how);
    /// Puts a file into the package, in place of any that is there.
    void put(const std::filesystem::path& file, std::string_view bytes);

private:
    void makeCopy();

    std::filesystem::path m_copy;
};

} // namespace play
