// Equipment: the whole list in pages, what each card wears, the sale, fragments joined into items, and the scrolls
// that the login step asks for.

#include "standin/handlers/Equipment.h"

#include "proto/equipment.h"
#include "proto/scroll.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/handlers/Rules.h"

#include <set>

using namespace qv_proto;

namespace standin {
namespace {

// Answers the requests about a player's equipment and works out what worn items add to a card. The
// items themselves lie in the account's equipment list, while the Wardrobe state holds just their
// ids under the id of the card that wears them, so whatever shows or counts a worn item must look
// it up by id. A change of dress rewrites that map, and a sale reads it to refuse worn items. The
// functions that stock new, seeded and arranged accounts fill the same list and map. The bonus at
// the end reads both for whichever player it is given and changes neither.
constexpr std::size_t kMostPerPage = 200;
// Six items bound the request to dress a card, which is refused beyond that, and also the list
// shown for another player's card, which is merely cut.
constexpr std::size_t kMostWorn = 6, kMostArmedCards = 7;
constexpr std::size_t kMostFragmentKinds = 100, kMostScrollKinds = 180;
// A larger sale is refused outright, whereas the limits on fragment and scroll kinds just leave
// the rest out of the reply.
constexpr std::size_t kMostSold = 20;
constexpr int kNotEnoughFragments = 1;

// The wardrobe is keyed by card, not by item, so finding an item means going through the list of
// each card.
bool isWorn(Call& call, std::uint64_t equipId)
{
    for (const auto& [card, items] : call.state<Wardrobe>().worn)
        if (std::ranges::count(items, equipId) > 0)
            return true;
    return false;
}

void listPage(Call& call, const GetAllEquipReq& request, GetAllEquipAck& ack)
{
    const auto& all = call.account.equipment;
    // The count field has 16 bits, so a longer list is told as 65535 instead of wrapping round to
    // a small number.
    ack.total_count = static_cast<std::uint16_t>(std::min<std::size_t>(all.size(), UINT16_MAX));
    // With 450 items, a start of 400 and a count of 200, the end is min(450, 600, 600) = 450 and
    // the page has 50 items. A start beyond the list puts the end before it, and the page stays
    // empty.
    const std::size_t end = std::min({all.size(), std::size_t{request.start_index} + request.count,
                                      std::size_t{request.start_index} + kMostPerPage});
    for (std::size_t i = request.start_index; i < end; ++i)
        *ack.add_equipments() = all[i];
}

void describeTeam(Call& call, const GetTeamCardEquipsReq&, GetTeamCardEquipsAck& ack)
{
    auto& worn = call.state<Wardrobe>().worn;
    for (const std::uint32_t cardId : call.account.team) {
        const auto items = worn.find(cardId);
        // Card 0 is an empty slot of the team. The test against end() must come before the look
        // into the entry, which does not exist for a card that wears nothing.
        if (cardId == 0 || items == worn.end() || items->second.empty() || ack.armed_card_count == kMostArmedCards)
            continue;
        CardArmInfo& armed = *ack.add_arm_info();
        armed.card_rid = cardId;
        for (const std::uint32_t id : items->second)
            *armed.add_equipments() = call.account.equipmentItem(id);
    }
}

/// The card wears what the request lists, and nothing else; an item that another card wore leaves it.
/// Another player's worn items, card by card of their team, for a look at their set.
void describeOthersSet(Call& call, const GetActorArmInfoReq& request, GetActorArmInfoAck& ack)
{
    const Account* player = call.other(request.actor_rid);
    require(player != nullptr);
    // Taken as a copy, so the loop does not depend on how long the state read for the other player
    // lives.
    const auto worn = call.readState<Wardrobe>(*player).worn;
    for (const std::uint32_t cardId : player->team) {
        const auto items = worn.find(cardId);
        if (cardId == 0 || items == worn.end() || items->second.empty() || ack.armed_count == kMostArmedCards)
            continue;
        ArmedMiniCardInfo& armed = *ack.add_arm_info();
        armed.card_rid = cardId;
        for (const std::uint32_t id : items->second) {
            // The search goes through the other player's own list, since call.account is the
            // player who asks. An id without an item is passed over and does not fail the whole
            // reply.
            const auto item =
                std::ranges::find_if(player->equipment, [id](const Equipment& each) { return each.id == id; });
            if (item != player->equipment.end() && armed.count < kMostWorn)
                *armed.add_equipments() = {.equip_rid = item->id,
                                           .ptt_id = item->ptt_id,
                                           .level = item->level,
                                           .grow = item->grow,
                                           .scroll = item->scroll};
        }
    }
}

void dress(Call& call, const ChangeArmedEquipReq& request, ChangeArmedEquipAck&)
{
    call.account.card(request.card_rid);
    require(request.count <= kMostWorn);
    std::set<std::uint32_t> items;
    for (const std::uint64_t id : request.each_equipments()) {
        call.account.equipmentItem(id);
        // The insertion fails for an id that is already in the set, so a request that lists 7
        // twice is refused.
        require(items.insert(static_cast<std::uint32_t>(id)).second);
    }
    auto& worn = call.state<Wardrobe>().worn;
    // Each item leaves whichever card wore it before it is put on, so no item is worn by two
    // cards. This starts only after the whole request has been checked.
    for (auto& [card, wornItems] : worn)
        std::erase_if(wornItems, [&](std::uint32_t id) { return items.contains(id); });
    // The set hands the ids over in ascending order, not in the order of the request. wornBonus
    // goes through them in that stored order, and its shares depend on it.
    worn[static_cast<std::uint32_t>(request.card_rid)].assign(items.begin(), items.end());
    // An entry becomes empty when its last item moves to another card or when the request lists
    // none, which is how a card is undressed.
    std::erase_if(worn, [](const auto& entry) { return entry.second.empty(); });
}

void sell(Call& call, const SellEquipReq& request, SellEquipAck& ack)
{
    require(request.count > 0 && request.count <= kMostSold);
    for (const std::uint64_t id : request.each_equipments()) {
        const Equipment item = call.account.equipmentItem(id);
        require(!isWorn(call, id));
        const auto& data = rowOf<qv_res::EquipData>(call, item.ptt_id);
        // The price row is numbered by star and level: an item of 3 stars at level 12 has row
        // 3012. Without such a row the item still goes and is counted, but brings no stone.
        const auto* price = call.tables.row<qv_res::EquipSellPrice>(data.itemStar * 1000 + item.level);
        call.account.removeEquipment(id);
        if (price)
            call.account.grant(GOODS_KIND_MONEY, MONEY_STONE, static_cast<std::int64_t>(price->stone));
        ++ack.sold_count;
    }
    ack.stone = static_cast<std::uint64_t>(call.account.stone());
}

void listFragments(Call& call, const GetEquipFragmentListReq&, GetEquipFragmentListAck& ack)
{
    for (const Goods& held : call.account.goodsOf(GOODS_KIND_EQUIP_FRAGMENT))
        if (ack.fragment_count < kMostFragmentKinds) {
            EquipFragment& fragment = *ack.add_fragments();
            fragment.ptt_id = held.ptt_id;
            fragment.count = static_cast<std::uint32_t>(held.count);
        }
}

void joinFragments(Call& call, const EquipFragmentSynthesisReq& request, EquipFragmentSynthesisAck& ack)
{
    const auto& data = rowOf<qv_res::EquipData>(call, static_cast<int>(request.ptt_id));
    // The fragments are spent before the item is made, with kNotEnoughFragments as the code for
    // too few, and what is left is counted after that.
    call.account.spend(GOODS_KIND_EQUIP_FRAGMENT, data.ptt_id, data.fragment_count, kNotEnoughFragments);
    ack.equipment = call.account.addEquipment(data.ptt_id);
    ack.fragment_left = static_cast<std::int32_t>(call.account.count(GOODS_KIND_EQUIP_FRAGMENT, data.ptt_id));
}

void listScrolls(Call& call, const ListScrollsReq&, ListScrollsAck& ack)
{
    for (const Goods& held : call.account.goodsOf(GOODS_KIND_SCROLL))
        if (ack.count < kMostScrollKinds) {
            Scroll& scroll = *ack.add_scrolls();
            scroll.ptt_id = held.ptt_id;
            scroll.count = static_cast<std::uint16_t>(held.count);
        }
}

/// A few items of each kind, fragments enough to join one and too few for another.
void equipNewcomer(Call& call)
{
    constexpr std::array kItems{1301, 2301, 3301, 4301, 1401, 2401};
    for (const int templateId : kItems)
        call.account.addEquipment(templateId);
    call.account.grant(GOODS_KIND_EQUIP_FRAGMENT, 1301, 15);
    call.account.grant(GOODS_KIND_EQUIP_FRAGMENT, 3401, 4);
}

/// One item of each template besides the newcomer's, enough for three pages: the first worn by the first card of the
/// team, and one of the most stars at the top of its growth with its scroll, ready to advance.
void fillArmoury(Call& call)
{
    constexpr std::uint8_t kTopOfFirstGrowth = 20;
    Account& account = call.account;
    const auto& table = call.tables.table<qv_res::EquipData>();
    std::vector<std::uint32_t> added;
    for (const auto& row : table)
        added.push_back(account.addEquipment(row.ptt_id).id);
    // Of several templates with the most stars the first is taken. The result is dereferenced at
    // once, so the table must have at least one row.
    const auto& best = *std::ranges::max_element(table, {}, [](const auto& row) { return +row.itemStar; });
    Equipment& ready = account.addEquipment(best.ptt_id);
    ready.level = ready.level_max = kTopOfFirstGrowth;
    ready.scroll = 1;
    // Slots may be empty, so the first card need not be in slot 0. With no card in the team at
    // all, nothing is worn.
    const auto wearer = std::ranges::find_if(account.team, [](std::uint32_t card) { return card != 0; });
    if (wearer != account.team.end())
        call.state<Wardrobe>().worn[*wearer] = {added.front()};
}

/// Every card of a seeded team wears a weapon and an armour, of more stars the higher the player's level, so that a
/// look at another player's set finds something.
void dressSeeded(Call& call)
{
    constexpr int kLevelsPerStar = 20, kFewestStars = 3, kMostStars = 6;
    Account& account = call.account;
    // The division drops the remainder: level 45 gives 3 + 2 = 5 stars, and from level 60 on it
    // stays at 6.
    const int star = std::clamp(kFewestStars + account.actor.level / kLevelsPerStar, kFewestStars, kMostStars);
    auto& worn = call.state<Wardrobe>().worn;
    for (const std::uint32_t cardId : account.team) {
        if (cardId == 0)
            continue;
        for (const int type : {1, 2}) {
            // The template id is put together from type and star: type 2 with 5 stars is 2501.
            Equipment& item = account.addEquipment(type * 1000 + star * 100 + 1);
            // The item is as high as its player, but never above its own maximum.
            item.level = static_cast<std::uint8_t>(std::min<int>(account.actor.level, item.level_max));
            worn[cardId].push_back(item.id);
        }
    }
}

const Feature kEquipment("equipment", [](Routes& on) {
    on.newAccount(equipNewcomer);
    on.seededAccount(dressSeeded);
    on.arrangement("armoury", fillArmoury);

    on.request(listPage);
    on.request(describeTeam);
    on.request(dress);
    on.request(describeOthersSet);
    on.request(sell);
    on.request(listFragments);
    on.request(joinFragments);
    on.request(listScrolls);
});

} // namespace

Statistics& Statistics::operator+=(const Statistics& other)
{
    hp += other.hp;
    attack += other.attack;
    speed += other.speed;
    defence += other.defence;
    return *this;
}

Statistics wornBonus(const Call& call, const Account& player, const Wardrobe& wardrobe, const Card& card)
{
    constexpr float kRatioUnit = 10000;
    const auto items = wardrobe.worn.find(static_cast<std::uint32_t>(card.id));
    if (items == wardrobe.worn.end())
        return {};
    // The items' own values and the activated bonuses are summed apart, so that a bonus is a share
    // of item values alone and never of another bonus.
    Statistics values, activated;
    for (const std::uint32_t id : items->second) {
        // A missing item, template or property row each ends in a null `own`, and the item then
        // counts for nothing instead of failing the call.
        const auto item = std::ranges::find_if(player.equipment, [id](const Equipment& each) { return each.id == id; });
        const auto* data = item != player.equipment.end() ? call.tables.row<qv_res::EquipData>(item->ptt_id) : nullptr;
        const auto* own = data ? call.tables.table<qv_res::EquipProperty>().getEeuipProperty(
                                     static_cast<unsigned>(data->prop_id + item->level), item->grow)
                               : nullptr;
        if (!own)
            continue;
        // The row number joins template, growth and scrolls: template 1301 at growth 2 with 1
        // scroll is 1301201. Without a row the item's own values still count.
        const auto* grown = call.tables.row<qv_res::EquipGrowth>(item->ptt_id * 1000 + item->grow * 100 + item->scroll);
        // A value that the item does not have at all is not raised by its growth either.
        const auto add = [](int& statistic, int value, int growth) { statistic += value != 0 ? value + growth : 0; };
        add(values.hp, own->hp, grown ? grown->hp : 0);
        add(values.attack, own->att, grown ? grown->att : 0);
        add(values.speed, own->speed, grown ? grown->speed : 0);
        add(values.defence, own->def, grown ? grown->def : 0);

        // The names are compared with the card's template, not its own id, so each copy of a named
        // card gets the bonus.
        const auto named = data->each_activate_card_id();
        const auto* bonus = std::ranges::count(named, static_cast<std::int32_t>(card.ptt_id)) > 0
                                ? call.tables.row<qv_res::EquipActivation>(data->card_activate_prop_id)
                                : nullptr;
        if (!bonus)
            continue;
        // A share of what the items worn so far give, on top of a flat amount.
        const auto share = [&](int& statistic, int flat, int sofar, int ratio) {
            // Values so far of 400, a flat 30 and a ratio of 2500 give 30 + 400 * 2500 / 10000 =
            // 130. The current item is already in the values so far, but later ones are not: with
            // items of 100 and 200, a tenth is 10 if the first grants it and 30 if the second
            // does. Fractions are cut off at each item.
            statistic = static_cast<int>(static_cast<float>(statistic + flat) +
                                         static_cast<float>(sofar) * static_cast<float>(ratio) / kRatioUnit);
        };
        share(activated.hp, bonus->hp, values.hp, bonus->hp_ratio);
        share(activated.attack, bonus->att, values.attack, bonus->att_ratio);
        share(activated.speed, bonus->speed, values.speed, bonus->speed_ratio);
        share(activated.defence, bonus->def, values.defence, bonus->def_ratio);
    }
    return values += activated;
}

} // namespace standin
