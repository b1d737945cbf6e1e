#pragma once

#include "mvc/Roles.h"
#include "proto/boss.h"

#include <deque>

/// The world boss, which all players attack within one window of time. Times are seconds of the server's clock.
class BossProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "BossProxy";

    struct LatestAttackInfo {
        std::string name;
        int attackNum = 0;
        int damage = 0;
        std::string desc; ///< The line to show.
    };

    /// Forgets the figures, the place and the feed, but not the times and the player's choices.
    void clear();

    /// Seconds left of the event by the local clock, counted from when the last status came.
    int secondsToEnd() const;
    /// Seconds left of the cool-down by the local clock, counted from when it was last set.
    int cooldownLeft() const;
    /// Notes that a status came now, from which the end is counted down.
    void markStatusTime();
    /// Sets the cool-down, counting from now.
    void setAttackCd(int seconds);

    /// Adds to the feed, which keeps the newest fifteen. An attack that is reported twice in a row counts once.
    void addLatestAttackInfo(std::string_view name, int attackNum, int damage);
    int getLatestAttackInfoSize() const { return static_cast<int>(m_latestAttacks.size()); }
    /// 0 is the oldest; null outside the feed.
    const LatestAttackInfo* getLatestAttackInfoByIdx(int index) const;

    bool m_isOpen = false;
    int m_serverTime = 0;               ///< When the status was made.
    std::int64_t m_statusLocalTime = 0; ///< The local clock, in seconds, when the last status came.
    int m_startTime = 0;
    int m_endTime = 0;

    int m_bossId = 0;
    int m_bossGs = 0;
    int m_bossElement = 0; ///< From 0.
    std::uint32_t m_totalHp = 0;
    std::uint32_t m_currentHp = 0;
    std::uint16_t m_attackerCount = 0;
    int m_lastAttackDamage = 0;
    int m_rewardGroup = -1;
    int m_rankOneRewardId = 0;

    int m_myDamage = 0;
    float m_myDamageRate = 0; ///< Per cent of the boss's hit points.
    std::uint16_t m_attackCount = 0;
    int m_myRankIndex = -1;           ///< From 0; -1 while unranked.
    int m_attackCd = 0;               ///< Seconds until the next attack, as last set.
    std::int64_t m_attackCdSetAt = 0; ///< The local clock, in seconds, when the cool-down was set.
    int m_buffCount = 0;              ///< To be bought with the next attack.
    bool m_autoFight = false;
    bool m_skipFight = false;

private:
    std::deque<LatestAttackInfo> m_latestAttacks;
};

/// The player's damage as a per cent of the boss's hit points; 0 for a boss without any.
float bossDamageRate(int damage, std::uint32_t totalHp);

/// The ranking by damage to the world boss. Places count from 0 here, and from 1 on the wire.
class BossRankProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "BossRankProxy";

    void clear();

    std::vector<qv_proto::GlobalBossRankItem> m_pageRankList; ///< From the first place on.
    int m_nextStartPos = 1;
    bool m_hasMore = false;
    std::vector<qv_proto::GlobalBossRankItem> m_myRankList; ///< Around the player.
    int m_myListFirstRank = 0;
    int m_myRankIndex = 0;
    int m_pageOwnEntryIndex = -1;    ///< The player's entry in the global ranking; -1 for none.
    int m_myOwnEntryIndex = -1;      ///< The player's entry in the slice around him; -1 for none.
    std::vector<int> m_myRankPlaces; ///< The 0-based place of each entry of the slice.
};
