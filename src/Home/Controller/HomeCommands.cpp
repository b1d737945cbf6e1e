/*
 * Opens the home screen and rebuilds the list of reminders it shows. While opening,
 * ShowHomeSceneCMD sends GEN_HOME_HELPER_DATA, the notification to which the module's startup
 * binds UpdateHelperCMD. That command appends entries feature by feature to a local list, then
 * moves the list into HelperProxy and announces it. The order of the add calls is the order on
 * screen, and the arena step depends on what the daily rewards have already added.
 */
#include "Home/Controller/HomeCommands.h"

#include "Baal/Model/BaalProxy.h"
#include "Chat/ChatNotifications.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/LocalTime.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Home/Model/HelperProxy.h"
#include "Home/View/HomeLayer.h"
#include "Home/View/HomeUIMediator.h"
#include "Main/Game.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Rank/Model/RankProxy.h"
#include "System/Model/PrizeProxy.h"
#include "engine/base/Clock.h"

#include <algorithm>

using namespace engine;

namespace {

using Entries = std::vector<HelperDataVO>;
using Kind = HelperDataVO::Kind;

constexpr int kEnergyPerFight = 5;

bool isOpen(FeatureKey feature)
{
    return FeatureUnlockCheck::checkUnlockIn(feature);
}

// Compares days by the server's clock, which is the device's clock plus the stored offset. A stamp
// equal to or below the stored one ends the check, so a clock that moves back does not count as a
// new day.
void checkDayChange()
{
    auto& player = proxy<PlayerProxy>();
    const int today = dayStamp(Clock::instance().now() + player.m_serverTimeOffset);
    if (player.m_lastHomeDay >= today)
        return;
    // Without an earlier day on record this visit just stores today's stamp; the furnace
    // notification needs a day to have passed since a previous visit.
    if (player.m_lastHomeDay > 0)
        mvc::core().sendNotification(Notifications::INIT_FURNACE);
    player.m_lastHomeDay = today;
}

// Turns several remaining times into one entry for the shortest. With 300 and 120 seconds left at
// time 1000, the entry ends at 1120.
void addSoonest(Entries& entries, std::string_view tipKey, const std::vector<std::time_t>& secondsLeft)
{
    // The minimum of an empty range is undefined, so this test has to come first.
    if (secondsLeft.empty())
        return;
    const std::time_t end = Clock::instance().now() + std::ranges::min(secondsLeft);
    entries.push_back({Kind::BaalCountDown, tr(tipKey, "homeHelper"), {}, end, HelperLink::BAAL_LIST_HELPER});
}

void addBaals(Entries& entries)
{
    std::vector<std::time_t> escapes;
    std::vector<std::time_t> rewards;
    for (const auto& baal : proxy<BaalProxy>().m_baalList) {
        // A living baal counts towards the escape reminder. A dead one counts towards the reward
        // reminder while its reward is unclaimed and protection time remains.
        if (!BaalProxy::baalIsDie(baal))
            escapes.push_back(+baal.disappear_time);
        else if (baal.get_reward == 0 && baal.reward_protect_time > 0)
            rewards.push_back(+baal.reward_protect_time);
    }
    addSoonest(entries, "baalTips", escapes);
    addSoonest(entries, "baalRewardTips", rewards);
}

void addDailyRewards(Entries& entries)
{
    for (const DailyRewardDesc& reward : proxy<PrizeProxy>().getDailyRewardsDesc()) {
        // A reward that leads to the arena or the baals is held back while that feature is locked;
        // other links are not tested for a lock.
        const bool isLocked = (reward.link == HelperLink::PVP_FIGHT_HELPER && !isOpen(FeatureKey::Arena)) ||
                              (reward.link == HelperLink::BAAL_LIST_HELPER && !isOpen(FeatureKey::Baal));
        if (!reward.link.empty() && !isLocked)
            entries.push_back({Kind::Ready, reward.text, reward.progress, 0, std::string(reward.link)});
    }
}

void addArenaChallenges(Entries& entries)
{
    const auto& arena = proxy<RankProxy>();
    // Reads the entries gathered so far, so this must run after addDailyRewards: a campaign
    // reminder there suppresses the one for the arena.
    const bool remindsOfCampaign = std::ranges::count(entries, HelperLink::PVE_FIGHT_HELPER, &HelperDataVO::link) > 0;
    if (!remindsOfCampaign && arena.remainChallengeCount > 0)
        entries.push_back({Kind::Ready, tr("pvpFightRemainTips", "homeHelper"),
                           fmt::format("{}/{}", arena.remainChallengeCount, arena.maxChallengeCount), 0,
                           HelperLink::PVP_FIGHT_HELPER});
}

// An entry keeps Kind::None until HelperProxy is told a cool-down for it, and until then there is
// nothing to show.
void addStanding(Entries& entries, const HelperDataVO& entry, FeatureKey feature)
{
    if (isOpen(feature) && entry.kind != Kind::None)
        entries.push_back(entry);
}

} // namespace

void ShowHomeSceneCMD::execute(const mvc::Notification&)
{
    logDebug("ShowHomeSceneCMD::execute");
    auto& view = mediator<HomeUIMediator>();
    // A layer that exists but has no parent is not on show, so it does not stop the screen from
    // being opened.
    if (view.homeLayer() && view.homeLayer()->parent())
        return;
    checkDayChange();

    const auto home = view.loadHomeLayer();
    sendNotification(HomeNotifications::GEN_HOME_HELPER_DATA);
    changeScene(home, HomeUIMediator::kLayoutFile);

    proxy<GoodsProxy>().m_needBack = false;
    proxy<ConsolidataProxy>().clearSelectedCardVo();
    proxy<ConsolidataProxy>().clearSelectedItems();
    mvc::send(ModuleNames::CHAT, ChatNotifications::CHECK_BIG_SPEAK_MESSAGE_SHOW);
}

void UpdateHelperCMD::execute(const mvc::Notification&)
{
    auto& helper = proxy<HelperProxy>();
    Entries entries;
    if (isOpen(FeatureKey::Baal))
        addBaals(entries);
    if (isOpen(FeatureKey::RewardCentre))
        addDailyRewards(entries);
    if (isOpen(FeatureKey::Arena))
        addArenaChallenges(entries);
    addStanding(entries, helper.m_skill, FeatureKey::LeaderSkills);
    addStanding(entries, helper.m_improve, FeatureKey::Training);
    addStanding(entries, helper.m_cross, FeatureKey::ElementKalpa);
    // The whole list is replaced before the notification goes out, so receivers read the new
    // entries.
    helper.m_entries = std::move(entries);

    sendNotification(HomeNotifications::UPDATE_HOME_HELPER_DATA);
    // Integer division drops the remainder: 23 energy gives 4 fights.
    proxy<HintProxy>().updateHint("questFightCount", proxy<PlayerProxy>().player().m_energy / kEnergyPerFight);
}
