#pragma once

#include "Main/Model/CardVO.h"
#include "mvc/Roles.h"
#include "proto/baal.h"

#include <map>

/// The Baals that the player has met or been asked to help with. A Baal is a team of up to seven monsters that keeps
/// its wounds from one battle to the next; all who fought it share a reward when it dies.
///
/// Hit points are summed in 64 bits, since seven slots of 32 bits each can pass any 32-bit total; a screen shows them
/// with `saturate`.
class BaalProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "BaalProxy";
    /// The focus of a list that singles out no Baal.
    static constexpr std::uint64_t kNoBaal = ~std::uint64_t{0};
    /// The number that the page stack holds for `m_returnBaal`.
    static constexpr int kReturnBaal = 1;
    /// Most cards of a reward.
    static constexpr int kMostRewardCards = 5;

    static std::uint64_t getBaalHp(const qv_proto::BaalBriefInfo& baal);
    static std::uint64_t getBaalMaxHp(const qv_proto::BaalBriefInfo& baal);
    static bool baalIsDie(const qv_proto::BaalBriefInfo& baal) { return getBaalHp(baal) == 0; }
    static int getBaalForce(const qv_proto::BaalBriefInfo& baal);
    /// A monster to show; null if the Baal card table lacks the key.
    static engine::Ref<CardVO> getCardVoByBaalCard(int key, int hitPoints, int level);
    /// The slots that hold a monster, in slot order.
    static std::vector<int> monsterSlots(const qv_proto::BaalBriefInfo& baal);

    /// The player's entry among the participants, or null.
    static const qv_proto::BaalPlayerInfo* getMyPlayerInfo(const qv_proto::BaalFightInfo& fight);
    /// Whether the player has nothing to collect.
    static bool baalIsReceive(const qv_proto::BaalFightInfo& fight);

    /// False if it replaced an entry. One of an unknown kind is dropped. Notes when it arrived, from which its
    /// count-downs run.
    bool addBaalToList(const qv_proto::BaalBriefInfo& baal);
    qv_proto::BaalBriefInfo* getBaalById(std::uint64_t baalId);
    void updateBaalRewardStatu(std::uint64_t baalId, std::uint8_t status);
    int getCanFightBaalCount() const;
    int getCanRewardBaalCount() const;
    void updateBaalHint() const;
    /// When the record of that Baal last arrived, on `Clock::nowMs`; now for one that is not listed.
    std::int64_t arrivedMs(std::uint64_t baalId) const;

    /// Empties the list and asks for its first page.
    void reloadList();
    /// Asks for the next page, unless one is still on its way or the server has no more; false if it asked nothing.
    bool loadNextPage();
    /// A page has come: the next may be asked for.
    void pageArrived() { m_pageInFlight = false; }

    /// Forgets all that the last account left, but the page size.
    void clear();

    std::vector<qv_proto::BaalBriefInfo> m_baalList;
    int m_pageSize = 10;
    int m_pageIndex = 0;
    bool m_hasMoreBaal = false;
    bool m_pageInFlight = false; ///< A page asked for has not come yet.
    bool m_homeHelperSent = false;

    std::uint64_t m_encounteredBaalId = 0;
    bool m_waitEncounterInfo = false;  ///< The next list reply describes that Baal.
    bool m_fightResultPending = false; ///< The next list reply describes the one just fought.
    bool m_hasNewBaal = false;         ///< `m_newBaal` has not been shown yet.
    qv_proto::BaalBriefInfo m_newBaal{};
    qv_proto::BaalBriefInfo m_returnBaal{}; ///< Shown again when the formation screen closes.
    /// The Baal of a list row that opened the formation: the list comes back to it. A copy, since the row goes with
    /// the list.
    qv_proto::BaalBriefInfo m_tacticBaal{};
    bool m_returnToTacticBaal = false;
    std::uint64_t m_selectedBaalId = 0;

    std::string m_rewardTip;
    std::vector<int> m_rewardCardIds; ///< Of the last reward, at most five.
    int m_rewardSpiritPearl = 0;

private:
    std::map<std::uint64_t, std::int64_t> m_arrivedMs;
};
