#pragma once

#include "mvc/Roles.h"
#include "proto/invite.h"

#include <optional>

namespace qv_res {
struct RecommendRewardConfig;
}

/// Sharing, and the invitation scheme in which a new player names an inviter and both collect rewards.
///
/// Everything here belongs to the account that is signed in: `clear()` forgets it all at log-out, so that the next
/// account neither sees nor sends the codes of the last.
class ShareProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "ShareProxy";

    /// A line of the invitee list: a reward that waits, or an invitee who has none.
    struct InviteeRow {
        qv_proto::InviteActorInfo actor{};
        std::optional<qv_proto::GoodsMiniInfo> reward;
        int rewardIndex = 0; ///< Among that invitee's rewards.
    };

    /// Forgets the account: counters, codes, fees, lists and what is in flight.
    void clear();

    /// The claims of an invitation reward that are open now. None for a row that asks for no invitees, which names no
    /// claim at all.
    static std::optional<int> claimable(const qv_proto::InviteRewardItem& entry,
                                        const qv_res::RecommendRewardConfig& row);
    /// The row that the invitation list's entry `id` counts for, by the table's key; null, with a log, if none.
    static const qv_res::RecommendRewardConfig* rewardRowOfEntry(int id);

    void setInviteeList(const qv_proto::GetInviteesListAck& list) { m_inviteeList = list; }
    bool isInviteeExist(std::uint64_t actorId) const;
    void moveInviteeToFront(std::uint64_t actorId);
    /// Ends the claim of a login reward, and optionally moves the invitee at `index` to the front.
    void updateInviteeList(int index, bool toFront);

    /// Rebuilds the invitee lines: each waiting reward, then each invitee with none, in the server's order.
    void setInviteeRewards(const qv_proto::GetInviteesInfoListAck& list);
    /// The row of a reward, or -1.
    int findInviteeReward(std::uint64_t actorId, int rewardIndex) const;
    /// An invitee whose last reward goes stays listed, at the end.
    void removeInviteeRewardFromLst(std::uint64_t actorId, int rewardIndex);

    /// Takes the inviter's rewards in the server's order, so that a position is the index that the server names.
    void setInviterRewards(const qv_proto::InviteActor& inviter);
    /// Empties the reward at that position, which keeps the positions of the others.
    void removeInviterRewardFromLst(int position);
    /// The position of the first reward that is not empty, or -1.
    int firstInviterReward() const;

    int m_todayShareCount = 0;
    int m_totalShareCount = 0;

    qv_proto::GetInviteesListAck m_inviteeList{};
    int m_inviteeCount = 0;
    int m_inviteeLoginRewardCount = 0;
    int m_pendingInviteeLoginReward = -1;  ///< The index of the invitee whose login reward is being claimed.
    std::vector<InviteeRow> m_inviteeRows; ///< Those with a reward come first.
    int m_inviteeRewardCount = 0;
    std::vector<qv_proto::GoodsMiniInfo> m_inviterRewards; ///< An empty one has goods type 0.
    int m_inviterRewardCount = 0;                          ///< Those that are not empty.

    std::uint64_t m_myInviteCode = 0;
    std::uint64_t m_inviterCode = 0;        ///< 0 without an inviter.
    std::uint64_t m_pendingInviterCode = 0; ///< Sent, and not yet confirmed.
    std::uint32_t m_resetFee = 0;           ///< In gold.
    bool m_resendAfterReset = false;        ///< Send the pending code once the inviter has been reset.
};
