#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/lottery.h"

/// A body names the tab to open, by the id of its pearl.
class ShowSummonCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};

class ShowSummonResultCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class GetActorLotteryAckCMD : public ReplyCommand<qv_proto::ActorLotteryAck> {
    void onSuccess(const qv_proto::ActorLotteryAck& ack) override;
    void onReply(const qv_proto::ActorLotteryAck&) override;
};

/// Lets the player draw again after a reply was lost.
class ActorLotteryTimeoutCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// Prices and free draws. The player has not asked for them, so a failure is only logged.
class LotteryConfigAckCMD : public ReplyCommand<qv_proto::LotteryConfigAck> {
    void onSuccess(const qv_proto::LotteryConfigAck& ack) override;
    void onFailure(const qv_proto::LotteryConfigAck& ack) override;
};
