#pragma once

#include "proto/kbr/KbrBuf.h"

#include <optional>
#include <string_view>

namespace ombrel_kbr {

/// What a line of the dump is about: a field, `"[level]"`, or one element of it, `{"[cards]", 2}`.
struct DumpLabel {
    DumpLabel(const char* name, std::optional<unsigned> index = std::nullopt) : name(name), index(index) {}

    const char* name;
    std::optional<unsigned> index;
};

/// Writes the single lines of a text dump. Each starts with four spaces per `indent` level and ends with
/// `separator`. The first failure is returned, and what fitted before it stays in the buffer.
struct KbrBufUtil {
    /// The heading of a nested record if `heading` is set, else just "name: " with no separator.
    static int printVariable(KbrWriteBuf& buf, int indent, char separator, DumpLabel label, bool heading);
    [[gnu::format(printf, 5, 6)]] static int printVariable(KbrWriteBuf& buf, int indent, char separator,
                                                           DumpLabel label, const char* format, ...);

    /// Opens the line of an array of numbers; the caller appends them and the separator.
    static int printArray(KbrWriteBuf& buf, int indent, char separator, const char* name, long long count);

    static int printString(KbrWriteBuf& buf, int indent, char separator, DumpLabel label, std::string_view text);
    /// Prints every 16-bit unit in hex, the closing 0 included.
    static int printWString(KbrWriteBuf& buf, int indent, char separator, DumpLabel label, const std::uint16_t* text);
    static int printKbrIP(KbrWriteBuf& buf, int indent, char separator, DumpLabel label, std::uint32_t address);
    static int printKbrTime(KbrWriteBuf& buf, int indent, char separator, DumpLabel label, std::uint32_t time);
    static int printKbrDate(KbrWriteBuf& buf, int indent, char separator, DumpLabel label, std::uint32_t date);
    static int printKbrDateTime(KbrWriteBuf& buf, int indent, char separator, DumpLabel label, std::uint64_t value);

    /// Writes `text` `count` times, without a NUL.
    static int printMultiStr(KbrWriteBuf& buf, const char* text, int count);
};

} // namespace ombrel_kbr
