#pragma once

#include <string>
#include <vector>

class RoundProxy;

namespace FightPictures {

/// How damage that flies on to the hero behind a card looks: an animation of the folder "effect/", and a streak.
struct ThroughLook {
    const char* head;
    const char* streak;
};
inline constexpr ThroughLook kPenetrate{"ms_chuanci_head", "effect/ms_chuanci.png"};
inline constexpr ThroughLook kSputtering{"ms_kongjian_head", "effect/ms_kongjian.png"};

/// The pictures that the playback of the wave shows, as far as its skill actions and effects name them: the cards'
/// entrance, the trails of attacks, the pictures and animations of each "playEffect", and the flights through to a
/// hero. Numbered pictures are left out, since a sequence decodes each of them ahead. Some may not exist.
std::vector<std::string> ofWave(const RoundProxy& wave);

} // namespace FightPictures
