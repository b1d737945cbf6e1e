#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/invite.h"
#include "proto/player.h"

// Sharing a picture, and the invitation scheme: the inviter's code, the rewards by milestone, and the rewards that
// invitee and inviter pull from each other. All that they learn goes to `ShareProxy`.

class GetShareStatusAckCMD : public ReplyCommand<qv_proto::GetShareStatusAck> {
    void onSuccess(const qv_proto::GetShareStatusAck& ack) override;
};

/// Credits the share's reward and shows the success popup, which reads the counters before they grow.
class ShareAckCMD : public ReplyCommand<qv_proto::ShareAck> {
    void onSuccess(const qv_proto::ShareAck& ack) override;
};

class SendInviterAckCMD : public ReplyCommand<qv_proto::SendInviterAck> {
    void onSuccess(const qv_proto::SendInviterAck& ack) override;
    void onFailure(const qv_proto::SendInviterAck& ack) override;
};

class GetMyInviteListAckCMD : public ReplyCommand<qv_proto::GetMyInviteListAck> {
    void onSuccess(const qv_proto::GetMyInviteListAck& ack) override;
};

class GetMyInviteRewardAckCMD : public ReplyCommand<qv_proto::GetMyInviteRewardAck> {
    void onSuccess(const qv_proto::GetMyInviteRewardAck& ack) override;
};

/// A milestone reward has come within reach: the list is asked for again.
class NotifiInviteFriendRewardAckCMD : public ReplyCommand<qv_proto::NotifyInviteFriendRewardAck> {
    void onSuccess(const qv_proto::NotifyInviteFriendRewardAck& ack) override;
};

/// After a reset the popup of the friend module may send its code as the new inviter.
class ResetInviterAckCMD : public ReplyCommand<qv_proto::ResetInviterAck> {
    void onSuccess(const qv_proto::ResetInviterAck& ack) override;
    void onFailure(const qv_proto::ResetInviterAck& ack) override;
};

class GetInviteLoginRewardCountAckCMD : public ReplyCommand<qv_proto::GetInviteLoginRewardCountAck> {
    void onSuccess(const qv_proto::GetInviteLoginRewardCountAck& ack) override;
};

class GetInviteLoginRewardAckCMD : public ReplyCommand<qv_proto::GetInviteLoginRewardAck> {
    void onSuccess(const qv_proto::GetInviteLoginRewardAck& ack) override;
};

class GetInviteesListAckCMD : public ReplyCommand<qv_proto::GetInviteesListAck> {
    void onSuccess(const qv_proto::GetInviteesListAck& ack) override;
};

/// A push without a result code.
class NotifyInviteLoginRewardAckCMD : public ReplyCommand<qv_proto::NotifyInviteLoginRewardAck> {
    void onSuccess(const qv_proto::NotifyInviteLoginRewardAck& ack) override;
};

class SRGetInviteeRewardListAckCMD : public ReplyCommand<qv_proto::GetInviteesInfoListAck> {
    void onSuccess(const qv_proto::GetInviteesInfoListAck& ack) override;
};

class SRGetInviteeRewardCountAckCMD : public ReplyCommand<qv_proto::GetInviteeRewardCountAck> {
    void onSuccess(const qv_proto::GetInviteeRewardCountAck& ack) override;
};

class SRPullInviteeRewardAckCMD : public ReplyCommand<qv_proto::GetInviteeRewardAck> {
    void onSuccess(const qv_proto::GetInviteeRewardAck& ack) override;
};

class SRGetInviterRewardListAckCMD : public ReplyCommand<qv_proto::GetInviterInfoAck> {
    void onSuccess(const qv_proto::GetInviterInfoAck& ack) override;
};

class SRGetInviterRewardCountAckCMD : public ReplyCommand<qv_proto::GetInviterRewardCountAck> {
    void onSuccess(const qv_proto::GetInviterRewardCountAck& ack) override;
};

class SRPullInviterRewardAckCMD : public ReplyCommand<qv_proto::GetInviterRewardAck> {
    void onSuccess(const qv_proto::GetInviterRewardAck& ack) override;
};

class SRInviteeRewardNotify : public ReplyCommand<qv_proto::InviteeRewardNotifyAck> {
    void onSuccess(const qv_proto::InviteeRewardNotifyAck&) override;
};

class SRInviterRewardNotify : public ReplyCommand<qv_proto::InviterRewardNotifyAck> {
    void onSuccess(const qv_proto::InviterRewardNotifyAck&) override;
};
