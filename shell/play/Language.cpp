#include "shell/play/Language.h"

#include "engine/base/TypeName.h"
#include "engine/base/Utf8.h"
#include "shell/play/Sight.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace play {
namespace {

struct Block {
    char32_t first;
    char32_t last;
};

/// Blocks of Latin, of punctuation and symbols, and of emoji; from low to high.
constexpr std::array kBlocks{
    Block{U'\t', U'\n'},     Block{U' ', U'~'},
    Block{0x00A0, 0x036F},   // Latin-1, Latin Extended-A and -B, modifiers, combining accents
    Block{0x1E00, 0x1EFF},   // Latin Extended Additional
    Block{0x2000, 0x23FF},   // punctuation, joiners, currency, letterlike signs, arrows, mathematics, technical
    Block{0x2460, 0x2BFF},   // enclosed numbers, boxes, shapes, symbols, dingbats, more arrows
    Block{0x3030, 0x3030},   // the wavy dash of emoji
    Block{0x303D, 0x303D},   // the part alternation mark of emoji
    Block{0xFE00, 0xFE0F},   // variation selectors: text or emoji
    Block{0x1F000, 0x1F1FF}, // game symbols, enclosed letters, regional indicators of flags
    Block{0x1F300, 0x1FAFF}, // pictographs, emoticons, transport, more symbols and pictographs
    Block{0xE0020, 0xE007F}, // tags of subdivision flags
};

/// The classes of the game around a node, from the nearest out, so that a report leads to the screen's code.
std::string whereIs(const engine::Node& node)
{
    std::vector<std::string> classes;
    for (const engine::Node* around = node.parent(); around; around = around->parent()) {
        const std::string name = engine::typeName(typeid(*around));
        if (!name.starts_with("engine::") && std::ranges::find(classes, classOf(*around)) == classes.end())
            classes.push_back(classOf(*around));
    }
    return classes.empty() ? std::string() : fmt::format(" in {}", fmt::join(classes, " in "));
}

} // namespace

bool isOfTheSampleLanguage(char32_t code)
{
    const auto block = std::ranges::lower_bound(kBlocks, code, {}, &Block::last);
    return block != kBlocks.end() && block->first <= code;
}

void LanguageWatch::admit(std::string_view text)
{
    for (const char32_t code : engine::utf8::decode(text))
        if (!isOfTheSampleLanguage(code))
            m_admitted.insert(code);
}

std::vector<std::string> LanguageWatch::look()
{
    std::vector<std::string> reports;
    for (const auto& sighting : lookAround()) {
        const std::string* text = sighting.inSight ? textOf(*sighting.node) : nullptr;
        if (!text || !isForeign(*text) || !m_reported.insert(*text).second)
            continue;
        const auto& name = sighting.node->name();
        reports.push_back(fmt::format("a text outside the sample's language: {:?} in {}{}{}", *text,
                                      classOf(*sighting.node), name.empty() ? "" : " " + name,
                                      whereIs(*sighting.node)));
    }
    return reports;
}

bool LanguageWatch::isForeign(std::string_view text) const
{
    if (std::ranges::all_of(text, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return false;
    return std::ranges::any_of(engine::utf8::decode(text), [this](char32_t code) {
        return !isOfTheSampleLanguage(code) && !m_admitted.contains(code);
    });
}

} // namespace play
