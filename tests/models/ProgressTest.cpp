// The two campaigns, and the tutorials that they trigger.

#include "Cinematic/Model/CinematicProxy.h"
#include "Home/Model/GoodsProxy.h"
#include "Quest/Model/QuestProxy.h"
#include "QuestElite/Model/EliteQuestProxy.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

#include <limits>

namespace {

/// Two chained dramas of ten levels, the second from player level 5, and a third that no test reaches.
struct Campaign : GameTest {
    Campaign()
    {
        // The fixture's player starts too low for drama 102, so a test has to raise the level, or
        // pass one in, to get past drama 101.
        addRows<qv_res::Drama>(
            {{.id = 101, .levelLimit = 1}, {.id = 102, .levelLimit = 5}, {.id = 103, .levelLimit = 90}});
        std::vector<qv_res::Plot> plots;
        for (const int drama : {101, 102}) {
            // Level ids are the drama id times 100 plus 1 to 10, and link1 names the level that
            // follows. Within a drama that is the next id. The tenth adds 91 to reach the first
            // level of the next drama, so 10110 links to 10201. The last one, 10210, links to
            // 10301, which has no row.
            for (int id = drama * 100 + 1; id <= drama * 100 + 10; ++id)
                plots.push_back({.id = id, .dramaID = drama, .link1 = id % 100 < 10 ? id + 1 : id + 91});
        }
        addRows<qv_res::Plot>(plots);
        configTable<qv_res::Plot>().initList();
        quest.m_levelStars.assign(10, 0);
    }

    // Clears the levels from firstLevel to lastLevel in turn. The selection itself is the loop
    // variable, because clearSelectedLevel() is told no level, and it ends one past lastLevel. The
    // frontier is updated once, after the loop, with the level that the player has then.
    void win(int firstLevel, int lastLevel, int stars)
    {
        for (quest.m_selectedLevel = firstLevel; quest.m_selectedLevel <= lastLevel; ++quest.m_selectedLevel)
            quest.clearSelectedLevel(stars);
        quest.updateFrontier(player().getLv());
    }

    // Bound before the constructor body runs, which already writes to it.
    QuestProxy& quest = proxy<QuestProxy>();
};

TEST_F(Campaign, AWinOpensTheNextLevelAndIsReportedAsFreshOnce)
{
    EXPECT_EQ(quest.getLevelState(101, 10101), LevelState::Open);
    EXPECT_EQ(quest.getLevelState(101, 10102), LevelState::Next);
    EXPECT_EQ(quest.getLevelState(101, 10103), LevelState::Locked);
    quest.m_lastFightLevel = 10101;
    win(10101, 10101, 1);
    // Reading the state uses JustCleared up, so the same question gets Cleared the second time.
    EXPECT_EQ(quest.getLevelState(101, 10101), LevelState::JustCleared);
    EXPECT_EQ(quest.getLevelState(101, 10101), LevelState::Cleared);
    EXPECT_EQ(quest.m_curLevel, 10102);
}

TEST_F(Campaign, TheFrontierWaitsAtTheLastLevelUntilThePlayerIsOldEnough)
{
    win(10101, 10110, 2);
    // Level 10110 is won and links to 10201, but drama 102 asks for player level 5, so the
    // frontier stays.
    EXPECT_EQ(quest.m_curLevel, 10110);
    // The player level comes in as an argument, so the player need not grow for this.
    quest.updateFrontier(5);
    EXPECT_EQ(quest.m_curLevel, 10201);
    EXPECT_EQ(quest.m_locateDrama, 101) << "its treasure is still there";
    quest.setRewardsTaken(101, 1);
    EXPECT_EQ(quest.getLocateDrama(5), 102);
}

TEST_F(Campaign, TreasuresNeedStarsOnAllTenLevelsAndLeaveWithTheAccount)
{
    win(10101, 10109, 3);
    EXPECT_EQ(quest.treasureTotal(), 0);
    win(10110, 10110, 1);
    EXPECT_TRUE(quest.isFinishGuideDramaRecently());
    EXPECT_FALSE(quest.canGotFullStarReward(101));
    // A poorer replay must not lower the three stars that the level already has. The total of 2
    // below includes the treasure for full stars, which would be missing if this single star
    // replaced them.
    win(10101, 10101, 1);
    win(10110, 10110, 3);
    EXPECT_EQ(quest.treasureTotal(), 2);
    quest.clear();
    EXPECT_EQ(quest.treasureTotal(), 0);
}

TEST_F(Campaign, AStarForALevelThatTheServerMadeUpMarksNothing)
{
    // No slot belongs to this id. An index worked out from it must be refused before it is used,
    // so the ten slots stay at zero.
    quest.m_selectedLevel = std::numeric_limits<int>::min();
    quest.updateCurLevelStar(3);
    EXPECT_EQ(quest.m_levelStars, std::vector<int>(10, 0));
}

TEST_F(Campaign, TheLoginReplyFillsAllTwentyRewardSlots)
{
    qv_proto::dungeon_progress_list progress{.count = 20};
    std::ranges::fill(progress.stage_highest_star[19].highest_star, 3);
    // The last slot, 19, belongs to drama 504. The value 2 marks the full star reward as taken and
    // leaves the plain one open, which is why one treasure remains in the total.
    progress.has_got_reward[19] = 2;
    quest.initProgress(progress);
    EXPECT_TRUE(quest.canGotReward(504) && !quest.hasGotReward(504) && quest.hasGotFullStarReward(504));
    EXPECT_FALSE(quest.canGotReward(505));
    EXPECT_EQ(quest.treasureTotal(), 1);
}

struct Elite : GameTest {
    static int level(int serial) { return 2'000'000 + serial; }

    Elite()
    {
        std::vector<qv_res::Plot> plots;
        for (int serial = 1; serial <= 200; ++serial)
            plots.push_back({.id = level(serial), .serialNum = serial});
        // Index 28 holds serial 29, the one level that the test expects to be NextSpecial instead
        // of Next.
        ombrel_kbr::setText(plots[28].icon, "5");
        addRows<qv_res::Plot>(plots);
        // The same rows go into a second table, next to the one for qv_res::Plot.
        addRows<PlotSerialConfigManager>(plots);
    }

    EliteQuestProxy& elite = proxy<EliteQuestProxy>();
};

TEST_F(Elite, TenLevelsShowBeyondTheFrontierThatTheServerGives)
{
    EXPECT_EQ(elite.getLevelState(level(1)), LevelState::Locked);
    reply(qv_proto::GetEliteDungeonFightCountAck{.progress = 19, .conquer_count = {2, 1}, .gold_key_count = 4});
    using enum LevelState;
    // With progress 19 the frontier is level 20. The ten levels after it, 21 to 30, show as Next
    // or NextSpecial, and 31 is the first locked one.
    for (const auto& [serial, state] :
         {std::pair{19, Cleared}, {20, Open}, {29, NextSpecial}, {30, Next}, {31, Locked}})
        EXPECT_EQ(elite.getLevelState(level(serial)), state) << serial;
    EXPECT_EQ(elite.getTopShowLevel(), level(33));
    // The key count arrives in the dungeon reply but is kept with the goods.
    EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(GoodsId::kGoldKey), 4);

    // Winning a level behind the frontier changes its own count and leaves the frontier at 20.
    elite.updateDongeonProgess(1);
    EXPECT_EQ(elite.getLevelFightLeft(level(1)), 2);
    EXPECT_EQ(elite.m_frontierLevel, level(20));
    // Level 200 is the last row, so no later level can become the frontier. It must still count as
    // cleared.
    elite.updateDongeonProgess(200);
    EXPECT_EQ(elite.getLevelFightLeft(level(200)), 1);
    EXPECT_EQ(elite.getLevelState(level(200)), Cleared);
}

struct Triggers : Campaign {
    CinematicProxy& tutorials = proxy<CinematicProxy>();
    const CinematicVO onQuestList{CinematicEvent::ScreenOpened, SceneId::QuestList};
};

TEST_F(Triggers, RowsThatCannotApplyAreDroppedAndTheNextOneIsTried)
{
    // At level 12, row 907 is held back by its precondition and row 908 by its maximum level of
    // 10. Row 909 fits the opened screen and becomes the current one.
    addRows<qv_res::EventTrigger>({{.id = 907, .maxLevel = 99, .preCondition = 1},
                                   {.id = 908, .maxLevel = 10},
                                   {.id = 909, .maxLevel = 99, .ui = 6, .triggerType = 1}});
    setLevel(12);
    tutorials.setCurTrigger(907);
    EXPECT_TRUE(tutorials.isTriggerMatchCondition(onQuestList));
    EXPECT_EQ(tutorials.curTriggerId(), 909);

    // The row comes back from storage here, as clear() has dropped what was in memory.
    tutorials.clear();
    tutorials.readProgress();
    EXPECT_EQ(tutorials.curTriggerId(), 909);
    // Progress is stored for each account, so another actor id finds the starting value 1 instead
    // of 909.
    ++PlayerProxy::ACTOR_ID;
    EXPECT_EQ(tutorials.getProgress(), 1);
}

TEST_F(Triggers, RowsThatTheLevelHasOutgrownArePassedOverAndTheRowWhereThatEndsIsSaved)
{
    // Level 12 is above the limits 10, 10 and 11, so setting row 907 passes over three rows and
    // stops at 910.
    addRows<qv_res::EventTrigger>({{.id = 907, .maxLevel = 10},
                                   {.id = 908, .maxLevel = 10},
                                   {.id = 909, .maxLevel = 11},
                                   {.id = 910, .maxLevel = 99}});
    setLevel(12);
    tutorials.setCurTrigger(907);
    EXPECT_EQ(tutorials.curTriggerId(), 910);
    EXPECT_EQ(tutorials.getProgress(), 910) << "the next login would walk the outgrown rows again";

    setLevel(100);
    tutorials.nextTrigger();
    EXPECT_EQ(tutorials.curTrigger(), nullptr) << "past the last row the sequence is over";
    // The saved id is one past the last row, so the finished sequence is not taken up again at
    // 910.
    EXPECT_EQ(tutorials.getProgress(), 911);
}

TEST_F(Triggers, EachKindOfRowWaitsForItsOwnEvent)
{
    addRows<qv_res::EventTrigger>({{.id = 901, .maxLevel = 99, .ui = 6, .triggerType = 1},
                                   {.id = 902, .maxLevel = 99, .drama = 101, .stage = 1, .triggerType = 3},
                                   {.id = 903, .maxLevel = 99, .triggerType = 4},
                                   {.id = 904, .level = 2, .maxLevel = 99, .ui = 6}});
    const CinematicVO fightEnded(CinematicEvent::FightEnded, SceneId::Fight);
    CinematicVO skill(CinematicEvent::SkillCinematic, SceneId::Fight);
    skill.addParam(ParamNames::CINEMATIC_ID, "903");
    // Each case names the row to wait on, the event that arrives, and whether they match. Row 903
    // needs its own id as the cinematic parameter, so the same event without it fails. Row 904
    // differs from a matching row by its level of 2, which the player has not reached.
    const std::vector<std::tuple<int, CinematicVO, bool>> cases{
        {901, {CinematicEvent::Login, SceneId::QuestList}, true},
        {901, {CinematicEvent::ScreenOpened, SceneId::Home}, false},
        {901, fightEnded, false},
        {902, fightEnded, true},
        {902, onQuestList, false},
        {903, skill, true},
        {903, CinematicVO(CinematicEvent::SkillCinematic), false},
        {904, onQuestList, false},
    };
    for (int index = 0; const auto& [row, event, matches] : cases) {
        tutorials.setCurTrigger(row);
        EXPECT_EQ(tutorials.isTriggerMatchCondition(event), matches) << "case " << index++;
    }
}

TEST_F(Triggers, AMainRowTakesALaterLevelStateButAnAssistRowOnlyItsOwn)
{
    addRows<qv_res::EventTrigger>({{.id = 901, .maxLevel = 99, .ui = 6, .drama = 101, .stage = 1, .stageState = 2}});
    // The assist row asks for the same state of level 10101 as the main row. It is passed in
    // directly, so the current row plays no part in its check.
    const qv_res::AssitEventTrigger assist{.ui = 6, .drama = 101, .stage = 1, .stageState = 2};
    tutorials.setCurTrigger(901);
    EXPECT_TRUE(CinematicProxy::isTriggerMatchCondition(onQuestList, assist));
    win(10101, 10101, 3);
    // The win takes the level past the state that both rows name. The assist row wants exactly
    // that state and stops matching, while the main row accepts anything from it onward.
    EXPECT_FALSE(CinematicProxy::isTriggerMatchCondition(onQuestList, assist));
    EXPECT_TRUE(tutorials.isTriggerMatchCondition(onQuestList));
}

} // namespace
