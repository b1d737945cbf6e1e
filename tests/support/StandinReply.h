#pragma once

#include "proto/kbr/Text.h"
#include "proto/login.h"
#include "standin/Server.h"
#include "standin/game/Game.h"
#include "standin/game/Messages.h"

#include <gtest/gtest.h>

#include <string>

/// Sends one request of an account to the stand-in's game and returns its first reply, or nothing with a failure.
template <class Request>
standin::ReceivedRequest firstReply(standin::Game& game, const std::string& account, const Request& request)
{
    const standin::PacketPtr packet = qv_proto::qvpkg::create();
    packet->emplace<Request>() = request;
    const auto replies = game.answer(account, *packet);
    if (replies.empty()) {
        ADD_FAILURE() << "no reply";
        return {};
    }
    const auto& bytes = replies.front().packet;
    return {std::string(standin::messageName(standin::decodePacket(bytes)->head.msg_id)), bytes};
}

/// Signs an account in and makes its role, named so, with the first card of the lessons: a newcomer at home.
inline void makeNewcomer(standin::Game& game, const std::string& account, const char* name = "Ada")
{
    game.signIn(account);
    qv_proto::ActorNewReq role{.avatar = 11001};
    ombrel_kbr::setText(role.name, name);
    firstReply(game, account, role);
    firstReply(game, account, qv_proto::ChooseFirstCardReq{.ptt_id = 1030});
}
