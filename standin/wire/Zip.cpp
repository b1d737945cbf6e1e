/*
 * Builds a ZIP archive in a string, with its entries stored uncompressed. `zipOf` grows the files
 * and the directory side by side, then joins them and adds the end record.
 */
#include "standin/wire/Zip.h"

#include <zlib.h>

namespace standin {
namespace {

constexpr int kVersion = 20;

// Lowest byte first: 300 in a width of 2 becomes the bytes 44 and 1. Bits beyond the width are
// dropped.
std::string littleEndian(std::size_t value, int width)
{
    std::string bytes;
    for (; width > 0; --width, value >>= 8)
        bytes += static_cast<char>(value);
    return bytes;
}

std::string zeros(std::size_t count)
{
    return std::string(count, '\0');
}

/// What an entry's own header and its line in the directory have in common. Flags, method and time are all 0.
std::string describe(const ZipEntry& entry)
{
    const auto checksum = crc32_z(0, reinterpret_cast<const Bytef*>(entry.bytes.data()), entry.bytes.size());
    // Written twice, as the compressed and the uncompressed size, which are equal here.
    const std::string size = littleEndian(entry.bytes.size(), 4);
    return littleEndian(kVersion, 2) + zeros(8) + littleEndian(checksum, 4) + size + size +
           littleEndian(entry.name.size(), 2) + zeros(2);
}

} // namespace

std::string zipOf(const std::vector<ZipEntry>& entries)
{
    std::string files, directory;
    for (const ZipEntry& entry : entries) {
        const std::string description = describe(entry);
        // `files` does not hold this entry yet, so its size is the offset of the entry's own
        // header: 0 for the first.
        directory += "PK\1\2" + littleEndian(kVersion, 2) + description + zeros(10) + littleEndian(files.size(), 4);
        directory += entry.name;
        files += "PK\3\4" + description + entry.name + entry.bytes;
    }
    const std::string count = littleEndian(entries.size(), 2);
    // The directory begins where the files end, so their size is its offset.
    return files + directory + "PK\5\6" + zeros(4) + count + count + littleEndian(directory.size(), 4) +
           littleEndian(files.size(), 4) + zeros(2);
}

// "a/b/c.txt" gives "a/", "a/b/" and then the file itself.
std::vector<ZipEntry> withDirectories(const ZipEntry& file)
{
    std::vector<ZipEntry> entries;
    for (auto slash = file.name.find('/'); slash != file.name.npos; slash = file.name.find('/', slash + 1))
        entries.push_back({file.name.substr(0, slash + 1)});
    entries.push_back(file);
    return entries;
}

} // namespace standin
