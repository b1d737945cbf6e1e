#pragma once

#include "proto/kbr/KbrBuf.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

/// Descriptions of the generated records, for code that handles any of them: the dump, the tools, the stand-in server.
/// They work on untyped memory, which must hold the record described. Game code uses the structs instead.
namespace ombrel_kbr {

struct RecordInfo;
struct UnionInfo;

enum class FieldType : std::uint8_t { I8, U8, I16, U16, I32, U32, I64, U64, F32, Text, Record, Union };

/// One field of a record or one member of a union. `owner` is always the address of that record or union.
struct FieldInfo {
    const char* label; ///< The name in square brackets, as the dump prints it.
    FieldType type;
    std::uint32_t offset;
    std::uint32_t elementSize;
    std::uint32_t bound = 0; ///< 0 unless the field is an array.
    std::uint32_t since = 1;
    const FieldInfo* count = nullptr;
    const FieldInfo* selector = nullptr;
    const RecordInfo* record = nullptr; ///< Set for FieldType::Record.
    const UnionInfo* choice = nullptr;  ///< Set for FieldType::Union.
    const char* defaultText = "";
    std::int64_t defaultNumber = 0;
    bool hex = false;
    bool ip = false;
    bool date = false;     ///< A u32: year, month and day, from the lowest bits up.
    bool dateTime = false; ///< A u64: a date, then hour, minute and second.
    bool masked = false;
    bool key = false;
    std::int64_t selectedBy = 0; ///< The selector value that picks this member.

    std::string_view name() const;
    bool isArray() const { return bound != 0; }
    bool isInteger() const { return type < FieldType::F32; }
    bool isSigned() const;
    /// Whether this integer is wide enough for `value`.
    bool holds(std::uint64_t value) const;

    char* element(void* owner, std::size_t index = 0) const;
    const char* element(const void* owner, std::size_t index = 0) const;

    /// An integer widened by its own signedness; a u64 keeps its bit pattern.
    std::int64_t integer(const void* owner, std::size_t index = 0) const;
    /// Stores the low bytes of `value`.
    void setInteger(void* owner, std::int64_t value, std::size_t index = 0) const;
    float real(const void* owner, std::size_t index = 0) const;
    std::string_view text(const void* owner, std::size_t index = 0) const;

    /// NegativeCount or CountTooLarge if the count field does not fit this array, else 0.
    int checkCount(const void* owner) const;
    /// How many elements are in use: 1 for a single value. Never above the bound, whatever the count field says.
    std::size_t usedElements(const void* owner) const;
    /// Takes one more element of a counted array into use and returns it, empty. Null if the array is full.
    void* append(void* owner) const;

    /// Gives the elements in use their empty value. Fails as `checkCount` does.
    int reset(void* owner) const;
    int visualize(const void* owner, KbrWriteBuf& buf, int indent, char separator) const;
};

/// What records and unions have in common.
struct TypeInfo {
    const char* name;
    std::size_t size;
    unsigned baseVersion;
    unsigned version;
    std::span<const FieldInfo> fields;

    /// Null if there is no such field.
    const FieldInfo* field(std::string_view fieldName) const;
};

struct RecordInfo : TypeInfo {
    int (*pack)(const void* record, KbrWriteBuf& buf, unsigned cutVer);
    int (*unpack)(void* record, KbrReadBuf& buf, unsigned cutVer);

    /// Zeroes the record, then stores the defaults of its schema.
    void construct(void* record) const;
    int visualize(const void* record, KbrWriteBuf& buf, int indent, char separator) const;
    /// The whole dump, one field a line, however long it is. It ends early at a bad count.
    std::string dump(const void* record) const;

    /// Sets the number or text at `path`, such as "rewards[2].id", from its written form. Arrays on the way grow to
    /// hold the element, and naming a union's member selects it.
    /// Returns what is wrong with the path or the value, in which case the record is unchanged.
    std::optional<std::string> assign(void* record, std::string_view path, std::string_view value) const;
};

/// For a selector that picks no member, every operation does nothing and succeeds.
struct UnionInfo : TypeInfo {
    int (*pack)(std::int64_t selector, const void* storage, KbrWriteBuf& buf, unsigned cutVer);
    int (*unpack)(std::int64_t selector, void* storage, KbrReadBuf& buf, unsigned cutVer);

    const FieldInfo* member(std::int64_t selector) const;
    void construct(std::int64_t selector, void* storage) const;
    int visualize(std::int64_t selector, const void* storage, KbrWriteBuf& buf, int indent, char separator) const;
};

/// The records of one namespace, as its `allRecords()` lists them.
using Catalog = std::span<const RecordInfo* const>;

/// Null if the catalog has no such record.
const RecordInfo* findRecord(Catalog catalog, std::string_view name);

} // namespace ombrel_kbr
