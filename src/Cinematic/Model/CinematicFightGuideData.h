#pragma once

namespace qv_proto {
struct DungeonCombatAck;
}

/// The one fight that is played from a script, so that a tutorial can point at known moments.
namespace CinematicFightGuideData {

/// Makes `out` the server's reply with the rounds of "config/cinematic/fightGuide.json". False, with `out` untouched,
/// if that file is missing or damaged. What the reply has no room for is left out.
bool simulateDungonAck(const qv_proto::DungeonCombatAck& received, qv_proto::DungeonCombatAck& out);

} // namespace CinematicFightGuideData
