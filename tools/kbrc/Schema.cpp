/*
 * Holds the table of built-in number types, the range test for their values, and the formatting of
 * mistakes.
 */
#include "Schema.h"

#include <algorithm>
#include <fmt/format.h>

namespace kbrc {

const Scalar* Scalar::named(std::string_view name)
{
    // Static, so the pointers handed out stay valid for the whole run.
    static constexpr Scalar kScalars[] = {
        {"i8", "std::int8_t", "I8", 1, true},    {"u8", "std::uint8_t", "U8", 1, false},
        {"i16", "std::int16_t", "I16", 2, true}, {"u16", "std::uint16_t", "U16", 2, false},
        {"i32", "std::int32_t", "I32", 4, true}, {"u32", "std::uint32_t", "U32", 4, false},
        {"i64", "std::int64_t", "I64", 8, true}, {"u64", "std::uint64_t", "U64", 8, false},
        {"f32", "float", "F32", 4, true, false},
    };
    const auto found = std::ranges::find(kScalars, name, &Scalar::name);
    return found == std::end(kScalars) ? nullptr : found;
}

bool Scalar::holds(std::int64_t value) const
{
    // Shifting by 64 bits would be undefined, so 8-byte types are handled apart; for u64 any value
    // that is not negative fits. For one byte the range is 256: i8 holds -128 to 127 and u8 holds
    // 0 to 255.
    if (size == sizeof value)
        return isSigned || value >= 0;
    const std::int64_t range = std::int64_t{1} << (8 * size);
    return isSigned ? value >= -range / 2 && value < range / 2 : value >= 0 && value < range;
}

void Mistakes::add(const File& file, int line, std::string_view message)
{
    m_lines.push_back(fmt::format("{}:{}: {}", file.path, line, message));
}

} // namespace kbrc
