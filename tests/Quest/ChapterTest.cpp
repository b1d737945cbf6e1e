#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/EnergyCountDownLayer.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/QuestNotifications.h"
#include "Quest/View/LevelInfoLayer.h"
#include "Quest/View/QuestLevelButton.h"
#include "Quest/View/QuestLevelLayer.h"
#include "Quest/View/QuestListLayer.h"
#include "Quest/View/QuestMapLayer.h"
#include "Quest/View/TileRing.h"
#include "engine/text/Label.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

#include "engine/base/Log.h"
#include "engine/io/EngineThread.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace {

struct Chapters : GameTest {
    void show(const char* notification, mvc::Body body = {})
    {
        mvc::send(ModuleNames::QUEST, notification, body);
        settle();
    }
};

/// The texture that the first chapter's tiles in sight share, once it holds one of them.
const engine::Texture* sharedTileTexture()
{
    for (int position = 1; position <= 20; ++position) {
        const std::string file = fmt::format("allinternal/map/ditu_101/ditu_101_{:02}.jpg", 21 - position);
        if (const auto frame = TileRing::instance().find(file, position))
            return frame->texture.get();
    }
    return nullptr;
}

bool isTile(const engine::Sprite* sprite)
{
    const engine::Texture* texture = sprite ? sprite->texture() : nullptr;
    return texture && (texture->file().starts_with("allinternal/map/ditu_") || texture == sharedTileTexture());
}

bool showsATile(const engine::Node& node)
{
    if (isTile(dynamic_cast<const engine::Sprite*>(&node)))
        return true;
    return std::ranges::any_of(node.children(), [](const auto& child) { return showsATile(*child); });
}

// The tiles in sight are decoded on the worker; whatever its pace, the levels never show over an empty picture.
TEST_F(Chapters, TheLevelsShowOnlyWithTheirBackground)
{
    engine::TextureCache::instance().removeUnused();
    mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST);
    for (int frame = 0; frame < 20; ++frame) {
        run(1.f / 60);
        if (const auto* picture = find<QuestLevelLayer>()) {
            ASSERT_TRUE(showsATile(*picture)) << frame;
        }
    }
    settle();
    const auto* picture = find<QuestLevelLayer>();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(showsATile(*picture));
}

// Drawn from their own textures in the list's first frame, the buttons and marks around the picture had cost it a call
// each.
TEST_F(Chapters, TheListsFirstFrameDrawsAsFewCallsAsTheFramesAfter)
{
    shot();
    show(QuestNotifications::SHOW_QUEST_LIST);
    ASSERT_TRUE(find<QuestLevelLayer>());
    const int first = drawCallsOfAShot();
    drawCallsOfAShot();
    EXPECT_EQ(first, drawCallsOfAShot());
}

/// Those that show a tile now.
void collectTiles(engine::Node& node, std::vector<engine::Sprite*>& tiles)
{
    auto* sprite = dynamic_cast<engine::Sprite*>(&node);
    if (isTile(sprite))
        tiles.push_back(sprite);
    for (const auto& child : node.children())
        collectTiles(*child, tiles);
}

/// Those that show a tile when it is in sight, whether or not it is now.
std::vector<engine::Sprite*> tilePlaces(engine::Node& picture)
{
    std::vector<engine::Sprite*> places;
    const engine::Size tile(TileRing::kTileWidth, TileRing::kTileHeight);
    for (const auto& child : picture.children()) {
        for (const auto& grandchild : child->children()) {
            if (const auto sprite = grandchild.as<engine::Sprite>(); sprite && sprite->contentSize() == tile)
                places.push_back(sprite.get());
        }
    }
    return places;
}

// Writing a tile into the texture that the tiles in sight share costs a software driver about a millisecond, as
// uploading one does. Those in sight are written while the picture waits out of sight, the others are held rather
// than uploaded, and the pictures of what a tap on a level shows follow the tiles, one at a time, so that a frame of
// the chapter in sight, after the first, which gives the atlas's places to the pictures that it shows, uploads one
// picture at most.
TEST_F(Chapters, TheTilesArriveAFewToAFrame)
{
    const int& uploads = engine::Renderer::instance().statistics().textureUploads;
    shot();
    mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST);
    for (int frame = 0; frame < 60; ++frame) {
        const bool wasShown = find<QuestLevelLayer>();
        const int uploadsBefore = uploads;
        settle(1.f / 60);
        // One picture at most, and the next of the glow at an open level, which plays at 20 frames a second.
        if (wasShown) {
            ASSERT_LE(uploads - uploadsBefore, 2) << frame;
        }
    }
    EXPECT_TRUE(engine::TextureCache::instance().find("theme/ring.png"));
    auto* picture = find<QuestLevelLayer>();
    ASSERT_TRUE(picture);
    // Drawn once a frame, a tile never earns a place in the atlas, and none has a texture of its own.
    std::vector<engine::Sprite*> tiles;
    collectTiles(*picture, tiles);
    EXPECT_GE(tiles.size(), 5u);
    for (const engine::Sprite* tile : tiles)
        EXPECT_EQ(tile->texture(), sharedTileTexture());
    for (int tile = 1; tile <= 20; ++tile)
        EXPECT_FALSE(
            engine::TextureCache::instance().find(fmt::format("allinternal/map/ditu_101/ditu_101_{:02}.jpg", tile)));
}

// Decoded while the scene changes, the chapter's pictures and its open levels' cards are uploaded by the list's
// opening, which builds the picture too; the frame after it reads nothing, and the picture enters in the frame after
// that, as it did when the worker brought the pictures after the opening.
TEST_F(Chapters, TheOpeningUploadsWhatWasDecodedAsTheListWasAskedForAndThePictureEntersTwoFramesLater)
{
    auto& cache = engine::TextureCache::instance();
    cache.removeUnused();
    std::vector<std::string> pictures = QuestLevelLayer::picturesOf(101);
    const std::vector<std::string> cards = QuestLevelLayer::cardPicturesOfOpenLevels(101);
    ASSERT_FALSE(cards.empty());
    pictures.insert(pictures.end(), cards.begin(), cards.end());
    std::erase_if(pictures, [](const std::string& file) { return !engine::FileSystem::instance().exists(file); });
    ASSERT_EQ(cachedOf(pictures), 0);

    mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST);
    settle(1.f / 60);
    ASSERT_TRUE(find<QuestListLayer>());
    EXPECT_EQ(cachedOf(pictures), std::ssize(pictures));
    const auto& reading = cache.statistics().reading;
    const auto before = reading;
    settle(1.f / 60);
    EXPECT_FALSE(find<QuestScrollView>());
    settle(1.f / 60);
    EXPECT_TRUE(find<QuestScrollView>());
    EXPECT_EQ(reading, before);
}

// The chapter's pictures are decoded on the worker before it is built; the stars may come meanwhile.
TEST_F(Chapters, StarsThatComeBeforeThePictureIsBuiltStillShow)
{
    setLevel(30);
    auto& quest = proxy<QuestProxy>();
    quest.initProgress({.count = 1, .progress = {0x3ff}});
    quest.updateFrontier(30);
    mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST, 10101);
    run(1.f / 60);
    ASSERT_FALSE(find<QuestLevelLayer>());
    reply(qv_proto::GetDungeonInfoAck{.stage_count = 3, .star = {3, 2, 1}});
    settle();
    const auto* picture = find<QuestLevelLayer>();
    ASSERT_TRUE(picture);
    for (const int level : {1, 2, 3}) {
        const engine::Node* stars = named(*picture->buttonOf(QuestProxy::levelId(101, level)), "questStarNode");
        ASSERT_TRUE(stars);
        EXPECT_TRUE(stars->isVisible()) << level;
    }
}

// Decoded on the engine's thread in the frame of the tap, the card that rises above a level cost that frame tens of
// milliseconds, and the first card the border sheet as well. The card, the panel and the mark of the selection are
// decoded before the tap, which then reads nothing and shows them at once.
TEST_F(Chapters, WhatATapOnAnOpenLevelShowsIsDecodedBeforeTheTap)
{
    auto& frames = engine::SpriteFrameCache::instance();
    const std::string border = frames.pictureOf(CardLayerFrame::kSheet);
    ASSERT_FALSE(border.empty());
    frames.removeSheet(CardLayerFrame::kSheet);
    engine::TextureCache::instance().removeUnused();

    show(QuestNotifications::SHOW_QUEST_LIST);
    const auto* picture = find<QuestLevelLayer>();
    ASSERT_TRUE(picture);
    QuestLevelButton* open = nullptr;
    for (int level = 1; level <= 10; ++level) {
        auto* button = picture->buttonOf(QuestProxy::levelId(101, level));
        if (button && button->state() == LevelState::Open && button->cardId() != 0)
            open = button;
    }
    ASSERT_TRUE(open);
    auto& cache = engine::TextureCache::instance();
    EXPECT_TRUE(cache.find(border));
    EXPECT_TRUE(cache.find(CardResourceUtil::cardArtPath(open->cardId())));

    const auto& reading = cache.statistics().reading;
    const auto before = reading;
    open->setClicked();
    EXPECT_EQ(reading, before);
    EXPECT_TRUE(find<LevelInfoLayer>());
    EXPECT_TRUE(find<QuestLevelButtonCard>());
}

struct ClearedChapter : Chapters {
    void SetUp() override
    {
        setLevel(30);
        auto& quest = proxy<QuestProxy>();
        quest.initProgress({.count = 1, .progress = {0x3ff}});
        quest.updateFrontier(30);
        ASSERT_TRUE(quest.chooseDrama(101, 30));
        show(QuestNotifications::SHOW_QUEST_LIST);
        const auto* picture = find<QuestLevelLayer>();
        ASSERT_TRUE(picture);
        cleared = picture->buttonOf(10103);
        ASSERT_TRUE(cleared);
        ASSERT_EQ(cleared->state(), LevelState::Cleared);
    }

    QuestLevelButton* cleared = nullptr;
};

// The loot of a cleared level is not decoded ahead, since the cache would hold it through the fights that follow. The
// tap has the worker decode it, and the panel shows once it has come.
TEST_F(ClearedChapter, ALevelsLootIsDecodedOnTheWorkerAndShowsOnceItHasCome)
{
    auto& cache = engine::TextureCache::instance();
    const std::string loot = CardResourceUtil::cardArtPath(3001);
    ASSERT_FALSE(cache.find(loot));
    const auto& reading = cache.statistics().reading;
    const auto before = reading;
    cleared->setClicked();
    EXPECT_EQ(reading, before);
    EXPECT_FALSE(find<LevelInfoLayer>());

    settle();
    EXPECT_TRUE(cache.find(loot));
    EXPECT_TRUE(find<LevelInfoLayer>());
    EXPECT_TRUE(shows("3.Berry Thicket"));
}

// A fight takes the level's energy, so the panel shows that price before the player fights, opened or cleared.
TEST_F(ClearedChapter, TheLevelsPanelShowsTheEnergyAFightTakes)
{
    cleared->setClicked();
    settle();
    const auto* plot = configRow<qv_res::Plot>(cleared->levelId());
    ASSERT_TRUE(plot);
    ASSERT_GT(plot->tp, 0);
    EXPECT_EQ(textOf("energyCostLabel2"), fmt::format("x{}", +plot->tp));
    EXPECT_FALSE(textOf("energyCostLabel"));

    auto& quest = proxy<QuestProxy>();
    quest.initProgress({.count = 1, .progress = {0x3}});
    quest.updateFrontier(30);
    ASSERT_TRUE(quest.chooseDrama(101, 30));
    show(QuestNotifications::SHOW_QUEST_LIST);
    auto* open = find<QuestLevelLayer>()->buttonOf(10103);
    ASSERT_TRUE(open);
    ASSERT_EQ(open->state(), LevelState::Open);
    open->setClicked();
    settle();
    EXPECT_EQ(textOf("energyCostLabel"), fmt::format("x{}", +plot->tp));
}

TEST_F(ClearedChapter, ALevelLeftBeforeItsLootHasComeShowsNothing)
{
    cleared->setClicked();
    tap(engine::Vec2{5, 5});
    ASSERT_EQ(QuestLevelButton::g_selectStage, 0);
    settle();
    EXPECT_FALSE(find<LevelInfoLayer>());
    EXPECT_FALSE(find<QuestLevelButtonCard>());
}

// The window clips away the tiles out of it, but each would still cost a draw call; after a scroll, those that have
// come into the window show in the very frame.
TEST_F(Chapters, OnlyTheTilesThatReachIntoTheWindowAreDrawn)
{
    show(QuestNotifications::SHOW_QUEST_LIST);
    auto* picture = find<QuestLevelLayer>();
    ASSERT_TRUE(picture);
    const std::vector<engine::Sprite*> tiles = tilePlaces(*picture);
    ASSERT_EQ(tiles.size(), 20u);
    const engine::Rect window = find<QuestScrollView>()->worldBox();
    for (const float rise : {0.f, -400.f, 250.f}) {
        SCOPED_TRACE(rise);
        if (rise != 0)
            drag({400, 500}, {400, 500 + rise});
        shot();
        int shown = 0;
        for (const engine::Sprite* tile : tiles) {
            const engine::Rect box = tile->worldBox();
            EXPECT_EQ(tile->isVisible(), box.maxY() > window.minY() && box.minY() < window.maxY());
            shown += tile->isVisible();
        }
        EXPECT_GE(shown, 5);
        EXPECT_LE(shown, 7);
    }
}

// Keeping the tiles near the window in the shared texture can wait: a frame that has written enough ahead already, as
// one that gives a screen's pictures their places in the atlas has, leaves that to the next, while those in sight are
// written in any frame.
TEST_F(Chapters, TheTilesNearTheWindowWaitForAFrameThatHasNotWrittenAhead)
{
    shot();
    show(QuestNotifications::SHOW_QUEST_LIST);
    ASSERT_TRUE(find<QuestLevelLayer>());
    for (int position = 0; position < TileRing::kSlots; ++position)
        TileRing::instance().write("another chapter", position,
                                   engine::Image(TileRing::kTileWidth, TileRing::kTileHeight));
    const auto tilesInTheRing = [] {
        int held = 0;
        for (int position = 1; position <= 20; ++position) {
            const std::string file = fmt::format("allinternal/map/ditu_101/ditu_101_{:02}.jpg", 21 - position);
            held += TileRing::instance().find(file, position).has_value();
        }
        return held;
    };
    const auto frameThatHasWrittenAhead = [this] {
        engine::runOnEngineThread([] {
            auto& renderer = engine::Renderer::instance();
            ASSERT_TRUE(renderer.mayWriteAhead(engine::Renderer::kPixelsWrittenAheadAFrame));
        });
        run(1.f / 60);
    };
    frameThatHasWrittenAhead();
    const int inSight = tilesInTheRing();
    EXPECT_GE(inSight, 5);
    for (int frame = 0; frame < 3; ++frame) {
        frameThatHasWrittenAhead();
        EXPECT_EQ(tilesInTheRing(), inSight) << frame;
    }
    run(1.f / 60);
    EXPECT_EQ(tilesInTheRing(), inSight + 1);
}

struct Frame {
    engine::Image pixels;
    int drawCalls = 0;
    std::set<const engine::Texture*> tileTextures; ///< Of the tiles in sight.
};

// Drawn each from its own texture, the tiles in sight cost a draw call each, five or six in every frame of a chapter.
// They draw from one texture between them, with the same pixels; where it lacks them, as after a lost GL context, they
// draw from their own until it has been written anew.
struct TilesInSight : GameTest, testing::WithParamInterface<engine::Size> {
    TilesInSight() : GameTest(GetParam()) {}
};

TEST_P(TilesInSight, ShareOneTextureAndShowTheSamePixels)
{
    shot();
    mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST);
    settle();
    auto* picture = find<QuestLevelLayer>();
    ASSERT_TRUE(picture);
    const auto frame = [&] {
        const int& calls = engine::Renderer::instance().statistics().drawCalls;
        const int before = calls;
        Frame drawn{shot()};
        drawn.drawCalls = calls - before;
        std::vector<engine::Sprite*> tiles;
        collectTiles(*picture, tiles);
        for (const engine::Sprite* tile : tiles) {
            if (tile->isVisible())
                drawn.tileTextures.insert(tile->texture());
        }
        return drawn;
    };
    // Long enough for the pictures around the tiles to earn their places in the atlas, which the draws of the next
    // frames would otherwise change.
    for (int step = 0; step < 40; ++step) {
        settle(1.f / 60);
        shot();
    }
    const Frame shared = frame();
    ASSERT_EQ(shared.tileTextures.size(), 1u);

    // Another chapter's tiles in every slot leave those in sight to their own textures for a frame.
    for (int position = 0; position < TileRing::kSlots; ++position)
        TileRing::instance().write("another chapter", position,
                                   engine::Image(TileRing::kTileWidth, TileRing::kTileHeight));
    const Frame own = frame();
    ASSERT_GE(own.tileTextures.size(), 5u);
    EXPECT_EQ(own.drawCalls, shared.drawCalls + static_cast<int>(own.tileTextures.size()) - 1);
    ASSERT_EQ(own.pixels.pixels().size(), shared.pixels.pixels().size());
    EXPECT_TRUE(std::ranges::equal(own.pixels.pixels(), shared.pixels.pixels()));
    settle(1.f / 60);
    // A scroll of less than a tile in a frame finds the tiles that it brings in written there already.
    for (const float rise : {-150.f, 150.f}) {
        drag({400, 500}, {400, 500 + rise});
        EXPECT_EQ(frame().tileTextures.size(), 1u) << rise;
    }

    createSurface();
    EXPECT_GE(frame().tileTextures.size(), 5u);
    for (int step = 0; step < 20; ++step) {
        settle(1.f / 60);
        shot();
    }
    EXPECT_EQ(frame().tileTextures.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Windows, TilesInSight, testing::Values(engine::Size(768, 1024), engine::Size(720, 1280)));

// A tile in sight that cannot be read draws nothing, after a log line, rather than one in every frame.
TEST_F(Chapters, ADamagedTileInSightIsNotReadAgainInEveryFrame)
{
    const TemporaryDirectory damaged;
    std::filesystem::create_directories(damaged.path() / "allinternal/map/ditu_101");
    for (const int tile : {18, 19, 20})
        std::ofstream(damaged.path() / fmt::format("allinternal/map/ditu_101/ditu_101_{}.jpg", tile)) << "JFIF";
    std::vector<std::string> paths = engine::FileSystem::instance().searchPaths();
    paths.insert(paths.begin(), damaged.path().string() + "/");
    engine::FileSystem::instance().setSearchPaths(paths);
    int logged = 0;
    const engine::LogListener listener(
        [&](engine::LogLevel, std::string_view line) { logged += line.find("ditu_101_") != std::string_view::npos; });
    show(QuestNotifications::SHOW_QUEST_LIST);
    const auto frames = [&] {
        for (int step = 0; step < 30; ++step) {
            settle(1.f / 60);
            shot();
        }
        return logged;
    };
    EXPECT_GT(frames(), 0);
    const int before = logged;
    EXPECT_EQ(frames(), before);
    paths.erase(paths.begin());
    engine::FileSystem::instance().setSearchPaths(paths);
}

TEST_F(Chapters, ATutorialLocksThePictureAndUnlocksItAgain)
{
    show(QuestNotifications::SHOW_QUEST_LIST);
    const auto* picture = find<QuestScrollView>();
    ASSERT_TRUE(picture);
    for (const bool locked : {true, false}) {
        mvc::send(ModuleNames::QUEST, QuestNotifications::LOCK_MAP, locked);
        const float before = picture->contentOffset().y;
        drag({400, 700}, {400, 400});
        EXPECT_EQ(picture->contentOffset().y == before, locked);
    }
}

TEST_F(Chapters, AScrollOfAnyLengthThatEndsOnAChapterDoesNotOpenIt)
{
    setLevel(1);
    show(QuestNotifications::SHOW_QUEST_MAP);
    for (const float seconds : {0.25f, 0.27f, 0.29f, 0.31f, 0.33f}) {
        drag({384, 785}, {384, 640}, seconds);
        run(1);
        ASSERT_TRUE(find<QuestMapLayer>()) << seconds;
    }
    tap({384, 730});
    run(1);
    EXPECT_TRUE(find<QuestListLayer>());
}

TEST_F(Chapters, ALockedSweepSaysWhenItOpens)
{
    auto feature = *configRow<qv_res::FeatureUnlock>(FeatureKey::Sweep);
    feature.level = 31;
    addRows<qv_res::FeatureUnlock>({feature});
    setLevel(30);
    auto& quest = proxy<QuestProxy>();
    quest.initProgress({.count = 1, .progress = {0x3ff}});
    quest.updateFrontier(30);
    mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST, 10103);
    settle();
    reply(qv_proto::GetDungeonInfoAck{.stage_count = 3, .star = {3, 3, 3}});
    const int& sweeps = count(ModuleNames::QUEST, QuestNotifications::SHOW_SWEEPSLAYER);
    tap("onSaodangClick");
    EXPECT_TRUE(shows("Opens at level 31"));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";
    EXPECT_EQ(sweeps, 0);
}

struct ChapterLook : GameTest, testing::WithParamInterface<engine::Size> {
    ChapterLook() : GameTest(GetParam()) {}
};

// The picture holds the frontier in the middle of its window, and the energy strip lies over the window's top.
TEST_P(ChapterLook, TheNameOfTheLevelAfterTheFrontierShowsBelowTheEnergyStrip)
{
    for (const int cleared : {4, 5}) {
        SCOPED_TRACE(cleared);
        auto& quest = proxy<QuestProxy>();
        quest.initProgress({.count = 1, .progress = {static_cast<std::uint16_t>((1 << cleared) - 1)}});
        quest.updateFrontier(1);
        mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST);
        settle();
        const auto* picture = find<QuestLevelLayer>();
        ASSERT_TRUE(picture);
        auto* next = picture->buttonOf(QuestProxy::levelId(101, cleared + 2));
        ASSERT_TRUE(next);
        const engine::Rect name = named(*next, "nameLabel")->worldBox();
        const engine::Rect strip = find<EnergyCountDownLayer>()->worldBox();
        const engine::Rect window = find<QuestScrollView>()->worldBox();
        EXPECT_LT(name.maxY(), strip.minY());
        EXPECT_GT(name.minY(), window.minY());
        leaveScreen();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ChapterLook, testing::Values(engine::Size(768, 1024), engine::Size(720, 1280)));

} // namespace
