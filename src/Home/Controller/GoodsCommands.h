#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/goods.h"
#include "proto/payment.h"

/// The outcome of a paid function, such as restoring energy.
class ActorFuncAckCMD : public ReplyCommand<qv_proto::ActorFuncAck> {
    void onSuccess(const qv_proto::ActorFuncAck& ack) override;
    void onFailure(const qv_proto::ActorFuncAck& ack) override;
};

class GoodsUseAckCMD : public ReplyCommand<qv_proto::GoodsUseAck> {
    void onSuccess(const qv_proto::GoodsUseAck& ack) override;
};

class GoodsBuyAckCMD : public ReplyCommand<qv_proto::GoodsBuyAck> {
    void onReply(const qv_proto::GoodsBuyAck&) override;
    void onSuccess(const qv_proto::GoodsBuyAck& ack) override;
    void onFailure(const qv_proto::GoodsBuyAck& ack) override;
};

class ActorLimitDataAckCMD : public ReplyCommand<qv_proto::ActorLimitDataAck> {
    void onSuccess(const qv_proto::ActorLimitDataAck& ack) override;
};

class QueryTopUpTodayInfoAckCMD : public ReplyCommand<qv_proto::QueryTopupTodayInfoAck> {
    void onSuccess(const qv_proto::QueryTopupTodayInfoAck& ack) override;
    void onFailure(const qv_proto::QueryTopupTodayInfoAck&) override {} // The player did not ask.
};

/// Sets the count of an item on behalf of another module.
class UpdateGoodsItemInfoCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};
