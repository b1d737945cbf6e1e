#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/dungeon.h"

/// Opens the chapter screen, or the sweep panel while a sweep runs.
class ShowQuestListCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};

class ShowQuestMapCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// Moves the frontier on after a login, a win or a new player level.
class UpdateQuestStateCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class GetDungeonInfoAckCMD : public ReplyCommand<qv_proto::GetDungeonInfoAck> {
    void onReply(const qv_proto::GetDungeonInfoAck& ack) override;
    /// The screen stays as it is, without a message.
    void onFailure(const qv_proto::GetDungeonInfoAck&) override {}
};

/// The chest has been shown as open since before the request: a refusal closes it again.
class RealDungeonRewardAckCMD : public ReplyCommand<qv_proto::RealDungeonRewardAck> {
    void onReply(const qv_proto::RealDungeonRewardAck& ack) override;
};
