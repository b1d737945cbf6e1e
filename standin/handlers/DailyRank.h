#pragma once

#include "standin/game/Call.h"

#include <cstdint>

namespace standin {

/// The four daily rankings, numbered as their rank types.
enum class DailyRanking { BaalDamage, DungeonStages, ChatMessages, FlowersReceived };

/// Counts what a player did today in one of the rankings. A player's scores of an earlier day count no more.
void addToDailyScore(Call& call, const Account& player, DailyRanking ranking, std::int64_t amount);

} // namespace standin
