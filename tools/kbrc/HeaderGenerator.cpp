/*
 * Writes the C++ header for one schema file that has passed the check. It includes the headers of
 * the files whose types are embedded, then writes a packed struct for each type, with a body that
 * depends on its kind. The text is built up in a single Code object handed from function to
 * function, so the order of calls is the order of the output.
 */
#include "Generator.h"

#include <algorithm>

namespace kbrc {
namespace {

void writeDoc(Code& code, const std::vector<std::string>& doc)
{
    for (const auto& line : doc)
        code.add(line);
}

void writeFields(Code& code, const Type& type, const Destination& destination)
{
    // A zero size gives no brackets. An array of 4 texts of 16 bytes gets [4] and then [16], so
    // the first index picks a text.
    const auto extent = [](std::int64_t size) { return size ? fmt::format("[{}]", size) : ""; };
    for (const auto& field : type.fields) {
        writeDoc(code, field.doc);
        code.line("{} {}{}{};", elementType(field, destination), memberName(field), extent(field.bound),
                  extent(field.textSize));
    }
}

void writeRecordBody(Code& code, const Type& type, const Destination& destination)
{
    writeFields(code, type, destination);

    const auto accessors = accessorsOf(type, destination);
    if (!accessors.empty())
        code.add();
    for (const auto& accessor : accessors)
        code.line("{} {};", accessor.result, accessor.signature);

    // The check allows one key at most and requires it to be an integer, so its scalar is set
    // here.
    if (const auto key = std::ranges::find_if(type.fields, &Field::key); key != type.fields.end()) {
        code.add();
        code.line("using TableKey = {};", key->scalar->cppType);
        code.line("TableKey tableKey() const {{ return {}; }}", memberName(*key));
    }
}

void writeUnionBody(Code& code, const Type& type, const Destination& destination)
{
    // The inner union needs its own attribute, as that of the struct around it does not reach
    // inside. Otherwise a u32 beside a string<5> would be padded to 8 bytes, where the checker
    // measured 5.
    code.add("union __attribute__((packed)) {");
    writeFields(code, type, destination);
    code.add("};");
}

void writeStruct(Code& code, const Type& type, const Destination& destination)
{
    const std::string_view shape = type.isRecord() ? "Record" : "Union";
    code.add();
    writeDoc(code, type.doc);
    code.line("struct __attribute__((packed)) {0} : ombrel_kbr::{1}<{0}> {{", type.name, shape);
    code.line("static constexpr unsigned BASEVERSION = {}, CURRVERSION = {};", type.base, type.version);
    // Set by the check for records that stand in the message table.
    if (type.messageId)
        code.line("static constexpr std::uint16_t kMsgId = {};", *type.messageId);
    code.line("static const ombrel_kbr::{}Info kInfo;", shape);
    code.add();
    switch (type.kind) {
    case Type::Kind::Record: writeRecordBody(code, type, destination); break;
    case Type::Kind::Union: writeUnionBody(code, type, destination); break;
    // Naming no member spares each user of a packet the definitions of all messages.
    case Type::Kind::Messages: code.line("std::byte storage[{}];", type.size); break;
    }
    code.add("};");
}

void writeMessageIds(Code& code, const Type& table)
{
    code.add();
    code.add("/// The id of each message, under the name of its record.");
    code.add("struct MsgId {");
    code.add("enum : std::uint16_t {");
    // The check has made sure that each row has exactly one selector and that no record comes
    // twice, so front() is valid and the names are unique.
    for (const auto& row : table.fields)
        code.line("{} = {},", row.typeName, row.selectedBy.front());
    code.add("};");
    code.add("};");
}

/// Whether a struct of `file` has a member whose type comes from `used`.
bool embeds(const File& file, const File* used)
{
    return std::ranges::any_of(file.types, [used](const Type& type) {
        // A message table is written as plain bytes, so its rows need no definitions and bring in
        // no header.
        return type.kind != Type::Kind::Messages && std::ranges::any_of(type.fields, [used](const Field& field) {
                   return field.type && field.type->file == used;
               });
    });
}

} // namespace

std::string generateHeader(const File& file, const Destination& destination)
{
    Code code;
    code.add("#pragma once");
    code.add();
    code.add("#include \"proto/kbr/Record.h\"");
    for (const File* used : file.uses) {
        if (embeds(file, used))
            code.include(destination, used->stem);
    }
    code.openNamespace(destination.cppNamespace);
    // Follows the measured order rather than that of the source, because C++ needs a member's type
    // to be complete before the struct that holds it.
    for (const Type* type : file.ordered) {
        if (type->kind == Type::Kind::Messages)
            writeMessageIds(code, *type);
        writeStruct(code, *type, destination);
    }
    code.closeNamespace();
    return code.text();
}

} // namespace kbrc
