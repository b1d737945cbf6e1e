#pragma once

#include "mvc/Roles.h"
#include "proto/reward.h"

namespace qv_res {
struct ActivityReward;
struct GrowthReward;
struct SignInReward;
} // namespace qv_res

/// What a daily reward asks for: its row's `cond_type1`.
enum class DailyActivity {
    ArenaFights = 4,
    BaalFights = 5,
    CampaignFights = 6,
    Logins = 7,
    EnterArena = 11,
    ChatMessages = 12,
    Reinforcements = 13,
    Summons = 14,
    RandomSyntheses = 15,
    DungeonFights = 19,
};

/// What a growth reward asks for.
enum class Milestone { Level = 1, TopUp = 2, Stage = 3, LoginRun = 9, Inviter = 10, Card = 20 };

/// A daily reward as a reminder of the home screen.
struct DailyRewardDesc {
    std::string text;
    std::string progress;
    std::string_view link; ///< A `HelperLink`.
};

/// The reward centre: which daily and growth rewards are listed, reached and taken, and the month's sign-ins.
///
/// Rewards form chains through `reward_required`, of which one link is listed at a time. A list runs from the bottom
/// of the screen to its top: the taken rewards, those not yet reached, and last those that can be claimed.
class PrizeProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "PrizeProxy";
    /// The gold that a further sign-in on one day costs.
    static constexpr int kRepeatSignInPrice = 10;
    // Whether each list need not be asked for again.
    static inline bool g_getActivePrizeData = false;
    static inline bool g_getGrowthPrizeData = false;
    static inline bool g_getSignList = false;

    void clear();
    /// Asks for the lists that have not come since the login, and for the card collection with the growth list.
    static void requestMissingLists();

    /// Each keeps the reply and lists the rewards anew. It may be given the reply that it kept.
    void updataEveryDayPrizeData(const qv_proto::GetEverydayActivityRewardListAck& ack);
    void updateGrowthPrizeData(const qv_proto::GetGrowthRewardListAck& ack);
    void updateSignInData(const qv_proto::GetSignInRewardListAck& ack);
    /// The server has granted that reward.
    void gettedOneEveryDayPrize(int id);
    void gettedOneGorwthReward(int id);

    /// Counts what the player has just done. What only the server counts is ignored.
    void updateActiveData(DailyActivity activity, int amount);
    void addPveCombatCount() { updateActiveData(DailyActivity::CampaignFights, 1); }
    void addBaalCombatCount() { updateActiveData(DailyActivity::BaalFights, 1); }
    void addRankCombatCount();
    void updateGrowthData(Milestone milestone, int amount);

    bool isEveryDayRewardGeted(int id) const;
    bool isGrowthRewardGeted(int id) const;
    bool isEveryDayRewardReach(int id) const;
    bool isGrowthRewardReach(int id) const;
    /// These set the hints to the number of rewards that can be claimed.
    void checkActiveReward() const;
    void checkGrowthReward() const;

    std::vector<DailyRewardDesc> getDailyRewardsDesc() const;
    /// What a reward row shows of the player's progress: "done/target", or nothing for a reward that has none.
    std::string activityProgress(const qv_res::ActivityReward& row) const;

    std::size_t getEveryDayPrizeListSize() const { return m_activityList.size(); }
    std::size_t getGrowthRewardListSize() const { return m_growthList.size(); }
    /// Null past the end.
    const qv_res::ActivityReward* getEveryDayPrizeByIDX(std::size_t index) const;
    const qv_res::GrowthReward* getGrowthReward(std::size_t index) const;

    qv_proto::GetEverydayActivityRewardListAck m_activityStatus{};
    qv_proto::GetGrowthRewardListAck m_growthStatus{};
    qv_proto::GetSignInRewardListAck m_signInStatus{};
    std::vector<const qv_res::ActivityReward*> m_activityList;
    std::vector<const qv_res::GrowthReward*> m_growthList;
    std::vector<const qv_res::SignInReward*> m_signInRows;

private:
    /// Nothing for an activity that is not known.
    std::optional<std::uint32_t> doneToday(DailyActivity activity) const;
    void _stageClearRewardPutFront();
};
