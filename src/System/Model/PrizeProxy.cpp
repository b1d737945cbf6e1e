/*
 * Keeps the server's latest replies about daily, growth and sign-in rewards and turns the first
 * two into ordered lists. A reply is stored first, the list is then rebuilt from the config table,
 * and the hint is counted from that list; the order matters because the reach tests read the
 * stored reply and not the argument. A granted reward is marked in the stored reply and sent down
 * the same path, so the next link of its chain appears without a new request. Growth rewards are
 * also measured against other proxies, for the player's payments, stages and cards.
 */
#include "System/Model/PrizeProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/LocalTime.h"
#include "Common/Util/TaggedText.h"
#include "Home/Model/HelperProxy.h"
#include "Main/Game.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Quest/Model/QuestProxy.h"
#include "QuestElite/Model/EliteQuestProxy.h"
#include "Settings/Model/SettingsProxy.h"
#include "System/Model/VIPProxy.h"
#include "net/service/NetRequest.h"

#include <algorithm>

using qv_res::ActivityReward;
using qv_res::GrowthReward;

namespace {

// Reward n is bit n - 1 of a status's `reward_group`.

bool isTaken(const auto& status, int id)
{
    // The count comes with the reply, so it is capped by the array's own size before it bounds a
    // read. Reward 10, for example, is bit 1 of byte 1 and needs a count of at least 2.
    const int bytes = std::min<int>(status.reward_group_count, sizeof status.reward_group);
    return id >= 1 && (id - 1) / 8 < bytes && (status.reward_group[(id - 1) / 8] >> (id - 1) % 8 & 1);
}

/// Whether reward `id` lies beyond the bytes that the server sent, which it then cannot have marked.
bool isBeyondStatus(const auto& status, int id, const char* complaint)
{
    // Ids below 1 have no bit and are not worth a warning; `isTaken` answers false for them as
    // well.
    if (id < 1 || (id - 1) / 8 < status.reward_group_count)
        return false;
    engine::logWarning("{}", complaint);
    return true;
}

// Sets the reward's bit in the local copy of the status. An id below 1, or one whose byte lies
// outside the array, changes nothing.
void markTaken(auto& status, int id, const char* complaint)
{
    if (id < 1)
        return;
    // Called for its warning alone: a reward beyond the sent bytes is still marked if the array
    // has room.
    isBeyondStatus(status, id, complaint);
    const int byte = (id - 1) / 8;
    if (byte >= std::ssize(status.reward_group))
        return;
    status.reward_group[byte] |= 1 << (id - 1) % 8;
    // `isTaken` reads no further than the count, so the count must grow to cover the new bit.
    // Marking reward 17 with a count of 1 writes byte 2 and raises the count to 3.
    status.reward_group_count = std::max<int>(status.reward_group_count, byte + 1);
}

/// The first link of each chain that is not taken, or else its last, in the order of the lists.
template <class Row>
std::vector<const Row*> listRewards(const auto& status, auto isReached)
{
    const auto& table = configTable<Row>();
    std::vector<const Row*> listed;
    for (const Row& row : table) {
        // A link is the last of its chain when no other row requires it.
        const bool isLast =
            std::ranges::none_of(table, [&](const Row& next) { return next.reward_required == row.id; });
        // In a chain 1, 2, 3 with reward 1 taken, row 1 drops out because it is taken and not
        // last, row 2 is listed, and row 3 waits for row 2. Once all three are taken, row 3 alone
        // stays listed.
        if ((row.reward_required == 0 || isTaken(status, row.reward_required)) && (isLast || !isTaken(status, row.id)))
            listed.push_back(&row);
    }
    // The sort is descending, so taken rows (200 added) come first, unreached ones (100 added)
    // next and claimable ones last. The bands stay apart as long as the `order` values span less
    // than 100. Being stable, the sort leaves rows with equal keys in table order.
    std::ranges::stable_sort(listed, std::greater{}, [&](const Row* row) {
        constexpr unsigned kUnreached = 100, kTaken = 200;
        return row->order + (isTaken(status, row->id) ? kTaken : isReached(row->id) ? 0 : kUnreached);
    });
    return listed;
}

// Story levels and elite levels are kept by different proxies, and the number alone tells which
// one to ask. A level without a `Plot` row counts as not cleared.
bool isStageCleared(int level)
{
    constexpr int kLastStoryLevel = 99999;
    const auto* plot = configRow<qv_res::Plot>(level);
    if (!plot)
        return false;
    if (level > kLastStoryLevel)
        return proxy<EliteQuestProxy>().getLevelState(level) >= LevelState::JustCleared;
    return proxy<QuestProxy>().isLevevClear(plot->dramaID, level);
}

// An empty link means that the activity gets no reminder; `getDailyRewardsDesc` skips such rows.
std::string_view helperLinkOf(DailyActivity activity)
{
    switch (activity) {
    case DailyActivity::ArenaFights: return HelperLink::PVP_FIGHT_HELPER;
    case DailyActivity::BaalFights: return HelperLink::BAAL_LIST_HELPER;
    case DailyActivity::CampaignFights: return HelperLink::PVE_FIGHT_HELPER;
    case DailyActivity::Logins: return HelperLink::DAILY_REWARD_HELPER;
    default: return {};
    }
}

constexpr auto kDailyTooBig = "everyday reward gruop is too big";
constexpr auto kGrowthTooBig = "growth reward gruop is too big";

} // namespace

void PrizeProxy::clear()
{
    // With the flags down, the next `requestMissingLists` asks for everything again.
    g_getActivePrizeData = g_getGrowthPrizeData = g_getSignList = false;
    m_activityStatus = {};
    m_growthStatus = {};
    m_signInStatus = {};
    m_activityList.clear();
    m_growthList.clear();
    m_signInRows.clear();
}

// The daily and growth flags rise when a reply is processed, not when the request is sent, so a
// second call before the reply sends the request again.
void PrizeProxy::requestMissingLists()
{
    if (!g_getSignList)
        NetRequest::sendGetSignInRewardListReq();
    if (!g_getGrowthPrizeData) {
        NetRequest::sendGetGrowthRewardListReq();
        // The rewards for collecting cards are reached by the collection: without it the growth hint would count
        // them as not reached until the reward centre asked for it, and then rise as the player watched.
        proxy<SettingsProxy>().askForCollection();
    }
    if (!g_getActivePrizeData)
        NetRequest::sendGetEverydayActivityRewardListReq();
}

void PrizeProxy::updataEveryDayPrizeData(const qv_proto::GetEverydayActivityRewardListAck& ack)
{
    // Must come before the list is built, since `isEveryDayRewardReach` reads the counters from
    // the member. When called from `gettedOneEveryDayPrize`, `ack` is this very member and the
    // assignment is a self-assignment.
    m_activityStatus = ack;
    m_activityList = listRewards<ActivityReward>(ack, [this](int id) { return isEveryDayRewardReach(id); });
    // Counts over `m_activityList`, so it has to follow the rebuild.
    checkActiveReward();
    g_getActivePrizeData = true;
}

void PrizeProxy::updateGrowthPrizeData(const qv_proto::GetGrowthRewardListAck& ack)
{
    m_growthStatus = ack;
    m_growthList = listRewards<GrowthReward>(ack, [this](int id) { return isGrowthRewardReach(id); });
    // Has to follow the sort, whose order it deliberately overrides for one row.
    _stageClearRewardPutFront();
    checkGrowthReward();
    g_getGrowthPrizeData = true;
}

// Of the stage rewards that can be claimed, picks the one with the lowest id and moves it to the
// end of the vector, which is the top of the screen.
void PrizeProxy::_stageClearRewardPutFront()
{
    auto earliest = m_growthList.end();
    for (auto listed = m_growthList.begin(); listed != m_growthList.end(); ++listed) {
        const GrowthReward& row = **listed;
        const bool isDue = Milestone{row.cond_type1} == Milestone::Stage && !isTaken(m_growthStatus, row.id) &&
                           isGrowthRewardReach(row.id);
        if (isDue && (earliest == m_growthList.end() || row.id < (*earliest)->id))
            earliest = listed;
    }
    // Rotating by one keeps the other rows in order: a, S, b, c becomes a, b, c, S.
    if (earliest != m_growthList.end())
        std::rotate(earliest, earliest + 1, m_growthList.end());
}

void PrizeProxy::updateSignInData(const qv_proto::GetSignInRewardListAck& ack)
{
    m_signInStatus = ack;
    m_signInRows.clear();
    // The month is taken from the server's time in the reply, not from the device's clock.
    // Dividing by 100 drops the day's two digits and leaves year * 100 + month, the form that the
    // rows are compared in.
    const auto month = static_cast<unsigned>(dayStamp(ack.server_time) / 100);
    for (const auto& row : configTable<qv_res::SignInReward>())
        if (row.year * 100 + row.month == month)
            m_signInRows.push_back(&row);
}

void PrizeProxy::gettedOneEveryDayPrize(int id)
{
    markTaken(m_activityStatus, id, kDailyTooBig);
    // Rebuilding the whole list, and not just the one row, lets the next link replace the taken
    // one and brings the hint up to date.
    updataEveryDayPrizeData(m_activityStatus);
}

void PrizeProxy::gettedOneGorwthReward(int id)
{
    markTaken(m_growthStatus, id, kGrowthTooBig);
    updateGrowthPrizeData(m_growthStatus);
}

// Moves the counter and nothing else. The hint and the order of the list stay as they were until
// `checkActiveReward` or a rebuild runs.
void PrizeProxy::updateActiveData(DailyActivity activity, int amount)
{
    switch (activity) {
    case DailyActivity::ArenaFights: m_activityStatus.rank_combat_count += amount; break;
    case DailyActivity::BaalFights: m_activityStatus.baal_combat_count += amount; break;
    case DailyActivity::CampaignFights: m_activityStatus.pve_combat_count += amount; break;
    case DailyActivity::EnterArena: m_activityStatus.enter_rank += amount; break;
    case DailyActivity::ChatMessages: {
        // The counter wraps at its 32 bits, as the server's does.
        const auto wrapped =
            static_cast<std::uint32_t>(m_activityStatus.chat_count) + static_cast<std::uint32_t>(amount);
        // The sum is made unsigned because signed overflow is undefined in C++.
        m_activityStatus.chat_count = static_cast<std::int32_t>(wrapped);
        break;
    }
    case DailyActivity::Reinforcements: m_activityStatus.use_reinforcement_count += amount; break;
    default: break;
    }
}

void PrizeProxy::addRankCombatCount()
{
    updateActiveData(DailyActivity::ArenaFights, 1);
    // A fight implies that the arena was entered, so the first one also fulfils the entry
    // condition. The hint is recounted just on that change.
    if (m_activityStatus.enter_rank == 0) {
        m_activityStatus.enter_rank = 1;
        checkActiveReward();
    }
}

void PrizeProxy::updateGrowthData(Milestone milestone, int amount)
{
    // The other milestones are read from other proxies or come with the server's reply, so there
    // is nothing to add up for them here.
    if (milestone == Milestone::Inviter)
        m_growthStatus.has_input_inviter += amount;
}

std::optional<std::uint32_t> PrizeProxy::doneToday(DailyActivity activity) const
{
    switch (activity) {
    // The unary plus makes a plain value of the field, so that the constructor of `std::optional`
    // need not bind a reference to the field itself.
    case DailyActivity::ArenaFights: return +m_activityStatus.rank_combat_count;
    case DailyActivity::BaalFights: return +m_activityStatus.baal_combat_count;
    case DailyActivity::CampaignFights: return +m_activityStatus.pve_combat_count;
    case DailyActivity::Logins: return +m_activityStatus.login_count;
    case DailyActivity::EnterArena: return +m_activityStatus.enter_rank;
    // A counter that has wrapped to a negative number turns into a large unsigned one here, so it
    // still passes its target.
    case DailyActivity::ChatMessages: return +m_activityStatus.chat_count;
    case DailyActivity::Reinforcements: return +m_activityStatus.use_reinforcement_count;
    case DailyActivity::Summons: return +m_activityStatus.lottery_count;
    case DailyActivity::RandomSyntheses: return +m_activityStatus.random_synthetize_count;
    case DailyActivity::DungeonFights: return +m_activityStatus.dungeon_combat_count_today;
    }
    return std::nullopt;
}

bool PrizeProxy::isEveryDayRewardGeted(int id) const
{
    // The bounds test runs first for its warning; `isTaken` by itself would answer false without a
    // word.
    return !isBeyondStatus(m_activityStatus, id, kDailyTooBig) && isTaken(m_activityStatus, id);
}

bool PrizeProxy::isGrowthRewardGeted(int id) const
{
    return !isBeyondStatus(m_growthStatus, id, kGrowthTooBig) && isTaken(m_growthStatus, id);
}

bool PrizeProxy::isEveryDayRewardReach(int id) const
{
    const auto* row = configTable<ActivityReward>().find(id);
    if (!row)
        return false;
    const DailyActivity activity{row->cond_type1};
    const auto done = doneToday(activity);
    // Entering the arena is a yes-or-no condition, so its row's parameter is ignored and 1 is
    // enough. An activity code that `doneToday` does not know is never reached.
    return done && *done >= (activity == DailyActivity::EnterArena ? 1 : +row->cond_param1);
}

bool PrizeProxy::isGrowthRewardReach(int id) const
{
    const auto* row = configTable<GrowthReward>().find(id);
    if (!row)
        return false;
    // Held in 64 bits so that signed and unsigned counters alike compare with it by value.
    // Depending on the milestone it is an amount, a stage or a card.
    const std::int64_t target = row->cond_param1;
    switch (Milestone{row->cond_type1}) {
    case Milestone::Level: return playerLevel() >= target;
    case Milestone::TopUp: return proxy<VIPProxy>().m_payTotal >= target;
    case Milestone::Stage: return isStageCleared(static_cast<int>(target));
    case Milestone::LoginRun: return m_growthStatus.max_cont_login_count >= target;
    // The target plays no part: naming an inviter is enough.
    case Milestone::Inviter: return m_growthStatus.has_input_inviter != 0;
    case Milestone::Card: return proxy<SettingsProxy>().isCollectCard(static_cast<int>(target));
    }
    return false;
}

void PrizeProxy::checkActiveReward() const
{
    // A finished chain keeps its last, taken link in the list, so being listed and reached is not
    // enough to count as claimable.
    const auto isDue = [this](auto* row) {
        return !isTaken(m_activityStatus, row->id) && isEveryDayRewardReach(row->id);
    };
    proxy<HintProxy>().updateHint("prizeActiveNew", static_cast<int>(std::ranges::count_if(m_activityList, isDue)));
}

void PrizeProxy::checkGrowthReward() const
{
    const auto isDue = [this](auto* row) { return !isTaken(m_growthStatus, row->id) && isGrowthRewardReach(row->id); };
    proxy<HintProxy>().updateHint("prizeGrowthNew", static_cast<int>(std::ranges::count_if(m_growthList, isDue)));
}

std::vector<DailyRewardDesc> PrizeProxy::getDailyRewardsDesc() const
{
    std::vector<DailyRewardDesc> reminders;
    for (const ActivityReward* row : m_activityList) {
        const DailyActivity activity{row->cond_type1};
        const std::string_view link = helperLinkOf(activity);
        // Taken rows can still be in the list as the ends of finished chains, and must not come up
        // as reminders.
        if (link.empty() || isTaken(m_activityStatus, row->id))
            continue;
        const std::uint32_t done = doneToday(activity).value_or(0);
        const std::uint32_t target = row->cond_param1;
        // The target is put into the text first and the tags are stripped afterwards, so the
        // reminder holds plain text with the number in it.
        const std::string text = engine::formatText(ombrel_kbr::textOf(row->desc), target);
        // Logins count up to the target, as the reward centre reaches it: "Log in 3 times today." reads 2/3, then 3/3.
        const std::uint32_t shown = activity == DailyActivity::Logins ? std::min(done, target) : done;
        reminders.push_back({TaggedText::parse(text).plain, fmt::format("{}/{}", shown, target), link});
    }
    return reminders;
}

std::string PrizeProxy::activityProgress(const ActivityReward& row) const
{
    const DailyActivity activity{row.cond_type1};
    const std::uint32_t target = row.cond_param1;
    switch (activity) {
    case DailyActivity::ArenaFights:
    case DailyActivity::BaalFights:
    case DailyActivity::CampaignFights:
    case DailyActivity::Summons:
    case DailyActivity::RandomSyntheses:
    case DailyActivity::DungeonFights: return fmt::format("{}/{}", doneToday(activity).value_or(0), target);
    case DailyActivity::Reinforcements:
        // Capped at the target, unlike the cases above: 7 of 5 reads 5/5 here, while 7 fights of 5
        // read 7/5.
        return fmt::format("{}/{}", std::min(doneToday(activity).value_or(0), target), target);
    default: return {};
    }
}

const ActivityReward* PrizeProxy::getEveryDayPrizeByIDX(std::size_t index) const
{
    // An index holds until the next rebuild, which may reorder the list; the row it leads to
    // belongs to the config table.
    return index < m_activityList.size() ? m_activityList[index] : nullptr;
}

const GrowthReward* PrizeProxy::getGrowthReward(std::size_t index) const
{
    return index < m_growthList.size() ? m_growthList[index] : nullptr;
}
