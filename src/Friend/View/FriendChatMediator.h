#pragma once

#include "Friend/Model/FriendProxy.h"
#include "mvc/Roles.h"

class FriendChatLayer;

/// Opens the private chat with a friend or a guild member, and sends what the player writes there.
class FriendChatMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "FriendChatMediator";

    FriendChatMediator();

    /// A message of the conversation with `partner`: shown only if that conversation is open.
    void newChatMsg(std::uint64_t partner, const ChatVO& message);
    bool isChattingWith(std::uint64_t actorId) const;

private:
    void _showChatLayer(const mvc::Notification& notification);
    void submit(const mvc::Notification& notification);
    void _showChatInfos();

    engine::Weak<FriendChatLayer> m_layer;
};

/// Messages by time, oldest first.
bool sortChtatFunc(const ChatVO& first, const ChatVO& second);
