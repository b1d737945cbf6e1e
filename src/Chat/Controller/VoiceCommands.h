#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/chat.h"

/// The loudspeakers left after a voice was sent. The voice itself comes back as any other message.
class SendVoiceMessageAckCMD : public ReplyCommand<qv_proto::SendVoiceMessageAck> {
    void onSuccess(const qv_proto::SendVoiceMessageAck& ack) override;
};

/// A recording that was asked for: it is checked, kept, and played.
class GetVoiceMessageAckCMD : public ReplyCommand<qv_proto::GetVoiceMessageAck> {
    void onSuccess(const qv_proto::GetVoiceMessageAck& ack) override;
    void onFailure(const qv_proto::GetVoiceMessageAck& ack) override;
};
