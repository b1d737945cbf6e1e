#pragma once

#include <string>
#include <vector>

namespace standin {

struct ZipEntry {
    std::string name; ///< That of a directory ends in '/'.
    std::string bytes = {};
};

/// An archive of exactly these entries, uncompressed. No name is checked, so it can be as hostile as a test needs.
std::string zipOf(const std::vector<ZipEntry>& entries);

/// The file, after an entry for each directory above it.
std::vector<ZipEntry> withDirectories(const ZipEntry& file);

} // namespace standin
