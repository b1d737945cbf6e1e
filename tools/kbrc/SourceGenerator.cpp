/*
 * Builds the text of the .cpp for one schema file. Each type first gets a table of field
 * descriptions, then a pack and an unpack function, all in an unnamed namespace; the kInfo
 * definitions that follow refer to these three. CodecWriter emits both functions with the same
 * code, and a Direction supplies the words that differ, so both walk the fields in the same order.
 * The row numbers used by the codecs must match the rows laid out by writeFieldDescriptions.
 * Output is appended to one Code object, so the order of calls is the order of the generated text.
 */
#include "Generator.h"

#include <algorithm>

namespace kbrc {
namespace {

/// The codec of a record up to this size is inlined into the loops of the records that hold it.
constexpr std::int64_t kLargestInlined = 16;

/// What differs between writing a record and reading it.
struct Direction {
    // Prefix of the generated function's name, and of the text helper it calls, such as
    // wire::packText.
    std::string_view verb;
    std::string_view constness;
    std::string_view buffer;
    std::string_view number; ///< The statement for one number.
    std::string_view bytes;  ///< The buffer's operation for a run of bytes.
    // A field newer than the cut version is not in the buffer, so reading resets it instead of
    // leaving old contents; writing just skips it.
    bool resetsAbsentFields;
};
constexpr Direction kPack{"pack", "const ", "KbrWriteBuf", "KBR_WRITE", "writeBytes", false};
constexpr Direction kUnpack{"unpack", "", "KbrReadBuf", "KBR_READ", "readBytes", true};

/// Writes one straight-line function that packs or unpacks a type.
class CodecWriter {
public:
    CodecWriter(Code& code, const Type& type, const Direction& direction)
        : m_code(code), m_type(type), m_direction(direction)
    {}

    void write()
    {
        m_code.add();
        // A union's function takes the selector as an extra first argument, because the value that
        // picks the member lies in the enclosing record. The buffer parameter is named shared when
        // a local cursor takes the name buf, so the statements below can say buf in both cases.
        m_code.line("{}int {}_{}({}{}void* self, {}& {}, [[maybe_unused]] unsigned cutVer)",
                    m_type.size <= kLargestInlined ? "KBR_INLINE " : "", m_direction.verb, m_type.name,
                    m_type.isRecord() ? "" : "std::int64_t selector, ", m_direction.constness, m_direction.buffer,
                    hasTightLoop() ? "shared" : "buf");
        m_code.add("{");
        if (hasTightLoop())
            m_code.add("wire::LocalCursor buf(shared);");
        writeVersionCheck();
        // A union whose members are all nested types passes self straight on, so r would be an
        // unused variable there.
        if (m_type.isRecord() || std::ranges::any_of(m_type.fields, [](const Field& field) { return !field.type; }))
            m_code.line("auto& r = *static_cast<{}{}*>(self);", m_direction.constness, m_type.name);
        if (m_type.isRecord())
            writeFields();
        else
            writeMembers();
        m_code.add("return 0;");
        m_code.add("}");
    }

private:
    // True for an array whose elements are nested types small enough to be inlined; arrays of
    // plain numbers or text do not count.
    bool hasTightLoop() const
    {
        return std::ranges::any_of(m_type.fields, [](const Field& field) {
            return field.isArray() && field.type && field.type->size <= kLargestInlined;
        });
    }

    void writeVersionCheck()
    {
        // Clamping comes first, so the lower bound, the field gates and the nested calls all see
        // the adjusted version.
        if (m_type.version > 1)
            m_code.line("cutVer = wire::clampVersion(cutVer, {});", m_type.version);
        if (m_type.base > 1)
            m_code.line("if (cutVer < {}) return KbrError::CutVersionTooSmall;", m_type.base);
    }

    void writeFields()
    {
        // A record has one description row per field, so the field's index is also its row.
        for (std::size_t i = 0; i < m_type.fields.size(); ++i)
            writeGated(m_type.fields[i], i);
    }

    void writeMembers()
    {
        m_code.add("switch (selector) {");
        // Row of the member's first description. A member has one row per selector value: if the
        // first is selected by 1 and 2 and the second by 3, the second starts at row 2.
        std::size_t description = 0;
        for (const auto& member : m_type.fields) {
            // Values 1 and 2 give "case 1: case 2: {". No default is written, so a selector that
            // no member lists moves no bytes.
            m_code.line("case {}: {{", fmt::join(member.selectedBy, ": case "));
            writeGated(member, description);
            m_code.add("break;");
            m_code.add("}");
            description += member.selectedBy.size();
        }
        m_code.add("}");
    }

    void writeGated(const Field& field, std::size_t description)
    {
        // Fields present since version 1 need no gate. One added in version 3 is wrapped in "if
        // (cutVer >= 3)", and the reader also gets the else branch.
        if (field.since == 1) {
            writeField(field);
            return;
        }
        m_code.line("if (cutVer >= {}) {{", field.since);
        writeField(field);
        if (m_direction.resetsAbsentFields) {
            m_code.add("} else {");
            m_code.line("KBR_TRY(fields_{}[{}].reset(self));", m_type.name, description);
        }
        m_code.add("}");
    }

    void writeField(const Field& field)
    {
        const auto member = "r." + memberName(field);
        if (!field.isArray()) {
            writeElement(field, member);
            return;
        }
        // Without a count field the array always has bound elements. With one, the length is read
        // from r, so when unpacking the count must come earlier in the record than its array.
        const auto count = field.count ? "r." + memberName(*field.count) : std::to_string(field.bound);
        // When unpacking, the count has just come from the buffer, so it is checked against the
        // bound before it is used as a length.
        if (field.count)
            m_code.line("KBR_TRY(wire::checkCount({}, {}));", count, field.bound);
        // One-byte numbers are moved as a single run instead of by a loop.
        if (field.scalar && field.scalar->size == 1) {
            m_code.line("KBR_TRY(buf.{}({}, {}));", m_direction.bytes, member, count);
            return;
        }
        m_code.line("for (std::size_t i = 0, n = {}; i < n; ++i) {{", count);
        writeElement(field, member + "[i]");
        m_code.add("}");
    }

    void writeElement(const Field& field, const std::string& element)
    {
        // The order matters: a field that is neither a number nor text is taken to be a nested
        // type, and writeNested dereferences field.type.
        if (field.scalar)
            m_code.line("{}(buf, {});", m_direction.number, element);
        else if (field.isText())
            m_code.line("KBR_TRY(wire::{}Text({}, {}, buf));", m_direction.verb, element, field.textSize);
        else
            writeNested(field, m_type.isRecord() ? "&" + element : "self");
    }

    void writeNested(const Field& field, const std::string& address)
    {
        const auto& nested = *field.type;
        // A type of the same file is called directly, which lets the compiler inline it. The
        // functions of another file are in its unnamed namespace and can't be named here, so the
        // call goes through the pointer in kInfo.
        const auto function = nested.file == m_type.file ? fmt::format("{}_{}", m_direction.verb, nested.name)
                                                         : fmt::format("{}::kInfo.{}", nested.name, m_direction.verb);
        const auto selector = field.selector ? fmt::format("r.{}, ", memberName(*field.selector)) : "";
        // A type still at version 1 never clamps its cutVer, so it hands the literal 1 to nested
        // types instead of the raw argument.
        m_code.line("KBR_TRY({}({}{}, buf, {}));", function, selector, address, m_type.version > 1 ? "cutVer" : "1");
    }

    Code& m_code;
    const Type& m_type;
    const Direction& m_direction;
};

std::string_view fieldType(const Field& field)
{
    if (field.type)
        return field.type->isRecord() ? "Record" : "Union";
    return field.scalar ? field.scalar->enumerator : "Text";
}

/// The initialisers of the field's FieldInfo, in the order of its members.
std::string describe(const Type& type, const Field& field)
{
    // C++20 requires designated initialisers in declaration order, so moving one of the calls
    // below would stop the generated code from compiling. Members left out keep their defaults.
    auto text = fmt::format(".label = \"[{}]\", .type = FieldType::{}, .offset = {}, .elementSize = {}", field.name,
                            fieldType(field), field.offset, field.elementSize);
    const auto add = [&](std::string_view member, const auto& value) {
        text += fmt::format(", .{} = {}", member, value);
    };
    const auto sibling = [&](const Field* other) {
        // The pointer difference is the index of the sibling, so other must point into
        // type.fields; the third field gives "+ 2".
        return fmt::format("fields_{} + {}", type.name, other - type.fields.data());
    };
    if (field.isArray())
        add("bound", field.bound);
    if (field.since > 1)
        add("since", field.since);
    if (field.count)
        add("count", sibling(field.count));
    if (field.selector)
        add("selector", sibling(field.selector));
    if (field.type)
        add(field.type->isRecord() ? "record" : "choice", fmt::format("&{}::kInfo", field.type->name));
    if (field.defaultText)
        add("defaultText", fmt::format("\"{}\"", *field.defaultText));
    if (field.defaultNumber)
        add("defaultNumber", *field.defaultNumber);
    if (field.hex)
        add("hex", true);
    if (field.ip)
        add("ip", true);
    if (field.date)
        add("date", true);
    if (field.dateTime)
        add("dateTime", true);
    if (field.masked)
        add("masked", true);
    if (field.key)
        add("key", true);
    return text;
}

// Writes one row per field of a record, and one per selector value of a union member. It has to
// run before the codecs of the type, whose reset calls name this table.
void writeFieldDescriptions(Code& code, const Type& type)
{
    std::vector<std::string> rows;
    for (const auto& field : type.fields) {
        if (type.isRecord())
            rows.push_back(describe(type, field));
        for (const auto value : field.selectedBy)
            rows.push_back(fmt::format("{}, .selectedBy = {}", describe(type, field), value));
    }
    code.add();
    code.line("constinit const FieldInfo fields_{}[{}] = {{", type.name, rows.size());
    for (const auto& row : rows)
        code.line("{{{}}},", row);
    code.add("};");
}

void writeMemberDefinitions(Code& code, const Type& type, const Destination& destination)
{
    code.add();
    // Makes the build fail if the compiler lays the type out with a size other than the one the
    // schema tool computed.
    code.line("static_assert(sizeof({}) == {});", type.name, type.size);
    // Doubled braces are literal ones: the inner pair holds the name, size, versions and table,
    // and the two function pointers follow it.
    code.line("constinit const {1}Info {0}::kInfo = {{{{\"{0}\", {2}, {3}, {4}, fields_{0}}}, pack_{0}, unpack_{0}}};",
              type.name, type.isRecord() ? "Record" : "Union", type.size, type.base, type.version);
    for (const auto& accessor : accessorsOf(type, destination))
        code.line("{} {}::{} {{ {} }}", accessor.result, type.name, accessor.signature, accessor.body);
}

} // namespace

std::string generateSource(const File& file, const Destination& destination)
{
    Code code;
    code.include(destination, file.stem);
    for (const File* used : file.uses)
        code.include(destination, used->stem);
    code.add("#include \"proto/kbr/Wire.h\"");
    code.add();
    code.add("using namespace ombrel_kbr;");
    code.openNamespace(destination.cppNamespace);
    code.openNamespace("");
    // Nested types of the same file must come first in ordered, because their functions are called
    // by name and no forward declarations are written.
    for (const Type* type : file.ordered) {
        writeFieldDescriptions(code, *type);
        CodecWriter(code, *type, kPack).write();
        CodecWriter(code, *type, kUnpack).write();
    }
    // The unnamed namespace ends here because a static member such as kInfo can't be defined
    // inside it.
    code.closeNamespace();
    for (const Type* type : file.ordered)
        writeMemberDefinitions(code, *type, destination);
    code.closeNamespace();
    return code.text();
}

} // namespace kbrc
