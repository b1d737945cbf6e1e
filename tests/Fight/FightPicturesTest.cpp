/*
 * Checks which pictures and sounds a wave of a fight needs, when they are decoded, and when they
 * are let go. A test builds a Wave, brings it to its first skill with enter or to its end with
 * playOut, and compares the lists made from the RoundProxy with what the caches hold. Two steps
 * recur: waitForDecoding followed by one frame lets finished pictures come in, and removeUnused
 * drops what nothing holds. A picture still found after that purge is therefore one that the fight
 * is holding.
 */
#include "Fight/View/FightPictures.h"
#include "Battle.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Fight/FightNotifications.h"
#include "Fight/View/FightSoundFiles.h"
#include "engine/audio/Audio.h"
#include "engine/io/FileSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

namespace {

using WavePictures = Battle;
using WaveSounds = Battle;

/// A Dawn Fencer, of gold, strikes through a Cinder Imp, of fire, and then casts a fireball at it.
Wave strikeAndFireball()
{
    Wave wave;
    wave.card(0).card(7, 2001);
    // The piercing effect on the same target is what brings in the two "chuanci" pictures that the
    // first test expects.
    wave.skill(0, kStrike).damage(7, 100).effect(7, qv_proto::EFFECT_ATTACK_PENETRATE, -1);
    wave.skill(0, kFireball).damage(7, 100);
    return wave;
}

TEST_F(WavePictures, AreThoseThatItsSkillsAndEffectsShow)
{
    enter(strikeAndFireball());
    // The list is made from the round data, so the wave must have been started first. It may hold
    // more than is named here, hence the superset.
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
    // Neither skill of this wave uses ice, so the list must follow the skills and not name all
    // sequences there are.
    EXPECT_THAT(pictures, Not(Contains("effects/Ice/PIC_00.png")));
}

TEST_F(WavePictures, AreDecodedBeforeTheFirstSkillAndKeptFromAPurgeUntilTheScreenGoes)
{
    enter(strikeAndFireball());
    auto& cache = TextureCache::instance();
    // Gives the decoded pictures time to arrive before the purge.
    settle(0.5f);
    // Right after this purge, finding a picture proves that the fight holds it and that it is not
    // merely left over in the cache.
    cache.removeUnused();
    EXPECT_TRUE(cache.find("effect/cast_rays.png"));
    EXPECT_TRUE(cache.find("effect/hit_4.png"));

    // Leaving the fight ends its hold, so the same purge now removes the picture.
    tell(FightNotifications::FIGHT_LAYER_EXIT);
    cache.removeUnused();
    EXPECT_FALSE(cache.find("effect/cast_rays.png"));
}

TEST_F(WavePictures, OfThemTheLargeAreUploadedOneAFrameAndAllBeforeTheCardsHaveComeIn)
{
    // Started without enter, which would run on to the first skill and skip the frames to be
    // watched.
    strikeAndFireball().start();
    std::vector<std::string> pictures = FightPictures::ofWave(round);
    // A listed name without a file can never reach the cache and would spoil the final comparison
    // of counts.
    std::erase_if(pictures, [](const std::string& file) { return !FileSystem::instance().exists(file); });
    auto& cache = TextureCache::instance();
    const auto largeOnes = [&] {
        return std::ranges::count_if(pictures, [&](const std::string& file) {
            const Texture* texture = cache.find(file);
            // Large means more than 65,536 pixels: a picture of 256 by 256 does not count, one of
            // 257 by 256 does.
            return texture && texture->width() * texture->height() > 256 * 256;
        });
    };
    std::ptrdiff_t most = 0;
    for (int frame = 0; frame < 40; ++frame) {
        const auto before = largeOnes();
        // With decoding finished before each frame, nothing but the limit on uploads can hold a
        // large picture back.
        cache.waitForDecoding();
        run(1.f / 60);
        most = std::max(most, largeOnes() - before);
    }
    // Enough large pictures must be in for a burst to show; with one or two the next check would
    // prove little.
    EXPECT_GE(largeOnes(), 10);
    // Exactly 1: a 2 would mean that two came in one frame, a 0 that none arrived during the loop.
    EXPECT_EQ(most, 1);
    EXPECT_EQ(cachedOf(pictures), std::ssize(pictures));
    EXPECT_EQ(playbacks, 0) << "all in before the first skill";
}

// The entrance shows the cards' heads, and a world boss's figure and panel, some frames after the fight opens: decoded
// ahead, none of them is read on the engine's thread in the frame that first shows it.
TEST_F(WavePictures, ThoseThatTheEntranceShowsAreDecodedAheadOfTheFrameThatShowsThem)
{
    for (const FightType kind : {FightType::Story, FightType::WorldBoss}) {
        Wave wave;
        wave.card(0).card(BattlePos::kEnemyMiddle, 2001).skill(0, kStrike).damage(BattlePos::kEnemyMiddle, 100);
        wave.start();
        if (kind == FightType::WorldBoss) {
            // As the boss's reply fills the round: the fight opens anew, as a boss's.
            const auto skills = round.m_roundList;
            const auto own = round.m_selfCards, enemies = round.m_enemyCards;
            leaveScreen();
            // Without this purge the pictures of the first opening would still be cached, and
            // hardly any would be left to watch.
            TextureCache::instance().removeUnused();
            round.m_roundList = skills;
            round.m_selfCards = own;
            round.m_enemyCards = enemies;
            // Has to be set before the notification below, which opens the fight according to it.
            round.m_fightType = kind;
            tell(FightNotifications::ROUND_DATA_READY);
        }
        // Those of the first fight that are still cached are not read again.
        auto& cache = TextureCache::instance();
        std::vector<std::string> entrance = FightPictures::ofEntrance(round);
        std::erase_if(entrance, [&](const std::string& file) {
            return !FileSystem::instance().exists(file) || cache.find(file);
        });
        // Guards against an empty list, with which the checks below would pass without testing
        // anything.
        ASSERT_GE(entrance.size(), 2U) << static_cast<int>(kind);

        std::vector<std::string> readAsShown;
        const int skillsBefore = playbacks;
        // Ends at the first skill, or after 600 frames, which is ten seconds, if none comes.
        for (int frame = 0; frame < 600 && playbacks == skillsBefore; ++frame) {
            std::vector<bool> wasCached;
            for (const std::string& file : entrance)
                wasCached.push_back(cache.find(file));
            const int decodedBefore = cache.statistics().decodedHere;
            cache.waitForDecoding();
            run(1.f / 60);
            // A picture is reported if it was missing before the frame, is cached after it, and
            // the counter of pictures decoded here rose meanwhile. If the counter goes from 5 to 6
            // in a frame, all listed pictures that came in during it are reported; if it stays at
            // 5, they came from decoding ahead.
            for (std::size_t i = 0; i < entrance.size(); ++i)
                if (!wasCached[i] && cache.find(entrance[i]) && cache.statistics().decodedHere != decodedBefore)
                    readAsShown.push_back(entrance[i]);
        }
        EXPECT_EQ(cachedOf(entrance), std::ssize(entrance)) << static_cast<int>(kind);
        EXPECT_THAT(readAsShown, testing::IsEmpty()) << static_cast<int>(kind);
        leaveScreen();
        // The next kind has to start without the pictures of this one.
        TextureCache::instance().removeUnused();
    }
}

// A skill of the scripted fight starts a lesson whose first line shows in the skill's frame, or after a wait.
TEST_F(WavePictures, IncludeTheFacesOfTheLessonThatASkillStartsIfTheTutorialHasComeToIt)
{
    // The two values of 4 are unrelated: kParley is a skill of the wave, kFirstFight a point of
    // the tutorial.
    constexpr int kParley = 4, kPilgrimsRescue = 12, kFirstFight = 4;
    Wave wave;
    wave.card(0).card(7, 2001).skill(0, kParley).skill(0, kStrike).damage(7, 100);
    wave.start();
    auto& tutorials = proxy<CinematicProxy>();
    // The face is listed only when both conditions hold: the tutorial stands at this lesson and
    // the round contains the skill that starts it. The two checks after this one take away one
    // condition each.
    tutorials.directSetCurTrigger(kPilgrimsRescue);
    EXPECT_THAT(FightPictures::ofLesson(round), testing::ElementsAre("NPC/dragon.png")) << "its first line's";
    tutorials.directSetCurTrigger(kFirstFight);
    EXPECT_THAT(FightPictures::ofLesson(round), testing::IsEmpty()) << "another lesson";
    // The parley was added first, so this removes it and leaves just the strike.
    round.m_roundList.erase(round.m_roundList.begin());
    tutorials.directSetCurTrigger(kPilgrimsRescue);
    EXPECT_THAT(FightPictures::ofLesson(round), testing::IsEmpty()) << "no skill starts it";
}

TEST_F(WavePictures, GiveWayToThoseOfTheScreenBeforeAsTheLevelEndsAndGoWithTheScreen)
{
    // Gives the screen before the fight a picture of its own, which the fight has to release and
    // later bring back.
    scene->addChild(Sprite::create("theme/bg_forest.jpg"));
    scene.reset(); // The director alone holds it.
    auto& cache = TextureCache::instance();
    enter(strikeAndFireball());
    EXPECT_FALSE(cache.find("theme/bg_forest.jpg")) << "let go as the fight opened";

    ASSERT_TRUE(runUntil(levelEnds));
    // The skills' pictures go a few a frame; those of the screen before come only then, not beside them.
    ASSERT_TRUE(cache.isLettingGo());
    // Bounded at 120 frames, two seconds, so that a release that does not end cannot hang the
    // test.
    for (int frame = 0; frame < 120 && cache.isLettingGo(); ++frame) {
        cache.waitForDecoding();
        run(1.f / 60);
        // As long as the release goes on, the backdrop must be absent; in the frame that ends it,
        // it may already be there. This keeps both sets from being in memory together.
        EXPECT_TRUE(!cache.isLettingGo() || !cache.find("theme/bg_forest.jpg")) << "in frame " << frame;
    }
    // A few more frames for the backdrop to be decoded and taken in.
    for (int frame = 0; frame < 5; ++frame) {
        cache.waitForDecoding();
        run(1.f / 60);
    }
    EXPECT_TRUE(cache.find("theme/bg_forest.jpg")) << "decoded again for the return";
    EXPECT_FALSE(cache.find("effect/cast_rays.png")) << "the skills play no more";
    // Still needed at the end of the level, unlike the pictures of the skills; it goes with the
    // screen, as checked below.
    EXPECT_TRUE(cache.find("allinternal/fight/fight_tip_crit.png"));

    leaveScreen();
    EXPECT_TRUE(cache.find("theme/bg_forest.jpg")) << "held through the change";
    EXPECT_FALSE(cache.find("allinternal/fight/fight_tip_crit.png")) << "nothing returns to a fight";
}

TEST_F(WavePictures, IncludeThoseOfTheMarchOnOrOfTheVerdictThatFollows)
{
    // A lost wave leads to the advice, a won one to the victory, but winning the first of two
    // waves leads to the march alone.
    struct Case {
        bool won;
        int waves;
        bool marchOn, victory, defeat;
    } const cases[]{{true, 1, false, true, false}, {false, 1, false, false, true}, {true, 2, true, false, false}};
    for (const Case& test : cases) {
        Wave wave(test.waves == 1 ? Wave::kOneWaveLevel : Wave::kTwoWaveLevel);
        wave.duel().ack->att_won = test.won;
        enter(wave);
        const std::vector<std::string> pictures = FightPictures::ofWave(round);
        // Asks for exactly one entry, so a picture listed twice fails as well.
        const auto has = [&](std::string_view file) { return std::ranges::count(pictures, file) == 1; };
        EXPECT_EQ(has("allinternal/fight/next_arrow.png"), test.marchOn) << test.won << test.waves;
        EXPECT_EQ(has(FightPictures::kVictoryStar), test.victory) << test.won << test.waves;
        EXPECT_EQ(has("theme/rays.png"), test.victory) << test.won << test.waves;
        EXPECT_EQ(has("theme/window.png"), test.defeat) << test.won << test.waves; // the advice after a defeat
        tell(FightNotifications::FIGHT_CLEAR_ROUND);
    }
}

TEST_F(WavePictures, TheMarchsBackdropIsReadAsTheWaveEndsAndShownByTheMarch)
{
    constexpr std::string_view kSecond = "allinternal/fight/fightBack2.jpg";
    auto& cache = TextureCache::instance();
    enter(Wave(Wave::kTwoWaveLevel).duel());
    cache.waitForDecoding();
    run(1.f / 60);
    // Whatever was being decoded has come in by now, so a backdrop missing after this purge is one
    // that the wave does not hold.
    cache.removeUnused();
    EXPECT_FALSE(cache.find(kSecond)) << "not held through the wave";

    ASSERT_TRUE(runUntil(completions));
    cache.waitForDecoding();
    run(1.f / 60);
    cache.removeUnused();
    EXPECT_TRUE(cache.find(kSecond)) << "decoded and held as the wave ends";

    // Counted from before the tap, so that the end of the march cannot be missed.
    const int& marches = count(ModuleNames::FIGHT, FightNotifications::CHANGE_FIGHT_SCENE_COMPLETED);
    tap("onGoFightClicked");
    // Stands in for the server's answer to the tap and brings the second wave.
    reply(*Wave(Wave::kTwoWaveLevel, 2).duel().ack);
    ASSERT_TRUE(runUntil(marches));
    // The same texture object, not just the same picture: the march must use what was prepared and
    // not load it again.
    EXPECT_EQ(screen()->background()->texture(), cache.find(kSecond));
    cache.removeUnused();
    EXPECT_FALSE(cache.find("allinternal/fight/fightBack1.jpg")) << "the first wave's goes with the march";
}

TEST_F(WavePictures, OfTheWavesBeforeGoAsTheNextBeginsButThoseThatItShowsToo)
{
    auto& cache = TextureCache::instance();
    Wave first(Wave::kTwoWaveLevel);
    first.card(0).card(7, 2001).skill(0, kFireball).damage(7, 100);
    playOut(first);
    cache.waitForDecoding();
    run(1.f / 60);
    // Weak references, as strong ones would keep the textures alive and the checks below could
    // never see them go.
    const Weak<Texture> fireball = cache.find("effect/fireball.png");
    const Weak<Texture> ownEntrance = cache.find("effect/fight_selfEnter.png");
    ASSERT_TRUE(fireball && ownEntrance);

    tap("onGoFightClicked");
    // The second wave is a plain duel without the fireball. No purge follows, so the textures have
    // to go because their last holder lets go of them.
    reply(*Wave(Wave::kTwoWaveLevel, 2).duel().ack);
    EXPECT_FALSE(fireball) << "its pool and its picture go at once";
    EXPECT_FALSE(cache.find("effect/cast_rays.png"));
    EXPECT_FALSE(ownEntrance) << "the own cards came in with the first wave";
    EXPECT_TRUE(cache.find("effect/fight_enemyEnter.png")) << "of every wave";
    // Letting go of so much must not keep the second wave from reaching its first skill.
    EXPECT_TRUE(runUntil(playbacks));
}

TEST_F(WaveSounds, AreThoseOfTheBattleAndOfItsSkillsAndAreDecodedWhileTheCardsComeIn)
{
    enter(strikeAndFireball());
    // Made from the round like the list of pictures, so it needs a started wave too.
    const std::vector<std::string> sounds = FightSoundFiles::ofWave(round);
    EXPECT_THAT(sounds, IsSupersetOf({
                            "sound/drum.mp3",      // the count-in
                            "sound/heavy_hit.mp3", // either of a critical blow's
                            "sound/victory.mp3",   // a verdict
                            "sound/swing.mp3",     // the strike's own
                            "sound/hit.mp3",       // the strike on its target
                        }));
    EXPECT_THAT(sounds, Not(Contains("sound/bg_fight.mp3"))); // Music is streamed as it plays.

    // The wait finishes the decoding, and the frame after it lets the results be taken in before
    // they are asked for.
    Audio::instance().waitForDecoding();
    run(1.f / 60);
    EXPECT_TRUE(Audio::instance().hasDecoded("sound/swing.mp3"));
    EXPECT_TRUE(Audio::instance().hasDecoded("sound/victory.mp3"));
}

} // namespace
