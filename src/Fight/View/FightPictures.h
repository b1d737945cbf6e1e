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

/// Numbered pictures that cards and skills play, as printf formats that take the number. A sequence decodes each
/// picture ahead of its turn but the first, which must be at hand when it starts.
inline constexpr const char* kAngerFlame = "effects/Angry/PIC_%02d.png";
inline constexpr const char* kAttackBuff = "effects/shapeshift_1/PIC_%02d.png";
inline constexpr const char* kDefenceBuff = "effects/shapeshift_2/PIC_%02d.png";
inline constexpr const char* kChill = "effects/Ice_hurt/PIC_%02d.png";
inline constexpr const char* kCyclone = "effects/Wind/PIC_%02d.png";
inline constexpr const char* kFlame = "effects/Fire/PIC_%02d.png";
inline constexpr const char* kIcicle = "effects/Ice/PIC_%02d.png";
inline constexpr const char* kRockfall = "effects/Stone/PIC_%02d.png";
inline constexpr const char* kBolt = "effects/Light/PIC_%02d.png";
inline constexpr const char* kChainedBolt = "effects/Light_second/PIC_%02d.png";
/// What a flame or an icicle leaves behind.
inline constexpr const char* kFlameFog = "effect/fireEffect_frog.png";
inline constexpr const char* kIcicleFog = "effect/iceEffect_frog.png";

/// The pictures that the playback of the wave shows, as far as its skill actions and effects name them: the cards'
/// entrance, their states, the trails of attacks, the pictures and animations of each "playEffect", the tips of the
/// blows, and the flights through to a hero. Of numbered pictures only the first is named. Some may not exist.
std::vector<std::string> ofWave(const RoundProxy& wave);

} // namespace FightPictures
