/*
 * Checks the VIP screen by setting a level and a paid total in the proxy, opening the screen and
 * reading its cards, bar, texts and timer. The column of level cards is built over several frames,
 * so tests run for a while before they compare it, or stop early to catch it half built. The
 * column() helper checks that the cards lie edge to edge and returns their levels for comparison
 * with levelsDown(). Other tests send a VIP change from the server for trials and celebrations, or
 * use a smaller window to check the layout.
 */
#include "support/GameTest.h"
#include "support/TableRows.h"

#include "Common/UI/SimpleRichLabelTTF.h"
#include "Main/Global.h"
#include "System/Model/VIPProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/VIPLayer.h"
#include "System/View/VIPUpdateLayer.h"
#include "engine/base/Clock.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "proto/player.h"

#include <limits>

using namespace engine;

namespace {

class VipScreen : public GameTest {
protected:
    // The proxy is filled before the notification because the screen reads it on opening. No
    // frames are run here, so a test decides how far the column gets built.
    void open(int level, int paid = 0)
    {
        vip().m_vipLevel = level;
        vip().m_payTotal = paid;
        notify(ModuleNames::SYSTEM, SystemNotifications::SHOW_VIP_LAYER);
    }
    void refresh(int level)
    {
        // Changing the proxy alone tells the page nothing; the notification makes it compare its
        // column with the new level.
        vip().m_vipLevel = level;
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::BALANCE_REFRESHED);
    }
    static VIPProxy& vip() { return proxy<VIPProxy>(); }
    // Throws where a fatal assertion is not possible, as that needs a function returning void. The
    // reference is valid only while the screen stays open.
    static VIPLayer& page()
    {
        VIPLayer* shown = find<VIPLayer>();
        if (!shown)
            throw std::runtime_error("the VIP screen is not open");
        return *shown;
    }

    /// The levels of the column from the top, each card lying right on the one below it and the last at 0.
    static std::vector<int> column()
    {
        const auto cards = page().cards();
        std::vector<int> levels;
        float bottom = 0;
        // Goes from the lowest card upwards and adds up the heights: with two cards of height 196
        // the positions must be 0 and 196. Inserting at the front turns the levels back into
        // top-down order.
        for (auto card = cards.rbegin(); card != cards.rend(); ++card) {
            EXPECT_FLOAT_EQ((*card)->position().y, bottom) << "level " << (*card)->level();
            bottom += (*card)->contentSize().height;
            levels.insert(levels.begin(), (*card)->level());
        }
        return levels;
    }
    static std::vector<int> levelsDown(int top)
    {
        std::vector<int> levels;
        for (int level = top; level >= 1; --level)
            levels.push_back(level);
        return levels;
    }
};

TEST_F(VipScreen, TheColumnHoldsEveryLevelUpToTheOneAfterThePlayers)
{
    // The highest card is the player's level plus one, but never above 20, so levels 19 and 20
    // give the same column.
    for (const auto& [level, top] : {std::pair{0, 1}, {5, 6}, {19, 20}, {20, 20}}) {
        open(level);
        run(1.5f);
        EXPECT_EQ(column(), levelsDown(top)) << level;
        leaveScreen();
    }
}

TEST_F(VipScreen, OnlyTheCardsInTheViewShowAndOfferTheirGifts)
{
    open(19);
    run(1.5f);
    // The first card is the highest level and in view on opening; the last is level 1, far below.
    // Its gift button must be disabled as well as hidden.
    const auto cards = page().cards();
    ASSERT_EQ(cards.size(), 20u);
    EXPECT_TRUE(cards.front()->isVisible());
    EXPECT_TRUE(cards.front()->giftButton()->isEnabled());
    EXPECT_FALSE(cards.back()->isVisible());
    EXPECT_FALSE(cards.back()->giftButton()->isEnabled());
}

TEST_F(VipScreen, TheBarAndTheTextTellWhatIsLeftToPay)
{
    // The sample asks 3300 for VIP 5 and 4300 for VIP 6.
    open(5, 4000);
    EXPECT_EQ(textOf("payTipsLabel"), "Top up 300 more gold to reach VIP 6");
    const auto* bar = dynamic_cast<Sprite*>(named(page(), "expBar"));
    ASSERT_NE(bar, nullptr);
    // The share of the current step, not of the whole sum: (4000 - 3300) / (4300 - 3300) = 0.7.
    EXPECT_FLOAT_EQ(bar->scaleX(), 0.7f);
    leaveScreen();

    // There is no level after 20 to measure against, so the bar is full however much was paid.
    open(20, 99999);
    EXPECT_EQ(textOf("payTipsLabel"), "You have reached the highest VIP level");
    EXPECT_FLOAT_EQ(dynamic_cast<Sprite*>(named(page(), "expBar"))->scaleX(), 1);
    EXPECT_FALSE(named(page(), "grayVip")->isVisible());
}

TEST_F(VipScreen, ARefreshAddsEachLevelNewlyInReachOnceWhileTheColumnIsBuiltAndAfter)
{
    open(5);
    // Short enough to leave the column unfinished: level 5 needs six cards. The refresh then
    // raises the goal to 8 during the build, and no level may appear twice or be skipped.
    run(0.05f);
    ASSERT_LT(page().cards().size(), 6u) << "still building";
    refresh(7);
    run(1.5f);
    EXPECT_EQ(column(), levelsDown(8));

    // From here no frames run between refresh and check: once the column is built, new cards must
    // be added at once.
    refresh(8);
    EXPECT_EQ(column(), levelsDown(9));
    // The column ends at 9 and has to gain 10, 11 and 12 in one go.
    refresh(11);
    EXPECT_EQ(column(), levelsDown(12)) << "a jump of two leaves no gap";
    refresh(11);
    EXPECT_EQ(column(), levelsDown(12));
    refresh(20);
    EXPECT_EQ(column(), levelsDown(20));
    // One more than this overflows an int, so the limit has to be applied before the next level is
    // worked out.
    refresh(std::numeric_limits<int>::max());
    EXPECT_EQ(column(), levelsDown(20)) << "a senseless level";
}

TEST_F(VipScreen, ATrialCountsDownToItsEndAcrossOpenings)
{
    open(2);
    EXPECT_FALSE(named(page(), "vipTimeOut")->isVisible());
    leaveScreen();

    qv_proto::VIPChangeAck trial{};
    // The old and new level are equal, so this message brings a trial but nothing to celebrate.
    trial.old_vip_level = trial.new_vip_level = 2;
    trial.energy_max = 100;
    trial.pkvalue_max = 20;
    // The end is a point in server time rather than a duration, which is why the count goes on
    // while the screen is closed.
    trial.exp_vip_end_time = static_cast<std::uint64_t>(Global::serverTime() + 3600);
    reply(trial);
    EXPECT_EQ(find<VIPUpdateLayer>(), nullptr) << "no new level";
    open(2);
    EXPECT_TRUE(named(page(), "vipTimeOut")->isVisible());
    EXPECT_EQ(textOf("vipTimeOutLabel"), "59:59") << "a tenth of a second later";
    leaveScreen();

    Clock::instance().advance(600);
    open(2);
    EXPECT_EQ(textOf("vipTimeOutLabel"), "49:59");
    // 600 + 3000 makes the full 3600 seconds. The page is still open, so it needs a little running
    // time to notice and hide the timer.
    Clock::instance().advance(3000);
    run(1.1f);
    EXPECT_FALSE(named(page(), "vipTimeOut")->isVisible());
    leaveScreen();

    // An end past any clock is no trial of a few seconds.
    trial.exp_vip_end_time = std::numeric_limits<std::uint64_t>::max();
    // Turned into a signed number this end would be -1, long past, and the timer would wrongly
    // stay hidden.
    reply(trial);
    open(2);
    EXPECT_TRUE(named(page(), "vipTimeOut")->isVisible());
}

TEST_F(VipScreen, ACardListsTheGroupsThatHaveAParamAndADescription)
{
    // Group 1 and group 4 have both a param and a description; group 2 lacks the param and group 3
    // the description, so those two give no line.
    qv_res::VIPConfig row{.level = 1,
                          .consume = 60,
                          .func1 = 1,
                          .param1 = 3,
                          .func2 = 2,
                          .func3 = 3,
                          .param3 = 2,
                          .func4 = 4,
                          .param4 = 7};
    ombrel_kbr::setText(row.funcDesc1, "Buy {$param} potions");
    ombrel_kbr::setText(row.funcDesc2, "Granted by no param");
    ombrel_kbr::setText(row.funcDesc4, "Hold {$param} of {$param}");
    addRows<qv_res::VIPConfig>({row});
    // At level 0 the column holds just the card of level 1, which is the row added above.
    open(0);
    run(0.5f);
    const auto cards = page().cards();
    ASSERT_EQ(cards.size(), 1u);
    std::vector<std::string> lines;
    for (const auto& line : cards[0]->lines())
        lines.push_back(dynamic_cast<SimpleRichLabelTTF&>(*line).text());
    // Lines are numbered as they are shown, so group 4 becomes 2, and the param replaces each of
    // its placeholders.
    EXPECT_THAT(lines, testing::ElementsAre("1. Buy 3 potions", "2. Hold 7 of 7"));
    EXPECT_FALSE(cards[0]->giftButton()->isVisible()) << "no gift package";
}

TEST_F(VipScreen, ACardGrowsWithItsLinesAndKeepsTheColumnWhole)
{
    qv_res::VIPConfig row{.level = 1, .consume = 60, .giftPackageId = 101};
    // All eight groups get a param, so together with the descriptions below the card has its full
    // eight lines.
    row.param1 = row.param2 = row.param3 = row.param4 = row.param5 = row.param6 = row.param7 = row.param8 = 1;
    for (auto* desc : {&row.funcDesc1, &row.funcDesc2, &row.funcDesc3, &row.funcDesc4, &row.funcDesc5, &row.funcDesc6,
                       &row.funcDesc7, &row.funcDesc8})
        ombrel_kbr::setText(*desc, "A privilege of the first level");
    addRows<qv_res::VIPConfig>({row});
    open(1);
    run(1);
    const auto cards = page().cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1]->lines().size(), 8u);
    EXPECT_GT(cards[1]->contentSize().height, 196) << "the layout's height";
    // The card of level 2 lies on top of the grown one, so this fails if it was placed by the
    // layout's height.
    EXPECT_EQ(column(), levelsDown(2));
    const Node& last = *cards[1]->lines().back();
    EXPECT_GE(last.worldBox().origin.y, cards[1]->worldBox().origin.y) << "the last line lies within its card";
    EXPECT_TRUE(cards[1]->giftButton()->isVisible());
}

TEST_F(VipScreen, ANewLevelIsCelebratedUnlessATutorialRuns)
{
    qv_proto::VIPChangeAck change{};
    change.energy_max = 130;
    change.pkvalue_max = 25;
    change.old_vip_level = 2;
    change.new_vip_level = 3;
    // A global flag that outlives the screen, so it has to be set back before the test ends.
    Global::g_isCinematicRunning = true;
    reply(change);
    run(0.1f);
    EXPECT_EQ(find<VIPUpdateLayer>(), nullptr);
    // The new maxima are taken over even though the popup is held back.
    EXPECT_EQ(player().m_energyMax, 130);
    EXPECT_EQ(player().m_pkValueMax, 25);

    Global::g_isCinematicRunning = false;
    // The same message with the flag off brings the popup, so the flag alone had suppressed it.
    reply(change);
    run(0.1f);
    EXPECT_NE(find<VIPUpdateLayer>(), nullptr);
}

// The same screen in a window of another shape; it has its own fixture because the size goes to
// the base constructor.
class LetterboxedVipScreen : public GameTest {
protected:
    LetterboxedVipScreen() : GameTest({640, 960}) {}
};

// A 640 x 960 window cuts the scene's sides and foot: the column's frame, its bar and the column stand whole in it.
TEST_F(LetterboxedVipScreen, TheColumnAndItsFrameStandWithinTheWindow)
{
    proxy<VIPProxy>().m_vipLevel = 1;
    notify(ModuleNames::SYSTEM, SystemNotifications::SHOW_VIP_LAYER);
    VIPLayer* page = find<VIPLayer>();
    ASSERT_NE(page, nullptr);
    const Rect shown = windowBox();
    const Rect frame = named(*page, "columnFrame")->worldBox();
    for (const char* part : {"columnFrame", "scrollView", "scrollBar"}) {
        SCOPED_TRACE(part);
        // World boxes put nodes with different parents into the coordinates of the window box. The
        // frame is compared with itself too, which holds trivially; the top edge is not checked.
        const Rect box = named(*page, part)->worldBox();
        EXPECT_GE(box.minX(), shown.minX());
        EXPECT_LE(box.maxX(), shown.maxX());
        EXPECT_GE(box.minY(), shown.minY() + 8) << "clear of the window's foot";
        EXPECT_GE(box.minX(), frame.minX());
        EXPECT_LE(box.maxX(), frame.maxX());
        EXPECT_GE(box.minY(), frame.minY());
    }
}

} // namespace
