/*
 * Turns a card's numbers into file names, frames, colours and texts, and puts them on sprites. For
 * stars, elements and professions a table maps the value to a key, which then goes into a
 * picture's name; input out of range gets a fallback or an empty key instead of an index past the
 * table. The icon functions end in showIcon(), which adds the sheet before it asks for a frame.
 */
#include "Common/UI/Cards/CardResourceUtil.h"

#include "Common/Util/GoodsLook.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

/// By stars.
constexpr auto kColorKeys =
    std::to_array<std::string_view>({"fen", "bai", "lv", "lan", "zi", "cheng", "hong", "hj", "hei"});
// The position is the numeric value of the element, so the order has to stay that of the enum.
constexpr auto kElementKeys =
    std::to_array<std::string_view>({"gold", "wood", "water", "fire", "earth", "peach", "money", "lucid"});
// Entry 0 is empty: it counts as in range, so the icon is hidden and nothing is logged.
constexpr auto kProfessionKeys = std::to_array<std::string_view>({"", "Xian", "Mo", "Yao", "Ling", "Jing"});

void showKeyedIcon(Sprite* sprite, std::string_view prefix, std::string_view key)
{
    // An empty key hides the sprite and leaves its old frame; a later valid key shows it again.
    // "wuxing" and "fire" give wuxing_fire.png.
    sprite->setVisible(!key.empty());
    if (!key.empty())
        CardResourceUtil::showIcon(sprite, fmt::format("{}_{}.png", prefix, key));
}

} // namespace

Texture* CardResourceUtil::getCardHeadTexture(int templateId)
{
    return TextureCache::instance().load(cardHeadPath(templateId));
}

std::string CardResourceUtil::cardHeadPath(int templateId)
{
    std::string own = fmt::format("cards/Head/Head{}.png", templateId);
    return FileSystem::instance().exists(own) ? own : "cards/Head/Head0.png";
}

std::string CardResourceUtil::cardArtPath(int templateId)
{
    return fmt::format("cards/Card/Card{}.jai22a", templateId);
}

Texture* CardResourceUtil::getCardTexture(int templateId)
{
    const std::string path = cardArtPath(templateId);
    logDebug("load card jpg:{}", path);
    Texture* art = TextureCache::instance().load(path);
    if (!art)
        logError("can't find card asset:{}", templateId);
    return art;
}

std::string_view CardResourceUtil::starColorKey(int star)
{
    // Star 9 or -1 lies outside the nine keys and falls back to entry 1, "bai".
    return kColorKeys[star >= 0 && star < std::ssize(kColorKeys) ? star : 1];
}

int CardResourceUtil::colorStar(const CardVO& card)
{
    return card.m_profession == quorvel::JING ? 0 : card.m_star;
}

Color CardResourceUtil::nameColor(int star)
{
    return GoodsLook::qualityColour(star);
}

Color CardResourceUtil::nameColor(const CardVO& card)
{
    return GoodsLook::qualityColour(colorStar(card));
}

Color CardResourceUtil::badgeColor(int star)
{
    switch (star) {
    case 2: return {1, 145, 15};
    case 3: return {1, 81, 201};
    // The comparison by key also catches stars out of range, which starColorKey() maps to "bai";
    // they get the same grey as 1 star.
    default: return starColorKey(star) == "bai" ? Color{141, 141, 141} : nameColor(star);
    }
}

std::string_view CardResourceUtil::elementKey(quorvel::Element element)
{
    if (element >= 0 && element < std::ssize(kElementKeys))
        return kElementKeys[element];
    logError("error, card_wuxing_for_source, element is invalid!");
    return {};
}

std::string_view CardResourceUtil::professionKey(quorvel::Profession profession)
{
    if (profession >= 0 && profession < std::ssize(kProfessionKeys))
        return kProfessionKeys[profession];
    logError("error, card_job_for_source invalid job {}", static_cast<int>(profession));
    return {};
}

void CardResourceUtil::showIcon(Sprite* sprite, std::string_view frame)
{
    SpriteFrameCache::instance().addSheet(kIconSheet);
    sprite->setFrame(frame);
}

void CardResourceUtil::showHeadFrame(Sprite* sprite, int star)
{
    showKeyedIcon(sprite, "DBXKP_Kuang", starColorKey(star));
}

void CardResourceUtil::showHead(Sprite* head, Sprite* frame, const CardVO& card)
{
    head->setTexture(getCardHeadTexture(card.m_pttId));
    showHeadFrame(frame, colorStar(card));
}

Ref<Sprite> CardResourceUtil::makeStar()
{
    const auto star = make<Sprite>();
    showIcon(star, "kapian_BK_Xing.png");
    return star;
}

void CardResourceUtil::showElement(Sprite* sprite, quorvel::Element element)
{
    showKeyedIcon(sprite, "wuxing", elementKey(element));
}

void CardResourceUtil::showProfession(Sprite* sprite, quorvel::Profession profession)
{
    showKeyedIcon(sprite, "prof", professionKey(profession));
}

std::string CardResourceUtil::growthText(int growth)
{
    if (growth >= CardVO::kMaxGrowth)
        return "MAX";
    return growth == 0 ? "" : fmt::format("+{}", growth);
}

std::string CardResourceUtil::growthText(const CardVO& card)
{
    if (card.m_soulChip == 0 || card.m_growth >= CardVO::kMaxGrowth)
        return growthText(card.m_growth);
    const int cost = ConsolidataProxy::getUpgradeSoulChip(&card);
    // The digit counts the tenths of the next step's cost, rounded down: growth 2 with 30 chips at
    // a cost of 70 gives 300 / 70 = 4, so "+2.4". 64 bits keep the product from overflowing, and a
    // cost of 0 or less gives 0 instead of a division.
    return fmt::format("+{}.{}", card.m_growth, cost > 0 ? std::int64_t{card.m_soulChip} * 10 / cost : 0);
}
