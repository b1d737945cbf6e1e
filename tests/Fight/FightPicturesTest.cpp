#include "Fight/View/FightPictures.h"
#include "Battle.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

namespace {

using WavePictures = Battle;

/// A Dawn Fencer, of gold, strikes through a Cinder Imp, of fire, and then casts a fireball at it.
Wave strikeAndFireball()
{
    Wave wave;
    wave.card(0).card(7, 2001);
    wave.skill(0, kStrike).damage(7, 100).effect(7, qv_proto::EFFECT_ATTACK_PENETRATE, -1);
    wave.skill(0, kFireball).damage(7, 100);
    return wave;
}

TEST_F(WavePictures, AreThoseThatItsSkillsAndEffectsShow)
{
    enter(strikeAndFireball());
    const std::vector<std::string> pictures = FightPictures::ofWave(round);
    EXPECT_THAT(pictures, IsSupersetOf({
                              "effect/fight_selfEnter.png",   // every wave
                              "effect/pugong_daoguang_1.png", // the strike's trail, by the caster's element
                              "effect/ms_chuanci_head.png",   // through to the hero
                              "effect/ms_chuanci.png",        //
                              "effect/cast_rays.png",         // pictures that the fireball names
                              "effect/streak_4.png",          //
                              "effect/fireball.png",          // its animation
                              "effect/hit_4.png",             // the blow, by the target's element
                          }));
    EXPECT_THAT(pictures, Not(Contains(HasSubstr("%")))); // A sequence decodes its pictures itself.
}

TEST_F(WavePictures, NameTheFirstOfEachSequenceThatACardOrSkillMayStart)
{
    Wave wave;
    wave.card(0).card(7, 2001);
    wave.skill(0, kWallOfFire).damage(7, 100);
    wave.skill(0, kLandslide).damage(7, 100);
    enter(std::move(wave));
    const std::vector<std::string> pictures = FightPictures::ofWave(round);
    EXPECT_THAT(pictures, IsSupersetOf({
                              "effects/Angry/PIC_00.png",             // a state that any card may reach
                              "effects/shapeshift_1/PIC_00.png",      //
                              "effects/Fire/PIC_00.png",              // the wall of fire
                              "effect/fireEffect_frog.png",           //
                              "effects/Stone/PIC_00.png",             // the landslide
                              "allinternal/fight/fight_tip_crit.png", // the tip of a critical blow
                          }));
    EXPECT_THAT(pictures, Not(Contains("effects/Ice/PIC_00.png")));
}

TEST_F(WavePictures, AreDecodedBeforeTheFirstSkillAndKeptFromAPurgeUntilTheScreenGoes)
{
    enter(strikeAndFireball());
    auto& cache = TextureCache::instance();
    cache.waitForDecoding();
    run(1.f / 60);
    cache.removeUnused();
    EXPECT_TRUE(cache.find("effect/cast_rays.png"));
    EXPECT_TRUE(cache.find("effect/hit_4.png"));

    tell(FightNotifications::FIGHT_LAYER_EXIT);
    cache.removeUnused();
    EXPECT_FALSE(cache.find("effect/cast_rays.png"));
}

} // namespace
