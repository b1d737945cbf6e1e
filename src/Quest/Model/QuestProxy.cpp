/*
 * Keeps the player's way through the story campaign: cleared levels, stars, treasures, the
 * frontier and the running sweep. Cleared levels are one bit mask for each drama, found by the
 * drama's index among the story dramas, while treasures lie in slots worked out from the drama's
 * id. Locks, level states and the frontier are derived from the masks and from the links in the
 * level table. The frontier is stored, not computed on demand, so updateFrontier() has to run
 * after progress, treasures or the player's level have changed.
 */
#include "Quest/Model/QuestProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Find.h"

#include <numeric>
#include <utility>

namespace {

constexpr int kLastGuideDrama = 102;
constexpr int kMaskBits = 16;
constexpr unsigned kPassTakenBit = 1;
constexpr unsigned kStarTakenBit = 2;

// Keeps the table's order and leaves out elite dramas, so that a position in the result is also
// the index into `m_progress`. The pointers lead into the configuration table.
std::vector<const qv_res::Drama*> storyDramas()
{
    std::vector<const qv_res::Drama*> dramas;
    for (const qv_res::Drama& drama : configTable<qv_res::Drama>()) {
        if (!drama.isElite)
            dramas.push_back(&drama);
    }
    return dramas;
}

int neighbourOf(int drama, int step)
{
    const int index = QuestProxy::getDramaTableIndex(drama);
    const auto dramas = storyDramas();
    const auto* neighbour = index < 0 ? nullptr : elementAt(dramas, index + step);
    return neighbour ? (*neighbour)->id : drama;
}

auto levelsOf(int drama)
{
    return configTable<qv_res::Plot>().plotsByDrama[drama];
}

bool leadsTo(const qv_res::Plot& plot, int level)
{
    return plot.link1 == level || plot.link2 == level || plot.link3 == level || plot.link4 == level;
}

// An index outside 0 to 15 counts as not set, which covers the -1 of a failed lookup and keeps the
// shift defined. For mask 5, indexes 0 and 2 are set and 1 is not.
bool hasBit(unsigned mask, int index)
{
    return index >= 0 && index < kMaskBits && (mask >> index & 1);
}

// Stops at the first drama that asks for too high a level, so it relies on the table being in
// campaign order. If 101 and 102 are finished and 103 is still barred, the result is 102. If even
// the first is barred, it is `kFirstDrama`.
int firstUnfinishedDrama(int playerLevel, std::predicate<int> auto isFinished)
{
    int reached = QuestProxy::kFirstDrama;
    for (const qv_res::Drama* drama : storyDramas()) {
        if (playerLevel < drama->levelLimit)
            break;
        reached = drama->id;
        if (!isFinished(reached))
            break;
    }
    return reached;
}

// Takes the lowest star count of the drama's levels: 2 earns the pass treasure alone, 3 earns
// both. Because of `|=`, a treasure once earned is not lost through a later, lower count.
void grantTreasures(DramaRewards& rewards, int fewestStars)
{
    rewards.passEarned |= fewestStars >= 1;
    rewards.starEarned |= fewestStars >= QuestProxy::kFullStars;
}

void markTaken(DramaRewards& rewards, unsigned takenBits)
{
    rewards.passTaken = takenBits & kPassTakenBit;
    rewards.starTaken = takenBits & kStarTakenBit;
}

} // namespace

void QuestProxy::initProgress(const qv_proto::dungeon_progress_list& progress)
{
    m_progress = progress;
    // clearedMask() does not look at `count`, so anything left beyond it would read as cleared
    // levels.
    for (int index = std::max<int>(progress.count, 0); index < std::ssize(progress.has_got_reward); ++index)
        m_progress.progress[index] = 0;

    m_dramaRewards = {};
    // The list's index serves as the reward slot here. It agrees with getDramaIndex() as long as
    // the story dramas stand in id order, four to a chapter.
    for (int slot = 0; slot < std::min<int>(progress.count, kRewardSlotCount); ++slot) {
        grantTreasures(m_dramaRewards[slot], std::ranges::min(progress.stage_highest_star[slot].highest_star));
        markTaken(m_dramaRewards[slot], progress.has_got_reward[slot]);
    }
}

void QuestProxy::updateFrontier(int playerLevel)
{
    m_curDrama = getDramaByPlayerLv(playerLevel);
    // Needs the new `m_curDrama`. That drama is already clear only if the player's level allows no
    // further one, and the frontier then rests on its last level.
    m_curLevel = isDramaClear(m_curDrama) ? getMaxLevelByDrama(m_curDrama) : getLastUnLockLevel(m_curDrama);
    m_locateDrama = getLocateDrama(playerLevel);
}

void QuestProxy::clearSelectedLevel(int stars)
{
    const auto* plot = configRow<qv_res::Plot>(m_selectedLevel);
    const int dramaIndex = getDramaTableIndex(m_selectedDrama);
    if (!plot || dramaIndex < 0 || dramaIndex >= std::ssize(m_progress.has_got_reward))
        return;
    // The third level of a drama sets bit 2, which adds 4 to the mask. The mask is chosen by
    // `m_selectedDrama` and the bit by the level's own row, so the two selections must belong
    // together.
    if (const int bit = getTabelIndexInDrama(*plot); bit >= 0 && bit < kMaskBits)
        m_progress.progress[dramaIndex] |= 1u << bit;
    m_progress.count = static_cast<std::int16_t>(std::max(+m_progress.count, dramaIndex + 1));
    updateCurLevelStar(stars);
}

bool QuestProxy::chooseDrama(int drama, int playerLevel)
{
    const auto* row = configRow<qv_res::Drama>(drama);
    // getDramaState() compares with `m_curDrama`, so the frontier must be up to date. A refusal
    // leaves the selection unchanged.
    if (!row || playerLevel < row->levelLimit || getDramaState(drama) == DramaState::Ahead)
        return false;
    m_isCurDramaSelected = drama == m_curDrama;
    m_selectedDrama = drama;
    return true;
}

void QuestProxy::awaitDramaInfo(int drama)
{
    m_infoRequests.add(drama);
    // Asking again about the same drama keeps its stars on show until the reply replaces them.
    if (std::exchange(m_starsDrama, drama) != drama)
        m_levelStars.clear();
}

void QuestProxy::applyDramaInfo(int drama, const qv_proto::GetDungeonInfoAck& info)
{
    setRewardsTaken(drama, info.has_got_reward);
    // The player may have turned to another drama since asking. The taken treasures are still
    // recorded, but the late stars must not overwrite those of the drama now shown.
    if (drama != m_starsDrama)
        return;
    m_levelStars.clear();
    for (const int stars : info.each_star())
        m_levelStars.push_back(std::min(stars, kFullStars));
    updateDramaReward(drama);
}

int QuestProxy::getDramaTableIndex(int drama)
{
    return indexIf(storyDramas(), [&](const auto* row) { return row->id == drama; }).value_or(-1);
}

int QuestProxy::getNextDrama(int drama)
{
    return neighbourOf(drama, 1);
}

int QuestProxy::getPrevDrama(int drama)
{
    return neighbourOf(drama, -1);
}

int QuestProxy::getMaxLevelByDrama(int drama)
{
    int highest = levelId(drama, 1);
    for (const qv_res::Plot* plot : levelsOf(drama))
        highest = std::max(highest, +plot->id);
    return highest;
}

int QuestProxy::getTabelIndexInDrama(const qv_res::Plot& plot)
{
    return indexIf(levelsOf(plot.dramaID), [&](const auto* row) { return row->id == plot.id; }).value_or(-1);
}

bool QuestProxy::isLinkLevel(int level, int other)
{
    const auto* plot = configTable<qv_res::Plot>().find(level);
    return plot && leadsTo(*plot, other);
}

int QuestProxy::getPreLevel(int level)
{
    const auto* previous =
        configTable<qv_res::Plot>().findFirst([&](const auto& plot) { return leadsTo(plot, level); });
    return previous ? previous->id : -1;
}

unsigned QuestProxy::clearedMask(int drama) const
{
    const int index = getDramaTableIndex(drama);
    return index >= 0 && index < std::ssize(m_progress.has_got_reward) ? m_progress.progress[index] : 0;
}

bool QuestProxy::isLevevClear(int drama, int level) const
{
    const auto* plot = configRow<qv_res::Plot>(level);
    return plot && hasBit(clearedMask(drama), getTabelIndexInDrama(*plot));
}

bool QuestProxy::isLastUnlockLevel(int level) const
{
    const auto& plots = configTable<qv_res::Plot>();
    // The level that links here decides, even if it belongs to another drama. A level without one
    // is open only as number 1 of a drama in which nothing is cleared yet.
    if (const auto* previous = plots.find(getPreLevel(level)))
        return isLevevClear(previous->dramaID, previous->id);
    const auto* plot = plots.find(level);
    return plot && clearedMask(plot->dramaID) == 0 && level == levelId(plot->dramaID, 1);
}

// In a plain chain with only 10101 cleared, 10102 is `Open`, 10103 is `Next` and 10104 is
// `Locked`. The call is not a pure query: it resets `m_lastFightLevel` when it reports the fresh
// win.
LevelState QuestProxy::getLevelState(int drama, int level)
{
    if (isLevevClear(drama, level)) {
        if (level != m_lastFightLevel)
            return LevelState::Cleared;
        m_lastFightLevel = 0;
        return LevelState::JustCleared;
    }
    if (isLastUnlockLevel(level))
        return LevelState::Open;
    return isLastUnlockLevel(getPreLevel(level)) ? LevelState::Next : LevelState::Locked;
}

int QuestProxy::getLastUnLockLevel(int drama) const
{
    for (int number = 1; number <= std::ssize(levelsOf(drama)); ++number) {
        // Takes level `number` to be bit `number - 1`, so a drama's levels must be numbered from 1
        // in table order.
        if (!hasBit(clearedMask(drama), number - 1) && isLastUnlockLevel(levelId(drama, number)))
            return levelId(drama, number);
    }
    return levelId(drama, 1);
}

bool QuestProxy::isDramaClear(int drama) const
{
    const auto levels = levelsOf(drama);
    // Counts the unbroken run of set bits from bit 0: ten levels need mask 1023, while 1022 gives
    // a run of 0. A drama without levels is never clear; otherwise the search for the frontier
    // would run past it.
    return !levels.empty() && std::countr_one(clearedMask(drama)) >= std::ssize(levels);
}

DramaState QuestProxy::getDramaState(int drama) const
{
    if (drama == m_curDrama)
        return DramaState::Current;
    // Compares ids, which must therefore rise along the campaign.
    return drama < m_curDrama ? DramaState::Passed : DramaState::Ahead;
}

int QuestProxy::getDramaByPlayerLv(int playerLevel) const
{
    return firstUnfinishedDrama(playerLevel, [this](int drama) { return isDramaClear(drama); });
}

int QuestProxy::getLocateDrama(int playerLevel) const
{
    return firstUnfinishedDrama(
        playerLevel, [this](int drama) { return isDramaClear(drama) && canGotReward(drama) && hasGotReward(drama); });
}

// Drama 203 has chapter 1 and number 2, counted from 0, and so slot 1 * 4 + 2 = 6. The last slot,
// 19, belongs to 504; 105 and 601 have none.
std::optional<int> QuestProxy::getDramaIndex(int drama)
{
    constexpr int kDramasPerChapter = 4;
    const int chapter = drama / 100 - 1;
    const int number = drama % 100 - 1;
    const int slot = chapter * kDramasPerChapter + number;
    if (chapter < 0 || number < 0 || number >= kDramasPerChapter || slot >= kRewardSlotCount)
        return std::nullopt;
    return slot;
}

DramaRewards QuestProxy::rewardsOf(int drama) const
{
    const auto slot = getDramaIndex(drama);
    return slot ? m_dramaRewards[*slot] : DramaRewards{};
}

int QuestProxy::treasureTotal() const
{
    return std::transform_reduce(m_dramaRewards.begin(), m_dramaRewards.end(), 0, std::plus{},
                                 std::mem_fn(&DramaRewards::readyCount));
}

void QuestProxy::setRewardsTaken(int drama, unsigned takenBits)
{
    if (const auto slot = getDramaIndex(drama))
        markTaken(m_dramaRewards[*slot], takenBits);
}

void QuestProxy::setTreasureTaken(TreasureRequest request, bool taken)
{
    if (const auto slot = getDramaIndex(request.drama)) {
        DramaRewards& rewards = m_dramaRewards[*slot];
        (request.treasure == Treasure::Pass ? rewards.passTaken : rewards.starTaken) = taken;
    }
}

// Level 10103 gives 10102 % 10 = 2, the third entry. The subtraction is done in 64 bits so that
// the lowest int cannot overflow. `m_levelStars` must belong to the selected drama; while it is
// empty, nothing is recorded.
void QuestProxy::updateCurLevelStar(int stars)
{
    // The level comes from the server and may be anything.
    int* best = elementAt(m_levelStars, (std::int64_t{m_selectedLevel} - 1) % kLevelsPerDrama);
    if (!best || *best >= stars)
        return;
    *best = stars;
    updateDramaReward(m_selectedDrama);
}

void QuestProxy::updateDramaReward(int drama)
{
    const auto slot = getDramaIndex(drama);
    // A shorter list does not cover all levels, and its minimum could grant a treasure too early.
    if (slot && m_levelStars.size() >= kLevelsPerDrama)
        grantTreasures(m_dramaRewards[*slot], std::ranges::min(std::span(m_levelStars).first(kLevelsPerDrama)));
}

bool QuestProxy::isFinishGuideDramaRecently() const
{
    const bool isGuideDrama = m_selectedDrama >= kFirstDrama && m_selectedDrama <= kLastGuideDrama;
    return isGuideDrama && canGotReward(m_selectedDrama) && !hasGotReward(m_selectedDrama);
}

void QuestProxy::orderSweep(int rounds)
{
    m_sweepResults.clear();
    m_sweepTotal = rounds;
    m_sweepDone = 0;
    setSweepTime(std::int64_t{rounds} * Sweep::kSeconds);
}

void QuestProxy::endSweep()
{
    m_isSweeping = false;
    m_sweepTotal = m_sweepDone = 0;
    setSweepTime(0);
}

// Restarts the countdown as well: the next countSweepDown() takes nothing off and only notes the
// time.
void QuestProxy::setSweepTime(std::int64_t seconds)
{
    g_remainSweepTime = std::max<std::int64_t>(seconds, 0);
    g_lastUpdateTime = 0;
}

void QuestProxy::countSweepDown()
{
    const std::time_t now = engine::Clock::instance().now();
    if (g_lastUpdateTime != 0)
        setSweepTime(g_remainSweepTime - (now - g_lastUpdateTime));
    // Has to come last, because setSweepTime() resets it to 0. With 600 seconds left, a last call
    // at 1000 and this one at 1004, 596 remain.
    g_lastUpdateTime = now;
}
