#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The schema compiler: `parse` builds a Schema, `check` resolves and measures it, `generate` writes C++ from it.
/// The language is described in docs/records.md.
namespace kbrc {

/// A built-in number type.
struct Scalar {
    std::string_view name;
    std::string_view cppType;
    std::string_view enumerator; ///< Its ombrel_kbr::FieldType.
    int size;
    bool isSigned;
    bool isInteger = true;

    /// Null for any other name.
    static const Scalar* named(std::string_view name);
    bool holds(std::int64_t value) const;
};

struct Type;

/// A field of a record, a member of a union or a row of the message table.
struct Field {
    int line = 0;
    std::vector<std::string> doc;
    std::vector<std::int64_t> selectedBy;
    std::string typeName;
    std::string name;
    std::int64_t textSize = 0; ///< 0 unless it is a text.
    std::int64_t bound = 0;    ///< 0 unless it is an array.
    std::string countName;
    std::string selectorName;
    std::int64_t since = 1;
    std::optional<std::string> defaultText;
    std::optional<std::int64_t> defaultNumber;
    bool hex = false;
    bool ip = false;
    bool date = false;
    bool dateTime = false;
    bool masked = false;
    bool key = false;

    // Set by `check`.
    const Scalar* scalar = nullptr;
    const Type* type = nullptr;
    const Field* count = nullptr;
    const Field* selector = nullptr;
    std::int64_t offset = 0;
    std::int64_t elementSize = 0;

    bool isText() const { return textSize != 0; }
    bool isArray() const { return bound != 0; }
    bool isInteger() const { return scalar && scalar->isInteger; }
};

struct File;

struct Type {
    enum class Kind { Record, Union, Messages };

    Kind kind = Kind::Record;
    const File* file = nullptr;
    int line = 0;
    std::vector<std::string> doc;
    std::string name;
    std::int64_t version = 1;
    std::int64_t base = 1;
    std::optional<std::int64_t> statedSize;
    std::vector<Field> fields;

    // Set by `check`.
    std::int64_t size = 0;
    std::optional<std::int64_t> messageId;

    bool isRecord() const { return kind == Kind::Record; }
};

struct File {
    std::string path;
    std::string stem;
    std::list<Type> types;

    // Set by `check`.
    std::vector<const Type*> ordered; ///< Each after the types it holds.
    std::vector<const File*> uses;
};

/// The files of one folder. Lists, because the parts point at each other.
using Schema = std::list<File>;

/// Collects mistakes as "file:line: message".
class Mistakes {
public:
    void add(const File& file, int line, std::string_view message);
    const std::vector<std::string>& lines() const { return m_lines; }
    bool any() const { return !m_lines.empty(); }

private:
    std::vector<std::string> m_lines;
};

/// Adds the declarations in `text` to `file`. A faulty line is reported and skipped.
void parse(std::string_view text, File& file, Mistakes& mistakes);

/// Resolves names, works out sizes and order, and reports what the grammar alone cannot rule out.
void check(Schema& schema, Mistakes& mistakes);

} // namespace kbrc
