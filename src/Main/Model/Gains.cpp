/*
 * Credits the player's bag, purse, cards and equipment with what the server reports. Totals go
 * through setHeld and replace what was there; differences go through add, which for items and
 * chests works out the new total and hands it to setHeld. A full report mixes the two: its items,
 * chests and money are totals, its fragments and scrolls are differences. Crediting the same
 * report twice would therefore double the fragments but not the items.
 */
#include "Main/Model/Gains.h"

#include "Common/Util/Saturate.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/Model/Purse.h"
#include "proto/Codes.h"

using namespace engine;
using namespace qv_proto;

void Gains::setHeld(int kind, int id, std::int64_t total)
{
    // Bag counts are narrowed by saturate, while money keeps its 64 bits. A money id for which
    // Purse::of gives null is dropped.
    if (kind == GOODS_KIND_ITEM)
        proxy<GoodsProxy>().updateGoodsInfo(id, saturate(total));
    else if (kind == GOODS_KIND_CHEST)
        proxy<GoodsProxy>().updateChestInfo(id, saturate(total));
    else if (std::int64_t* money = kind == GOODS_KIND_MONEY ? Purse::of(id) : nullptr)
        *money = total;
}

void Gains::add(int kind, int id, int count)
{
    // Something not yet held counts as 0: 3 held and 2 gained give a total of 5. The sum is made
    // in 64 bits, so it cannot overflow before setHeld narrows it.
    const auto addToBag = [=](const Goods* held) { setHeld(kind, id, std::int64_t{count} + (held ? held->count : 0)); };
    switch (kind) {
    case GOODS_KIND_MONEY: return Purse::add(id, count);
    case GOODS_KIND_ITEM: return addToBag(proxy<GoodsProxy>().getGoodsInfoByID(id));
    case GOODS_KIND_CHEST: return addToBag(proxy<GoodsProxy>().getChestInfoByID(id));
    case GOODS_KIND_EQUIP_FRAGMENT: return proxy<EquipmentProxy>().addEquipFragment(id, count);
    case GOODS_KIND_SCROLL: return proxy<EquipmentProxy>().addScroll(id, count);
    // The count is part of the sorting order, so the list is sorted again after each gain.
    case GOODS_KIND_CARD_FRAGMENT:
        proxy<PlayerProxy>().pushCardDebris({.cardId = id, .count = count});
        return proxy<PlayerProxy>().sortDebrs();
    }
}

Ref<CardVO> Gains::takeNewCard(const Card& record)
{
    auto card = CardVO::fromServer(record);
    // Comes after fromServer, which has just loaded the stored mark and would otherwise overwrite
    // this one.
    card->setIsNew(true);
    // A card with id 0, or with an id already held, is refused; the caller then has an object that
    // is not in the player's list.
    proxy<PlayerProxy>().pushCard(card);
    return card;
}

EquipVO Gains::takeEquipment(const Equipment& record)
{
    EquipVO item;
    item.initWithEquipment(record);
    // The protection mark is looked up by id, so the record must have been read first.
    item.isProtected = EquipmentProxy::getEquipProtected(item.id);
    auto& equipment = proxy<EquipmentProxy>();
    equipment.addEquipVo(item);
    // Taken from the list's size and not counted up, so the total agrees with the list whatever
    // addEquipVo did.
    equipment.m_equipTotal = static_cast<int>(equipment.m_equips.size());
    return item;
}

void Gains::creditBagAndCards(const GoodsAdd& report)
{
    for (const auto& item : report.each_items())
        setHeld(GOODS_KIND_ITEM, item.item_ptt_id, item.item_cur);
    for (const auto& chest : report.each_chests())
        setHeld(GOODS_KIND_CHEST, chest.chest_ptt_id, chest.chest_cur);
    for (const auto& money : report.each_moneys())
        setHeld(GOODS_KIND_MONEY, money.money_type, money.money_cur);
    // The template is checked here because takeNewCard would also add a card that has no
    // definition.
    for (const Card& record : report.each_cards())
        if (proxy<ConfigProxy>().cardInfo(record.ptt_id))
            takeNewCard(record);
}

void Gains::creditFragmentsAndEquipment(const GoodsAdd& report)
{
    for (const Goods& fragment : report.each_card_fragments())
        add(GOODS_KIND_CARD_FRAGMENT, fragment.ptt_id, fragment.count);
    for (const Equipment& record : report.each_equip())
        takeEquipment(record);
    for (const Goods& fragment : report.each_equip_fragments())
        add(GOODS_KIND_EQUIP_FRAGMENT, fragment.ptt_id, fragment.count);
    for (const Goods& scroll : report.each_scrolls())
        add(GOODS_KIND_SCROLL, scroll.ptt_id, scroll.count);
}

void Gains::addGoosMiniInfo(const GoodsMiniInfo& reward)
{
    constexpr int kEnergy = 1, kPkPoints = 2;
    PlayerVO& player = proxy<PlayerProxy>().player();
    const auto refill = [](int& points, int most, int gained) {
        // A gain stops at the maximum but never lowers a value already above it: with a maximum of
        // 100, 95 + 10 gives 100, and 120 stays 120.
        points = saturate(std::min<std::int64_t>(std::int64_t{points} + gained, std::max(most, points)));
    };
    switch (reward.goods_type) {
    case REWARD_SPECIAL: {
        const special_goods& points = reward.goods_union.special;
        if (points.item_ptt_id == kEnergy)
            refill(player.m_energy, player.m_energyMax, points.real_get_count);
        else if (points.item_ptt_id == kPkPoints)
            refill(player.m_pkValue, player.m_pkValueMax, points.real_get_count);
        return;
    }
    case REWARD_NORMAL: {
        const normal_goods& counted = reward.goods_union.normal;
        // The range test relies on the kinds of money from silver to gold having consecutive
        // values.
        const bool heldMoney = counted.item_type == GOODS_KIND_MONEY && counted.item_ptt_id >= MONEY_SILVER &&
                               counted.item_ptt_id <= MONEY_GOLD;
        if (heldMoney || counted.item_type == GOODS_KIND_ITEM || counted.item_type == GOODS_KIND_CHEST)
            add(counted.item_type, counted.item_ptt_id, counted.item_count);
        return;
    }
    case REWARD_CARD:
        // pushCard gives null for an unknown template, id 0 or a card already held, and then
        // nothing is marked.
        for (const CardMiniInfo& info : reward.goods_union.card.each_card())
            if (CardVO* card = proxy<PlayerProxy>().pushCard(info))
                card->setIsNew(true);
        return;
    }
}
