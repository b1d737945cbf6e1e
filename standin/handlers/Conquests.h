#pragma once

#include "proto/dungeon.h"
#include "standin/game/Archive.h"
#include "standin/game/Call.h"

#include <map>
#include <utility>

namespace standin {

inline constexpr int kFullStars = 3;

/// What the player's fights have won in the two campaigns. A level counts once its chest has been opened.
struct Conquests {
    static constexpr auto kName = "conquests";

    std::map<int, int> stars;     ///< The best grade, 1 to 3, of each story level that is cleared.
    std::map<int, int> eliteWins; ///< By level id, ever: how far the elite campaign has come.
    /// By level id, on `eliteDay` only: what the level's daily limit is counted against.
    std::map<int, int> eliteWinsToday;
    int eliteFightsToday = 0; ///< On `eliteDay`.
    std::int64_t eliteDay = 0;
    bool usedFreeLargeChest = false;

    /// The day's elite counts start again on a new day.
    void beginEliteDay(std::int64_t day)
    {
        if (std::exchange(eliteDay, day) == day)
            return;
        eliteWinsToday.clear();
        eliteFightsToday = 0;
    }

    void fields(Archive& archive)
    {
        archive("stars", stars)("eliteWins", eliteWins)("eliteWinsToday", eliteWinsToday)(
            "eliteFightsToday", eliteFightsToday)("eliteDay", eliteDay)("usedFreeLargeChest", usedFreeLargeChest);
    }
};

/// The story as far as it is won. The client replaces all that it knew with this.
void describeProgress(Call& call, qv_proto::dungeon_progress_list& list);

} // namespace standin
