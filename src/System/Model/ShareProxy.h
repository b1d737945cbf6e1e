#pragma once

#include "mvc/Roles.h"
#include "proto/invite.h"

/// Sharing, and the invitation scheme in which a new player names an inviter and both collect rewards.
class ShareProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "ShareProxy";

    /// A line of the invitee list: a reward that waits, or an invitee who has none.
    struct InviteeRow {
        qv_proto::InviteActorInfo actor{};
        std::optional<qv_proto::GoodsMiniInfo> reward;
        int rewardIndex = 0; ///< Among that invitee's rewards.
    };

    /// Resets the counters and what is in flight; lists and codes stay.
    void clear();

    bool isInviteeExist(std::uint64_t actorId) const;
    void moveInviteeToFront(std::uint64_t actorId);
    /// Ends the claim of a login reward, and optionally moves the invitee at `index` to the front.
    void updateInviteeList(int index, bool toFront);

    /// The row of a reward, or -1.
    int findInviteeReward(std::uint64_t actorId, int rewardIndex) const;
    /// An invitee whose last reward goes stays listed, at the end.
    void removeInviteeRewardFromLst(std::uint64_t actorId, int rewardIndex);
    void removeInviterRewardFromLst(int position);

    int m_todayShareCount = 0;
    int m_totalShareCount = 0;

    qv_proto::GetInviteesListAck m_inviteeList{};
    int m_inviteeCount = 0;
    int m_inviteeLoginRewardCount = 0;
    int m_pendingInviteeLoginReward = -1;  ///< The index of the invitee whose login reward is being claimed.
    std::vector<InviteeRow> m_inviteeRows; ///< Those with a reward come first.
    int m_inviteeRewardCount = 0;
    std::vector<qv_proto::GoodsMiniInfo> m_inviterRewards;
    int m_inviterRewardCount = 0;

    std::uint64_t m_myInviteCode = 0;
    std::uint64_t m_inviterCode = 0;        ///< 0 without an inviter.
    std::uint64_t m_pendingInviterCode = 0; ///< Sent, and not yet confirmed.
    std::uint32_t m_resetFee = 0;           ///< In gold.
    bool m_resendAfterReset = false;        ///< Send the pending code once the inviter has been reset.
};
