#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/flower.h"

/// How many flowers the player got this season, and his place.
class GetFlowerStatAckCMD : public ReplyCommand<qv_proto::GetFlowerStatAck> {
    void onSuccess(const qv_proto::GetFlowerStatAck& ack) override;
};

class GetFlowerTopTenAckCMD : public ReplyCommand<qv_proto::GetFlowerTopTenAck> {
    void onSuccess(const qv_proto::GetFlowerTopTenAck& ack) override;
};

/// The gift itself comes back as an announcement of the system channel.
class SendFlowerAckCMD : public ReplyCommand<qv_proto::SendFlowerAck> {
    void onSuccess(const qv_proto::SendFlowerAck& ack) override;
};

/// For the statistics and the ranking: says so, and lets the ranking show what it has.
class GetFlowerReqTimeoutCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};
using GetFlowerStatReqTimeoutCMD = GetFlowerReqTimeoutCMD;
using GetFlowerTopTenReqTimeoutCMD = GetFlowerReqTimeoutCMD;

/// Tells the send-flower window that its gift got no answer.
class SendFlowerReqTimeoutCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};
