#include "System/Model/ShareProxy.h"

#include "Common/Util/Find.h"

namespace {

std::optional<int> indexOf(const qv_proto::GetInviteesListAck& list, std::uint64_t actorId)
{
    return indexIf(list.each_invitees(), [actorId](const auto& invitee) { return invitee.actor_id == actorId; });
}

} // namespace

void ShareProxy::clear()
{
    m_todayShareCount = m_totalShareCount = 0;
    m_pendingInviteeLoginReward = -1;
    m_resendAfterReset = false;
}

bool ShareProxy::isInviteeExist(std::uint64_t actorId) const
{
    return indexOf(m_inviteeList, actorId).has_value();
}

void ShareProxy::moveInviteeToFront(std::uint64_t actorId)
{
    for (int at = indexOf(m_inviteeList, actorId).value_or(0); at > 0; --at) {
        std::swap(m_inviteeList.invitees[at], m_inviteeList.invitees[at - 1]);
        const std::uint32_t seconds = m_inviteeList.online_seconds[at];
        m_inviteeList.online_seconds[at] = m_inviteeList.online_seconds[at - 1];
        m_inviteeList.online_seconds[at - 1] = seconds;
    }
}

void ShareProxy::updateInviteeList(int index, bool toFront)
{
    if (const auto* invitee = elementAt(m_inviteeList.each_invitees(), index); invitee && toFront)
        moveInviteeToFront(invitee->actor_id);
    m_pendingInviteeLoginReward = -1;
}

int ShareProxy::findInviteeReward(std::uint64_t actorId, int rewardIndex) const
{
    const auto isIt = [=](const InviteeRow& row) {
        return row.reward && row.actor.actor_rid == actorId && row.rewardIndex == rewardIndex;
    };
    return indexIf(m_inviteeRows, isIt).value_or(-1);
}

void ShareProxy::removeInviteeRewardFromLst(std::uint64_t actorId, int rewardIndex)
{
    const int index = findInviteeReward(actorId, rewardIndex);
    if (index < 0)
        return;
    const qv_proto::InviteActorInfo actor = m_inviteeRows[index].actor;
    m_inviteeRows.erase(m_inviteeRows.begin() + index);
    --m_inviteeRewardCount;
    if (!findIf(m_inviteeRows, [actorId](const InviteeRow& row) { return row.actor.actor_rid == actorId; }))
        m_inviteeRows.push_back({actor});
}

void ShareProxy::removeInviterRewardFromLst(int position)
{
    if (!elementAt(m_inviterRewards, position))
        return;
    m_inviterRewards.erase(m_inviterRewards.begin() + position);
    --m_inviterRewardCount;
}
