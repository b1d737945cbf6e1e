/*
 * Turns a kind and an id into the name, picture, description and colour that screens show.
 * GoodsLook::of picks the lookup by kind; ofOffer extends its result for outfits, and ofGain
 * bypasses it for money. An empty optional means that a row is absent, while a blank look is a
 * valid result. BandRewardLook::of has a switch of its own, because ranking rewards number their
 * types differently.
 */
#include "Common/Util/GoodsLook.h"

#include "Common/Data/CardSetting.h"
#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Find.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "proto/Codes.h"
#include "res/goods.h"

using namespace engine;
using namespace qv_proto;
using ombrel_kbr::textOf;

namespace {

using Look = std::optional<GoodsLook>;

constexpr int kWildFragment = 1091;
constexpr int kForever = -1;

// `coin` is the picture that moneyIcon gives, and `icon` the one for money shown as goods.
struct Currency {
    const char* coin;
    const char* icon;
    Color color;
};
constexpr Color kPrecious{159, 50, 253};
// Indexed by money type less MONEY_SILVER, so the rows must follow the order of the money types
// without a gap.
constexpr std::array kCurrencies{
    Currency{"UI/common/tongyong_qianbi.png", "icon/item/yinbi.png", {0, 255, 0}},
    Currency{"UI/common/tongyong_lingshi.png", "icon/item/lingshi.png", {0, 255, 0}},
    Currency{"UI/common/tongyong_zijing.png", "icon/item/zijing.png", kPrecious},
    Currency{"UI/guild/guild_mail_mengdian_icon.png", "UI/guild/guild_mail_mengdian_icon.png", kPrecious},
};

const Currency* currencyOf(int moneyType)
{
    // Widened before the subtraction, so that an extreme type cannot overflow an int. A type below
    // MONEY_SILVER gives a negative index, and elementAt answers null.
    return elementAt(kCurrencies, std::ptrdiff_t{moneyType} - MONEY_SILVER);
}

GoodsLook ofMoney(int type)
{
    const Currency* currency = currencyOf(type);
    // This is a blank look and not an empty optional, so callers of GoodsLook::of still get a
    // value for unknown money.
    if (!currency)
        return {};
    return {tr(fmt::format("money_{}", type), "common"), currency->icon,
            tr(fmt::format("money_{}_desc", type), "common"), currency->color};
}

// Serves each table whose rows have name, img, desc, r, g and b; here `{}` is an empty optional.
template <class Row>
Look ofRow(int id)
{
    const auto* row = configRow<Row>(id);
    if (!row)
        return {};
    // The cast keeps the low 8 bits, so a table value of 300 would become 44.
    const auto byte = [](int part) { return static_cast<std::uint8_t>(part); };
    return GoodsLook{std::string(textOf(row->name)), fmt::format("icon/item/{}.png", textOf(row->img)),
                     std::string(textOf(row->desc)), Color{byte(row->r), byte(row->g), byte(row->b)}};
}

Look ofOutfit(int id)
{
    const auto* dress = configRow<qv_res::DressConfig>(id);
    if (!dress)
        return {};
    // The dress row only points to an image row for each sex, so one outfit id can have another
    // name and picture for another player. If either row is absent, there is no look.
    const bool isMale = proxy<PlayerProxy>().player().m_isMale == 1;
    const auto* image = configRow<qv_res::CharacterImage>(isMale ? +dress->male_id : +dress->female_id);
    if (!image)
        return {};
    return GoodsLook{std::string(textOf(image->name)), fmt::format("character/suit/{}.png", textOf(image->image)), {}};
}

Look ofCard(int id)
{
    const CardInfo* card = proxy<ConfigProxy>().cardInfo(id);
    if (!card) {
        logError("ERROR: can't find config data of card {}", id);
        return {};
    }
    const std::string icon = fmt::format("icon/item/card_{}.png", id);
    // A card without a picture file of its own shows the common one. A card of the JING profession
    // takes colour 0 whatever its stars; the others use their star count.
    return GoodsLook{card->name,
                     TextureCache::instance().loadIfPresent(icon) ? icon : "allinternal/common/common_card.png",
                     {},
                     GoodsLook::qualityColour(card->prof == quorvel::JING ? 0 : card->star)};
}

Look ofEquipment(int id)
{
    const auto* row = configRow<qv_res::EquipData>(id);
    if (!row)
        return {};
    return GoodsLook{std::string(textOf(row->name)),
                     fmt::format("icon/equip/{}.png", id),
                     {},
                     GoodsLook::qualityColour(row->itemStar)};
}

Look ofScroll(int id)
{
    const auto* row = configRow<qv_res::ScrollData>(id);
    if (!row)
        return {};
    return GoodsLook{
        std::string(textOf(row->name)), fmt::format("icon/scroll/{}.png", id), {}, GoodsLook::qualityColour(row->star)};
}

/// Latin script has a blank before a bracket, and Chinese has none.
void appendInBrackets(std::string& name, std::string_view note)
{
    // In UTF-8 each byte of a Chinese character is 0x80 or more, so the last byte tells the
    // script: "Sword" becomes "Sword (x)", while a name that ends in Chinese gets "(x)" at once.
    // Without the cast such bytes would be negative where char is signed, and would pass as Latin.
    const bool isLatin = !name.empty() && static_cast<unsigned char>(name.back()) < 0x80;
    name += fmt::format("{}({})", isLatin ? " " : "", note);
}

// Changes only the name, so an equipment fragment keeps the picture and colour of the whole piece.
// An empty look passes through.
Look fragmentOf(Look whole)
{
    // The word may begin with a blank, for the screens that put it right after a name.
    const std::string& word = tr("fragment", "common");
    if (whole)
        appendInBrackets(whole->name, word.starts_with(' ') ? word.substr(1) : word);
    return whole;
}

Look ofCardFragment(int id)
{
    Look look = fragmentOf(ofCard(id));
    // Replaces the card's own picture, since card fragments share one, except for those of the
    // wild id.
    if (look)
        look->icon = id == kWildFragment ? "icon/item/changesuipian.png" : "icon/item/card_fragment.png";
    return look;
}

} // namespace

Look GoodsLook::of(int kind, int id)
{
    switch (kind) {
    case GOODS_KIND_MONEY: return ofMoney(id);
    case GOODS_KIND_ITEM: return ofRow<qv_res::Goods>(id);
    case GOODS_KIND_CHEST: return ofRow<qv_res::Chest>(id);
    case GOODS_KIND_CARD: return ofCard(id);
    case GOODS_KIND_GIFT: return ofRow<qv_res::Gifts>(id);
    case GOODS_KIND_OUTFIT: return ofOutfit(id);
    case GOODS_KIND_CARD_FRAGMENT: return ofCardFragment(id);
    case GOODS_KIND_MONTH_CARD: return ofRow<qv_res::MonthCardConfig>(id);
    case GOODS_KIND_FUNC: return ofRow<qv_res::GoodsFunc>(id);
    case GOODS_KIND_EQUIP: return ofEquipment(id);
    case GOODS_KIND_SCROLL: return ofScroll(id);
    case GOODS_KIND_EQUIP_FRAGMENT: return fragmentOf(ofEquipment(id));
    // Naming the type matters: a bare `{}` would return an empty optional instead of a blank look.
    default: logInfo("no support type"); return GoodsLook{};
    }
}

Look GoodsLook::ofOffer(int kind, int id)
{
    Look look = of(kind, id);
    if (look && kind == GOODS_KIND_OUTFIT) {
        // The row needs no null check, because `of` has just found it under the same id. A value
        // of 7 appends "7" and the word for days in brackets; -1 appends the word for forever.
        const int days = configRow<qv_res::DressConfig>(id)->expire_days;
        appendInBrackets(look->name,
                         days == kForever ? tr("forever", "common") : fmt::format("{}{}", days, tr("tDay", "common")));
    }
    return look;
}

Look GoodsLook::ofGain(int kind, int id)
{
    // The colour is not given, so received money is white rather than in its currency's colour.
    return kind == GOODS_KIND_MONEY ? GoodsLook{ofMoney(id).name, moneyIcon(id), {}} : of(kind, id);
}

std::string GoodsLook::moneyIcon(int moneyType)
{
    const Currency* currency = currencyOf(moneyType);
    return currency ? currency->coin : "";
}

std::string GoodsLook::rewardMoneyIcon(int moneyType)
{
    constexpr int kLastRewardMoney = 3;
    // The limit leaves out the guild currency, for which moneyIcon does have a coin.
    return moneyType <= kLastRewardMoney ? moneyIcon(moneyType) : "";
}

BandRewardLook BandRewardLook::of(int type, int param)
{
    BandRewardLook look;
    const auto picture = [](std::string_view img) { return fmt::format("icon/item/{}.png", img); };
    switch (type) {
    case kMoney:
        // Money has no table row to find, so it counts as known even when its text or coin is
        // absent.
        if (const std::string key = fmt::format("money_{}", param); StringSetting::instance().hasString(key, "common"))
            look.name = tr(key, "common");
        look.icon = GoodsLook::rewardMoneyIcon(param);
        look.known = true;
        break;
    case kGoods:
        // In the kinds with a table the whole look is assigned at once, so `known` turns true only
        // with a found row.
        if (const auto* goods = configRow<qv_res::Goods>(param))
            look = {std::string(textOf(goods->name)), GoodsLook::rewardGoodsIcon(*goods), 0, true};
        break;
    case kChest:
        if (const auto* chest = configRow<qv_res::Chest>(param))
            look = {std::string(textOf(chest->name)), picture(textOf(chest->img)), 0, true};
        break;
    case kCard:
    case kCardFragment:
        if (const CardInfo* card = proxy<ConfigProxy>().cardInfo(param))
            look = {card->name, fmt::format("icon/item/{}_{}.png", type == kCard ? "card" : "fragment", param), 0,
                    true};
        else
            logError("ERROR: can't find config data at {}:{}", __FILE__, __LINE__);
        break;
    case kGiftPack:
        if (const auto* gift = configRow<qv_res::Gifts>(param))
            look = {std::string(textOf(gift->name)), picture(textOf(gift->img)), static_cast<int>(gift->id), true};
        break;
    default: break;
    }
    return look;
}

std::string GoodsLook::rewardGoodsIcon(const qv_res::Goods& goods)
{
    constexpr std::array<const char*, 4> kOwnPictures{
        "allinternal/common/tongyong_tianzhu.png", "allinternal/common/tongyong_dizhu.png",
        "allinternal/common/tongyong_lingzhu.png", "UI/common/tubiao_canhun.png"};
    // Ids 1 to 4 take entries 0 to 3. Id 0 gives -1 and id 5 gives 4, both outside the array, so
    // they use the picture named in their row.
    if (const auto* own = elementAt(kOwnPictures, std::ptrdiff_t{goods.id} - 1))
        return *own;
    return fmt::format("icon/item/{}.png", ombrel_kbr::textOf(goods.img));
}

Color GoodsLook::qualityColour(int quality)
{
    constexpr Color kPlain{232, 218, 200}, kHighest{249, 44, 121};
    constexpr std::array<Color, 9> kColours{{{255, 138, 193},
                                             kPlain,
                                             {24, 250, 46},
                                             {88, 204, 247},
                                             kPrecious,
                                             {255, 151, 49},
                                             kHighest,
                                             kHighest,
                                             kHighest}};
    // A quality of 2 gives the green entry and 6 to 8 share the highest; 9 or a negative one falls
    // back to plain, the colour of 1. The result is copied, as the array ends with the call.
    const Color* colour = elementAt(kColours, quality);
    return colour ? *colour : kPlain;
}

void GoodsLook::showIcon(Sprite* sprite, const std::string& path)
{
    // An empty path never reaches setImage, and a picture that cannot be set hides the sprite, so
    // a reused sprite does not show its former picture.
    sprite->setVisible(!path.empty() && sprite->setImage(path));
}

void GoodsLook::show(Label* nameLabel, Sprite* iconSprite) const
{
    nameLabel->setText(name);
    nameLabel->setColor(color);
    showIcon(iconSprite, icon);
}
