#pragma once

// The server's answers about team-fight rooms: creating, entering, leaving, kicking, getting ready, locking, inviting,
// the lists of rooms and friends, and the daily window. Two of them keep a timer: a member who has not got ready within
// 30 s of entering is made ready, and a full, ready room is started.

#include "Main/Controller/ReplyCommand.h"
#include "proto/team_fight.h"

class NFFCreateRoomAckCMD : public ReplyCommand<qv_proto::TeamFightCreateRoomAck> {
    void onSuccess(const qv_proto::TeamFightCreateRoomAck& ack) override;
};

/// Also asks, 30 s after the last entry, for the member to be ready, unless they are.
class NFFEnterRoomAckCMD : public ReplyCommand<qv_proto::TeamFightEnterRoomAck> {
public:
    static constexpr float kAutoReadySeconds = 30;

private:
    void onRegister() override;
    void onSuccess(const qv_proto::TeamFightEnterRoomAck& ack) override;
    void autoReadyChecker();
};

class NFFLeaveRoomAckCMD : public ReplyCommand<qv_proto::TeamFightLeaveRoomAck> {
    void onSuccess(const qv_proto::TeamFightLeaveRoomAck& ack) override;
};

class NFFKickMemberAckCMD : public ReplyCommand<qv_proto::TeamFightKickAck> {
    void onSuccess(const qv_proto::TeamFightKickAck& ack) override;
};

/// The room as it now stands. Once it is full and ready, every member's client starts it: at once where the leader
/// chose to fight without waiting, else after a minute.
class NFFRoomMemberAckCMD : public ReplyCommand<qv_proto::TeamFightRoomMembersAck> {
public:
    static constexpr float kCheckSeconds = 0.2f;
    static constexpr int kReadyWaitSeconds = 60;

private:
    void onRegister() override;
    void onSuccess(const qv_proto::TeamFightRoomMembersAck& ack) override;
    void autoFightChecker();
};

/// After a repair, a player who was in a room asks how it stands: while the link was down it may have changed
/// without them, or gone on without them, and nothing else would tell them.
class NFFReconnectedCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// The server has taken the player's ready, which the room screen's button then shows; a refusal says why and lets
/// the player ask again.
class NFFMemberReadyAckCMD : public ReplyCommand<qv_proto::TeamFightReadyAck> {
    void onSuccess(const qv_proto::TeamFightReadyAck& ack) override;
    void onFailure(const qv_proto::TeamFightReadyAck& ack) override;
};

/// The lock follows the request that was answered: the screen's `pendingLock`.
class NFFRoomPublicAckCMD : public ReplyCommand<qv_proto::TeamFightRoomPublicAck> {
    void onSuccess(const qv_proto::TeamFightRoomPublicAck& ack) override;
};

class NFFInviteAckCMD : public ReplyCommand<qv_proto::TeamFightInviteAck> {
    void onSuccess(const qv_proto::TeamFightInviteAck& ack) override;
};

/// A friend invites the player; a stranger's invitation is not shown.
class NFFInviteFriendNotifyAckCMD : public ReplyCommand<qv_proto::TeamFightInviteNotifyAck> {
    void onSuccess(const qv_proto::TeamFightInviteNotifyAck& ack) override;
};

class NFFGetFriendListAckCMD : public ReplyCommand<qv_proto::TeamFightGetFriendListAck> {
    void onSuccess(const qv_proto::TeamFightGetFriendListAck& ack) override;
};

class NFFGetFriendRoomListAckCMD : public ReplyCommand<qv_proto::TeamFightGetFriendRoomsAck> {
    void onSuccess(const qv_proto::TeamFightGetFriendRoomsAck& ack) override;
};

class NFFGetRandomRoomListAckCMD : public ReplyCommand<qv_proto::TeamFightGetRandomRoomsAck> {
    void onSuccess(const qv_proto::TeamFightGetRandomRoomsAck& ack) override;
};

/// Kept whatever its result; a good one is followed by the status.
class NFFTimeAckCMD : public ReplyCommand<qv_proto::TeamFightTimeAck> {
    void onReply(const qv_proto::TeamFightTimeAck& ack) override;
    void onSuccess(const qv_proto::TeamFightTimeAck& ack) override;
};

/// Asks the server for the player to be ready in the current room, and remembers that it was asked.
void askToBeReady();

/// A text of the team fight's table as a floating message; nothing for a key that the table lacks.
void floatTeamFightTip(std::string_view key);
