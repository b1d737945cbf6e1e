/*
 * Reads and writes UTF-8. The functions that walk through a text step by first(), which reports at
 * least one byte for a non-empty text, so their loops end even on malformed input. The views they
 * return point into the caller's text and are valid only as long as it is.
 */
#include "engine/base/Utf8.h"

#include <bit>

namespace engine::utf8 {

namespace {

bool isScalar(char32_t code)
{
    // The range from 0xD800 to 0xDFFF is kept for UTF-16 surrogates, which are not characters.
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

std::size_t bytesFor(char32_t code)
{
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

} // namespace

Character first(std::string_view text)
{
    constexpr Character kInvalid{kReplacement, 1};
    if (text.empty())
        return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    const auto bytes = static_cast<std::size_t>(std::countl_one(lead));
    if (bytes == 0)
        return {lead, 1};
    // A single leading one bit marks a continuation byte, which cannot begin a character; the last
    // test catches a sequence cut off by the end of the text.
    if (bytes == 1 || bytes > 4 || bytes > text.size())
        return kInvalid;

    // The mask strips the length bits. For E2 82 AC, bytes is 3 and the mask 0x0F, so code goes
    // from 0x2 to 0x82 to 0x20AC.
    char32_t code = lead & (0x7Fu >> bytes);
    for (const char next : text.substr(1, bytes - 1)) {
        if ((next & 0xC0) != 0x80)
            return kInvalid;
        code = code << 6 | (next & 0x3F);
    }
    // The length test rejects overlong forms: C0 80 decodes to 0, which needs one byte, not two.
    return isScalar(code) && bytesFor(code) == bytes ? Character{code, bytes} : kInvalid;
}

std::u32string decode(std::string_view text)
{
    std::u32string codes;
    while (!text.empty()) {
        const Character next = first(text);
        codes += next.code;
        text.remove_prefix(next.bytes);
    }
    return codes;
}

std::string encode(char32_t code)
{
    if (!isScalar(code))
        code = kReplacement;
    std::string text(bytesFor(code), '\0');
    // Fills from the back, six bits a byte, and leaves the top bits for the lead byte. For 0x20AC
    // these are 0x2, and 0xFF00 >> 3 supplies the marker, giving 0xE2.
    for (std::size_t i = text.size() - 1; i > 0; --i, code >>= 6)
        text[i] = static_cast<char>(0x80 | (code & 0x3F));
    text[0] = static_cast<char>(text.size() == 1 ? code : (0xFF00u >> text.size()) | code);
    return text;
}

std::string encode(std::u32string_view codes)
{
    std::string text;
    for (const char32_t code : codes)
        text += encode(code);
    return text;
}

std::size_t length(std::string_view text)
{
    return decode(text).size();
}

std::vector<std::string_view> characters(std::string_view text)
{
    std::vector<std::string_view> views;
    while (!text.empty())
        text.remove_prefix(views.emplace_back(text.substr(0, first(text).bytes)).size());
    return views;
}

std::string_view prefix(std::string_view text, std::size_t count)
{
    std::size_t end = 0;
    for (; count > 0 && end < text.size(); --count)
        end += first(text.substr(end)).bytes;
    return text.substr(0, end);
}

std::string_view cutToBytes(std::string_view text, std::size_t bytes)
{
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + first(text.substr(end)).bytes;
        if (next > bytes)
            break;
        end = next;
    }
    return text.substr(0, end);
}

} // namespace engine::utf8
