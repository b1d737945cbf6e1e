/*
 * Holds the account's state in the invitation scheme: the invitees, the rewards waiting on either
 * side, the codes and the share counters. Replies from the server are unpacked into flat lists,
 * and later claims are taken off those lists locally. The reward counters must move together with
 * their lists, so the lists are best changed through these methods. The invitee rows keep those
 * with a reward ahead of those without, and the setters and removers both maintain that.
 */
#include "System/Model/ShareProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Find.h"
#include "Common/Util/Saturate.h"
#include "res/reward.h"

namespace {

/// The server numbers the invitation rewards by the table's codes, and the table's keys follow them by one, but for
/// the fourth reward, which moved to key 8.
constexpr int kMovedEntry = 4, kMovedEntryKey = 8;
// The value of `getRewardMaxNum` in a row that may be claimed without end.
constexpr int kNoClaimLimit = -1;

std::optional<int> indexOf(const qv_proto::GetInviteesListAck& list, std::uint64_t actorId)
{
    return indexIf(list.each_invitees(), [actorId](const auto& invitee) { return invitee.actor_id == actorId; });
}

bool isEmpty(const qv_proto::GoodsMiniInfo& goods)
{
    return goods.goods_type == 0;
}

} // namespace

void ShareProxy::clear()
{
    m_todayShareCount = m_totalShareCount = 0;
    m_inviteeList = {};
    m_inviteeCount = 0;
    m_inviteeLoginRewardCount = 0;
    // Index 0 is a real invitee, so -1 stands for no claim in flight.
    m_pendingInviteeLoginReward = -1;
    m_inviteeRows.clear();
    m_inviteeRewardCount = 0;
    m_inviterRewards.clear();
    m_inviterRewardCount = 0;
    m_myInviteCode = m_inviterCode = m_pendingInviterCode = 0;
    m_resetFee = 0;
    m_resendAfterReset = false;
}

std::optional<int> ShareProxy::claimable(const qv_proto::InviteRewardItem& entry,
                                         const qv_res::RecommendRewardConfig& row)
{
    // Also keeps the division below from dividing by zero.
    if (row.humanNum <= 0)
        return std::nullopt;
    // The counts are the server's, and may lie at the ends of their range.
    int open = saturate(std::int64_t{entry.curr_count} / row.humanNum - entry.get_reward_count);
    // With 7 invitees, 3 needed per claim and 1 claim taken, 7 / 3 - 1 leaves 1 open. If the row
    // allows 1 claim in total, 1 - 1 leaves none. The inner maximum keeps an overdrawn limit at 0.
    if (row.getRewardMaxNum != kNoClaimLimit)
        open = std::min(open, std::max(saturate(std::int64_t{row.getRewardMaxNum} - entry.get_reward_count), 0));
    return open;
}

const qv_res::RecommendRewardConfig* ShareProxy::rewardRowOfEntry(int id)
{
    // Entry 3 leads to key 4 and entry 5 to key 6, but entry 4 leads to key 8.
    return configRow<qv_res::RecommendRewardConfig>(id == kMovedEntry ? kMovedEntryKey : id + 1);
}

bool ShareProxy::isInviteeExist(std::uint64_t actorId) const
{
    return indexOf(m_inviteeList, actorId).has_value();
}

void ShareProxy::moveInviteeToFront(std::uint64_t actorId)
{
    // Moves the invitee forward by swapping neighbours, so the others keep their order. An unknown
    // actor yields 0 and the loop does not run.
    for (int at = indexOf(m_inviteeList, actorId).value_or(0); at > 0; --at) {
        std::swap(m_inviteeList.invitees[at], m_inviteeList.invitees[at - 1]);
        // `online_seconds` runs parallel to `invitees`, so both arrays must be moved in step or
        // the times would go to the wrong players.
        const std::uint32_t seconds = m_inviteeList.online_seconds[at];
        m_inviteeList.online_seconds[at] = m_inviteeList.online_seconds[at - 1];
        m_inviteeList.online_seconds[at - 1] = seconds;
    }
}

void ShareProxy::updateInviteeList(int index, bool toFront)
{
    // Moving to the front shifts the indices of those before it, so an index taken earlier no
    // longer names the same invitee.
    if (const auto* invitee = elementAt(m_inviteeList.each_invitees(), index); invitee && toFront)
        moveInviteeToFront(invitee->actor_id);
    m_pendingInviteeLoginReward = -1;
}

void ShareProxy::setInviteeRewards(const qv_proto::GetInviteesInfoListAck& list)
{
    m_inviteeCount = list.count;
    m_inviteeRows.clear();
    // Collected apart and appended after the loop, so that rows with a reward come first.
    std::vector<qv_proto::InviteActorInfo> waitingForNothing;
    for (const qv_proto::InviteActor& invitee : list.each_invitees()) {
        bool waits = false;
        int index = 0;
        for (const qv_proto::GoodsMiniInfo& reward : invitee.each_rewards()) {
            if (!isEmpty(reward)) {
                m_inviteeRows.push_back({invitee.info, reward, index});
                waits = true;
            }
            // Empty slots count too: in a list of empty, A, B the rewards A and B get the indices
            // 1 and 2.
            ++index;
        }
        // One whose every slot is empty is as listed as one who has no slots.
        if (!waits)
            waitingForNothing.push_back(invitee.info);
    }
    // Must be taken before the rows without a reward are added.
    m_inviteeRewardCount = static_cast<int>(m_inviteeRows.size());
    for (const qv_proto::InviteActorInfo& actor : waitingForNothing)
        m_inviteeRows.push_back({actor});
}

int ShareProxy::findInviteeReward(std::uint64_t actorId, int rewardIndex) const
{
    const auto isIt = [=](const InviteeRow& row) {
        // A row without a reward has the default index 0, so without the first test it would be
        // mistaken for the invitee's reward 0.
        return row.reward && row.actor.actor_rid == actorId && row.rewardIndex == rewardIndex;
    };
    return indexIf(m_inviteeRows, isIt).value_or(-1);
}

void ShareProxy::removeInviteeRewardFromLst(std::uint64_t actorId, int rewardIndex)
{
    const int index = findInviteeReward(actorId, rewardIndex);
    if (index < 0)
        return;
    // Copied, because erasing the row invalidates a reference into the vector.
    const qv_proto::InviteActorInfo actor = m_inviteeRows[index].actor;
    m_inviteeRows.erase(m_inviteeRows.begin() + index);
    --m_inviteeRewardCount;
    // Appending at the end keeps the rows with rewards in front.
    if (!findIf(m_inviteeRows, [actorId](const InviteeRow& row) { return row.actor.actor_rid == actorId; }))
        m_inviteeRows.push_back({actor});
}

void ShareProxy::setInviterRewards(const qv_proto::InviteActor& inviter)
{
    const auto rewards = inviter.each_rewards();
    m_inviterRewards.assign(rewards.begin(), rewards.end());
    // Empty slots stay in the vector to preserve positions, so its size is not the number of
    // rewards.
    m_inviterRewardCount = static_cast<int>(std::ranges::count_if(m_inviterRewards, std::not_fn(isEmpty)));
}

void ShareProxy::removeInviterRewardFromLst(int position)
{
    qv_proto::GoodsMiniInfo* reward = elementAt(m_inviterRewards, position);
    // Stops a repeated removal from lowering the count twice.
    if (!reward || isEmpty(*reward))
        return;
    *reward = {};
    --m_inviterRewardCount;
}

int ShareProxy::firstInviterReward() const
{
    return indexIf(m_inviterRewards, std::not_fn(isEmpty)).value_or(-1);
}
