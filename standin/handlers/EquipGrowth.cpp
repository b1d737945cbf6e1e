// An item grows: enhancement with stone, scrolls eaten one at a time, and the advance to the next growth for silver.
// The levels, the maximum level of each growth and the scrolls that it takes are the tables' that the client reads.

#include "proto/equipment.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/handlers/Rules.h"

using namespace qv_proto;

namespace standin {
namespace {

constexpr int kFirstEnhancedStar = 3, kTopGrowth = 4;
constexpr int kAtTheCap = 1, kNoScroll = 1;

int starOf(Call& call, const Equipment& item)
{
    return rowOf<qv_res::EquipData>(call, item.ptt_id).itemStar;
}

/// The stone that one level costs, which is also the experience that it takes.
std::int64_t levelCost(Call& call, int level, int star)
{
    const auto* row = call.tables.row<qv_res::EquipUpgradeCost>(level);
    if (!row)
        return 0;
    const std::array columns{row->blue_stone_cost, row->purple_stone_cost, row->orange_stone_cost, row->red_stone_cost};
    const int index = star - kFirstEnhancedStar;
    return index >= 0 && index < std::ssize(columns) ? columns[index] : 0;
}

int maxLevelOf(Call& call, int grow, int star)
{
    const auto& row = rowOf<qv_res::EquipLevel>(call, grow);
    const std::array columns{row.star1, row.star2, row.star3, row.star4, row.star5, row.star6};
    return star >= 1 && star <= std::ssize(columns) ? columns[star - 1] : 0;
}

const qv_res::EquipEvolution& evolutionOf(Call& call, int star, int grow)
{
    return rowOf<qv_res::EquipEvolution>(call, star * 10 + grow);
}

/// The stone becomes experience, which raises the level as far as the item's maximum and the player's level allow.
void enhance(Call& call, const UpgradeEquipReq& request, UpgradeEquipAck& ack)
{
    Equipment& item = call.account.equipmentItem(request.equip_rid);
    const int star = starOf(call, item);
    const int cap = std::min<int>(item.level_max, call.account.actor.level);
    require(item.level < cap, kAtTheCap);
    require(request.stone > 0 && request.stone <= static_cast<std::uint64_t>(INT64_MAX));
    call.account.pay(MONEY_STONE, static_cast<std::int64_t>(request.stone));
    std::uint64_t exp = item.exp + request.stone;
    while (item.level < cap) {
        const auto needed = static_cast<std::uint64_t>(levelCost(call, item.level, star));
        if (needed == 0 || needed > exp)
            break;
        exp -= needed;
        ++item.level;
    }
    item.exp = item.level < cap ? exp : 0;
    ack.equipment = item;
    ack.stone = static_cast<std::uint64_t>(call.account.stone());
}

/// One scroll of those that the item's star and growth accept, up to the number that the growth takes.
void evolve(Call& call, const EquipEvolutionReq& request, EquipEvolutionAck& ack)
{
    Equipment& item = call.account.equipmentItem(request.equip_rid);
    const auto& row = evolutionOf(call, starOf(call, item), item.grow);
    require(std::ranges::count(row.scrolls, request.scroll_id) > 0 && request.scroll_id != 0);
    require(item.scroll < row.scrollRequire, kAtTheCap);
    call.account.spend(GOODS_KIND_SCROLL, static_cast<int>(request.scroll_id), 1, kNoScroll);
    ++item.scroll;
    ack.equipment = item;
}

/// At the maximum level of its growth with all its scrolls eaten, the item moves on to the next growth for silver.
void advance(Call& call, const EquipAdvanceReq& request, EquipAdvanceAck& ack)
{
    Equipment& item = call.account.equipmentItem(request.equip_rid);
    const int star = starOf(call, item);
    require(item.grow < kTopGrowth, kAtTheCap);
    require(item.level >= maxLevelOf(call, item.grow, star));
    require(item.scroll >= evolutionOf(call, star, item.grow).scrollRequire);
    const auto& prices = rowOf<qv_res::EquipAdvance>(call, star);
    const std::array columns{prices.grow1, prices.grow2, prices.grow3, prices.grow4};
    call.account.pay(MONEY_SILVER, static_cast<std::int64_t>(columns[item.grow]));
    ++item.grow;
    item.scroll = 0;
    item.level_max = static_cast<std::uint8_t>(maxLevelOf(call, item.grow, star));
    ack.equipment = item;
    ack.silver = static_cast<std::uint64_t>(call.account.silver());
}

/// Scrolls of each star that items of the newcomer's and the armoury's can eat.
void stockScrolls(Call& call)
{
    for (const int scroll : {301, 401, 501, 601})
        call.account.grant(GOODS_KIND_SCROLL, scroll, 3);
}

/// An item at each end of the road: one at the top level of its first growth with its scroll eaten, ready to advance,
/// and one at its last growth with all it can eat.
void stockGrowthStages(Call& call)
{
    constexpr int kReady = 1601, kGrownOut = 4601;
    Equipment& ready = call.account.addEquipment(kReady);
    const int readyStar = starOf(call, ready);
    ready.level = ready.level_max = static_cast<std::uint8_t>(maxLevelOf(call, 0, readyStar));
    ready.scroll = static_cast<std::uint8_t>(evolutionOf(call, readyStar, 0).scrollRequire);

    Equipment& grown = call.account.addEquipment(kGrownOut);
    const int grownStar = starOf(call, grown);
    grown.grow = kTopGrowth;
    grown.level = grown.level_max = static_cast<std::uint8_t>(maxLevelOf(call, kTopGrowth, grownStar));
    grown.scroll = static_cast<std::uint8_t>(evolutionOf(call, grownStar, kTopGrowth).scrollRequire);
}

const Feature kEquipGrowth("equipGrowth", [](Routes& on) {
    on.arrangement("scrolls_to_eat", stockScrolls);
    on.arrangement("growth_stages", stockGrowthStages);

    on.request(enhance);
    on.request(evolve);
    on.request(advance);
});

} // namespace
} // namespace standin
