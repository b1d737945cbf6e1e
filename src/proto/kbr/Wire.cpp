/*
 * Moves texts between record fields and buffers as a 32-bit length that includes the NUL, followed
 * by the bytes, and reads or extends arrays of texts.
 */
#include "proto/kbr/Wire.h"

#include "proto/kbr/Text.h"

namespace ombrel_kbr::wire {

int packText(const char* field, std::size_t size, KbrWriteBuf& buf)
{
    const auto text = textOf({field, size});
    KBR_TRY(buf.writeUInt32(text.size() + 1));
    // Equal is not enough, as the NUL needs a byte too: "abc" takes 4.
    if (buf.room() <= text.size())
        return KbrError::NoRoom;
    buf.writeBytes(text.data(), text.size());
    return buf.writeUInt8(0);
}

int unpackText(char* field, std::size_t size, KbrReadBuf& buf)
{
    std::uint32_t length = 0;
    KBR_TRY(buf.readUInt32(length));
    if (length > buf.remaining())
        return KbrError::ShortData;
    if (length > size)
        return KbrError::TextTooLong;
    if (length == 0)
        return KbrError::TextTooShort;
    buf.readBytes(field, length);
    // The only NUL must be the last byte: for "ab" with a NUL after each letter, `length` is 4 but
    // `strnlen` gives 1, not 3.
    return strnlen(field, length) == length - 1 ? 0 : KbrError::TextLengthMismatch;
}

// The views point into the record, so they must not outlive it.
std::vector<std::string_view> texts(const FieldInfo& array, const void* owner)
{
    std::vector<std::string_view> views;
    for (std::size_t i = 0, used = array.usedElements(owner); i < used; ++i)
        views.push_back(array.text(owner, i));
    return views;
}

bool append(const FieldInfo& array, void* owner, std::string_view text)
{
    auto* element = static_cast<char*>(array.append(owner));
    if (element)
        setText({element, array.elementSize}, text);
    return element != nullptr;
}

} // namespace ombrel_kbr::wire
