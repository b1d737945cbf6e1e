#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// The format of a table file: a header of 136 bytes, then rows that are the little-endian memory images of one record.
/// Of the header only two 32-bit numbers mean anything: the size of a row at byte 8 and their count at byte 12.
namespace qv_res {

inline constexpr std::size_t kTableHeaderSize = 136;

/// The rows of `image`, back to back. Nothing if its header states another row size, or more rows than it holds.
std::optional<std::string_view> rowsOfImage(std::string_view image, std::size_t rowSize);

/// The table file that holds `rows`.
std::string imageOfRows(std::string_view rows, std::size_t rowSize);

} // namespace qv_res
