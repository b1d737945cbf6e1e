#include "Common/Util/FeatureUnlockCheck.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/QuestNotifications.h"
#include "Quest/View/QuestListLayer.h"
#include "Quest/View/QuestMapLayer.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

namespace {

struct Chapters : GameTest {
    void show(const char* notification)
    {
        mvc::send(ModuleNames::QUEST, notification);
        run(1);
    }
};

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

} // namespace
