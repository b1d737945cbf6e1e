#pragma once

// The replies of the box-breaking lottery.

#include "Main/Controller/NoAnswerCMD.h"
#include "Main/Controller/ReplyCommand.h"
#include "proto/event.h"

class QueryBazarInfoAckCMD : public ReplyCommand<qv_proto::QueryBazarInfoAck> {
    void onSuccess(const qv_proto::QueryBazarInfoAck& ack) override;
    void onFailure(const qv_proto::QueryBazarInfoAck&) override {
    } // The player did not ask; the home screen will again.
};

class BazarRollAckCMD : public ReplyCommand<qv_proto::BazarRollAck> {
    void onSuccess(const qv_proto::BazarRollAck& ack) override;
};

/// The reply names only the new cards: the other prizes are those of the day's row in the table.
class BazarGetRewardAckCMD : public ReplyCommand<qv_proto::BazarGetRewardAck> {
    void onSuccess(const qv_proto::BazarGetRewardAck& ack) override;
};

using BazarRollReqTimeoutCMD = NoAnswerCMD;
using BazarGetRewardReqTimeoutCMD = NoAnswerCMD;
