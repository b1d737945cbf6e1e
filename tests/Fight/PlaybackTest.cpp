/*
 * Plays waves put together in the tests and checks what the screen shows meanwhile and what the
 * cards are left with. A Wave gets its cards first, then skills, each followed by the effects it
 * causes; enter or playOut brings it to the screen, run moves the clock, and the tests read texts,
 * card views and running counters such as completions. Since those counters go on through a whole
 * test, loops compare them with an earlier value and leave the screen between cases. The last
 * tests need no fight, apart from the damage figures, which are measured in windows of three
 * shapes.
 */
#include "Battle.h"
#include "Boss/BossNotifications.h"
#include "Boss/Model/BossProxy.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/FightTips.h"
#include "Fight/Action/Performances.h"
#include "Fight/View/Effect/SkillEffects.h"
#include "Fight/View/FightOverlays.h"
#include "Main/Global.h"
#include "Quest/Model/QuestProxy.h"
#include "engine/text/Label.h"
#include "proto/baal.h"
#include "support/Scenery.h"
#include "support/TableRows.h"

using namespace engine;
using namespace qv_proto;
using testing::ElementsAre;

namespace {

struct Playback : Battle {
    /// As the replies of the other kinds of fight do: fills the model, names the kind, and has it shown.
    void enterAs(FightType kind, const Wave& wave)
    {
        wave.start();
        // These are copies, taken while the first screen is up and put back once it has gone,
        // because the second showing reads them from the round. The kind has to be set before
        // ROUND_DATA_READY, which has the fight shown.
        const auto skills = round.m_roundList;
        const auto own = round.m_selfCards, enemies = round.m_enemyCards;
        run(0.1f);
        leaveScreen();
        round.m_roundList = skills;
        round.m_selfCards = own;
        round.m_enemyCards = enemies;
        round.m_fightType = kind;
        tell(FightNotifications::ROUND_DATA_READY);
        ASSERT_TRUE(runUntil(playbacks));
    }

    /// A card at `caster`, 3 or 10, with full anger, against three on the other side; gives the first of those.
    static int lineUp(Wave& wave, int caster)
    {
        // A caster at 3 faces cards at 7, 8 and 11, a caster at 10 faces 0, 1 and 4, so the same
        // offsets from the returned place serve both sides.
        const int foes = caster == 3 ? 7 : 0;
        wave.card(caster, caster == 3 ? 2017 : 1014, 100).card(foes).card(foes + 1, 2001).card(foes + 4, 1018);
        return foes;
    }

    static Wave longWave()
    {
        Wave wave;
        wave.card(0).card(BattlePos::kEnemyMiddle, 1062);
        // Nine blows of 100 leave a card of 1000 with 100, so the target outlives the wave and the
        // fight stays busy for long.
        for (int blow = 0; blow < 9; ++blow)
            wave.skill(0, kStrike).damage(BattlePos::kEnemyMiddle, 100);
        return wave;
    }
};

/// With QUORVEL_SHOTS set, this leaves pictures of each skill.
TEST_F(Playback, EverySkillOfTheSampleShowsItsDamageFromEitherSide)
{
    for (const auto& skill : configTable<qv_res::Skill>()) {
        for (const int caster : {3, 10}) {
            SCOPED_TRACE(fmt::format("skill {} from {}", +skill.id, caster));
            Wave wave;
            const int foes = lineUp(wave, caster);
            // The first blow leaves its target alive and gives the figure to look for; the second
            // takes all of Wave::kHp and carries the flag for dying. The figure shows only for
            // part of the three seconds, so any one frame with it is enough.
            wave.skill(caster, skill.id).damage(foes, 250).damage(foes + 4, Wave::kHp, EFFECT_FLAG_DIES);
            enter(wave);
            bool shown = false;
            for (int frame = 0; frame < 24; ++frame) {
                run(0.125f);
                shown |= shows("-250");
                if (caster == 3 && frame < 12)
                    saveShot(fmt::format("skill{:03}_{:02}.png", +skill.id, frame));
            }
            EXPECT_TRUE(shown);
            EXPECT_EQ(view(foes + 4).state(), CardStat::Dead);
            leaveScreen();
        }
    }
}

// A busy machine that draws a large window ten times a second, at the highest speed, steps a sequence of pictures no
// more than once a frame while the actions of its effect keep time.
TEST_F(Playback, EverySkillOfTheSampleEndsInTheSlowFramesOfABusyMachineAtTheHighestSpeed)
{
    constexpr float kBusyFrame = 0.1f, kHighestSpeed = 3;
    constexpr int kMostFrames = 300;
    for (const auto& skill : configTable<qv_res::Skill>()) {
        for (const int caster : {3, 10}) {
            SCOPED_TRACE(fmt::format("skill {} from {}", +skill.id, caster));
            Wave wave;
            const int foes = lineUp(wave, caster);
            wave.skill(caster, skill.id).damage(foes, 250).damage(foes + 1, 250).damage(foes + 4, 250);
            enter(wave);
            // Set after enter, because a new wave chooses its own speed. The limit of 300 frames
            // makes an effect that never ends fail the test instead of holding it up.
            Scheduler::instance().setTimeScale(kHighestSpeed);
            const int before = completions;
            for (int frame = 0; completions == before && frame < kMostFrames; ++frame)
                run(kBusyFrame, kBusyFrame);
            EXPECT_EQ(completions, before + 1);
            leaveScreen();
        }
    }
}

TEST_F(Playback, EachEffectTellsItself)
{
    const struct {
        const char* name;
        int target, effectId, value, flags;
        const char* text;
    } cases[] = {
        {"critical", 7, EFFECT_ATTACK, -300, EFFECT_FLAG_CRITICAL, "-300"},
        {"blocked", 7, EFFECT_ATTACK, -40, EFFECT_FLAG_BLOCKED, "-40"},
        {"healed", 1, EFFECT_RECOVER, 700, 0, "+700"},
        {"penetrated", 7, EFFECT_ATTACK_PENETRATE, -55, 0, "-55"},
        {"splashed", 7, EFFECT_ATTACK_SPUTTERING, -66, 0, "-66"},
        {"hero", 15, EFFECT_ATTACK_TO_LEADER, -1000, EFFECT_FLAG_DIES, "-1000"},
    };
    for (const auto& [name, target, effectId, value, flags, text] : cases) {
        Wave wave;
        wave.card(0).card(1, 3342).card(7, 2001).skill(0, target == 15 ? 5 : kStrike);
        // cards is indexed by place, so this wounds the card at 1 before the healing case. Its
        // figure must read +700 although only 500 is missing.
        wave.effect(target, effectId, value, flags).ack->cards[1].hp_now = 500;
        enter(wave);
        bool shown = false;
        for (int frame = 0; frame < 12; ++frame) {
            run(0.15f);
            shown |= shows(text);
            saveShot(fmt::format("{}_{:02}.png", name, frame));
        }
        EXPECT_TRUE(shown) << name;
        leaveScreen();
    }
}

// Critical blows that a skill deals at once shake the screen as one of them does, whatever else shakes it then: their
// shakes do not add up, which had jolted the scene several times as far and a figure past its margin.
TEST_F(Playback, CriticalBlowsOfOneSkillShakeTheScreenNoFurtherThanOne)
{
    for (const int skill : {kStrike, kWallOfFire, kLandslide}) {
        SCOPED_TRACE(fmt::format("skill {}", skill));
        Wave wave;
        const int foes = lineUp(wave, 3);
        const int struck[] = {foes, foes + 1, foes + 4};
        // The skill is cast twice, with three blows and then with two. No card loses more than 500
        // of its 1000, so all of them stand to the end.
        for (const int blows : {3, 2}) {
            wave.skill(3, skill);
            for (int blow = 0; blow < blows; ++blow)
                wave.damage(struck[blow], 250, EFFECT_FLAG_CRITICAL);
        }
        enter(wave);
        Node& scene = *screen()->parent();
        const Vec2 rest = scene.position();
        float farthest = 0;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            run(1.f / 60);
            const Vec2 shift = scene.position() - rest;
            farthest = std::max({farthest, std::abs(shift.x), std::abs(shift.y)});
        }
        // Without this, a scene that never shook would pass the upper limit as well.
        EXPECT_GT(farthest, 0);
        EXPECT_LE(farthest, FightTips::kCriticalShake * Global::g_scale);
        EXPECT_EQ(scene.position(), rest);
        leaveScreen();
    }
}

TEST_F(Playback, AMissIsDodgedAndCostsNothing)
{
    // A damage of 0 is a miss: the target has to move more than 100 sideways from its place and
    // keep all its health.
    enter(Wave().card(0).card(7, 2001).skill(0, kStrike).damage(7, 0));
    float farthest = 0;
    for (int frame = 0; frame < 12; ++frame) {
        run(0.1f);
        farthest = std::max(farthest, std::abs(view(7).position().x - screen()->placeOf(7).x));
        saveShot(fmt::format("missed_{:02}.png", frame));
    }
    EXPECT_GT(farthest, 100);
    EXPECT_EQ(view(7).card()->m_curHp, Wave::kHp);
}

TEST_F(Playback, AReplacedCardGivesWayToThePilgrimAtFullAnger)
{
    enter(Wave()
              .card(0)
              .card(3, 3342)
              .card(7, 2001)
              .skill(3, kShakeOff)
              .effect(3, EFFECT_REPLACE_CARD)
              .skill(0, kStrike)
              .damage(7, 1));
    for (int frame = 0; frame < 12; ++frame) {
        run(0.2f);
        saveShot(fmt::format("replaced_{:02}.png", frame));
    }
    EXPECT_EQ(view(3).card()->m_pttId, 3573);
    EXPECT_EQ(view(3).card()->m_anger, 100);
}

TEST_F(Playback, AHerosSkillEndsWithItsEffectAndShowsItsPanel)
{
    const auto& command = *configTable<qv_res::DominanceSkill>().begin();
    Wave wave;
    wave.card(0).card(1).card(7).card(8).card(9, 1030, 100).card(10);
    wave.skill(14, kCommand).effect(14, EFFECT_CAST_LEADER_SKILL, command.id);
    wave.effect(0, EFFECT_ADD_BUFF, 1).effect(1, EFFECT_ADD_BUFF, 2);
    wave.effect(7, EFFECT_ADD_STATE, 6).effect(8, EFFECT_ADD_STATE, 7);
    wave.skill(15, kStrike).damage(0, 10); // It has no effect to wait for.
    enter(wave);
    run(1.5f);
    saveShot("states.png");
    EXPECT_TRUE(shows(ombrel_kbr::textOf(command.name)));
    ASSERT_TRUE(runUntil(completions));
    // The strike for 10 comes after the command, so 990 shows that the command ended and let the
    // next skill have its turn.
    EXPECT_EQ(view(0).card()->m_curHp, 990);
}

TEST_F(Playback, WhatCannotBePlayedDoesNotHoldUpTheFight)
{
    addRows<qv_res::Skill>({{.id = 900, .skill_ptt_id = 777}});
    Wave wave;
    // A full health of 0 must leave the bar at 0 and not be divided by.
    wave.card(0).card(7).card(8).ack->cards[8].hp_max = 0;
    wave.skill(0, 900).damage(7, 1).skill(14, 900).damage(0, 2); // No such skill action.
    wave.skill(5, kFireball).damage(7, 10).damage(12, 500);      // No card at 5, nor at 12.
    wave.skill(200, kWallOfFire).damage(250, 500);
    wave.skill(0, kWallOfFire).effect(7, 5, 500).effect(7, 6, -500).effect(7, 8, 500).effect(7, 99, 500);
    playOut(wave);
    // Damage counts even when its skill cannot be shown: 1000 - 1 - 10 is 989 here, and 1000 - 2
    // is 998 for the card at 0. The blows at empty or impossible places and the last four effects
    // change nothing.
    EXPECT_EQ(view(7).card()->m_curHp, 989);
    EXPECT_EQ(view(0).card()->m_curHp, 998);
    EXPECT_EQ(view(8).hpBar().percentage(), 0);
}

TEST_F(Playback, TheFirstFightGoesOnWhenItsTutorialDoesNotStart)
{
    // The right row is due, but no tutorial starts above the tenth level.
    proxy<QuestProxy>().m_curLevel = 10101;
    proxy<CinematicProxy>().directSetCurTrigger(4);
    Wave wave(10101);
    enter(wave.duel().card(3));
    EXPECT_EQ(round.m_roundList.front().m_skillActionId, 142);
    // A fight that went on waiting for its tutorial would never complete, and this would fail.
    EXPECT_TRUE(runUntil(completions));
}

TEST_F(Playback, ASecondReplyTakesThePlaceOfTheWaveThatIsPlaying)
{
    enter(longWave());
    run(2);
    reply(*Wave().duel().ack);
    run(30);
    // Two completions would mean that the first wave had played on beneath the second. The 900 is
    // what the duel's single blow leaves.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(view(7).card()->m_curHp, 900);
}

TEST_F(Playback, TheSpeedButtonGoesByItsTableAndANewWaveByTheLevel)
{
    enter(longWave());
    std::vector<float> scales;
    for (int press = 0; press < 6; ++press) {
        // Four presses make a round, 1.5, 2, 2 and 1, in which the third changes nothing. The new
        // wave then starts at 3, whatever was chosen before.
        tap("onChangeSpeedClick");
        scales.push_back(timeScale());
    }
    EXPECT_THAT(scales, ElementsAre(1.5f, 2, 2, 1, 1.5f, 2));
    enter(longWave());
    EXPECT_EQ(timeScale(), 3);
}

TEST_F(Playback, TheStillBackgroundLeavesTheSceneryBesideTheSceneUndrawnAndTheCloudsDoNot)
{
    const auto scenery = Scenery::shown();
    enter(longWave());
    EXPECT_FALSE(scenery->isDrawnBy([this] { shot(); }));
    enterAs(FightType::Elite, longWave());
    EXPECT_TRUE(scenery->isDrawnBy([this] { shot(); }));
    // The director is shared by all tests, so the back view is taken off it before this one ends.
    Director::instance().initBackViewPort(nullptr);
}

TEST_F(Playback, ABaalFightCanBeSkippedFromLevel40)
{
    enterAs(FightType::Baal, longWave());
    EXPECT_FALSE(shows("Skip"));
    leaveScreen();

    setLevel(40);
    enterAs(FightType::Baal, longWave());
    saveShot("baal.png");
    tap("onSkipClick");
    run(0.5f);
    EXPECT_EQ(levelEnds, 1);
    // Long enough for the skipped wave to have played out. A completion now would end the level a
    // second time, and the single query shows that the result was asked for once.
    run(20);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(sent<QueryBaalListReq>().size(), 1U);
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(Playback, TheBossPanelFollowsTheBossAndSkips)
{
    const int& returns = count(ModuleNames::BOSS, BossNotifications::SHOW_BOSS_LAYER);
    enterAs(FightType::WorldBoss, longWave());
    EXPECT_TRUE(shows("1000 / 0")) << "a total that is not known divides nothing";
    proxy<BossProxy>().m_totalHp = 4000;
    run(1);
    EXPECT_TRUE(shows("900 / 4000"));
    saveShot("boss.png");
    tap("onSkipClick");
    run(20);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(completions, 0);
}

TEST(TargetCondition, AnElementPlaysOnlyWhereTheFirstEffectOfItsKindMeetsIt)
{
    using enum quorvel::EffectType;
    RoundVO round;
    // Each entry is a place, a kind and a value. Place 9 has two damage effects, and only the
    // first, 0, may count: the -500 behind it would otherwise meet the condition smaller than 0.
    round.m_effectList = {{7, Damage, -150}, {8, Damage, -100}, {9, Damage, 0}, {9, Damage, -500}, {10, Recover, 200}};
    // The limit itself does not count as smaller or bigger, as -100 at place 8 and 200 at place 10
    // show, and without a conditionValue 200 is bigger. Equal allows a small difference: 0.00005
    // passes, 0.001 does not. An unknown effect name keeps the element out, but an unknown
    // function, or no effect name at all, lets it play.
    const struct {
        const char* param;
        int pos;
        bool plays;
    } cases[] = {
        {"conditionEffect:damage,conditionFunc:smaller,conditionValue:-100", 7, true},
        {"conditionEffect:damage,conditionFunc:smaller,conditionValue:-100", 8, false},
        {"conditionEffect:damage,conditionFunc:smaller,conditionValue:-100", 10, false},
        {"conditionEffect:damage,conditionFunc:smaller,conditionValue:0", 9, false},
        {"conditionEffect:damage,conditionFunc:equal,conditionValue:0.00005", 9, true},
        {"conditionEffect:damage,conditionFunc:equal,conditionValue:0.001", 9, false},
        {"conditionEffect:recover,conditionFunc:bigger", 10, true},
        {"conditionEffect:recover,conditionFunc:bigger,conditionValue:200", 10, false},
        {"conditionEffect:healing,conditionFunc:bigger", 10, false},
        {"conditionEffect:healing,conditionFunc:above", 10, true},
        {"conditionFunc:bigger,conditionValue:1000", 7, true},
    };
    for (const auto& [param, pos, plays] : cases) {
        const SkillActionElement element{.params = SParam::initParms(param)};
        EXPECT_EQ(TargetElementCondition::checkCondition(pos, element, round), plays) << param << " at " << pos;
    }
}

TEST(FightTexts, ANameIsBrokenAfterWholeCharacters)
{
    EXPECT_EQ(FightDomainaniceLayer::addNToString("War é战🐲"), "War é\n战\n🐲\n");
    // The view ends one byte into the second character, which takes three bytes in UTF-8. Only the
    // whole first character and its break are asked for.
    EXPECT_THAT(FightDomainaniceLayer::addNToString(std::string_view("战战", 4)), testing::StartsWith("战\n"));
}

TEST(FightTexts, AFileNameOfAnyLengthTakesTheElement)
{
    const std::string folder(300, 'x');
    const SkillActionElement element{.params = {{"name", folder + "{$element}_{$element}{$"}}};
    // Both marks become 5, the value of ELEM_EARTH, while the unfinished one at the end stays as
    // it is.
    EXPECT_EQ((EffectCue{.element = &element, .cardElement = quorvel::ELEM_EARTH}).file("name"), folder + "5_5{$");
}

/// The damage figures of a fight, in windows of several shapes.
struct DamageNumbers : Battle, testing::WithParamInterface<Size> {
    DamageNumbers() : Battle(GetParam()) {}
};

// Every card and hero is struck hard enough for a figure of seven digits, each card by a critical blow that shakes the
// screen: each figure, at its widest and wherever the shaking takes it, stands a little within the window's sides.
TEST_P(DamageNumbers, StandWithinTheWindowOverEveryPlace)
{
    constexpr int kBlow = 1'234'567;
    Wave wave;
    for (int pos = 0; pos < 2 * BattlePos::kCardsPerSide; ++pos)
        wave.card(pos, pos < BattlePos::kFirstEnemyCard ? 1030 : 2001);
    // The middle card of the other side strikes each place, so no card has to hit its own side.
    for (int foe = 0; foe < 2 * BattlePos::kCardsPerSide; ++foe)
        wave.skill(BattlePos::isOwnSide(foe) ? BattlePos::kEnemyMiddle : BattlePos::kOwnMiddle, kStrike)
            .damage(foe, kBlow, EFFECT_FLAG_CRITICAL);
    for (const int hero : {BattlePos::kEnemyHero, BattlePos::kOwnHero})
        wave.skill(hero == BattlePos::kEnemyHero ? 0 : 7, 5).effect(hero, EFFECT_ATTACK_TO_LEADER, -kBlow);

    // The reach of each figure, by the place it stood at first.
    std::map<std::pair<float, float>, Rect> reach;
    const int before = completions;
    wave.start();
    for (int frame = 0; completions == before && frame < 120 * 30; ++frame) {
        run(1.f / 30);
        for (const Node* layer : screen()->parent()->children())
            for (const Node* node : layer->children()) {
                const auto* tips = dynamic_cast<const FightTips*>(node);
                if (!tips)
                    continue;
                for (const Node* part : tips->children())
                    if (const auto* number = dynamic_cast<const Label*>(part); number && number->opacity() > 0) {
                        // The key is the figure's place within its layer, which the shaking of the
                        // scene does not alter, while the box is in world coordinates and does
                        // move. The first sight of a figure stores its box, and each later one
                        // widens it.
                        auto [kept, isNew] =
                            reach.try_emplace({tips->position().x, tips->position().y}, number->worldBox());
                        if (!isNew)
                            kept->second = kept->second.united(number->worldBox());
                    }
            }
    }
    ASSERT_GT(completions, before);
    // Seven cards a side and two heroes make at least 16 places, so a figure that was never seen
    // cannot go unnoticed.
    EXPECT_GE(reach.size(), 2u * BattlePos::kCardsPerSide + 2);
    for (const auto& [place, box] : reach)
        expectWithinWindowSides(fmt::format("the figure at {}, {}", place.first, place.second), box);
}

INSTANTIATE_TEST_SUITE_P(Windows, DamageNumbers, testing::Values(Size{720, 1560}, Size{768, 1024}, Size{640, 960}),
                         [](const auto& window) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sizes have to be whole numbers.
                             return fmt::format("{}x{}", window.param.width, window.param.height);
                         });

} // namespace
