// The bonuses and prices of EquipmentProxy: all that follows from the tables.

#include "Common/KbrResLoader/Config.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Game.h"
#include "Main/Model/CardVO.h"
#include "Main/Model/ConfigProxy.h"

using namespace engine;

namespace {

/// By `EquipBuff::Stat`.
using Stats = std::array<int, 4>;

// Follows the index order of Stats: Hp, Attack, Speed, Defence. kBaseOfStat, kBonusOfStat, statsOf
// and ratiosOf keep the same order, so a new stat has to enter them at the same position.
constexpr std::array kStats{EquipBuff::Hp, EquipBuff::Attack, EquipBuff::Speed, EquipBuff::Defence};
constexpr std::array kStatsAsListed{EquipBuff::Attack, EquipBuff::Hp, EquipBuff::Defence, EquipBuff::Speed};
constexpr std::array kBaseOfStat{&CardVO::m_hp, &CardVO::m_attack, &CardVO::m_speed, &CardVO::m_defence};
constexpr std::array kBonusOfStat{&CardVO::m_hpBonus, &CardVO::m_attackBonus, &CardVO::m_speedBonus,
                                  &CardVO::m_defenceBonus};
// Ratio columns count in ten-thousandths: a ratio of 1500 on a base of 2000 gives 300.
constexpr float kRatioUnit = 10000;
// The star of the first cost column: star 3 reads index 0, star 6 index 3, and star 2 falls on -1,
// for which columnOf gives 0.
constexpr int kFirstEnhancedStar = 3;

// Takes the rows of several tables, as they name these four columns alike. A null row counts as
// zeros, which lets callers pass a failed lookup straight in.
Stats statsOf(const auto* row)
{
    return row ? Stats{row->hp, row->att, row->speed, row->def} : Stats{};
}

Stats ratiosOf(const qv_res::EquipActivation* row)
{
    return row ? Stats{row->hp_ratio, row->att_ratio, row->speed_ratio, row->def_ratio} : Stats{};
}

std::optional<EquipBuff::Stat> mainStatOf(int type)
{
    switch (type) {
    case qv_res::EQUIP_ATTACK: return EquipBuff::Attack;
    case qv_res::EQUIP_DEFENCE: return EquipBuff::Defence;
    case qv_res::EQUIP_SPEED: return EquipBuff::Speed;
    case qv_res::EQUIP_HP: return EquipBuff::Hp;
    default: return std::nullopt;
    }
}

const qv_res::EquipGrowth* growthRow(int templateId, int grow, int scroll)
{
    return configTable<qv_res::EquipGrowth>().find(EquipmentProxy::getEvolutionGrowthKey(templateId, grow, scroll));
}

struct Properties {
    std::optional<EquipBuff::Stat> mainStat;
    Stats own{};
    Stats grown{};
};

// The level row is found by offset: prop_id 500 at level 12 reads property 512 for the given grow.
// Without an item or level row the result has no main stat and only zeros; a missing growth row is
// no error here and merely adds nothing.
Properties propertiesOf(int templateId, int level, int grow, int scroll)
{
    const auto* data = configRow<qv_res::EquipData>(templateId);
    if (!data)
        return {};
    const auto* row = configTable<qv_res::EquipProperty>().getEeuipProperty(data->prop_id + level, grow);
    if (!row) {
        logError("Error not found EquipProperty equip pttid:{}, properId:{}", templateId, +data->prop_id);
        return {};
    }
    return {mainStatOf(data->equip_type), statsOf(row), statsOf(growthRow(templateId, grow, scroll))};
}

const qv_res::EquipActivation* activationOf(int templateId)
{
    const auto* data = configRow<qv_res::EquipData>(templateId);
    return data ? configRow<qv_res::EquipActivation>(+data->card_activate_prop_id) : nullptr;
}

// What an activation ratio is taken of: the bonus gathered from the items up to and including the
// current one, or the card's own base value.
enum class PercentOf { EquipmentSoFar, BaseStatistic };

void writeBonuses(CardVO& card, const auto& wornItems, PercentOf percentOf)
{
    // The loop below adds to both fields, so they start from zero; otherwise a second call for the
    // same card would count its equipment twice.
    for (const auto bonus : kBonusOfStat)
        (card.*bonus).equip = (card.*bonus).equipSet = 0;

    for (const auto& item : wornItems) {
        for (const EquipBuff& buff : EquipmentProxy::getEquipBuff(item.ptt_id, item.level, item.grow, item.scroll))
            (card.*kBonusOfStat[buff.stat]).equip += buff.value;

        // Null when the item does not list this card; statsOf and ratiosOf then give zeros and the
        // set bonus stays as it was.
        const auto* activation = EquipmentProxy::hasActiveEquipBuff(item.ptt_id, &card);
        for (const auto stat : kStats) {
            CardVO::Bonus& bonus = card.*kBonusOfStat[stat];
            // With EquipmentSoFar the order of the items matters: with attack items of 100 and 50,
            // a 10% ratio yields 10 on the first item but 15 on the second.
            const int base = percentOf == PercentOf::BaseStatistic ? card.*kBaseOfStat[stat] : bonus.equip;
            const float share = static_cast<float>(base) * static_cast<float>(ratiosOf(activation)[stat]) / kRatioUnit;
            // The fraction is cut off after each item, not at the end: two shares of 7.5 make 7,
            // then 14, and not 15.
            bonus.equipSet = static_cast<int>(static_cast<float>(bonus.equipSet + statsOf(activation)[stat]) + share);
        }
    }
}

/// 0 for a column that does not exist.
template <class Number>
auto columnOf(std::initializer_list<Number> columns, int index)
{
    return index >= 0 && index < std::ssize(columns) ? columns.begin()[index] : Number{};
}

/// Amounts of the tables are unsigned 64-bit; what no one could ever hold counts as the most there is.
std::int64_t toSigned(std::uint64_t amount)
{
    // A plain cast would turn amounts above the signed maximum negative.
    return static_cast<std::int64_t>(std::min<std::uint64_t>(amount, std::numeric_limits<std::int64_t>::max()));
}

const qv_res::EquipUpgradeCost* costRow(int level)
{
    return configTable<qv_res::EquipUpgradeCost>().find(static_cast<std::uint16_t>(level));
}

} // namespace

int EquipmentProxy::getEquipProper(int templateId, int level, int grow, int scroll)
{
    const auto [mainStat, own, grown] = propertiesOf(templateId, level, grow, scroll);
    return mainStat ? own[*mainStat] + grown[*mainStat] : 0;
}

int EquipmentProxy::getEquipProper(const qv_proto::Equipment& record)
{
    return getEquipProper(record.ptt_id, record.level, record.grow, record.scroll);
}

// A stat gets an entry only if the level row has it: 120 from the level and 30 from growth give
// 150, while 0 and 30 give no entry. With an unknown type no entry is marked main.
EquipmentProxy::Buffs EquipmentProxy::getEquipBuff(int templateId, int level, int grow, int scroll)
{
    const auto [mainStat, own, grown] = propertiesOf(templateId, level, grow, scroll);
    Buffs buffs;
    for (const auto stat : kStatsAsListed) {
        if (own[stat] != 0)
            buffs.push_back({.stat = stat, .main = stat == mainStat, .value = own[stat] + grown[stat]});
    }
    // Stable, so entries that sortEquipBuff ranks alike keep the order of kStatsAsListed. A caller
    // that shows just the first few depends on this order.
    std::ranges::stable_sort(buffs, sortEquipBuff);
    return buffs;
}

EquipmentProxy::Buffs EquipmentProxy::getEquipEvolutionBuff(int templateId, int grow, int scroll)
{
    const auto* row = growthRow(templateId, grow, scroll);
    if (!row)
        logError("error, not found equipGrowth pttid:{}, grow:{}, scroll:{}", templateId, grow, scroll);
    Buffs buffs;
    for (const auto stat : kStatsAsListed) {
        if (const int value = statsOf(row)[stat])
            buffs.push_back({.stat = stat, .value = value});
    }
    return buffs;
}

std::uint32_t EquipmentProxy::getEvolutionGrowthKey(int templateId, int grow, int scroll)
{
    // Packs the three into decimal places: template 1234, grow 2, scroll 5 give 1234205. Keys stay
    // distinct while grow is below 10 and scroll below 100.
    return static_cast<std::uint32_t>(templateId) * 1000 + grow * 100 + scroll;
}

EquipmentProxy::Buffs EquipmentProxy::getEquipActiveBuff(int templateId)
{
    const auto* data = configRow<qv_res::EquipData>(templateId);
    if (!data) {
        logError("error, getEquipActiveBuff not found equip data pttid {}", templateId);
        return {};
    }
    const auto* activation = configRow<qv_res::EquipActivation>(+data->card_activate_prop_id);
    if (!activation) {
        logError("error not found EquipActivation {}", +data->card_activate_prop_id);
        return {};
    }
    Buffs buffs;
    // Flat amounts come first, then ratios, so a stat with both has two entries. The ratios stay
    // in ten-thousandths.
    for (const bool percent : {false, true}) {
        const Stats values = percent ? ratiosOf(activation) : statsOf(activation);
        for (const auto stat : kStats) {
            if (values[stat] > 0)
                buffs.push_back({.stat = stat, .percent = percent, .value = values[stat]});
        }
    }
    return buffs;
}

std::vector<int> EquipmentProxy::getEquipActiveCardIds(int templateId)
{
    const auto* data = configRow<qv_res::EquipData>(templateId);
    std::vector<int> cardIds = data ? data->each_activate_card_id() : std::vector<int>();
    // Zeros are no card; left in, they would match a card whose template id is 0.
    std::erase(cardIds, 0);
    return cardIds;
}

std::vector<const CardInfo*> EquipmentProxy::getEquipActiveCardNames(int templateId)
{
    std::vector<const CardInfo*> cards;
    for (const int cardId : getEquipActiveCardIds(templateId)) {
        if (const CardInfo* info = proxy<ConfigProxy>().cardInfo(cardId))
            cards.push_back(info);
    }
    return cards;
}

// Tests only whether the item lists the card, not whether the card wears it. Null also when the
// activation row is missing. The card itself must not be null.
const qv_res::EquipActivation* EquipmentProxy::hasActiveEquipBuff(int templateId, const CardVO* card)
{
    return std::ranges::count(getEquipActiveCardIds(templateId), card->m_pttId) ? activationOf(templateId) : nullptr;
}

void EquipmentProxy::calcEquipBuff(CardVO* card) const
{
    writeBonuses(*card, wornBy(card->m_cardId), PercentOf::EquipmentSoFar);
}

// A null armed record means no equipment: the bonuses are still cleared. Ratios here apply to the
// card's base values, unlike in the overload above.
void EquipmentProxy::calcEquipBuff(CardVO* card, const qv_proto::ArmedMiniCardInfo* armed)
{
    const auto worn = armed ? armed->each_equipments() : std::span<const qv_proto::EquipMiniInfo>();
    writeBonuses(*card, worn, PercentOf::BaseStatistic);
}

int EquipmentProxy::getEquipMaxLevel(int grow, int star)
{
    const auto* row = configRow<qv_res::EquipLevel>(grow);
    if (!row) {
        logError("not found equiplvel config by grow {}", grow);
        return 0;
    }
    return columnOf({row->star1, row->star2, row->star3, row->star4, row->star5, row->star6}, star - 1);
}

int EquipmentProxy::getEvolutionRequireScroll(int star, int grow)
{
    // Star 4 at grow 2 has key 42. Without a row no scrolls are required.
    const auto* row = configTable<qv_res::EquipEvolution>().find(static_cast<std::int16_t>(star * 10 + grow));
    return row ? row->scrollRequire : 0;
}

bool EquipmentProxy::canAdvanceEquip(const EquipVO* equip)
{
    return equip->grow < EquipVO::kMaxGrow && equip->level >= getEquipMaxLevel(equip->grow, equip->star) &&
           equip->scroll >= getEvolutionRequireScroll(equip->star, equip->grow);
}

std::int64_t EquipmentProxy::getEquipAdvanceConsume(int star, int grow)
{
    const auto* row = configRow<qv_res::EquipAdvance>(star);
    return row ? toSigned(columnOf({row->grow1, row->grow2, row->grow3, row->grow4}, grow - 1)) : 0;
}

std::int64_t EquipmentProxy::getEquipSellPrice(int level, int star)
{
    // Star 5 at level 30 has key 5030; keys stay distinct for levels below 1000.
    const auto* row = configRow<qv_res::EquipSellPrice>(star * 1000 + level);
    if (!row) {
        logError("error, not found equipSellConfig level {}, star {}", level, star);
        return 0;
    }
    return toSigned(row->stone);
}

int EquipmentProxy::getConsumeByStar(const qv_res::EquipUpgradeCost* row, int star)
{
    return row ? columnOf({row->blue_stone_cost, row->purple_stone_cost, row->orange_stone_cost, row->red_stone_cost},
                          star - kFirstEnhancedStar)
               : 0;
}

int EquipmentProxy::getExpByStar(const qv_res::EquipUpgradeCost* row, int star)
{
    return row ? columnOf({row->blueExp, row->purpleExp, row->orangeExp, row->redExp}, star - kFirstEnhancedStar) : 0;
}

EquipmentProxy::Enhanced EquipmentProxy::calcCoposeResult(std::uint64_t currentExp, int level, int maxLevel, int star,
                                                          std::uint64_t addedExp)
{
    // Spends the joined experience level by level. From level 3 with 50 plus 250, costs of 100 and
    // 150 lead to level 5 with 50 left, which stays as progress if the next level costs more.
    Enhanced result{level, currentExp + addedExp};
    while (result.exp != 0 && result.level < maxLevel) {
        const auto* row = costRow(result.level);
        const auto needed = static_cast<std::uint64_t>(getConsumeByStar(row, star));
        if (!row || needed > result.exp)
            return result;
        result = {result.level + 1, result.exp - needed};
    }
    // Reached with the experience used up or the level at maxLevel; what is left over at the top
    // is dropped.
    return {result.level, 0};
}

std::int64_t EquipmentProxy::calcReachMaxLevelConsume(std::uint64_t currentExp, int startLevel, int endLevel, int star)
{
    if (!costRow(startLevel) || !costRow(endLevel)) {
        logError("error, not found level start {}, end {}", startLevel, endLevel);
        return 0;
    }
    if (endLevel <= startLevel)
        return 0;
    std::int64_t needed = 0;
    for (int level = startLevel; level < endLevel; ++level)
        needed += getConsumeByStar(costRow(level), star);
    // From level 3 to 5 the costs of 3 and 4 count: 100 + 150 less 40 already held is 210. The
    // result is negative when currentExp exceeds the sum.
    return needed - static_cast<std::int64_t>(currentExp);
}
