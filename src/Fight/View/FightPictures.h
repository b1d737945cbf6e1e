#pragma once

#include <string>
#include <string_view>
#include <vector>

class RoundProxy;

namespace FightPictures {

/// The folders of the skills' animations and of the numbered pictures that cards and skills play.
inline constexpr std::string_view kAnimations = "effect/";
inline constexpr std::string_view kEffects = "effects/";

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
/// The digits of the count-in, of the wave's number and of their total.
inline constexpr const char* kDigits = "allinternal/fight/num_%d.png";
/// What shows between a won wave and the next: the button that goes on, and the outline of a card that may be swapped.
inline constexpr const char* kNextWaveLayout = "fight_next_button.ccbi";
inline constexpr const char* kTacticOutline = "allinternal/fight/onChangeTacticOutline.png";
/// The verdicts that follow a level's last wave or a defeat, and what the victory's stars are made of.
inline constexpr const char* kWinLayout = "quest_result_win.ccbi";
inline constexpr const char* kLostLayout = "quest_result_lost.ccbi";
inline constexpr const char* kLostTipsLayout = "quest_result_lost_tips.ccbi";
inline constexpr const char* kVictoryStar = "allinternal/common/zhandoushengli_xing.png";
/// The panel of a world boss's fight, with the boss's life.
inline constexpr const char* kBossPanelLayout = "boss_fight_info.ccbi";
/// What a flame or an icicle leaves behind.
inline constexpr const char* kFlameFog = "effect/fireEffect_frog.png";
inline constexpr const char* kIcicleFog = "effect/iceEffect_frog.png";

/// Whether the fight's background stands still and changes from wave to wave; among the clouds it moves instead.
bool hasStillBackground(const RoundProxy& wave);
/// The still background of a wave, by its number from 1.
std::string waveBackground(int wave);

/// The pictures that the playback of the wave shows, as far as its skill actions and effects name them: the cards'
/// entrance, their states, the count-in, the trails of attacks, the pictures and animations of each "playEffect", the
/// tips of the blows, the flights through to a hero, and what follows the wave: the verdict, or the choice before the
/// next wave but the backdrop that the march to it shows. Of numbered pictures only the first is named. Some may not
/// exist. They come in the order of their names.
std::vector<std::string> ofWave(const RoundProxy& wave);

/// The pictures that the cards' entrance shows as it goes, each read in the frame that first shows it: the heads of
/// both sides' cards, the sheet of their frames and elements and, in a world boss's fight, the boss's figure and panel.
/// They come in the order of their names.
std::vector<std::string> ofEntrance(const RoundProxy& wave);

/// The picture of the first line of the lesson that a skill of the wave starts, if the tutorial has come to it: it
/// shows in the frame of the skill, or after a wait of the lesson's own. The dialogue has the worker decode the others.
std::vector<std::string> ofLesson(const RoundProxy& wave);

} // namespace FightPictures
