#pragma once

// The replies and pushes of the friend list, the search, the invitations, the visits and the slots.

#include "Main/Controller/ReplyCommand.h"
#include "proto/arena.h"
#include "proto/friend.h"

/// A page of the list. The next page is asked for a moment later, until the list is whole.
class FriendListAckCMD : public ReplyCommand<qv_proto::FriendListAck> {
    void onSuccess(const qv_proto::FriendListAck& ack) override;
    void askForTheNextPage();
};

class FriendListAckTimeOutCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// The server has added friends by itself: the list is read again from the start.
class FriendAddNotifyAckCMD : public ReplyCommand<qv_proto::FriendForceAddingNotifyAck> {
    void onSuccess(const qv_proto::FriendForceAddingNotifyAck& ack) override;
};

class FriendRankPosAckCMD : public ReplyCommand<qv_proto::FriendRankPosAck> {
    void onSuccess(const qv_proto::FriendRankPosAck& ack) override;
};

/// Players found by name, at random or by shaking; their rank positions are asked for next.
class ActorSearchAckCMD : public ReplyCommand<qv_proto::ActorSearchAck> {
    void onSuccess(const qv_proto::ActorSearchAck& ack) override;
};

class ArenaPosQueryAckCMD : public ReplyCommand<qv_proto::ArenaPosQueryAck> {
    void onSuccess(const qv_proto::ArenaPosQueryAck& ack) override;
};

/// The player's invitation went out, or another player has invited the player.
class FriendAddAckCMD : public ReplyCommand<qv_proto::FriendAddAck> {
    void onSuccess(const qv_proto::FriendAddAck& ack) override;
    void onFailure(const qv_proto::FriendAddAck& ack) override;
};

/// The invitations that wait for the player's answer. Each inviter is announced once.
class FriendAddListAckCMD : public ReplyCommand<qv_proto::FriendAddListAck> {
    void onSuccess(const qv_proto::FriendAddListAck& ack) override;
};

/// An invitation has been accepted or refused, by the player or by the invitee. Both receive it.
class FriendAddConfirmAckCMD : public ReplyCommand<qv_proto::FriendAddConfirmAck> {
    void onSuccess(const qv_proto::FriendAddConfirmAck& ack) override;
    void onFailure(const qv_proto::FriendAddConfirmAck& ack) override;
};

/// A friend has been removed, by either side. Both lose the stored chat.
class FriendDelAckCMD : public ReplyCommand<qv_proto::FriendDelAck> {
    void onSuccess(const qv_proto::FriendDelAck& ack) override;
};

class FriendVisitAckCMD : public ReplyCommand<qv_proto::FriendVisitAck> {
    void onSuccess(const qv_proto::FriendVisitAck& ack) override;
};

class FriendBeVisitedAckCMD : public ReplyCommand<qv_proto::FriendBeVisitedAck> {
    void onSuccess(const qv_proto::FriendBeVisitedAck& ack) override;
};

class FriendBuySlotAckCMD : public ReplyCommand<qv_proto::FriendSlotBuyAck> {
    void onSuccess(const qv_proto::FriendSlotBuyAck& ack) override;
};
