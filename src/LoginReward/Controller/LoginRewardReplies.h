#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/reward.h"

/// Opens the reward window over the home screen when today's reward is still to be claimed.
class LoginRewardStateAckCMD : public ReplyCommand<qv_proto::GetLoginRewardStatAck> {
    void onSuccess(const qv_proto::GetLoginRewardStatAck& ack) override;
};

/// Credits a claimed day's rewards, and reports each by itself.
class LoginRewardAckCMD : public ReplyCommand<qv_proto::GetLoginRewardAck> {
    void onSuccess(const qv_proto::GetLoginRewardAck& ack) override;
};
