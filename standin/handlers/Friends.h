#pragma once

#include "standin/Feature.h"

namespace standin {

struct FriendMessage {
    std::uint64_t id = 0;
    std::uint64_t sender = 0;
    std::string text;
    std::int64_t time = 0;

    void fields(Archive& archive) { archive("id", id)("sender", sender)("text", text)("time", time); }
};

/// A player's friends, their invitations and the private messages that wait for the player.
struct Friends {
    static constexpr auto kName = "friends";

    std::vector<std::uint64_t> friends;  ///< newest first
    std::vector<std::uint64_t> inviters; ///< whose invitations wait for an answer, oldest first
    int extraSlots = 0;
    std::int64_t visitDay = -1;
    /// Messages to this player that they have not confirmed, oldest first.
    std::vector<FriendMessage> waiting;
    std::uint64_t lastMessageId = 0;

    void fields(Archive& archive)
    {
        archive("friends", friends)("inviters", inviters)("extraSlots", extraSlots)("visitDay", visitDay)(
            "waiting", waiting)("lastMessageId", lastMessageId);
    }
    bool has(std::uint64_t id) const { return std::ranges::count(friends, id) > 0; }
};

/// One of the world's own players, whom no one plays: they answer at once.
inline bool isSeeded(const Account& account)
{
    return account.openId.starts_with("world-");
}

} // namespace standin
