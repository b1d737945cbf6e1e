/*
 * Prints a record as indented text by walking its field descriptions. Numbers go on one line per
 * field through printNumbers, while texts, records and unions go element by element through
 * printElement, which descends into nested types one level deeper. RecordInfo::dump drives the
 * walk and supplies the memory. Apart from its retry for lack of room, the first error ends the
 * walk.
 */
#include "proto/kbr/KbrBufUtil.h"
#include "proto/kbr/KbrTypeUtil.h"
#include "proto/kbr/RecordInfo.h"

namespace ombrel_kbr {
namespace {

// The mask has a fixed length, so it does not reveal how long the hidden text is.
constexpr std::string_view kMask = "******";
constexpr std::size_t kFirstDumpSize = 4096;

/// Where a line goes.
struct Lines {
    KbrWriteBuf& buf;
    int indent;
    char separator;

    /// A negative indent keeps the whole dump flat.
    int deeper() const { return indent < 0 ? indent : indent + 1; }
};

int printNumber(const FieldInfo& field, const void* owner, std::size_t index, const char* lead, KbrWriteBuf& buf)
{
    if (field.type == FieldType::F32)
        return buf.textize("%s%f", lead, field.real(owner, index));

    const long long value = field.integer(owner, index);
    // The address and date printers take no lead, so it is written ahead of them; the other
    // formats include it.
    if (field.ip || field.date || field.dateTime)
        KBR_TRY(buf.textize("%s", lead));
    if (field.ip)
        return KbrTypeUtil::kbrIp2Str(buf, value);
    if (field.date)
        return KbrTypeUtil::kbrDate2Str(buf, static_cast<std::uint32_t>(value));
    if (field.dateTime)
        return KbrDateTime(static_cast<std::uint64_t>(value)).print2Buf(buf);
    if (field.hex && field.elementSize == sizeof value)
        return buf.textize("%s0x%02llx", lead, value);
    // The cast keeps the low 32 bits, so a sign-extended -1 prints as 0xffffffff and not with
    // sixteen digits.
    if (field.hex)
        return buf.textize("%s0x%02x", lead, static_cast<unsigned>(value));
    // Both formats read the same 64 bits: with all of them set, a signed field shows -1 and an
    // unsigned one 18446744073709551615.
    return buf.textize(field.isSigned() ? "%s%lld" : "%s%llu", lead, value);
}

/// A single number, or all numbers of an array, on one line.
int printNumbers(const FieldInfo& field, const void* owner, Lines out)
{
    const auto used = field.usedElements(owner);
    KBR_TRY(field.isArray() ? KbrBufUtil::printArray(out.buf, out.indent, out.separator, field.label, used)
                            : KbrBufUtil::printVariable(out.buf, out.indent, out.separator, field.label, false));
    // With the label "[level]", three used numbers 5, 6 and 7 give "[level][0 : 2]: 5 6 7".
    for (std::size_t i = 0; i < used; ++i)
        KBR_TRY(printNumber(field, owner, i, field.isArray() ? " " : "", out.buf));
    return out.buf.writeCharWithNull(out.separator);
}

int printElement(const FieldInfo& field, const void* owner, unsigned index, Lines out)
{
    // An array with room for just one record is shown like a plain field, without "[0]".
    const bool isOptionalRecord = field.record && field.bound == 1;
    const auto label = field.isArray() && !isOptionalRecord ? DumpLabel(field.label, index) : DumpLabel(field.label);
    if (field.type == FieldType::Text) {
        return KbrBufUtil::printString(out.buf, out.indent, out.separator, label,
                                       field.masked ? kMask : field.text(owner, index));
    }

    KBR_TRY(KbrBufUtil::printVariable(out.buf, out.indent, out.separator, label, true));
    const char* nested = field.element(owner, index);
    if (field.record)
        return field.record->visualize(nested, out.buf, out.deeper(), out.separator);
    return field.choice->visualize(field.selector->integer(owner), nested, out.buf, out.deeper(), out.separator);
}

} // namespace

int FieldInfo::visualize(const void* owner, KbrWriteBuf& buf, int indent, char separator) const
{
    // A count that checkCount refuses ends the dump before any element is read through it.
    KBR_TRY(checkCount(owner));
    if (isInteger() || type == FieldType::F32)
        return printNumbers(*this, owner, {buf, indent, separator});
    for (unsigned i = 0, used = usedElements(owner); i < used; ++i)
        KBR_TRY(printElement(*this, owner, i, {buf, indent, separator}));
    return 0;
}

int RecordInfo::visualize(const void* record, KbrWriteBuf& buf, int indent, char separator) const
{
    for (const auto& field : fields)
        KBR_TRY(field.visualize(record, buf, indent, separator));
    return 0;
}

std::string RecordInfo::dump(const void* record) const
{
    // Each round prints from the start again into four times the room: 4096 bytes, then 16384,
    // then 65536. The buffer is rebuilt each time because resize may move the text. After any
    // other error, the text printed so far is returned.
    for (std::string text(kFirstDumpSize, '\0');; text.resize(4 * text.size())) {
        KbrWriteBuf buf(text.data(), text.size());
        if (visualize(record, buf, 0, '\n') != KbrError::NoRoom)
            return text.substr(0, buf.position());
    }
}

int UnionInfo::visualize(std::int64_t selector, const void* storage, KbrWriteBuf& buf, int indent, char separator) const
{
    const auto* picked = member(selector);
    // A selector without a member is no error: just the heading that printElement wrote remains.
    return picked ? picked->visualize(storage, buf, indent, separator) : 0;
}

} // namespace ombrel_kbr
