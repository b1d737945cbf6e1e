#pragma once

// The private chat: messages sent, pushed and fetched offline, and the history stored on the device.

#include "Main/Controller/ReplyCommand.h"
#include "proto/friend.h"

/// The player's own message, as the server took it, to the partner that the send named.
class SendFriendChatAckCMD : public ReplyCommand<qv_proto::SendFChatAck> {
    void onSuccess(const qv_proto::SendFChatAck& ack) override;
};

class SendFriendChatTimeOutCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// A message to the player, who is online. The server's copy is deleted at once, so the store keeps it.
class PushFriendChatAckCMD : public ReplyCommand<qv_proto::PushFChatAck> {
    void onSuccess(const qv_proto::PushFChatAck& ack) override;
};

class OfflineFChatCountAckCMD : public ReplyCommand<qv_proto::GetOfflineFChatCountAck> {
    void onSuccess(const qv_proto::GetOfflineFChatCountAck& ack) override;
};

/// A batch of the messages that came while the player was away. The next batch is asked for while more wait.
class GetOfflineFChatAckCMD : public ReplyCommand<qv_proto::GetOfflineFChatAck> {
    void onSuccess(const qv_proto::GetOfflineFChatAck& ack) override;
};

/// Reads the player's stored conversations into the friend model, once the friend list is whole.
class ReadChatRecordFromDBCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};
