#pragma once

// The game server's answers on the way in. An account reply leads to the game login, or for a new player first through
// the opening story, role creation and the choice of a card.

#include "Common/UI/MessageBoxConf.h"
#include "Main/Controller/ReplyCommand.h"
#include "proto/login.h"

/// The account reply for platform accounts and guests.
class GetZaphLoginAckCMD : public ReplyCommand<qv_proto::ZaphAccountLoginAck> {
public:
    /// What follows the account reply of every channel.
    static void initLogin(bool needCreateActor, std::uint64_t actorId);

private:
    void onReply(const qv_proto::ZaphAccountLoginAck& ack) override;
    void onSuccess(const qv_proto::ZaphAccountLoginAck& ack) override;
};

template <class Ack>
class StoreLoginAckCMD : public ReplyCommand<Ack> {
    void onSuccess(const Ack& ack) override { GetZaphLoginAckCMD::initLogin(ack.need_create_actor, ack.actor_id); }
};
using Get91LoginAckCMD = StoreLoginAckCMD<qv_proto::P91LoginAck>;
using GetIToolsLoginAckCMD = StoreLoginAckCMD<qv_proto::iToolsLoginAck>;

/// Offers a new platform account the role of this device's guest, if there is one.
class QueryAccountAckCMD : public ReplyCommand<qv_proto::QueryAccountAck> {
    void onSuccess(const qv_proto::QueryAccountAck& ack) override;
    void onBoxHandler(MessageBoxButton button);
};

class BindGuestAccountAckCMD : public ReplyCommand<qv_proto::BindGuestAccountAck> {
    void onSuccess(const qv_proto::BindGuestAccountAck& ack) override;
};

/// The account has no role: opens role creation.
class LoginDefaultErrorMsgCMD : public mvc::Command {
public:
    static constexpr const char* NOTIFICATION = "ACTORNOTFOUND";

    void execute(const mvc::Notification& notification) override;
};

/// Queues generated role names. The last of the first reply becomes the default, unless a store has given a nickname.
class GenerateNameAckCMD : public ReplyCommand<qv_proto::GenerateNameAck> {
public:
    /// Whether a store's nickname is a mere placeholder: very short, or a letter and a negative number.
    static bool checkItoolsNickNameNotAutoCreate(std::string_view nickName);

private:
    void onReply(const qv_proto::GenerateNameAck& ack) override;
    /// The player can still type a name.
    void onFailure(const qv_proto::GenerateNameAck&) override {}

    bool m_isFirstReply = true;
};

class GetActorNewAckCMD : public ReplyCommand<qv_proto::ActorNewAck> {
    void onSuccess(const qv_proto::ActorNewAck& ack) override;
};

/// The role was asked for and no answer came: the player is told so, and may press Begin again.
class ActorNewTimeOutCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};

class ChooseFirstCardAckCMD : public ReplyCommand<qv_proto::ChooseFirstCardAck> {
    void onSuccess(const qv_proto::ChooseFirstCardAck& ack) override;
};

/// The game login: fills the models, then goes back into an unfinished fight or on to the home screen.
class GetLoginAckCMD : public ReplyCommand<qv_proto::ActorLoginAck> {
public:
    /// Hands the server's record of the campaign to its model.
    static void parseDungeonProgress(const qv_proto::dungeon_progress_list& progress);

private:
    void onSuccess(const qv_proto::ActorLoginAck& ack) override;
};
