#pragma once

#include "Fight/Model/RoundVO.h"
#include "Main/Model/CardVO.h"
#include "Main/Model/PlayerVO.h"
#include "mvc/Roles.h"

#include <optional>

class SequenceActionQueue;

enum class FightType {
    Story = 1,
    Arena = 2,
    Baal = 3,
    Elite = 5,
    WorldBoss = 6,
    TeamFightRecord = 7,
    GuildDungeon = 8,
    Robbery = 9,
    RobberyRevenge = 10,
    FriendDuel = 11,
    ArenaRevenge = 12,
    GuildFight = 13,
};

/// What the login reply says of an unfinished level; see `PlayerVO::m_dungeonState`.
struct DungeonState {
    static constexpr int kNone = 0;
    static constexpr int kChestWaits = 1;
    static constexpr int kWinUndecided = 2;
    static constexpr int kLossUndecided = 3;
};

/// What the player may answer when cards have fallen in a story level.
struct ReviveChoice {
    static constexpr std::uint8_t kAccept = 0;
    static constexpr std::uint8_t kRevive = 1;
    static constexpr std::uint8_t kImprove = 2; ///< Buys three stars for a won level.
};

/// The body of "startFight".
struct FightVO {
    int m_levelIndex = 0; ///< The level's number within its drama; 0 for an elite level.
    int m_dungeonId = 0;
    int m_stageId = 0;
    int m_combatId = 0;         ///< The wave to start at; 0 for the level's first.
    std::uint64_t m_baalId = 0; ///< 0 unless a Baal is fought.
    int m_baalTemplateId = 0;
};

/// How the last fight between two players ended, for its result screen. The cards are copies.
struct RoundRecordData {
    PlayerVO attackPlayer;
    PlayerVO defendPlayer;
    std::vector<engine::Ref<CardVO>> selfCards;
    std::vector<engine::Ref<CardVO>> enemyCards;
    FightType fightType = FightType::Arena;
    bool isWin = false;
};

/// The fight being shown. The server has computed it; a reply fills this, and the playback and the screens read it.
class RoundProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "RoundProxy";
    static constexpr int kSlowestSpeed = 1;
    static constexpr int kFastestSpeed = 4;
    static constexpr int kFullStars = 3;
    static constexpr int kFullAnger = 100;
    /// From a press on a skip button until the current skill has ended.
    static constexpr float kSkippingTimeScale = 10;

    RoundProxy();

    /// All three of the following, for log-out.
    void clear();
    void clearRoundList();
    void clearPlayerData();
    void clearRecord() { m_record.reset(); }
    void saveFightRecord();

    /// The other of the two players.
    std::uint64_t getEnemyPlayerId(std::uint64_t actorId) const;
    /// Null for a position without a card.
    CardVO* getCardVoByPos(int pos) const;
    /// Brings `m_aliveSelfCount` up to date.
    void countSurvivors();
    /// The player whose hero stands at that hero position.
    PlayerVO& heroAt(int pos) { return pos == BattlePos::kOwnHero ? m_attackPlayer : m_defendPlayer; }

    bool isLastWave() const { return m_currentWave == m_waveCount; }
    /// Whether gold can bring back fallen cards, or better the grade, in this fight.
    bool offersRevive() const { return m_fightType == FightType::Story && !m_alreadyFullStar && m_reviveCostGold > 0; }
    /// The last wave is lost, and the offer of a revive is the only way on.
    bool hangsOnRevive() const { return m_isPaused && !m_isWin; }
    /// At the fastest speed one wave follows another without a pause.
    bool isAutomatic() const { return m_frameSpeed == kFastestSpeed; }

    /// The speed is kept on the device, and scripts can test it as the variable "frameSpeed".
    int getCurrentFrameSpeed() const { return m_frameSpeed; }
    void setCurrentFrameSpeed(int level);

    FightType m_fightType = FightType::Story;
    PlayerVO m_attackPlayer;
    PlayerVO m_defendPlayer;
    std::vector<engine::Ref<CardVO>> m_selfCards;
    std::vector<engine::Ref<CardVO>> m_enemyCards;

    // The current wave.
    std::vector<RoundVO> m_roundList;
    engine::Ref<SequenceActionQueue> m_currentActionQueue;
    int m_waveCount = 0;
    int m_currentWave = 0; ///< From 1.
    int m_combatId = 0;
    bool m_isWin = false;
    bool m_isReplay = false;
    bool m_isResume = false; ///< The fight was unfinished at login.
    bool m_isPaused = false; ///< It has been played, and the player has yet to say how the level goes on.
    bool m_reinforceUsed = false;
    int m_aliveSelfCount = 0;
    std::vector<std::uint64_t> m_revivedCardIds;

    // A level of a campaign.
    int m_levelIndex = 0;
    int m_dungeonId = 0;
    int m_stageId = 0;
    int m_star = 0;
    int m_reviveCostGold = 0;
    bool m_alreadyFullStar = false;
    bool m_isFirstClear = false;
    std::vector<engine::Ref<CardVO>> m_firstClearCards;
    engine::Ref<CardVO> m_lentCard; ///< The reinforcement, which leaves the formation with the first wave.
    bool m_isChestOpened = false;   ///< Since a chest was last offered.
    int m_expBefore = -1;           ///< The player's experience before the level's chest.

    // A Baal.
    std::uint64_t m_baalId = 0;
    int m_baalTemplateId = 0;
    bool m_baalSkip = false;          ///< Skip when the current skill ends.
    bool m_baalRequestQueued = false; ///< Whether the connection took the last request for a Baal fight.

    // The world boss.
    int m_bossId = 0;
    int m_bossIndex = 0; ///< Shown as its element.
    std::uint32_t m_bossTotalHp = 0;
    std::uint32_t m_bossCurrentHp = 0;
    int m_bossDamage = 0;
    int m_bossRankIndex = 0; ///< The player's place among the boss's attackers, from 0.

    // A fight between players.
    std::vector<int> m_diedPositions;
    std::optional<RoundRecordData> m_record;

private:
    void adoptFrameSpeed(int level);

    int m_frameSpeed = kSlowestSpeed;
};
