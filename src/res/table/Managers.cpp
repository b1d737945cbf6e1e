/*
 * Builds the secondary indexes of the tables and answers queries that a plain lookup by key
 * cannot. Each initList() walks the loaded rows in ascending key order, so it must run after
 * loading and again after a reload. The row indexes hold pointers into the table's own map,
 * whereas formulaList and rewardList hold copies. Several queries cut out a key range with
 * between() and then count it or search it from the top.
 */
#include "res/table/Managers.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <random>
#include <string>

using namespace qv_res;

namespace {

/// How `VIPConfig` lays out each of its privileges.
struct __attribute__((packed)) PrivilegeSlot {
    std::uint16_t func;
    std::uint16_t param;
    std::uint16_t cycle;
    char funcDesc[512];
};
// The slots must run from func1 to the very end of the record without a gap, because privilege()
// finds them by arithmetic: 21 slots of 518 bytes each.
static_assert(offsetof(VIPConfig, func1) + VIPConfigManager::kPrivilegeCount * sizeof(PrivilegeSlot) ==
              sizeof(VIPConfig));

bool drops(const Plot& level, int cardId)
{
    return level.card1 == cardId || level.card2 == cardId || level.card3 == cardId || level.card4 == cardId;
}

bool drops(const GeneralLotteryGroup& group, int type, unsigned id)
{
    // Type and id must match in the same slot; the type of one slot with the id of another is no
    // hit.
    const auto is = [&](int itemType, unsigned itemId) { return itemType == type && itemId == id; };
    return is(group.type1, group.ptt_id1) || is(group.type2, group.ptt_id2) || is(group.type3, group.ptt_id3) ||
           is(group.type4, group.ptt_id4) || is(group.type5, group.ptt_id5) || is(group.type6, group.ptt_id6);
}

std::array<int, 7> slotFlags(const TacticUnlock* row)
{
    if (!row) {
        return {};
    }
    return {row->pos_0, row->pos_1, row->pos_2, row->pos_3, row->pos_4, row->pos_5, row->pos_6};
}

bool eraseFirst(std::string& text, char character)
{
    const auto position = text.find(character);
    if (position == std::string::npos) {
        return false;
    }
    text.erase(position, 1);
    return true;
}

std::vector<int> splitNumbers(const std::string& list)
{
    std::vector<int> numbers;
    // strtol stops at the bar, and a missing bar moves the start past the end: "101|102" gives
    // starts 0, 4 and then 8, which ends the loop. An empty entry between two bars counts as 0,
    // while a trailing bar adds nothing.
    for (std::size_t start = 0; start < list.size(); start = std::min(list.find('|', start), list.size()) + 1) {
        numbers.push_back(static_cast<int>(std::strtol(list.c_str() + start, nullptr, 10)));
    }
    return numbers;
}

int clampToInt(std::int64_t number)
{
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(number, Limits::min(), Limits::max()));
}

} // namespace

void DramaConfigManager::initList()
{
    dramaList.clear();
    dramasByChapter.clear();
    for (const Drama& drama : *this) {
        dramaList.push_back(&drama);
        dramasByChapter.add(drama.chapter, drama);
    }
}

void PlotConfigManager::initList()
{
    plotsByDrama.clear();
    for (const Plot& plot : *this) {
        plotsByDrama.add(plot.dramaID, plot);
    }
}

int PlotConfigManager::getMaxLevelByDropItem(int cardId, int startId) const
{
    return highestLevelThatDrops(cardId, kFirstStoryLevel, find(startId) ? startId : kFirstEliteLevel - 1);
}

int PlotConfigManager::getMaxEliteLevelByDropItem(int cardId, int startId) const
{
    // A known start below 1010101 puts the end of the range before its beginning; between() then
    // gives no rows and the answer is kNotFound.
    return highestLevelThatDrops(cardId, kFirstEliteLevel, find(startId) ? startId : std::numeric_limits<int>::max());
}

int PlotConfigManager::highestLevelThatDrops(int cardId, int firstId, int lastId) const
{
    const Plot* level = between(firstId, lastId).findLast([&](const Plot& row) { return drops(row, cardId); });
    return level ? level->id : kNotFound;
}

void DramaLootConfigManager::initList()
{
    lootsByGroup.clear();
    for (const DramaLoot& loot : *this) {
        lootsByGroup.add(loot.lootId, loot);
    }
}

int GeneralLotteryGroupConfigManager::getLevelByDropItem(int type, int id, int limit) const
{
    const unsigned lastId = limit != 0 ? static_cast<unsigned>(limit) : std::numeric_limits<unsigned>::max();
    const auto* group = between(0, lastId).findLast(
        [&](const GeneralLotteryGroup& row) { return drops(row, type, static_cast<unsigned>(id)); });
    return group ? static_cast<int>(group->group_id) : kNotFound;
}

bool TacticUnlockConfManager::checkPosUnlock(int pos, const TacticUnlock* row)
{
    const auto flags = slotFlags(row);
    return pos >= 0 && pos < std::ssize(flags) && flags[pos] == 1;
}

int TacticUnlockConfManager::getUnlockCount(const TacticUnlock* row)
{
    return static_cast<int>(std::ranges::count(slotFlags(row), 1));
}

void EvolutionConfManager::initVector()
{
    formulaList.assign(begin(), end());
}

const EquipProperty* EquipPropertyConfigManager::getEeuipProperty(unsigned base, int step) const
{
    constexpr unsigned kKeysPerLevel = 10;
    // The key is the base with the step as its last digit: base 1234 and step 5 give 12345. A step
    // of 10 or more would run into the keys of the next base.
    return GetConfigData(base * kKeysPerLevel + static_cast<unsigned>(step));
}

VIPConf VIPConfigManager::getVIPConfByLevel(int level) const
{
    const VIPConfig* row = find(level);
    if (!row) {
        logMiss("can not find tagVIPConfig by level in VipConfigManager");
        return {};
    }
    VIPConf conf{row->level, row->consume, row->giftPackageId};
    // Copies privileges 1 to 16, as many as VIPConf has room for; 17 to 21 can be had only through
    // privilege().
    for (int number = 1; VIPPrivilege & entry : conf.funcs) {
        entry = privilege(*row, number++);
    }
    return conf;
}

VIPPrivilege VIPConfigManager::privilege(const VIPConfig& row, int number)
{
    if (number < 1 || number > kPrivilegeCount) {
        return {};
    }
    const char* image =
        reinterpret_cast<const char*>(&row) + offsetof(VIPConfig, func1) + (number - 1) * sizeof(PrivilegeSlot);
    PrivilegeSlot slot;
    std::memcpy(&slot, image, sizeof slot);
    // The view must point into the row, not into the local slot, which is gone on return. It is
    // valid as long as the row is, and strnlen keeps it within the field even without a NUL.
    const std::string_view description(image + offsetof(PrivilegeSlot, funcDesc),
                                       strnlen(slot.funcDesc, sizeof slot.funcDesc));
    return {slot.func, slot.param, slot.cycle, description};
}

int SoundConfigManager::getSoundIDByChar(std::string_view text, int index)
{
    std::string list(text);
    const bool isBracketed = eraseFirst(list, '[');
    eraseFirst(list, ']');
    const std::vector<int> ids = splitNumbers(list);

    // The index counts only for a bracketed list: "[101|102]" gives 102 at index 1 and kNotFound
    // at 2, but "101|102" ignores the index and goes on to the draw.
    if (isBracketed && index != kAnyIndex) {
        return index >= 0 && index < std::ssize(ids) ? ids[index] : kNotFound;
    }
    if (ids.size() <= 1) {
        return ids.empty() ? kNotFound : ids.front();
    }
    // Seeded by the second, so that blows which land together sound alike. Seeding takes some twenty thousand
    // instructions and a critical blow to a whole side asks seven times in a frame, so each second's draw is kept.
    thread_local std::time_t seededAt = -1;
    thread_local std::mt19937::result_type draw = 0;
    if (const std::time_t now = std::time(nullptr); now != seededAt) {
        seededAt = now;
        draw = std::mt19937(static_cast<unsigned>(now))();
    }
    // The draw is shared by all lists, so within a second lists of equal length give the same
    // position: a draw of 7 picks position 1 of three.
    return ids[draw % ids.size()];
}

const SoundConfig* SoundConfigManager::getSoundConfByChar(std::string_view text, int index) const
{
    return GetConfigData(getSoundIDByChar(text, index));
}

int LoginRewardConfigManager::getMapDataSize(int group) const
{
    constexpr std::int64_t kGroupSpan = 1000;
    // Computed in 64 bits because a large group number times 1000 would overflow an int. Group 2
    // ends at 2000, and that key itself belongs to no group.
    const std::int64_t end = group * kGroupSpan;
    return between(clampToInt(end - kGroupSpan + 1), clampToInt(end - 1)).count();
}

void RankRewardConfigManager::initList()
{
    // The range keeps the slot number inside the array: id 24 fills the last slot, 23, and higher
    // keys are passed over.
    for (const RankRewardConf& row : between(1, static_cast<KeyType>(rewardList.size()))) {
        rewardList[row.id - 1] = row;
    }
}

void BossRewardConfigManager::initList()
{
    rewardsByGroup.clear();
    firstRankRewardsByGroup.clear();
    for (const BossRewardConf& row : *this) {
        const bool isFirstPlace = row.rankStart == 1;
        // This test must come before the row joins firstRankRewardsByGroup, or the first one would
        // be shut out too. With rankStart 1, 1 and 2 in a group, rewardsByGroup gets the first and
        // third row, firstRankRewardsByGroup the first two.
        if (!isFirstPlace || firstRankRewardsByGroup[row.group].empty()) {
            rewardsByGroup.add(row.group, row);
        }
        if (isFirstPlace) {
            firstRankRewardsByGroup.add(row.group, row);
        }
    }
}

void BossSpecialRewardConfigManager::initList()
{
    rewardsByGroup.clear();
    for (const BossSpecialRewardConf& row : *this) {
        rewardsByGroup.add(row.group, row);
    }
}

std::string_view GuildNewsConfigManager::pickTemplate(int kind, unsigned roll) const
{
    constexpr std::int64_t kKeysPerKind = 10;
    constexpr int kLastVariant = 3;
    // Kind 12 has the keys 120 to 123.
    const auto variants = between(clampToInt(kind * kKeysPerKind), clampToInt(kind * kKeysPerKind + kLastVariant));
    const int count = variants.count();
    if (count == 0) {
        return {};
    }
    // Picks by position, not by key, so gaps do no harm: with only 120 and 122 present, roll 3
    // gives position 1, which is 122.
    return std::next(variants.begin(), roll % count)->desc;
}

int mallVipLimitCount(const qv_res::GoodsMall& row, int vipLevel)
{
    // Gathers the separate fields so that the level can serve as index; a further level needs both
    // an entry here and a larger array size.
    const std::array<int, 21> counts{row.vip0_limit_count,  row.vip1_limit_count,  row.vip2_limit_count,
                                     row.vip3_limit_count,  row.vip4_limit_count,  row.vip5_limit_count,
                                     row.vip6_limit_count,  row.vip7_limit_count,  row.vip8_limit_count,
                                     row.vip9_limit_count,  row.vip10_limit_count, row.vip11_limit_count,
                                     row.vip12_limit_count, row.vip13_limit_count, row.vip14_limit_count,
                                     row.vip15_limit_count, row.vip16_limit_count, row.vip17_limit_count,
                                     row.vip18_limit_count, row.vip19_limit_count, row.vip20_limit_count};
    return vipLevel >= 0 && vipLevel < std::ssize(counts) ? counts[static_cast<std::size_t>(vipLevel)] : 0;
}
