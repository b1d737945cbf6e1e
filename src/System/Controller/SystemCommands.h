#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/maintenance.h"
#include "proto/payment.h"
#include "proto/player.h"

/// Tells the player of a `GoodsAddInfo`, in the popup or in a message.
class GoodsAddInfoCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};

/// The gold and the VIP level after a top-up.
class BalanceQueryAckCMD : public ReplyCommand<qv_proto::ActorBalanceQueryAck> {
    void onSuccess(const qv_proto::ActorBalanceQueryAck& ack) override;
};

class VIPChangeAckCMD : public ReplyCommand<qv_proto::VIPChangeAck> {
    void onSuccess(const qv_proto::VIPChangeAck& ack) override;
};

class FeedBackAckCMD : public ReplyCommand<qv_proto::FeedbackAck> {
    void onSuccess(const qv_proto::FeedbackAck&) override;
};
