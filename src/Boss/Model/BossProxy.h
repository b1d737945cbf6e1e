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

    /// Forgets the figures and the feed, but not the times and the player's choices.
    void clear();

    /// Adds to the feed, which keeps the newest fifteen. An attack that is reported twice in a row counts once.
    void addLatestAttackInfo(std::string_view name, int attackNum, int damage);
    int getLatestAttackInfoSize() const { return static_cast<int>(m_latestAttacks.size()); }
    /// 0 is the oldest; null outside the feed.
    const LatestAttackInfo* getLatestAttackInfoByIdx(int index) const;

    bool m_isOpen = false;
    int m_serverTime = 0; ///< When the status was made.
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
    int m_myRankIndex = -1; ///< From 0; -1 while unranked.
    int m_attackCd = 0;     ///< Seconds until the next attack.
    int m_buffCount = 0;    ///< To be bought with the next attack.
    bool m_autoFight = false;
    bool m_skipFight = false;

private:
    std::deque<LatestAttackInfo> m_latestAttacks;
};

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
    int m_ownEntryIndex = -1; ///< In whichever list was filled last.
};
