#pragma once

#include "Main/Model/CardVO.h"
#include "mvc/Roles.h"
#include "proto/baal.h"

/// The Baals that the player has met or been asked to help with. A Baal is a team of up to seven monsters that keeps
/// its wounds from one battle to the next; all who fought it share a reward when it dies.
class BaalProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "BaalProxy";

    static std::uint32_t getBaalHp(const qv_proto::BaalBriefInfo& baal);
    static int getBaalMaxHp(const qv_proto::BaalBriefInfo& baal);
    static bool baalIsDie(const qv_proto::BaalBriefInfo& baal) { return getBaalHp(baal) == 0; }
    static int getBaalForce(const qv_proto::BaalBriefInfo& baal);
    /// A monster to show; null if the Baal card table lacks the key.
    static engine::Ref<CardVO> getCardVoByBaalCard(int key, int hitPoints, int level);

    /// The player's entry among the participants, or null.
    static const qv_proto::BaalPlayerInfo* getMyPlayerInfo(const qv_proto::BaalFightInfo& fight);
    /// Whether the player has nothing to collect.
    static bool baalIsReceive(const qv_proto::BaalFightInfo& fight);

    /// False if it replaced an entry. One of an unknown kind is dropped.
    bool addBaalToList(const qv_proto::BaalBriefInfo& baal);
    qv_proto::BaalBriefInfo* getBaalById(std::uint64_t baalId);
    void updateBaalRewardStatu(std::uint64_t baalId, std::uint8_t status);
    int getCanFightBaalCount() const;
    int getCanRewardBaalCount() const;
    void updateBaalHint() const;
    /// Starts the list afresh.
    void clear();

    std::vector<qv_proto::BaalBriefInfo> m_baalList;
    int m_pageSize = 10;
    int m_pageIndex = 0;
    bool m_hasMoreBaal = false;
    bool m_homeHelperSent = false;

    std::uint64_t m_encounteredBaalId = 0;
    bool m_waitEncounterInfo = false;  ///< The next list reply describes that Baal.
    bool m_fightResultPending = false; ///< The next list reply describes the one just fought.
    bool m_hasNewBaal = false;         ///< `m_newBaal` has not been shown yet.
    qv_proto::BaalBriefInfo m_newBaal{};
    qv_proto::BaalBriefInfo m_returnBaal{}; ///< Shown again when the formation screen closes.
    std::uint64_t m_selectedBaalId = 0;

    std::string m_rewardTip;
    std::vector<int> m_rewardCardIds;
    int m_rewardSpiritPearl = 0;
};
