#pragma once

// The server's replies and notices about joining, leaving and running a guild. Those whose request asked for a screen
// open it; the others tell the open guild screens to redraw.

#include "Main/Controller/ReplyCommand.h"
#include "proto/flower.h"
#include "proto/guild.h"

/// A reply whose request carried a flag (`GuildProxy::sendFlagged`). It takes the flag whatever the result, so that
/// a refusal leaves none behind for a later reply; a time-out takes it through `GuildFlagTimeOutCMD`.
template <class Ack, int kRequest>
class FlaggedReplyCommand : public ReplyCommand<Ack> {
protected:
    void onReply(const Ack&) override;
    /// Whether the reply should open its screen.
    bool m_opensScreen = false;
};

/// A flagged request that got no reply: its flag goes, as a reply's would.
class GuildFlagTimeOutCMD : public mvc::Command {
public:
    explicit GuildFlagTimeOutCMD(int requestId) : m_requestId(requestId) {}
    void execute(const mvc::Notification&) override;

private:
    int m_requestId;
};

class GuildStatusAckCMD : public FlaggedReplyCommand<qv_proto::GuildStatusAck, 177> {
    void onSuccess(const qv_proto::GuildStatusAck& ack) override;
};

/// A page of the guild list, or what a search found.
class GuildListAckCMD : public ReplyCommand<qv_proto::GuildListAck> {
    void onSuccess(const qv_proto::GuildListAck& ack) override;
};

class GuildCreateAckCMD : public ReplyCommand<qv_proto::GuildCreateAck> {
    void onSuccess(const qv_proto::GuildCreateAck& ack) override;
};

class GuildJoinAckCMD : public ReplyCommand<qv_proto::GuildJoinAck> {
    void onSuccess(const qv_proto::GuildJoinAck& ack) override;
};

/// An applicant accepted or turned away. One who has joined another guild meanwhile leaves the list too.
class GuildJoinApproveAckCMD : public ReplyCommand<qv_proto::GuildJoinApproveAck> {
    void onSuccess(const qv_proto::GuildJoinApproveAck& ack) override;
    void onFailure(const qv_proto::GuildJoinApproveAck& ack) override;
    void removeApplicant(std::uint64_t actorRid);
};

class GuildLeaveAckCMD : public ReplyCommand<qv_proto::GuildLeaveAck> {
    void onSuccess(const qv_proto::GuildLeaveAck& ack) override;
};

/// A member appointed.
class GuildTitleTransferAckCMD : public ReplyCommand<qv_proto::GuildTitleTransferAck> {
    void onSuccess(const qv_proto::GuildTitleTransferAck& ack) override;
};

class GuildGetMemberListAckCMD : public FlaggedReplyCommand<qv_proto::GuildGetMemberListAck, 185> {
    void onSuccess(const qv_proto::GuildGetMemberListAck& ack) override;
};

class GuildGetApplicantListAckCMD : public FlaggedReplyCommand<qv_proto::GuildGetApplicantListAck, 186> {
    void onSuccess(const qv_proto::GuildGetApplicantListAck& ack) override;
};

/// The member list follows with the news of the kick.
class GuildKickAckCMD : public ReplyCommand<qv_proto::GuildKickAck> {
    void onSuccess(const qv_proto::GuildKickAck& ack) override;
};

/// The page showed the slogan ahead; a refusal puts back the one before.
class GuildSetSloganAckCMD : public ReplyCommand<qv_proto::GuildSetSloganAck> {
    void onSuccess(const qv_proto::GuildSetSloganAck& ack) override;
    void onFailure(const qv_proto::GuildSetSloganAck& ack) override;
};

class GuildGetNewsAckCMD : public FlaggedReplyCommand<qv_proto::GuildGetNewsAck, 189> {
    void onSuccess(const qv_proto::GuildGetNewsAck& ack) override;
};

class GuildDisbandAckCMD : public ReplyCommand<qv_proto::GuildDisbandAck> {
    void onSuccess(const qv_proto::GuildDisbandAck& ack) override;
};

/// Who was last season's champion of flowers.
class GuildGetFlowerKingAckCMD : public ReplyCommand<qv_proto::GetFlowerHistoryAck> {
    void onSuccess(const qv_proto::GetFlowerHistoryAck& ack) override;
};

class GuildReNameAckCMD : public ReplyCommand<qv_proto::GuildRenameAck> {
    void onSuccess(const qv_proto::GuildRenameAck& ack) override;
};

/// Somebody has applied to the player's guild.
class GuildJoinNotifyAckCMD : public ReplyCommand<qv_proto::GuildJoinNotifyAck> {
    void onSuccess(const qv_proto::GuildJoinNotifyAck& ack) override;
};

/// The player has been removed from the guild.
class GuildKickNotifyAckCMD : public ReplyCommand<qv_proto::GuildKickNotifyAck> {
    void onSuccess(const qv_proto::GuildKickNotifyAck& ack) override;
};

/// Something has happened in the guild. Each kind of news asks again for what it has changed.
class GuildNewsNotifyAckCMD : public ReplyCommand<qv_proto::GuildNewsNotifyAck> {
    void onSuccess(const qv_proto::GuildNewsNotifyAck& ack) override;
};
