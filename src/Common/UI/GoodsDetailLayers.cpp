/*
 * Fills two kinds of popup from configuration rows. The static functions of CommonGoodsDetailLayer
 * turn an id into a GoodsLook and end in its show(), which reads the layout, fills it and opens
 * it. GiftPakageDetailLayer lists the contents of a gift, one line for each entry; neither its
 * create() nor its showGiftDetail() opens it, so that is left to the caller.
 */
#include "Common/UI/GoodsDetailLayers.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/WindowLines.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/StringUtil.h"
#include "Main/Game.h"
#include "engine/action/Actions.h"
#include "engine/render/TextureCache.h"
#include "proto/Codes.h"

using namespace engine;
using namespace qv_proto;
using ombrel_kbr::textOf;

namespace {

constexpr float kOpeningSeconds = 0.2f;
constexpr float kEntryGap = 22;
/// The kind of an activity's reward that its own row describes.
constexpr int kDescribedByItsRow = 11;

// Turns "a.png" into "a_2.png" if that picture can be loaded, and otherwise gives the name back
// unchanged, so the result needs no check.
std::string largeVariantOf(const std::string& icon)
{
    std::string large = icon;
    return StringUtil::replace(large, ".png", "_2.png") && TextureCache::instance().loadIfPresent(large) ? large : icon;
}

std::vector<PkgItem> contentsOf(const qv_res::Gifts& gift)
{
    std::vector<PkgItem> items;
    // Leaves out entries without an id or a positive count: a gift whose silver_max is 0 has no
    // silver line. Money has no type column to test, hence the plain true below, while goods with
    // type 0 are skipped whatever their count.
    const auto add = [&](bool isListed, PkgItem item) {
        if (isListed && item.id != 0 && item.count > 0)
            items.push_back(item);
    };
    add(true, {GOODS_KIND_MONEY, MONEY_SILVER, gift.silver_max});
    add(true, {GOODS_KIND_MONEY, MONEY_STONE, gift.stone_max});
    add(true, {GOODS_KIND_MONEY, MONEY_GOLD, gift.gold_max});
    add(gift.goods1_type != 0, {GOODS_KIND_ITEM, gift.goods1_ptt_id, gift.goods1_count});
    add(gift.goods2_type != 0, {GOODS_KIND_ITEM, gift.goods2_ptt_id, gift.goods2_count});
    add(gift.goods3_type != 0, {GOODS_KIND_ITEM, gift.goods3_ptt_id, gift.goods3_count});
    return items;
}

} // namespace

void CommonGoodsDetailLayer::bind(Binder& layout)
{
    layout.member("icon", m_icon);
    layout.member("name", m_name);
    m_desc.bind(layout, "desc");
}

void CommonGoodsDetailLayer::show(const GoodsLook& look)
{
    const auto popup = readLayout<CommonGoodsDetailLayer>("common_goods_detail.ccbi");
    if (!popup)
        return;
    look.show(popup->m_name, popup->m_icon);
    popup->m_desc.show(look.desc);
    popup->closeOnBackKey();
    popup->closeOnTouchOutside();
    // Set before open(), so that the window grows from nothing instead of showing at full size
    // until the action's first step.
    popup->setScale(0);
    popup->runAction(act::scaleTo(kOpeningSeconds, 1));
    popup->open();
}

void CommonGoodsDetailLayer::showGoodsDetail(int kind, int id)
{
    if (auto look = GoodsLook::ofOffer(kind, id)) {
        look->icon = largeVariantOf(look->icon);
        show(*look);
    }
}

void CommonGoodsDetailLayer::showGiftDetail(int id)
{
    showGoodsDetail(GOODS_KIND_GIFT, id);
}

void CommonGoodsDetailLayer::showMonthCardDetail(int id)
{
    // The long description replaces the one that came with the look. The icon stays as it is,
    // without the search for a large variant that showGoodsDetail() makes.
    if (auto look = GoodsLook::of(GOODS_KIND_MONTH_CARD, id)) {
        look->desc = textOf(configRow<qv_res::MonthCardConfig>(id)->long_desc);
        show(*look);
    }
}

void CommonGoodsDetailLayer::showActiveDetail(int id)
{
    const auto* row = configRow<qv_res::ActivityReward>(id);
    if (!row)
        return;
    // Other kinds are looked up as goods by kind and id. Kind 11 takes its name, picture, text and
    // colour from the activity's row, so it bypasses that lookup and the large icon.
    if (row->reward_goods_type != kDescribedByItsRow)
        return showGoodsDetail(row->reward_goods_type, row->reward_goods_ptt_id);
    show({std::string(textOf(row->name)), std::string(textOf(row->icon)), std::string(textOf(row->rewardDesc)),
          Color{row->r, row->g, row->b}});
}

void CommonGoodsDetailLayer::showGrowthDetail(int id)
{
    if (const auto* row = configRow<qv_res::GrowthReward>(id))
        showGoodsDetail(row->reward_goods_type, row->reward_goods_ptt_id);
}

void GiftItemLayer::bind(Binder& layout)
{
    layout.member("descLabel", m_descLabel);
    layout.member("iconSprite", m_iconSprite);
}

// An item without a look leaves the line as its layout made it. A count of 3 is written after the
// name as "X3".
void GiftItemLayer::setPkgItemData(const PkgItem& item)
{
    if (const auto look = GoodsLook::of(item.kind, item.id)) {
        m_descLabel->setText(fmt::format("{}  X{}", look->name, item.count));
        GoodsLook::showIcon(m_iconSprite, look->icon);
    }
}

Ref<GiftPakageDetailLayer> GiftPakageDetailLayer::create()
{
    return readLayout<GiftPakageDetailLayer, GiftItemLayer>("VIP_gift_pakage.ccbi");
}

void GiftPakageDetailLayer::bind(Binder& layout)
{
    layout.member("background", m_background);
    layout.member("firstItem", m_firstItem);
}

void GiftPakageDetailLayer::onLoaded()
{
    closeOnBackKey();
    closeOnTouchOutside();
}

void GiftPakageDetailLayer::showGiftDetail(int giftId)
{
    const auto* gift = configRow<qv_res::Gifts>(giftId);
    if (!gift)
        return;
    // The lines follow the order of contentsOf(): silver, stone, gold, then up to three goods. An
    // entry whose line layout can't be read is skipped, and the others still show.
    LineStack lines(m_background, m_firstItem, kEntryGap);
    for (const PkgItem& item : contentsOf(*gift)) {
        if (const auto line = readLayout<GiftItemLayer>("VIP_gift_pakage_item.ccbi")) {
            line->setPkgItemData(item);
            lines.add(line);
        }
    }
}
