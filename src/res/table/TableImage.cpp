/*
 * Checks and writes the header that stands before the rows of a table file. Reading copies
 * nothing: the result is a view into the caller's image and ends with it.
 */
#include "res/table/TableImage.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace qv_res {
namespace {

static_assert(std::endian::native == std::endian::little, "rows are copied from their files as they are");

constexpr std::size_t kRowSizeOffset = 8;
constexpr std::size_t kRowCountOffset = 12;

std::int32_t numberAt(std::string_view image, std::size_t offset)
{
    std::int32_t number = 0;
    std::memcpy(&number, image.data() + offset, sizeof number);
    return number;
}

void setNumberAt(std::string& image, std::size_t offset, std::size_t value)
{
    const auto number = static_cast<std::int32_t>(value);
    std::memcpy(image.data() + offset, &number, sizeof number);
}

} // namespace

std::optional<std::string_view> rowsOfImage(std::string_view image, std::size_t rowSize)
{
    // The length is tested first, as numberAt reads without a bounds check. The comparison is by
    // value, so a negative row size in the file matches nothing.
    if (image.size() < kTableHeaderSize || std::cmp_not_equal(numberAt(image, kRowSizeOffset), rowSize)) {
        return std::nullopt;
    }
    const std::string_view body = image.substr(kTableHeaderSize);
    const std::int32_t count = numberAt(image, kRowCountOffset);
    // Dividing the body can't overflow as multiplying the count could. With rows of 20 bytes, a
    // body of 50 admits a count of 2, and the last 10 bytes are left out. `rowSize` must not be
    // zero.
    if (count < 0 || std::cmp_greater(count, body.size() / rowSize)) {
        return std::nullopt;
    }
    return body.substr(0, static_cast<std::size_t>(count) * rowSize);
}

std::string imageOfRows(std::string_view rows, std::size_t rowSize)
{
    std::string image(kTableHeaderSize, '\0');
    setNumberAt(image, kRowSizeOffset, rowSize);
    setNumberAt(image, kRowCountOffset, rows.size() / rowSize);
    return image.append(rows);
}

} // namespace qv_res
