/*
 * Checks a parsed schema and writes the results back into it, in passes whose order matters. All
 * names are declared first, then the names used by fields are resolved and the versions compared
 * with the message table. Sizes, the order of types and the links between files come last, and are
 * skipped if a mistake has been recorded by then, as they rely on resolved fields. Mistakes are
 * collected rather than thrown, so one run can report many.
 */
#include "Schema.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <set>

namespace kbrc {
namespace {

constexpr std::int64_t kLargestRecord = 1 << 24;

// Keeps pointers to files, types and fields of the schema, so none of them may move while it runs.
// No pass adds or removes a type or a field.
class Checker {
public:
    Checker(Schema& schema, Mistakes& mistakes) : m_schema(schema), m_mistakes(mistakes) {}

    void run()
    {
        for (auto& file : m_schema) {
            for (auto& type : file.types)
                declare(file, type);
        }
        // A pass of its own, so that a field can name a type declared further down or in another
        // file.
        for (auto& file : m_schema) {
            for (auto& type : file.types)
                resolve(type);
        }
        checkVersionsAgainstMessages();
        // Measuring needs one declaration for each name and a known type for each field; an
        // unresolved type would count as a text of 0 bytes. Mistakes recorded before the check
        // began stop it here too.
        if (m_mistakes.any())
            return;

        for (auto& file : m_schema) {
            for (auto& type : file.types)
                measure(type);
        }
        for (auto& file : m_schema)
            linkFiles(file);
    }

private:
    struct Declaration {
        File* file;
        Type* type;
        // Measuring marks a type whose fields are being walked, so that meeting it again reveals a
        // cycle.
        enum { Waiting, Measuring, Measured } progress = Waiting;
    };

    void report(const Type& type, std::string_view message)
    {
        m_mistakes.add(*type.file, type.line, fmt::format("{}: {}", type.name, message));
    }

    void report(const Type& type, const Field& field, std::string_view message)
    {
        m_mistakes.add(*type.file, field.line, fmt::format("{}.{}: {}", type.name, field.name, message));
    }

    void declare(File& file, Type& type)
    {
        // All files share one set of names. The first declaration stays in the map, and the report
        // about a later one points to it.
        const auto [entry, isNew] = m_declarations.try_emplace(type.name, Declaration{&file, &type});
        if (!isNew)
            report(type, fmt::format("already declared at {}:{}", entry->second.file->path, entry->second.type->line));
    }

    void resolve(Type& type)
    {
        if (type.fields.empty())
            report(type, "has no fields");
        if (type.base > type.version)
            report(type, "its base is above its version");
        if (std::ranges::count_if(type.fields, &Field::key) > 1)
            report(type, "has more than one key");

        std::set<std::string_view> names;
        // Shared by all members of the type: after "1, 2: A a", the line "2: B b" is reported for
        // its 2.
        std::set<std::int64_t> selectors;
        for (auto& field : type.fields) {
            if (!names.insert(field.name).second)
                report(type, field, "the name is taken");
            for (const auto value : field.selectedBy) {
                if (!selectors.insert(value).second)
                    report(type, field, fmt::format("the selector {} is taken", value));
            }
            // Without a type the checks below would misjudge the field and add mistakes that
            // merely follow from this one.
            if (!resolveType(type, field))
                continue;
            field.count = earlierInteger(type, field, field.countName);
            field.selector = earlierInteger(type, field, field.selectorName);
            checkAttributes(type, field);
            if (type.kind == Type::Kind::Messages)
                numberMessage(type, field);
        }
    }

    /// A packet states one version for all it carries, so nothing may be newer than the message table.
    void checkVersionsAgainstMessages()
    {
        const auto table = std::ranges::find_if(m_declarations, [](const auto& declaration) {
            return declaration.second.type->kind == Type::Kind::Messages;
        });
        // A schema without messages sets no limit on versions.
        if (table == m_declarations.end())
            return;
        const auto newest = table->second.type->version;
        for (const auto& [name, declaration] : m_declarations) {
            if (declaration.type->version > newest)
                report(*declaration.type, fmt::format("its version is above {}, that of the messages", newest));
        }
    }

    // Built-in names win over declared ones. After success a number has its scalar set, a record
    // or union has its type set, and a text has neither. A message table cannot be held by
    // anything, so its name counts as unknown.
    bool resolveType(const Type& type, Field& field)
    {
        field.scalar = Scalar::named(field.typeName);
        if (field.scalar || field.isText())
            return true;
        const auto found = m_declarations.find(field.typeName);
        if (found == m_declarations.end() || found->second.type->kind == Type::Kind::Messages) {
            report(type, field, fmt::format("unknown type '{}'", field.typeName));
            return false;
        }
        field.type = found->second.type;
        return true;
    }

    const Field* earlierInteger(const Type& type, const Field& user, const std::string& name)
    {
        if (name.empty())
            return nullptr;
        // The search ends at the field itself, so a count or selector must stand before its user.
        // Reaching that end means the name was not found, and is tested first because the end is
        // no match to inspect.
        const auto found = std::ranges::find(type.fields.data(), &user, name, &Field::name);
        if (found != &user && found->isInteger() && !found->isArray())
            return found;
        report(type, user, fmt::format("'{}' is not an earlier integer field", name));
        return nullptr;
    }

    void checkAttributes(const Type& type, const Field& field)
    {
        const bool isUnion = field.type && !field.type->isRecord();
        const bool isSingle = !field.isArray();
        const auto& text = field.defaultText;
        const auto& number = field.defaultNumber;
        // Every condition is evaluated, whatever the field is, so each must guard its own
        // pointers: isInteger() comes before scalar->holds(). A field can break several rules and
        // gets a report for each. A default text must be shorter than its field: string<4> takes
        // "abc" but not "abcd".
        const std::pair<bool, std::string_view> rules[] = {
            {field.since > type.version, "'since' is above the version of its record"},
            {!field.countName.empty() && isSingle, "only an array has a 'count'"},
            {isUnion && field.selectorName.empty(), "a union needs 'select'"},
            {!isUnion && !field.selectorName.empty(), "only a union has a 'select'"},
            {isUnion && !isSingle, "there are no arrays of unions"},
            {!type.isRecord() && (isUnion || !isSingle), "a member is one number, text or record"},
            {field.hex && !field.isInteger(), "only an integer can be 'hex'"},
            {field.ip && field.typeName != "u32", "only a u32 can be an 'ip'"},
            {field.date && field.typeName != "u32", "only a u32 can be a 'date'"},
            {field.dateTime && field.typeName != "u64", "only a u64 can be a 'datetime'"},
            {field.hex + field.ip + field.date + field.dateTime > 1, "a number has one way to be dumped"},
            {(field.date || field.dateTime) && !isSingle, "a date is a single number"},
            {field.masked && !field.isText(), "only a text can be 'masked'"},
            {field.key && !(field.isInteger() && isSingle && type.isRecord()), "a key is one integer of a record"},
            {text && !(isSingle && std::ssize(*text) < field.textSize), "the default does not fit the field"},
            {number && !(isSingle && field.isInteger() && field.scalar->holds(*number)),
             "the default does not fit the field"},
        };
        for (const auto& [broken, message] : rules) {
            if (broken)
                report(type, field, message);
        }
    }

    void numberMessage(const Type& table, const Field& row)
    {
        // The order of the tests matters, as front() needs a value to be there. An id of 65535
        // passes and 65536 does not.
        if (!row.type || row.selectedBy.size() != 1 || !Scalar::named("u16")->holds(row.selectedBy.front())) {
            report(table, row, "a message is a record with one 16-bit id");
            return;
        }
        // Reached through the declarations because the row's own pointer to the type is const. The
        // id belongs to the record, so a record can stand in one row at most.
        auto& id = m_declarations.at(row.typeName).type->messageId;
        if (id)
            report(table, row, fmt::format("{} is message {} already", row.typeName, *id));
        id = row.selectedBy.front();
    }

    // Works depth first: the types a type holds are measured before its own size is complete. If A
    // holds B and B holds A, the second visit to A finds it Measuring, reports it and returns,
    // which ends the recursion.
    void measure(Type& type)
    {
        auto& declaration = m_declarations.at(type.name);
        if (declaration.progress == Declaration::Measuring)
            report(type, "contains itself");
        if (declaration.progress != Declaration::Waiting)
            return;

        declaration.progress = Declaration::Measuring;
        for (auto& field : type.fields) {
            field.elementSize = measureElement(field);
            // Fields of a record follow each other without padding, while members of a union all
            // start at 0. A u8 and then a u32[3] give offsets 0 and 1 and a size of 13; a union of
            // u16 and string<6> takes 6. A single field has bound 0 and counts once.
            field.offset = type.isRecord() ? type.size : 0;
            type.size = std::max(type.size, field.offset + field.elementSize * std::max<std::int64_t>(field.bound, 1));
            if (type.size > kLargestRecord) {
                report(type, field, "makes the record too large");
                // Starts again from 0 so that a small field after this one does not repeat the
                // report.
                type.size = 0;
            }
        }
        if (type.statedSize && *type.statedSize != type.size)
            report(type, fmt::format("takes {} bytes, not {}", type.size, *type.statedSize));
        declaration.progress = Declaration::Measured;
        // Added once its fields are done, so the types it holds are already in the list of their
        // file.
        declaration.file->ordered.push_back(&type);
    }

    std::int64_t measureElement(const Field& field)
    {
        if (!field.type)
            return field.scalar ? field.scalar->size : field.textSize;
        measure(*m_declarations.at(field.typeName).type);
        return field.type->size;
    }

    void linkFiles(File& file)
    {
        for (const auto& type : file.types) {
            for (const auto& field : type.fields) {
                // A number or a text needs no other file, so it counts as using this one.
                const File* used = field.type ? field.type->file : &file;
                if (used == &file || std::ranges::count(file.uses, used))
                    continue;
                // The link is added only if it closes no circle. If a.kbr already uses b.kbr, a
                // field in b.kbr with a type from a.kbr is reported instead.
                if (reaches(*used, file))
                    report(type, field, fmt::format("{}.kbr and {}.kbr use each other", file.stem, used->stem));
                else
                    file.uses.push_back(used);
            }
        }
    }

    // Follows the links depth first without marking visited files. It ends because linkFiles never
    // lets a circle into `uses`.
    static bool reaches(const File& from, const File& to)
    {
        return &from == &to || std::ranges::any_of(from.uses, [&](const File* next) { return reaches(*next, to); });
    }

    Schema& m_schema;
    Mistakes& m_mistakes;
    std::map<std::string, Declaration> m_declarations;
};

} // namespace

void check(Schema& schema, Mistakes& mistakes)
{
    Checker(schema, mistakes).run();
}

} // namespace kbrc
