/*
 * Converts goods between forms: `of()` turns a message's reward into a `GoodsAddInfo`, and
 * `gains()` flattens such an object into entries of kind, id and count. Both only read their input
 * and build a new value.
 */
#include "System/Model/GoodsAddInfo.h"

#include "proto/Codes.h"

using namespace qv_proto;

GoodsAddInfo GoodsAddInfo::of(const GoodsMiniInfo& reward)
{
    GoodsAddInfo shown;
    GoodsAdd& report = shown.goods;
    // `goods_type` tells which member of the union is filled, so the card branch has to return
    // before `normal` is read.
    if (reward.goods_type == REWARD_CARD) {
        for (const CardMiniInfo& card : reward.goods_union.card.each_card())
            report.add_cards()->ptt_id = card.ptt_id;
        return shown;
    }
    if (reward.goods_type != REWARD_NORMAL)
        return shown;
    const normal_goods& counted = reward.goods_union.normal;
    const auto id = static_cast<std::uint16_t>(counted.item_ptt_id);
    const int count = counted.item_count;
    switch (counted.item_type) {
    case GOODS_KIND_MONEY:
        *report.add_moneys() = {.money_type = static_cast<std::uint8_t>(counted.item_ptt_id), .money_inc = count};
        break;
    case GOODS_KIND_ITEM: *report.add_items() = {.item_ptt_id = id, .item_inc = count}; break;
    case GOODS_KIND_CHEST: *report.add_chests() = {.chest_ptt_id = id, .chest_inc = count}; break;
    case GOODS_KIND_CARD_FRAGMENT: *report.add_card_fragments() = {.ptt_id = id, .count = count}; break;
    // An unlisted kind leaves the report empty, which the caller receives as a valid object
    // without gains.
    default: break;
    }
    return shown;
}

std::vector<GoodsAddInfo::Gain> GoodsAddInfo::gains() const
{
    std::vector<Gain> all;
    const auto addCounted = [&](int kind, std::span<const Goods> entries) {
        for (const Goods& entry : entries)
            all.push_back({kind, entry.ptt_id, entry.count});
    };
    // The map counts the cards and also sorts them by template: cards 7, 3, 7 become one entry for
    // 3 with count 1 and one for 7 with count 2.
    std::map<int, int> cards;
    for (const Card& card : goods.each_cards())
        ++cards[+card.ptt_id];

    for (const auto& item : goods.each_items())
        all.push_back({GOODS_KIND_ITEM, item.item_ptt_id, item.item_inc});
    for (const auto& chest : goods.each_chests())
        all.push_back({GOODS_KIND_CHEST, chest.chest_ptt_id, chest.chest_inc});
    for (const auto& money : goods.each_moneys())
        all.push_back({GOODS_KIND_MONEY, money.money_type, money.money_inc});
    for (const auto& [id, count] : cards)
        all.push_back({GOODS_KIND_CARD, id, count});
    for (const auto& [id, count] : outfits)
        all.push_back({GOODS_KIND_OUTFIT, id, count});
    addCounted(GOODS_KIND_CARD_FRAGMENT, goods.each_card_fragments());
    // Unlike cards, pieces of equipment are not merged: two of the same template stay two entries
    // of count 1.
    for (const Equipment& equip : goods.each_equip())
        all.push_back({GOODS_KIND_EQUIP, equip.ptt_id, 1});
    addCounted(GOODS_KIND_EQUIP_FRAGMENT, goods.each_equip_fragments());
    addCounted(GOODS_KIND_SCROLL, goods.each_scrolls());
    return all;
}
