/*
 * Handles record fields in untyped memory, from tables that give each field's offset, width, count
 * and selector. Integers are copied bytewise, since fields may be unaligned. Constructing a record
 * zeroes it and then walks its table, going down into nested records and the picked members of
 * unions. A count or selector is read from the same owner as the field it governs.
 */
#include "proto/kbr/RecordInfo.h"

#include "proto/kbr/Text.h"
#include "proto/kbr/Wire.h"

#include <algorithm>

namespace ombrel_kbr {
namespace {

static_assert(std::endian::native == std::endian::little, "integers are widened and narrowed by their low bytes");

void resetElement(const FieldInfo& field, void* owner, std::size_t index)
{
    char* element = field.element(owner, index);
    switch (field.type) {
    case FieldType::Text: setText({element, field.elementSize}, field.defaultText); break;
    case FieldType::Record: field.record->construct(element); break;
    // The selector must already hold its value when the union is reset.
    case FieldType::Union: field.choice->construct(field.selector->integer(owner), element); break;
    // For F32, `defaultNumber` holds the bits of the float, as `real` reads them back.
    default: field.setInteger(owner, field.defaultNumber, index); break;
    }
}

} // namespace

std::string_view FieldInfo::name() const
{
    return {label + 1, std::strlen(label) - 2};
}

bool FieldInfo::isSigned() const
{
    return type == FieldType::I8 || type == FieldType::I16 || type == FieldType::I32 || type == FieldType::I64;
}

char* FieldInfo::element(void* owner, std::size_t index) const
{
    return static_cast<char*>(owner) + offset + index * elementSize;
}

const char* FieldInfo::element(const void* owner, std::size_t index) const
{
    return static_cast<const char*>(owner) + offset + index * elementSize;
}

std::int64_t FieldInfo::integer(const void* owner, std::size_t index) const
{
    std::int64_t value = 0;
    std::memcpy(&value, element(owner, index), elementSize);
    const int unusedBits = 64 - 8 * elementSize;
    // Shifting up and back copies the sign bit into the unused ones: an I8 of 0xFF is 255 after
    // the copy, is shifted by 56 and becomes -1.
    return isSigned() ? value << unusedBits >> unusedBits : value;
}

void FieldInfo::setInteger(void* owner, std::int64_t value, std::size_t index) const
{
    std::memcpy(element(owner, index), &value, elementSize);
}

float FieldInfo::real(const void* owner, std::size_t index) const
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(integer(owner, index)));
}

std::string_view FieldInfo::text(const void* owner, std::size_t index) const
{
    return textOf({element(owner, index), elementSize});
}

int FieldInfo::checkCount(const void* owner) const
{
    if (!count)
        return 0;
    const auto value = count->integer(owner);
    // A u64 count above the signed range reads as negative; the cast makes it CountTooLarge, not
    // NegativeCount.
    return count->isSigned() ? wire::checkCount(value, bound)
                             : wire::checkCount(static_cast<std::uint64_t>(value), bound);
}

std::size_t FieldInfo::usedElements(const void* owner) const
{
    if (!count)
        return isArray() ? bound : 1;
    return std::clamp<std::int64_t>(count->integer(owner), 0, bound);
}

void* FieldInfo::append(void* owner) const
{
    const auto index = usedElements(owner);
    // The count's own width can end the array before its bound: an I8 count stops at 127 elements.
    if (index == bound || !count->holds(index + 1))
        return nullptr;
    count->setInteger(owner, index + 1);
    resetElement(*this, owner, index);
    return element(owner, index);
}

bool FieldInfo::holds(std::uint64_t value) const
{
    // A signed integer needs one more bit for the sign: 127 takes 7 + 1 bits and fits an I8, 128
    // takes 8 + 1 and does not.
    return std::bit_width(value) + isSigned() <= std::uint64_t{8} * elementSize;
}

int FieldInfo::reset(void* owner) const
{
    KBR_TRY(checkCount(owner));
    for (std::size_t i = 0, used = usedElements(owner); i < used; ++i)
        resetElement(*this, owner, i);
    return 0;
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const
{
    const auto found = std::ranges::find(fields, fieldName, &FieldInfo::name);
    return found == fields.end() ? nullptr : &*found;
}

void RecordInfo::construct(void* record) const
{
    // Gives counts and selectors a defined value before the loop reads them. A default for one of
    // them affects its array or union only if its field comes earlier in the table.
    std::memset(record, 0, size);
    for (const auto& field : fields) {
        // An optional record is ready to be filled before its count is set.
        if (field.bound == 1)
            resetElement(field, record, 0);
        else
            field.reset(record);
    }
}

const FieldInfo* UnionInfo::member(std::int64_t selector) const
{
    // If two members share a selector value, the first in the table wins.
    const auto found = std::ranges::find(fields, selector, &FieldInfo::selectedBy);
    return found == fields.end() ? nullptr : &*found;
}

void UnionInfo::construct(std::int64_t selector, void* storage) const
{
    if (const auto* picked = member(selector))
        picked->reset(storage);
}

const RecordInfo* findRecord(Catalog catalog, std::string_view name)
{
    const auto found = std::ranges::find_if(catalog, [name](const RecordInfo* info) { return info->name == name; });
    return found == catalog.end() ? nullptr : *found;
}

} // namespace ombrel_kbr
