#pragma once

// The replies of the box-breaking lottery.

#include "Main/Controller/ReplyCommand.h"
#include "proto/event.h"

class QueryBazarInfoAckCMD : public ReplyCommand<qv_proto::QueryBazarInfoAck> {
    void onSuccess(const qv_proto::QueryBazarInfoAck& ack) override;
    /// A refusal tells nothing of the boxes: the group stays unknown, so that the board or the home screen asks again.
    void onFailure(const qv_proto::QueryBazarInfoAck&) override {}
};

/// Each roll is paid for, whether the box breaks or not.
class BazarRollAckCMD : public ReplyCommand<qv_proto::BazarRollAck> {
    void onSuccess(const qv_proto::BazarRollAck& ack) override;
    void onFailure(const qv_proto::BazarRollAck& ack) override;
};

/// The reply names only the new cards: the other prizes are those of the day's row in the table.
class BazarGetRewardAckCMD : public ReplyCommand<qv_proto::BazarGetRewardAck> {
    void onSuccess(const qv_proto::BazarGetRewardAck& ack) override;
};

/// Frees the break button, and stops breaking automatically.
class BazarRollReqTimeoutCMD : public mvc::Command {
public:
    void execute(const mvc::Notification&) override;
};

class BazarGetRewardReqTimeoutCMD : public mvc::Command {
public:
    void execute(const mvc::Notification&) override;
};
