/*
 * Reads a bitmap font's text description line by line into a table of characters, each with its
 * glyph and advance. The small helpers find a key's value in a line, and addCharacter() turns a
 * line into an entry. A page line must come before the characters cut from it, and one bad
 * character line rejects the whole font.
 */
#include "engine/text/BitmapFont.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/TextureCache.h"

#include <charconv>
#include <filesystem>
#include <sstream>

namespace engine {

namespace {

/// What follows " key=" in the line.
std::string_view valueOf(std::string_view line, std::string_view key)
{
    // The space and the equals sign make the whole key match, so that "x" does not find
    // "xoffset=1".
    const std::string marker = fmt::format(" {}=", key);
    const std::size_t start = line.find(marker);
    return start == std::string_view::npos ? std::string_view() : line.substr(start + marker.size());
}

std::optional<int> numberOf(std::string_view line, std::string_view key)
{
    const std::string_view value = valueOf(line, key);
    int number = 0;
    // Reading stops at the first character that is no digit, so "22 height=36" gives 22. A missing
    // key gives an empty value, which fails here.
    if (std::from_chars(value.data(), value.data() + value.size(), number).ec != std::errc())
        return std::nullopt;
    return number;
}

std::string_view quotedOf(std::string_view line, std::string_view key)
{
    const std::string_view value = valueOf(line, key);
    return value.starts_with('"') ? value.substr(1, value.find('"', 1) - 1) : std::string_view();
}

} // namespace

std::shared_ptr<BitmapFont> BitmapFont::load(std::string_view file)
{
    auto font = std::make_shared<BitmapFont>();
    Texture* picture = nullptr;
    bool intact = true;

    // A file that cannot be read counts as an empty description, which leaves the line height at 0
    // and ends in the log line below.
    std::istringstream description(FileSystem::instance().read(file).value_or(""));
    for (std::string line; intact && std::getline(description, line);) {
        if (line.starts_with("common ")) {
            font->m_lineHeight = static_cast<float>(numberOf(line, "lineHeight").value_or(0));
        } else if (line.starts_with("page ")) {
            const auto beside = std::filesystem::path(file).replace_filename(quotedOf(line, "file"));
            picture = TextureCache::instance().load(beside.string());
            if (!picture)
                return nullptr;
        } else if (line.starts_with("char ")) {
            intact = picture && font->addCharacter(line, picture);
        }
    }
    if (!intact || font->m_lineHeight <= 0 || font->m_characters.empty()) {
        logError("the bitmap font {} is damaged", file);
        return nullptr;
    }
    return font;
}

bool BitmapFont::addCharacter(std::string_view line, Texture* picture)
{
    // Gathers whether all the numbers were there, so that one missing key drops the line instead
    // of passing as 0.
    bool complete = true;
    const auto number = [&](std::string_view key) {
        const std::optional<int> value = numberOf(line, key);
        complete = complete && value;
        return static_cast<float>(value.value_or(0));
    };
    const Rect source(number("x"), number("y"), number("width"), number("height"));
    // The box has y up from the top of the line, and its origin is its bottom edge. With yoffset 2
    // and height 36 it starts at -38 and ends at -2.
    const Rect box({number("xoffset"), -number("yoffset") - source.size.height}, source.size);
    // A character without an area, such as a space, gets no texture but still moves the pen.
    const Character character{{source.size.empty() ? nullptr : picture, source, box}, number("xadvance")};

    const std::optional<int> code = numberOf(line, "id");
    if (!complete || !code)
        return false;
    m_characters[static_cast<char32_t>(*code)] = character;
    return true;
}

const BitmapFont::Character& BitmapFont::character(char32_t code) const
{
    // Static, since a reference to it is handed out. Its null texture and advance of 0 make an
    // unknown character take no room.
    static const Character kAbsent;
    const auto found = m_characters.find(code);
    return found == m_characters.end() ? kAbsent : found->second;
}

} // namespace engine
