/*
 * A command-line tool that lists the known records, prints one as text, or converts one between
 * versions. Both dump and repack read hex from standard input, unpack it into a record in memory
 * through its RecordInfo, and then print that record or pack it again. Failures on the way are
 * thrown as exceptions, which main turns into a message and an exit code.
 */
#include "proto/Catalog.h"
#include "proto/qvpkg.h"
#include "res/Catalog.h"

#include <charconv>
#include <fmt/format.h>
#include <iostream>
#include <iterator>
#include <stdexcept>

using namespace ombrel_kbr;

namespace {

constexpr std::string_view kUsage = R"(usage: kbr list                   names and sizes of all records
       kbr dump RECORD VERSION    hex on standard input, the text dump out
       kbr repack RECORD FROM TO  hex of one version in, hex of another out

Version 0 is the newest. The record qvpkg is a whole packet.
)";

/// Sets the table records apart, as some share their name with a protocol record.
constexpr std::string_view kTablePrefix = "qv_res::";

/// A text of one byte in memory takes five on the wire, and nothing grows more.
constexpr std::size_t kLargestGrowth = 5;

void require(int result)
{
    if (result != 0)
        throw std::runtime_error(fmt::format("{} {}", result, KbrError::getErrorString(result)));
}

const RecordInfo& recordNamed(std::string_view name)
{
    if (name == qv_proto::qvpkg::kInfo.name)
        return qv_proto::qvpkg::kInfo;
    if (const auto* info = findRecord(qv_proto::allRecords(), name))
        return *info;
    // The prefix is taken off just for this last lookup. A bare table name works too, unless a
    // protocol record has the same name, since that one was found above.
    const auto tableName = name.starts_with(kTablePrefix) ? name.substr(kTablePrefix.size()) : name;
    if (const auto* info = findRecord(qv_res::allRecords(), tableName))
        return *info;
    throw std::runtime_error(fmt::format("there is no record {}; try kbr list", name));
}

unsigned parseVersion(std::string_view text)
{
    unsigned version = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), version);
    // The whole text must be digits: "12a" stops before its end, while an empty text and "-1" give
    // an error.
    if (error != std::errc() || end != text.end())
        throw std::runtime_error(fmt::format("\"{}\" is not a version", text));
    return version;
}

/// The record in memory, unpacked from the hex on standard input.
std::string readRecord(const RecordInfo& info, unsigned version)
{
    // The iterator skips white space, so the hex may be split into lines or groups.
    const std::string hex(std::istream_iterator<char>(std::cin), {});
    std::string bytes(hex.size() / 2, '\0');
    KbrReadBuf buf(bytes.data(), bytes.size());
    require(buf.fromHexStr(hex.data(), hex.size(), nullptr));

    std::string record(info.size, '\0');
    info.construct(record.data());
    require(info.unpack(record.data(), buf, version));
    // Leftover bytes earn a warning and no failure; it goes to standard error so that the output
    // stays usable.
    if (buf.remaining() != 0)
        fmt::print(stderr, "kbr: {} bytes follow the record\n", buf.remaining());
    return record;
}

void list()
{
    fmt::print("{} {}\n", qv_proto::qvpkg::kInfo.name, qv_proto::qvpkg::kInfo.size);
    for (const auto* info : qv_proto::allRecords())
        fmt::print("{} {}\n", info->name, info->size);
    for (const auto* info : qv_res::allRecords())
        fmt::print("{}{} {}\n", kTablePrefix, info->name, info->size);
}

void dump(const RecordInfo& info, unsigned version)
{
    // The temporary string lives until the whole expression ends, so the pointer into it stays
    // valid during the call.
    fmt::print("{}", info.dump(readRecord(info, version).data()));
}

void repack(const RecordInfo& info, unsigned from, unsigned to)
{
    std::string bytes(kLargestGrowth * info.size, '\0');
    KbrWriteBuf buf(bytes.data(), bytes.size());
    require(info.pack(readRecord(info, from).data(), buf, to));

    // Two digits for each byte and one character more: 3 bytes take 7. The c_str() below prints up
    // to the first null character.
    std::string hex(2 * buf.position() + 1, '\0');
    require(KbrReadBuf(bytes.data(), buf.position()).toHexStr(hex.data(), hex.size(), nullptr));
    fmt::print("{}\n", hex.c_str());
}

} // namespace

int main(int argc, char** argv)
try {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "list") {
        list();
    } else if (args.size() == 3 && args[0] == "dump") {
        dump(recordNamed(args[1]), parseVersion(args[2]));
    } else if (args.size() == 4 && args[0] == "repack") {
        repack(recordNamed(args[1]), parseVersion(args[2]), parseVersion(args[3]));
    } else {
        fmt::print(stderr, "{}", kUsage);
        return 2;
    }
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "kbr: {}\n", error.what());
    return 1;
}
