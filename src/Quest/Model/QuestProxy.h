#pragma once

#include "Quest/Model/LevelState.h"
#include "Quest/Model/Sweep.h"
#include "Quest/Model/Unanswered.h"
#include "mvc/Roles.h"
#include "proto/dungeon.h"

#include <optional>

namespace qv_res {
struct Plot;
}

/// Where a drama lies, seen from the one that the player has reached. Tables name these by number, and compare them.
enum class DramaState { Ahead = 0, Current = 1, Passed = 2 };

/// As a request names them.
enum class Treasure : std::uint8_t { Pass, FullStar };

struct TreasureRequest {
    int drama;
    Treasure treasure;
};

/// The two treasures of a drama: one for a star on each level, one for three stars on each.
struct DramaRewards {
    bool passEarned = false;
    bool starEarned = false;
    bool passTaken = false;
    bool starTaken = false;

    bool isTaken(Treasure treasure) const { return treasure == Treasure::Pass ? passTaken : starTaken; }
    bool isReady(Treasure treasure) const
    {
        return (treasure == Treasure::Pass ? passEarned : starEarned) && !isTaken(treasure);
    }
    /// How many wait to be opened.
    int readyCount() const { return isReady(Treasure::Pass) + isReady(Treasure::FullStar); }
};

/// All that the story campaign knows of one account.
struct QuestState {
    static constexpr int kFirstDrama = 101;
    static constexpr int kFirstLevel = 10101;
    static constexpr int kRewardSlotCount = 20;

    /// By the drama's table index.
    qv_proto::dungeon_progress_list m_progress{};
    /// By reward slot.
    std::array<DramaRewards, kRewardSlotCount> m_dramaRewards{};

    // The frontier.
    int m_curDrama = kFirstDrama;
    int m_curLevel = kFirstLevel;
    int m_locateDrama = kFirstDrama;

    // What the player looks at.
    int m_mapPage = 1; ///< An id of `qv_res::Chapter`.
    int m_selectedDrama = kFirstDrama;
    int m_selectedLevel = kFirstLevel;
    bool m_isCurDramaSelected = true;
    std::vector<int> m_levelStars; ///< Of the selected drama, in level order.
    int m_starsDrama = 0;          ///< The drama whose stars were last asked for.

    /// The level whose fight was started from its button, until `getLevelState` has reported it as just cleared.
    int m_lastFightLevel = 0;
    Unanswered<int> m_infoRequests; ///< Drama ids.
    Unanswered<TreasureRequest> m_treasureRequests;

    // The sweep: a level fought several times by the server alone.
    bool m_isSweeping = false;
    int m_sweepLevel = 0;
    int m_sweepDone = 0;
    int m_sweepTotal = 0;
    int m_sweepTimeLeft = 0; ///< Seconds of the current run.
    int m_sweepBoostCost = 0;
    std::int64_t g_remainSweepTime = 0;        ///< Seconds of the whole sweep.
    std::time_t g_lastUpdateTime = 0;          ///< When that was last counted down; 0 for not yet.
    std::vector<Sweep::Report> m_sweepResults; ///< One for each round.
};

/// The player's progress through the story campaign. Level 3 of drama 101 has the id 10103.
class QuestProxy : public mvc::Proxy, public QuestState {
public:
    static constexpr const char* NAME = "QuestProxy";
    static constexpr int kLevelsPerDrama = 10;
    static constexpr int kFullStars = 3;

    static constexpr int levelId(int drama, int number) { return drama * 100 + number; }

    void clear() { static_cast<QuestState&>(*this) = {}; }
    /// Takes over what the login reply says. The frontier follows with `updateFrontier`.
    void initProgress(const qv_proto::dungeon_progress_list& progress);
    /// Sets the current drama and level, and the drama to locate.
    void updateFrontier(int playerLevel);
    /// Records a win on the selected level.
    void clearSelectedLevel(int stars);

    /// The drama that the screens show.
    int viewedDrama() const { return m_isCurDramaSelected ? m_curDrama : m_selectedDrama; }
    /// Makes it the viewed drama, unless it lies ahead or asks for a higher level.
    bool chooseDrama(int drama, int playerLevel);
    /// Notes that the server is being asked about the drama, and forgets the stars of any other.
    void awaitDramaInfo(int drama);
    void applyDramaInfo(int drama, const qv_proto::GetDungeonInfoAck& info);

    // The shape of the campaign. What is not found is -1, or else the argument itself.
    static int getDramaTableIndex(int drama);
    static int getNextDrama(int drama);
    static int getPrevDrama(int drama);
    static int getMaxLevelByDrama(int drama);
    static int getTabelIndexInDrama(const qv_res::Plot& plot);
    /// Whether clearing `level` opens `other`.
    static bool isLinkLevel(int level, int other);
    static int getPreLevel(int level);

    bool isLevevClear(int drama, int level) const;
    /// Whether the way to the level is open.
    bool isLastUnlockLevel(int level) const;
    /// Gives `JustCleared` only once.
    LevelState getLevelState(int drama, int level);
    /// Whether getLevelState() would give `Open`.
    bool isOpenLevel(int drama, int level) const { return !isLevevClear(drama, level) && isLastUnlockLevel(level); }
    /// The first open level of the drama that is not cleared; without one, its first.
    int getLastUnLockLevel(int drama) const;
    bool isDramaClear(int drama) const;
    bool hasClearedAny(int drama) const { return clearedMask(drama) != 0; }
    DramaState getDramaState(int drama) const;
    /// Among the dramas that the level allows, the first that is not cleared, or else the last.
    int getDramaByPlayerLv(int playerLevel) const;
    /// The same, but a drama counts as done only when its pass treasure has been taken.
    int getLocateDrama(int playerLevel) const;

    /// The drama's reward slot, if it has treasures.
    static std::optional<int> getDramaIndex(int drama);
    /// All false for a drama without treasures.
    DramaRewards rewardsOf(int drama) const;
    bool canGotReward(int drama) const { return rewardsOf(drama).passEarned; }
    bool canGotFullStarReward(int drama) const { return rewardsOf(drama).starEarned; }
    bool hasGotReward(int drama) const { return rewardsOf(drama).passTaken; }
    bool hasGotFullStarReward(int drama) const { return rewardsOf(drama).starTaken; }
    /// Treasures that wait to be opened in the whole campaign.
    int treasureTotal() const;
    /// `takenBits` is the server's `has_got_reward`.
    void setRewardsTaken(int drama, unsigned takenBits);
    void setTreasureTaken(TreasureRequest request, bool taken);

    /// Raises the stars of the selected level; they never go down.
    void updateCurLevelStar(int stars);
    /// Grants the treasures that `m_levelStars` earn.
    void updateDramaReward(int drama);
    /// A player who has passed one of the tutorial's dramas stays on it until its pass treasure is opened.
    bool isFinishGuideDramaRecently() const;

    /// The sweep counts as running only once the server has agreed.
    void orderSweep(int rounds);
    /// Keeps the results.
    void endSweep();
    int sweepRoundsLeft() const { return std::max(m_sweepTotal - m_sweepDone, 0); }
    void setSweepTime(std::int64_t seconds);
    /// Takes off the time that has passed since the last call.
    void countSweepDown();

private:
    unsigned clearedMask(int drama) const;
};
