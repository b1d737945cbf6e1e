#pragma once

#include "proto/scroll.h"
#include "standin/Feature.h"

namespace standin {

/// The scrolls that are being made from fragments.
struct Syntheses {
    static constexpr auto kName = "scrollSynthesis";

    std::vector<qv_proto::ScrollSynthesisInfo> running;
    std::uint64_t lastId = 0;

    void fields(Archive& archive)
    {
        archive("running", running);
        archive("lastId", lastId);
    }
};

/// What decides whether a player may rob or be robbed. Times are the server's.
struct Robberies {
    static constexpr auto kName = "scrollRobbery";

    std::int64_t day = 0;         ///< of the free chances counted, since 1970
    int freeUsed = 0;             ///< that day
    std::int64_t nextRobTime = 0; ///< the end of the cool-down
    std::int64_t protectedUntil = 0;
    /// How a script has tilted the next robbery: 1 won, 2 lost, 3 won without the fragment; 0 as the teams fight.
    int nextOutcome = 0;

    void fields(Archive& archive)
    {
        archive("day", day)("freeUsed", freeUsed)("nextRobTime", nextRobTime)("protectedUntil", protectedUntil);
        archive("nextOutcome", nextOutcome);
    }
};

/// Makes the player safe from robbers until `seconds` from now, or longer if a protection runs already; gives the
/// seconds added.
std::int64_t protectFromRobbers(Call& call, std::int64_t seconds);

/// Fights the player's robber; nothing changes hands.
void revengeRobbery(Call& call, std::uint64_t robberId, qv_proto::RobberyRevengeAck& ack);

} // namespace standin
