#pragma once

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
