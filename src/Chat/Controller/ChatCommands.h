#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/chat.h"
#include "proto/nation.h"

struct ChatMessage;

/// A message that a channel has delivered.
class ChatRecieveMessageAckCMD : public ReplyCommand<qv_proto::ReceiveMessageAck> {
public:
    /// Fills `out` from a record, whether it is to be shown or not, and tells which: a lamp that cannot be put into
    /// words, or an advert of a team-fight room once the day's team fights are used up, is not.
    static bool parserMessage(ChatMessage& out, const qv_proto::RecvMessage& in);

private:
    void onSuccess(const qv_proto::ReceiveMessageAck& ack) override;
    /// A refused push says nothing to the player.
    void onFailure(const qv_proto::ReceiveMessageAck&) override {}
};

/// The replies to one round of entering channels are applied together, once the last of them has come.
class EnterChatRoomAckCMD : public ReplyCommand<qv_proto::EnterChatRoomAck> {
    void onSuccess(const qv_proto::EnterChatRoomAck& ack) override;
};

class QuitChatRoomAckCMD : public ReplyCommand<qv_proto::QuitChatRoomAck> {};

/// Older messages. The replies to one request for a tab are applied together.
class GetPrevMessageAckCMD : public ReplyCommand<qv_proto::GetPrevChannelMessageAck> {
    void onSuccess(const qv_proto::GetPrevChannelMessageAck& ack) override;
};

/// Ends a round of older pages: "prevMessageRefresh" once the last reply has come, or at once when forced.
class CheckPrevMessageCompleteCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};

/// The loudspeakers left, after a message has been sent. The message itself comes back as any other.
class SendMessageAckCMD : public ReplyCommand<qv_proto::SendMessageAck> {
    void onSuccess(const qv_proto::SendMessageAck& ack) override;
};

/// The courts of the nations, whose officers the chat marks.
class GetNationMiniInfoAckCMD : public ReplyCommand<qv_proto::GetMergedNationMiniInfoAck> {
    void onSuccess(const qv_proto::GetMergedNationMiniInfoAck& ack) override;
};

/// What the server tells of a player: for the nation war when it asked, else for the chat's sender card.
class QueryPlayerExtroInfoAck : public ReplyCommand<qv_proto::QueryPlayerExtraInfoAck> {
    void onReply(const qv_proto::QueryPlayerExtraInfoAck& ack) override;
    void onSuccess(const qv_proto::QueryPlayerExtraInfoAck& ack) override;
    void onFailure(const qv_proto::QueryPlayerExtraInfoAck& ack) override;

    bool m_forWar = false;
};

class KingLoginBroadcastAckCMD : public ReplyCommand<qv_proto::KingLoginBroadcastAck> {
    void onSuccess(const qv_proto::KingLoginBroadcastAck& ack) override;
};

class VipLoginBroadcastAckCMD : public ReplyCommand<qv_proto::Vip10LoginBroadcastAck> {
    void onSuccess(const qv_proto::Vip10LoginBroadcastAck& ack) override;
};

/// Hands the home screen the oldest loudspeaker message still in effect, unless it shows one already.
class CheckBigSpeakMsgShowCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// Raises or lowers the hint of news in the nation's channel.
class CheckNationNewMsgCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// A tap on the join icon of a team-fight room's advert.
class ChatSentenceClickCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};
