#pragma once

#include <string>
#include <vector>

class RoundProxy;

namespace FightSoundFiles {

/// The files of the effects that the playback of the wave and its results may play: those of the battle's own keys,
/// and of every "playSound" of its skill actions, all of a list whichever the card's element or chance picks.
std::vector<std::string> ofWave(const RoundProxy& wave);

} // namespace FightSoundFiles
