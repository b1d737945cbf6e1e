#pragma once

#include "standin/game/Call.h"

namespace standin {

/// How many fights in the guild's dungeon the caller has left today.
int dungeonFightsLeft(Call& call);

} // namespace standin
