#pragma once

#include "net/base/Bytes.h"
#include "proto/kbr/KbrBuf.h"

#include <algorithm>
#include <memory>
#include <string>

/// Between byte strings and generated records.
namespace net {

/// Copies into a record's byte array, and gives the value for its length field. Longer input keeps its length, within
/// what the field can say, so that packing refuses it.
template <class Length = std::uint16_t>
Length storeBytes(std::span<std::uint8_t> field, ByteView bytes)
{
    std::copy_n(bytes.begin(), std::min(field.size(), bytes.size()), field.begin());
    return static_cast<Length>(std::min<std::size_t>(bytes.size(), static_cast<Length>(-1)));
}

template <class Record>
Record constructed()
{
    Record record;
    record.construct();
    return record;
}

/// Appends the packed record, and gives the serialisation library's result. `room` bounds its packed size.
template <class Record>
int appendPacked(Bytes& to, const Record& record, std::size_t room = 2 * sizeof(Record))
{
    const std::size_t start = to.size();
    to.resize(start + room);
    ombrel_kbr::KbrWriteBuf buffer(to.data() + start, room);
    const int result = record.pack(buffer);
    to.resize(start + (result == 0 ? buffer.position() : 0));
    return result;
}

inline ombrel_kbr::KbrReadBuf readerOf(ByteView bytes)
{
    return {bytes.data(), bytes.size()};
}

/// The record's text dump, cut to less than `limit` bytes.
template <class Record>
std::string dumpOf(const Record& record, std::size_t limit)
{
    // The room is written from its start and the text ends at the end of what was written, so nothing needs filling
    // first: a reply's room is far larger than its dump.
    const auto room = std::make_unique_for_overwrite<char[]>(limit);
    ombrel_kbr::KbrWriteBuf buffer(room.get(), limit);
    record.visualize(buffer, 0, '\n');
    return buffer.terminate();
}

} // namespace net
