#pragma once

// The nation war's replies and pushes: entering, watching, leaving and moving; the periodic state of the field; the
// queue; players who leave or are thrown out; the own nation's members; the scores and the round's times.

#include "Main/Controller/ReplyCommand.h"
#include "proto/nation_fight.h"

/// Onto the field, into the queue, or, with 9562, onto it with a notice.
class NationFightJoinAckCMD : public ReplyCommand<qv_proto::NFJoinAck> {
    void onSuccess(const qv_proto::NFJoinAck& ack) override;
    void onFailure(const qv_proto::NFJoinAck& ack) override;
};

class NationFightLeaveAckCMD : public ReplyCommand<qv_proto::NFLeaveAck> {
    void onSuccess(const qv_proto::NFLeaveAck& ack) override;
    void onFailure(const qv_proto::NFLeaveAck&) override {}
};

/// A move taken, or a notice that the player must wait.
class NationFightMoveAckCMD : public ReplyCommand<qv_proto::NFMoveAck> {
    void onSuccess(const qv_proto::NFMoveAck& ack) override;
    void onFailure(const qv_proto::NFMoveAck& ack) override;
};

/// The whole field, again and again: kills, players, scores, flags, and the ageing of the feeds.
class NationFightSyncStatAckCMD : public ReplyCommand<qv_proto::NFSyncStatAck> {
    void onSuccess(const qv_proto::NFSyncStatAck& ack) override;
};

class NationFightSubAckCMD : public ReplyCommand<qv_proto::NFSubInfoAck> {
    void onSuccess(const qv_proto::NFSubInfoAck& ack) override;
};

class NationFightQuitNotifyAckCMD : public ReplyCommand<qv_proto::NFQuitNotifyAck> {
    void onSuccess(const qv_proto::NFQuitNotifyAck& ack) override;
};

/// The own nation's members on the field, for the kick list.
class NationFightGetMemberListAckCMD : public ReplyCommand<qv_proto::GetNFMemberListAck> {
    void onSuccess(const qv_proto::GetNFMemberListAck& ack) override;
    void onFailure(const qv_proto::GetNFMemberListAck&) override {}
};

/// The scores of the nations, or the round's times for the activity hub.
class NationFightGetNFScoreAckCMD : public ReplyCommand<qv_proto::GetNFScoreAck> {
    void onSuccess(const qv_proto::GetNFScoreAck& ack) override;
    void onFailure(const qv_proto::GetNFScoreAck&) override {}
};

/// The marked members are off the field.
class NationFightModifyNfMemberAckCMD : public ReplyCommand<qv_proto::ModifyNFMemberAck> {
    void onSuccess(const qv_proto::ModifyNFMemberAck& ack) override;
};

class NationFightObserveAckCMD : public ReplyCommand<qv_proto::NFObserverJoinAck> {
    void onSuccess(const qv_proto::NFObserverJoinAck& ack) override;
    void onFailure(const qv_proto::NFObserverJoinAck&) override {}
};

class NationFightKickNotifyAckCMD : public ReplyCommand<qv_proto::NFKickNotifyAck> {
    void onSuccess(const qv_proto::NFKickNotifyAck& ack) override;
};
