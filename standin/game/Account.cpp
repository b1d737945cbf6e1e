/*
 * Changes what a player holds and lists the members that are saved. Counted goods are numbers in
 * `bag`, whereas each card and each piece of equipment is a record with an id from the one counter
 * `lastId`. `grant` sends a kind down one path or the other and fills in the report. A method that
 * refuses does so before its own change, but undoes nothing that earlier calls did.
 */
#include "standin/game/Account.h"

#include "net/base/Records.h"

#include <algorithm>

using namespace qv_proto;

namespace standin {
namespace {

constexpr std::uint8_t kFirstLevelCap = 30;

template <class Owned>
Owned& addOwned(std::vector<Owned>& all, std::uint32_t id, int templateId)
{
    Owned& owned = all.emplace_back(net::constructed<Owned>());
    owned.id = id;
    owned.ptt_id = static_cast<std::uint16_t>(templateId);
    owned.level = 1;
    owned.level_max = kFirstLevelCap;
    return owned;
}

auto findOwned(auto& all, std::uint64_t id)
{
    const auto found = std::ranges::find_if(all, [id](const auto& owned) { return owned.id == id; });
    require(found != all.end());
    return found;
}

Goods goods(int id, std::int64_t count)
{
    Goods entry;
    entry.ptt_id = static_cast<std::uint16_t>(id);
    entry.count = static_cast<std::int32_t>(count);
    return entry;
}

/// A report that is full leaves the rest unsaid.
template <class Entry>
void put(Entry* slot, const Entry& entry)
{
    if (slot)
        *slot = entry;
}

// Money, items and chests tell the new total beside the gain, the other kinds the gain alone: 3
// items added to 7 are told as 3 and 10. A kind with no case here still enters the bag, but goes
// unreported.
void reportCounted(GoodsAdd& report, int kind, int id, std::int64_t gained, std::int64_t held)
{
    const Goods gain = goods(id, gained);
    const auto total = static_cast<std::int32_t>(held);
    switch (kind) {
    case GOODS_KIND_MONEY: return put(report.add_moneys(), {{}, static_cast<std::uint8_t>(id), gained, held});
    case GOODS_KIND_ITEM: return put(report.add_items(), {{}, gain.ptt_id, gain.count, total});
    case GOODS_KIND_CHEST: return put(report.add_chests(), {{}, gain.ptt_id, gain.count, total});
    case GOODS_KIND_OUTFIT: return put(report.add_outfits(), gain);
    case GOODS_KIND_CARD_FRAGMENT: return put(report.add_card_fragments(), gain);
    case GOODS_KIND_EQUIP_FRAGMENT: return put(report.add_equip_fragments(), gain);
    case GOODS_KIND_SCROLL: return put(report.add_scrolls(), gain);
    }
}

} // namespace

// The names are the keys in the saved file: after a rename, old accounts load that member with its
// default.
void Actor::fields(Archive& archive)
{
    archive("id", id)("name", name)("avatar", avatar)("level", level)("exp", exp)("nation", nation);
    archive("guild", guild)("guildTitle", guildTitle);
    archive("vipLevel", vipLevel)("topupTotal", topupTotal);
    archive("energy", energy)("energyMax", energyMax)("pk", pk)("pkMax", pkMax);
    archive("nextEnergyAt", nextEnergyAt)("nextPkAt", nextPkAt)("lastSeen", lastSeen);
}

void Account::fields(Archive& archive)
{
    archive("openId", openId)("actor", actor)("cards", cards)("team", team)("leaderCard", leaderCard);
    archive("equipment", equipment)("bag", bag)("lastId", lastId)("states", states);
}

// Looks up without `operator[]`, which would leave a count of 0 in the bag for a thing merely
// asked about.
std::int64_t Account::count(int kind, int id) const
{
    const auto held = bag.find(kind);
    return held != bag.end() && held->second.contains(id) ? held->second.at(id) : 0;
}

void Account::grant(int kind, int id, std::int64_t count, GoodsAdd* report)
{
    if (kind == GOODS_KIND_CARD) {
        // One at a time, since each card needs its own id. The card is made even when there is no
        // report, or no room in it.
        for (; count > 0; --count)
            put(report ? report->add_cards() : nullptr, addCard(id));
    } else if (kind == GOODS_KIND_EQUIP) {
        for (; count > 0; --count)
            put(report ? report->add_equip() : nullptr, addEquipment(id));
    } else if (count > 0) {
        const std::int64_t held = bag[kind][id] += count;
        if (report)
            reportCounted(*report, kind, id, count, held);
    }
}

void Account::spend(int kind, int id, std::int64_t amount, int code)
{
    // A negative amount would pass the second test and then add to what is held, hence the first.
    require(amount >= 0 && count(kind, id) >= amount, code);
    bag[kind][id] -= amount;
    // Spending 0 of something never held has just made an entry of 0 above, and it goes again
    // here.
    if (bag[kind][id] == 0)
        bag[kind].erase(id);
}

void Account::pay(int moneyType, std::int64_t price)
{
    const int code = moneyType == MONEY_SILVER       ? refusal::kNoSilver
                     : moneyType == MONEY_STONE      ? refusal::kNoStone
                     : moneyType == MONEY_GOLD       ? refusal::kNoGold
                     : moneyType == MONEY_GUILD_COIN ? refusal::kNoGuildCoins
                                                     : refusal::kInvalid;
    spend(GOODS_KIND_MONEY, moneyType, price, code);
}

void Account::spendEnergy(int points)
{
    require(actor.energy >= points, refusal::kNoEnergy);
    actor.energy -= points;
}

std::vector<Goods> Account::goodsOf(int kind) const
{
    std::vector<Goods> list;
    if (const auto held = bag.find(kind); held != bag.end()) {
        for (const auto& [id, count] : held->second)
            list.push_back(goods(id, count));
    }
    return list;
}

// Counts up first, so `lastId` is the last id given out: after 65536 a card gets 65537, and a
// piece of equipment made next 65538. Removal frees no id.
Card& Account::addCard(int templateId)
{
    return addOwned(cards, ++lastId, templateId);
}

Card& Account::card(std::uint64_t id)
{
    return *findOwned(cards, id);
}

void Account::removeCard(std::uint64_t id)
{
    cards.erase(findOwned(cards, id));
    // Reached only if the card was owned. Later slots move up: a team of 7, 8, 9 that loses 8
    // becomes 7, 9.
    std::erase(team, id);
}

Equipment& Account::addEquipment(int templateId)
{
    return addOwned(equipment, ++lastId, templateId);
}

Equipment& Account::equipmentItem(std::uint64_t id)
{
    return *findOwned(equipment, id);
}

void Account::removeEquipment(std::uint64_t id)
{
    equipment.erase(findOwned(equipment, id));
}

} // namespace standin
