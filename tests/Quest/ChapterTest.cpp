#include "Common/UI/EnergyCountDownLayer.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/QuestNotifications.h"
#include "Quest/View/QuestLevelButton.h"
#include "Quest/View/QuestLevelLayer.h"
#include "Quest/View/QuestListLayer.h"
#include "Quest/View/QuestMapLayer.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace {

struct Chapters : GameTest {
    void show(const char* notification)
    {
        mvc::send(ModuleNames::QUEST, notification);
        run(1);
    }
};

bool showsATile(const engine::Node& node)
{
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (sprite && sprite->texture() && sprite->texture()->file().starts_with("allinternal/map/ditu_"))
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
    engine::TextureCache::instance().waitForDecoding();
    run(1.f / 60);
    const auto* picture = find<QuestLevelLayer>();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(showsATile(*picture));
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
    run(1);
    reply(qv_proto::GetDungeonInfoAck{.stage_count = 3, .star = {3, 3, 3}});
    const int& sweeps = count(ModuleNames::QUEST, QuestNotifications::SHOW_SWEEPSLAYER);
    tap("onSaodangClick");
    EXPECT_TRUE(shows("Opens at level 31"));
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
        run(1);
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
