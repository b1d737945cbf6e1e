#pragma once

#include "proto/dungeon.h"
#include "standin/game/Archive.h"
#include "standin/game/Call.h"

#include <map>

namespace standin {

inline constexpr int kFullStars = 3;

/// What the player's fights have won in the two campaigns. A level counts once its chest has been opened.
struct Conquests {
    static constexpr auto kName = "conquests";

    std::map<int, int> stars;     ///< The best grade, 1 to 3, of each story level that is cleared.
    std::map<int, int> eliteWins; ///< By level id.
    int eliteFightsToday = 0;
    bool usedFreeLargeChest = false;

    void fields(Archive& archive)
    {
        archive("stars", stars)("eliteWins", eliteWins)("eliteFightsToday", eliteFightsToday)("usedFreeLargeChest",
                                                                                              usedFreeLargeChest);
    }
};

/// The story as far as it is won. The client replaces all that it knew with this.
void describeProgress(Call& call, qv_proto::dungeon_progress_list& list);

} // namespace standin
