#pragma once

// The bath house: the day's periods, and a bath taken.

#include "Main/Controller/ReplyCommand.h"
#include "proto/event.h"

/// Works out the bath's state and the time until it changes, and starts the count-down to it.
class GetBathHouseInfoAckCMD : public ReplyCommand<qv_proto::GetBathHouseInfoAck> {
    void onSuccess(const qv_proto::GetBathHouseInfoAck& ack) override;
};

/// The bath has begun: it lasts two minutes.
class EnterBathHouseAckCMD : public ReplyCommand<qv_proto::EnterBathHouseAck> {
    void onSuccess(const qv_proto::EnterBathHouseAck& ack) override;
};
