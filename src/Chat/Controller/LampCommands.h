#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/chat.h"

/// The notice strip runs low: asks for the courts of the nations, and for recent announcements unless it asked a
/// moment ago.
class GetRecentLampCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class GetRecentLampAckCMD : public ReplyCommand<qv_proto::GetRecentRevolvingLampAck> {
    void onSuccess(const qv_proto::GetRecentRevolvingLampAck& ack) override;
};
