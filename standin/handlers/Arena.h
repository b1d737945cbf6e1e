#pragma once

#include "standin/game/Call.h"

namespace qv_proto {
struct ArenaRevengeAck;
struct FriendDuelAck;
} // namespace qv_proto

namespace standin {

inline constexpr int kTruceBanner = 19; ///< an item that buys protection in the arena

/// A player's place in the arena. The shop sells challenges and protection into it.
struct ArenaStanding {
    static constexpr auto kName = "arena";
    static constexpr int kChallengesPerDay = 15;

    int score = 0;
    int challengesLeft = kChallengesPerDay;
    std::int64_t day = 0;            ///< of `challengesLeft`, since 1970
    std::int64_t restUntil = 0;      ///< by the server's clock
    std::int64_t protectedUntil = 0; ///< by the server's clock
    int restsBoughtOff = 0;          ///< today
    std::vector<std::uint64_t> opponents;
    int nextOutcome = 0;            ///< of the next fight: 0 as fought, 1 won, 2 lost
    std::int64_t challengedDay = 0; ///< when a player of the world last challenged this one, since 1970
    void fields(Archive& archive)
    {
        archive("score", score)("challengesLeft", challengesLeft)("day", day)("restUntil", restUntil)(
            "protectedUntil", protectedUntil)("restsBoughtOff", restsBoughtOff)("opponents", opponents)(
            "nextOutcome", nextOutcome)("challengedDay", challengedDay);
    }
};

/// The player's own standing, with the day's challenges counted afresh on a new day.
ArenaStanding& standingOf(Call& call);

/// A player's place in the arena's ranking, from 1.
std::uint32_t arenaPlaceOf(const Call& call, const Account& player);
/// Fights a player back in the arena, with one of the day's challenges; the score changes as for a challenge.
void revengeInArena(Call& call, std::uint64_t opponentId, qv_proto::ArenaRevengeAck& ack);
/// A friendly fight, in which nothing of the arena changes.
void duelWith(Call& call, std::uint64_t opponentId, qv_proto::FriendDuelAck& ack);

} // namespace standin
