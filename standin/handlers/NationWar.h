#pragma once

// What the nation war lends the stand-in's other features: the courts of the nations, whose officers may throw
// members off the field, the way off it, and the soldiers who march there without an account of their own.

#include "proto/chat.h"
#include "standin/game/Call.h"

#include <array>

namespace standin {

/// King, prime minister and general of a nation; 0 for an office that nobody holds.
using Court = std::array<std::uint64_t, 3>;

/// The court of nation 1 to 10: its officials, as the nation's replies name them.
Court courtOf(Call& call, int nation);

/// Takes the player's unit off the war's field, as leaving the war does, and tells those in the war. A player who
/// changes nation goes off it, so that no unit fights on for the former nation in the player's name.
void leaveTheField(Call& call);

/// Fills what is told of a soldier of the war; false for an id that is none.
bool describeSoldier(std::uint64_t id, qv_proto::QueryPlayerExtraInfoAck& ack);

} // namespace standin
