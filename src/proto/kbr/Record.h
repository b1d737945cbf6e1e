#pragma once

#include "proto/kbr/RecordInfo.h"
#include "proto/kbr/Text.h"

#include <vector>

namespace ombrel_kbr {

/// Runs `operation` on a buffer laid over the caller's array. `used`, if given, receives the position reached, even
/// after a failure. A null array gives NullBuffer.
template <class Buffer, class Bytes, class Operation>
int overArray(Bytes* array, std::size_t size, unsigned* used, Operation operation)
{
    if (!array)
        return KbrError::NullBuffer;
    Buffer buf(array, size);
    const int result = operation(buf);
    if (used)
        *used = static_cast<unsigned>(buf.position());
    return result;
}

/// The operations of every generated record; the base adds no bytes to it. See docs/records.md.
///
/// A record is plain packed memory and starts out uninitialised: `construct` it, or `unpack` into it. The operations
/// return 0 or the first KbrError, and undo nothing after a failure. `cutVer` is the version of the encoding; 0 means
/// the newest. Texts are `char` arrays: use `setText` and `textOf`.
template <class T>
struct Record {
    /// Zeroes the record and stores the defaults of its schema.
    int construct()
    {
        T::kInfo.construct(this);
        return 0;
    }

    int pack(KbrWriteBuf& buf, unsigned cutVer = 0) const { return T::kInfo.pack(this, buf, cutVer); }
    int pack(char* buffer, std::size_t size, unsigned* used, unsigned cutVer = 0) const
    {
        return overArray<KbrWriteBuf>(buffer, size, used, [&](auto& buf) { return pack(buf, cutVer); });
    }

    /// Fields newer than `cutVer` are reset. Array elements beyond their count keep their old bytes.
    int unpack(KbrReadBuf& buf, unsigned cutVer = 0) { return T::kInfo.unpack(this, buf, cutVer); }
    int unpack(const char* data, std::size_t size, unsigned* used, unsigned cutVer = 0)
    {
        return overArray<KbrReadBuf>(data, size, used, [&](auto& buf) { return unpack(buf, cutVer); });
    }

    int visualize(KbrWriteBuf& buf, int indent = 0, char separator = '\n') const
    {
        return T::kInfo.visualize(this, buf, indent, separator);
    }
    int visualize(char* buffer, std::size_t size, unsigned* used, int indent = 0, char separator = '\n') const
    {
        return overArray<KbrWriteBuf>(buffer, size, used, [&](auto& buf) { return visualize(buf, indent, separator); });
    }

    /// The dump as a text, cut short if it does not fit; an empty text if there is no room at all.
    const char* visualize_ex(KbrWriteBuf& buf, int indent = 0, char separator = '\n') const
    {
        visualize(buf, indent, separator);
        return buf.terminate();
    }
    const char* visualize_ex(char* buffer, std::size_t size, unsigned* used, int indent = 0,
                             char separator = '\n') const
    {
        KbrWriteBuf buf(buffer, size);
        const char* text = visualize_ex(buf, indent, separator);
        if (used && buf.capacity() != 0)
            *used = static_cast<unsigned>(buf.position());
        return text;
    }
};

/// The operations of every generated union: those of a record, on the member that `selector` picks.
template <class T>
struct Union {
    int construct(std::int64_t selector)
    {
        T::kInfo.construct(selector, this);
        return 0;
    }

    int pack(std::int64_t selector, KbrWriteBuf& buf, unsigned cutVer = 0) const
    {
        return T::kInfo.pack(selector, this, buf, cutVer);
    }
    int pack(std::int64_t selector, char* buffer, std::size_t size, unsigned* used, unsigned cutVer = 0) const
    {
        return overArray<KbrWriteBuf>(buffer, size, used, [&](auto& buf) { return pack(selector, buf, cutVer); });
    }

    int unpack(std::int64_t selector, KbrReadBuf& buf, unsigned cutVer = 0)
    {
        return T::kInfo.unpack(selector, this, buf, cutVer);
    }
    int unpack(std::int64_t selector, const char* data, std::size_t size, unsigned* used, unsigned cutVer = 0)
    {
        return overArray<KbrReadBuf>(data, size, used, [&](auto& buf) { return unpack(selector, buf, cutVer); });
    }

    int visualize(std::int64_t selector, KbrWriteBuf& buf, int indent = 0, char separator = '\n') const
    {
        return T::kInfo.visualize(selector, this, buf, indent, separator);
    }
    int visualize(std::int64_t selector, char* buffer, std::size_t size, unsigned* used, int indent = 0,
                  char separator = '\n') const
    {
        return overArray<KbrWriteBuf>(buffer, size, used,
                                      [&](auto& buf) { return visualize(selector, buf, indent, separator); });
    }
};

} // namespace ombrel_kbr
