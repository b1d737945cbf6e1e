/*
 * Opens the elite map by notification and checks what stands in the scene tree, what the texture
 * cache holds and which requests or fights follow. The tests on decoding first drop unused
 * textures, then compare the cache's reading statistics around a tap or a scroll, so that a
 * picture read on the spot shows up as a difference. Map files written by a test go to a temporary
 * folder added to the search path. The last suite repeats one check of the fight button over
 * several window shapes.
 */
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Fight/FightNotifications.h"
#include "QuestElite/EliteQuestNotifications.h"
#include "QuestElite/Model/EliteQuestProxy.h"
#include "QuestElite/View/EliteLevelButton.h"
#include "QuestElite/View/EliteQuestMapLayer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "proto/dungeon.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

#include <fstream>

using namespace engine;
using namespace qv_proto;

namespace {

constexpr int kFrontier = 1010106; // "Broken Altar"
constexpr int kFrontierCard = 1010;

// Walks the tree depth first and enters each button under its level id. Should two buttons carry
// the same level, the one visited later replaces the earlier, so the map's size counts levels and
// not buttons.
void collectButtons(const Node& node, std::map<int, EliteLevelButton*>& found)
{
    for (const auto& child : node.children()) {
        if (const auto button = child.as<EliteLevelButton>())
            found[button->levelId()] = button;
        collectButtons(*child, found);
    }
}

struct EliteMap : GameTest {
    explicit EliteMap(Size window = {768, 1024}) : GameTest(window)
    {
        setLevel(30);
        // Five levels are done, which leaves 1010105 as the last cleared one and the sixth,
        // kFrontier, as the one open next.
        reply(GetEliteDungeonFightCountAck{.progress = 5});
    }

    // Without an argument the body is empty and no level is asked for. The call returns after
    // settle(), so tests that watch the map while it still loads send the notification themselves.
    void open(mvc::Body level = {})
    {
        mvc::send(ModuleNames::ELITE_QUEST, EliteQuestNotifications::SHOW_ELITE_QUEST, level);
        settle();
    }

    void writeMap(std::string_view text)
    {
        const auto folder = files.path() / "allinternal/map/elite_101";
        std::filesystem::create_directories(folder);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a map is opened. A second call overwrites the first text.
        std::ofstream(folder / "quest_elite_map_101.xml") << text;
        FileSystem::instance().addSearchPath(files.path().string() + "/");
    }

    /// Those on stage, by level.
    static std::map<int, EliteLevelButton*> buttons()
    {
        std::map<int, EliteLevelButton*> found;
        collectButtons(*Director::instance().runningScene(), found);
        return found;
    }

    TemporaryDirectory files;
    EliteQuestProxy& elite = proxy<EliteQuestProxy>();
};

// The first file holds an unknown root name, an empty number, a level on a layer that does not
// exist, an unknown element and a missing picture. Both levels are kept as data, though only the
// one on layer 3 gets a button. The second file would leave no levels if it were read, so the two
// still there prove that the first reading was kept, while the fight counts are asked for again at
// each visit.
TEST_F(EliteMap, ItsFileIsReadOnceAndWhatCannotBeShownDisturbsNothingElse)
{
    writeMap(R"(<anyName width="768" height="8580.5" posX="">
                  <levelNode levelId="1010106" layer="3" posX="384" posY="300" height="140"/>
                  <levelNode levelId="1010105" layer="2" posX="200" posY="300" height="140"/>
                  <other layer="3"/>
                  <spriteNode layer="1" tag="4" posY="200" imgPath="nothing.png"/>
                </anyName>)");
    open();
    EXPECT_FLOAT_EQ(elite.m_mapData.size.height, 8580.5f);
    ASSERT_EQ(elite.m_mapData.sprites.size(), 1u);
    EXPECT_EQ(elite.m_mapData.sprites[0].tag, 4);
    EXPECT_THAT(buttons(), testing::ElementsAre(testing::Key(kFrontier))) << "there is no layer 2";
    EXPECT_THAT(std::exchange(defects, {}), testing::Contains(testing::HasSubstr("nothing.png")));

    writeMap("<map/>");
    open();
    EXPECT_EQ(elite.m_mapData.levels.size(), 2u);
    EXPECT_EQ(sent<GetEliteDungeonFightCountReq>().size(), 2u);
    defects.clear();
}

// The text breaks off inside an attribute. The layer must still open, and the failed reading must
// not be kept as the map's data, or the whole file written next would have no effect.
TEST_F(EliteMap, ADamagedFileGivesAMapWithoutLevelsAndIsTriedAgain)
{
    writeMap(R"(<map width="768"><levelNode levelId=)");
    open();
    EXPECT_TRUE(find<EliteQuestMapLayer>());
    EXPECT_TRUE(buttons().empty());
    defects.clear();

    writeMap(R"(<map height="8580"><levelNode levelId="1010106" layer="3" posX="384" posY="300"/></map>)");
    open();
    EXPECT_TRUE(shows("Broken Altar"));
}

TEST_F(EliteMap, BelowItsLevelItOnlySaysWhenItOpens)
{
    // A copy of the row is changed, not the row itself. The player has level 30, so 31 is the
    // nearest level that still keeps the map shut.
    auto feature = *configRow<qv_res::FeatureUnlock>(FeatureKey::EliteCampaign);
    feature.level = 31;
    addRows<qv_res::FeatureUnlock>({feature});
    open();
    EXPECT_TRUE(shows("Opens at level 31"));
    EXPECT_FALSE(find<EliteQuestMapLayer>());
    EXPECT_TRUE(requests.empty());
}

TEST_F(EliteMap, ButtonsAreReusedAndNoneLiesMoreThanTenLevelsAhead)
{
    open();
    auto* view = find<EliteScrollView>();
    ASSERT_TRUE(view);
    std::set<int> levels;
    std::set<Ref<EliteLevelButton>> used;
    // The offset runs from 0 towards the negative minimum in steps of 200. The buttons are looked
    // up right after each move with no frame between, so the view has to hand them out within
    // setContentOffset.
    for (float y = 0; y > view->minContainerOffset().y; y -= 200) {
        view->setContentOffset({0, y});
        for (const auto& [level, button] : buttons()) {
            levels.insert(level);
            used.emplace(button);
            EXPECT_EQ(button->state(), elite.getLevelState(level)) << level;
        }
    }
    // The frontier is the sixth level and ten more may lie ahead of it: 6 + 10 = 16. Fewer than
    // ten buttons must serve them all.
    EXPECT_EQ(levels.size(), 16u);
    EXPECT_LT(used.size(), 10u);
}

TEST_F(EliteMap, ALevelThatIsAskedForStaysSelectedThroughTheCountsButNotUntilTheNextVisit)
{
    // The second level counts 7 conquests, more than a day allows, so the times left must stop at
    // 0 and not turn negative.
    const GetEliteDungeonFightCountAck counts{.progress = 5, .conquer_count = {1, 7}};
    reply(counts);
    open(1010102);
    // The counts arrive again while the level is selected; refreshing the buttons from them must
    // not clear the selection.
    reply(counts);
    run(1);
    EXPECT_EQ(EliteLevelButton::g_selectLevelId, 1010102);
    EXPECT_TRUE(shows("Hall of Urns"));
    EXPECT_TRUE(shows("x0")) << "conquered more often than a day allows";

    open();
    EXPECT_EQ(EliteLevelButton::g_selectLevelId, 0);
    EXPECT_TRUE(shows("Broken Altar"));
}

// Decoded in the frame of the tap, the frontier's card and the border sheet of large cards took it 70 ms and more.
TEST_F(EliteMap, TheCardOfAnOpenLevelIsDecodedBeforeTheTap)
{
    auto& frames = SpriteFrameCache::instance();
    // The picture's name is looked up before the sheet is removed. Sheet and unused textures must
    // both be gone, or finding the border later would not show that opening the map loaded it.
    const std::string border = frames.pictureOf(CardLayerFrame::kSheet);
    ASSERT_FALSE(border.empty());
    frames.removeSheet(CardLayerFrame::kSheet);
    auto& cache = TextureCache::instance();
    cache.removeUnused();

    open();
    settle();
    EXPECT_TRUE(cache.find(border));
    EXPECT_TRUE(cache.find(CardResourceUtil::cardArtPath(kFrontierCard)));
    EliteLevelButton* frontier = buttons()[kFrontier];
    ASSERT_TRUE(frontier);
    // This is a reference to the live statistics, while the next line takes a copy. Were both
    // copies, the comparison after the tap would hold whatever the tap had read.
    const auto& reading = cache.statistics().reading;
    const auto before = reading;
    tap(named(*frontier, "touchChectNode"));
    EXPECT_EQ(EliteLevelButton::g_selectLevelId, kFrontier);
    EXPECT_EQ(reading, before);
}

void collectScenery(const Node& node, int& shown)
{
    for (const auto& child : node.children()) {
        const auto sprite = child.as<Sprite>();
        // Adds 1 for a sprite whose texture comes from this map's folder. The order of the tests
        // matters: nodes that are no sprites and sprites without a texture are ruled out before
        // the file name is asked for.
        shown += sprite && sprite->texture() && sprite->texture()->file().starts_with("allinternal/map/elite_101/");
        collectScenery(*child, shown);
    }
}

// Decoded on the engine's thread as it came near, the scenery cost the map's opening hundreds of millions of
// instructions and a scroll's frames tens of millions. The map waits out of sight until what lies in the window has
// come, and what lies a few areas beyond it comes next, so that a scroll reads nothing.
TEST_F(EliteMap, TheSceneryIsDecodedOnTheWorkerAheadOfTheWindow)
{
    auto& cache = TextureCache::instance();
    cache.removeUnused();
    // Dereferences the scroll view without a check, so it may be called only once the view is
    // known to exist.
    const auto scenery = [] {
        int shown = 0;
        collectScenery(*find<EliteScrollView>(), shown);
        return shown;
    };
    // Sent directly because open() would settle and skip the moment to be seen: after one frame
    // the map is still waiting and there is no scroll view.
    mvc::send(ModuleNames::ELITE_QUEST, EliteQuestNotifications::SHOW_ELITE_QUEST);
    run(1.f / 60);
    EXPECT_FALSE(find<EliteScrollView>());
    EXPECT_FALSE(shows("Broken Altar"));

    settle();
    auto* view = find<EliteScrollView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(shows("Broken Altar"));
    const int inSight = scenery();
    EXPECT_GT(inSight, 5);
    const auto& reading = cache.statistics().reading;
    const auto before = reading;
    view->setContentOffset(view->contentOffset() - Vec2{0, 2 * EliteMapData::kAreaHeight});
    // No frame has run since the jump of two areas, so a difference here would mean that the
    // scroll itself read a picture.
    EXPECT_EQ(reading, before);
    // Counted before the worker gets another chance. If settling raised the number, some scenery
    // would have come late.
    const int shown = scenery();
    settle();
    EXPECT_EQ(scenery(), shown) << "what came near was there already";
}

// Read as the first levels came near, the pictures of the level buttons cost the frame after the map's first opening
// some 30 million instructions. They come from the worker while the map waits out of sight, and the levels follow.
TEST_F(EliteMap, TheLevelButtonsPicturesAreDecodedOnTheWorkerBeforeTheLevelsShow)
{
    auto& cache = TextureCache::instance();
    cache.removeUnused();
    const std::vector<std::string> pictures = layoutPictureFiles(MapLevelPoolMgr::kButtonLayout);
    ASSERT_FALSE(pictures.empty());
    const auto allCached = [&] {
        return std::ranges::all_of(pictures, [&](const std::string& picture) { return cache.find(picture); });
    };
    ASSERT_FALSE(allCached());
    mvc::send(ModuleNames::ELITE_QUEST, EliteQuestNotifications::SHOW_ELITE_QUEST);
    bool cachedBefore = false;
    for (int frame = 0; frame < 120 && buttons().empty(); ++frame) {
        // Sampled before each step, so after the loop it tells whether the pictures were there
        // before the step that brought the first buttons. The limit of 120 steps ends the loop if
        // no button comes.
        cachedBefore = allCached();
        settle(1.f / 60);
    }
    ASSERT_FALSE(buttons().empty());
    EXPECT_TRUE(cachedBefore);
    settle();
    EXPECT_TRUE(shows("Broken Altar"));
}

// Only the cards of the open levels are decoded ahead, since the cache would hold the others through the fights
// that follow. The tap on a cleared level has the worker decode its card, which rises once it has come.
TEST_F(EliteMap, TheCardOfAClearedLevelIsDecodedOnTheWorkerAndRisesOnceItHasCome)
{
    auto& cache = TextureCache::instance();
    // Both passes tap the cleared level. In the first the selection is dropped while the card is
    // still being decoded, so the picture arrives but no card may rise; in the second the
    // selection stays and the card rises.
    for (const bool stays : {false, true}) {
        SCOPED_TRACE(stays);
        open();
        settle();
        // Looked up anew in each pass, since the map has been opened again and an older pointer
        // may no longer be the button on stage.
        EliteLevelButton* cleared = buttons()[kFrontier - 1];
        ASSERT_TRUE(cleared);
        ASSERT_EQ(cleared->state(), LevelState::Cleared);
        const std::string art = CardResourceUtil::cardArtPath(cleared->cardId());
        cache.removeUnused();
        ASSERT_FALSE(cache.find(art));

        const auto& reading = cache.statistics().reading;
        const auto before = reading;
        const Vec2 level = named(*cleared, "touchChectNode")->worldBox().center();
        // Touches go straight to the dispatcher and no frame runs before the checks below. They
        // see the level selected, nothing read and no card yet.
        TouchDispatcher::instance().began({0, level});
        TouchDispatcher::instance().ended({0, level});
        EXPECT_EQ(EliteLevelButton::g_selectLevelId, kFrontier - 1);
        EXPECT_EQ(reading, before);
        EXPECT_FALSE(find<QuestLevelButtonCard>());
        if (!stays) {
            // A touch in the corner, away from the level, clears the selection before the worker's
            // picture is taken up.
            TouchDispatcher::instance().began({0, {5, 5}});
            TouchDispatcher::instance().ended({0, {5, 5}});
            ASSERT_EQ(EliteLevelButton::g_selectLevelId, 0);
        }
        settle();
        EXPECT_TRUE(cache.find(art));
        EXPECT_EQ(find<QuestLevelButtonCard>() != nullptr, stays);
    }
}

TEST_F(EliteMap, AThousandFragmentsOfTheRewardAskBeforeTheFight)
{
    const int& fights = count(ModuleNames::FIGHT, FightNotifications::START_FIGHT);
    proxy<PlayerProxy>().pushCardDebris({.cardId = kFrontierCard, .count = 1000});
    open(kFrontier);
    // The first entry names std::pair so that the list's element type can be deduced from it.
    // After "No" the count must still be 0 and the next tap must ask again; only "Yes" brings it
    // to 1.
    for (const auto& [answer, started] : {std::pair{"No", 0}, {"Yes", 1}}) {
        tap("onFightClick2");
        run(0.5f);
        EXPECT_TRUE(shows("more than 999 fragments"));
        tap(answer);
        run(0.5f);
        EXPECT_EQ(fights, started);
    }
}

struct EliteMapShapes : EliteMap, testing::WithParamInterface<Size> {
    // GetParam() is static and its value is set before the fixture is built, so it can be used
    // here although the EliteMap base is constructed first.
    EliteMapShapes() : EliteMap(GetParam()) {}
};

TEST_P(EliteMapShapes, TheFightButtonOfALevelLowInTheWindowStandsAboveTheMapsEdge)
{
    open();
    settle();
    EliteLevelButton* cleared = buttons()[kFrontier - 1];
    ASSERT_TRUE(cleared);
    const Vec2 level = named(*cleared, "touchChectNode")->worldBox().center();
    TouchDispatcher::instance().began({0, level});
    TouchDispatcher::instance().ended({0, level});
    run(0.5f);
    ASSERT_EQ(EliteLevelButton::g_selectLevelId, kFrontier - 1);
    const Rect window = named(*find<EliteQuestMapLayer>(), "listRect")->worldBox();
    // The whole button has to lie between the lower and upper edges of the list, not just its
    // centre. The tap below then shows that it can be reached there.
    EXPECT_GE(cleared->fightButtonBox().minY(), window.minY());
    EXPECT_LE(cleared->fightButtonBox().maxY(), window.maxY());
    const int& fights = count(ModuleNames::FIGHT, FightNotifications::START_FIGHT);
    tap(cleared->fightButtonBox().center());
    EXPECT_EQ(fights, 1);
}

// Height over width runs from 1.33 for 768 x 1024 to about 2.27 for 1080 x 2448, and 432 x 936
// adds a narrow window of few pixels.
INSTANTIATE_TEST_SUITE_P(Windows, EliteMapShapes,
                         testing::Values(Size(768, 1024), Size(1080, 2408), Size(432, 936), Size(1080, 2448)),
                         windowShapeName);

} // namespace
