/*
 * Formats the single lines of a dump into a KbrWriteBuf. Most value printers share printLine,
 * which writes the indent and label, calls back for the value and closes the line with the
 * separator. Headings and number arrays are written without it, because their content follows from
 * the caller.
 */
#include "proto/kbr/KbrBufUtil.h"

#include "proto/kbr/KbrTypeUtil.h"

#include <span>

namespace ombrel_kbr {
namespace {

int printIndent(KbrWriteBuf& buf, int indent)
{
    // A negative indent writes nothing, which is what keeps a flat dump flat.
    return KbrBufUtil::printMultiStr(buf, "    ", indent);
}

template <class PrintValue>
int printLine(KbrWriteBuf& buf, int indent, char separator, DumpLabel label, PrintValue printValue)
{
    KBR_TRY(KbrBufUtil::printVariable(buf, indent, separator, label, false));
    // The callback writes the value alone and returns 0 or an error; an error leaves the line
    // without its separator.
    KBR_TRY(printValue());
    return buf.writeCharWithNull(separator);
}

} // namespace

int KbrBufUtil::printVariable(KbrWriteBuf& buf, int indent, char separator, DumpLabel label, bool heading)
{
    KBR_TRY(printIndent(buf, indent));
    // The label {"[cards]", 2} gives "[cards][2]" and the separator as a heading, and "[cards][2]:
    // " before a value.
    if (heading && label.index)
        return buf.textize("%s[%u]%c", label.name, *label.index, separator);
    if (heading)
        return buf.textize("%s%c", label.name, separator);
    return label.index ? buf.textize("%s[%u]: ", label.name, *label.index) : buf.textize("%s: ", label.name);
}

int KbrBufUtil::printVariable(KbrWriteBuf& buf, int indent, char separator, DumpLabel label, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    // The result is kept so that va_end also runs after a failure. The callback must use
    // `arguments` just once, as vtextize consumes them.
    const int result = printLine(buf, indent, separator, label, [&] { return buf.vtextize(format, arguments); });
    va_end(arguments);
    return result;
}

int KbrBufUtil::printArray(KbrWriteBuf& buf, int indent, char, const char* name, long long count)
{
    KBR_TRY(printIndent(buf, indent));
    // The last index is shown, not the count: 3 elements give "[0 : 2]:", and none give "[0 :
    // -1]:".
    return buf.textize("%s[0 : %lld]:", name, count - 1);
}

int KbrBufUtil::printString(KbrWriteBuf& buf, int indent, char separator, DumpLabel label, std::string_view text)
{
    // The precision stops printf at the end of the view, which need not have a NUL behind it. An
    // empty view may hold a null pointer, so "" stands in for it.
    return printVariable(buf, indent, separator, label, "%.*s", static_cast<int>(text.size()),
                         text.empty() ? "" : text.data());
}

int KbrBufUtil::printWString(KbrWriteBuf& buf, int indent, char separator, DumpLabel label, const std::uint16_t* text)
{
    return printLine(buf, indent, separator, label, [&] {
        // The text must end with a 0 unit, which wstrlen looks for; the + 1 takes that unit into
        // the span.
        for (const auto unit : std::span(text, KbrTypeUtil::wstrlen(text) + 1))
            KBR_TRY(buf.textize(" 0x%04x", unit));
        return 0;
    });
}

int KbrBufUtil::printKbrIP(KbrWriteBuf& buf, int indent, char separator, DumpLabel label, std::uint32_t address)
{
    return printLine(buf, indent, separator, label, [&] { return KbrTypeUtil::kbrIp2Str(buf, address); });
}

int KbrBufUtil::printKbrTime(KbrWriteBuf& buf, int indent, char separator, DumpLabel label, std::uint32_t time)
{
    return printLine(buf, indent, separator, label, [&] { return KbrTypeUtil::kbrTime2Str(buf, time); });
}

int KbrBufUtil::printKbrDate(KbrWriteBuf& buf, int indent, char separator, DumpLabel label, std::uint32_t date)
{
    return printLine(buf, indent, separator, label, [&] { return KbrTypeUtil::kbrDate2Str(buf, date); });
}

int KbrBufUtil::printKbrDateTime(KbrWriteBuf& buf, int indent, char separator, DumpLabel label, std::uint64_t value)
{
    return printLine(buf, indent, separator, label, [&] { return KbrDateTime(value).print2Buf(buf); });
}

int KbrBufUtil::printMultiStr(KbrWriteBuf& buf, const char* text, int count)
{
    if (!text)
        return KbrError::NullArgument;
    // If the room runs out midway, the copies already written stay in the buffer.
    for (int i = 0; i < count; ++i)
        KBR_TRY(buf.writeBytes(text, std::strlen(text)));
    return 0;
}

} // namespace ombrel_kbr
