/*
 * Tests the activity hub and its pages for the bath, the boss, the guild fight, the nation war and
 * the team fight. A test sets up proxies or feeds in server replies, drives the screens by
 * notifications, taps and drags, and lets time pass with `run`. It then compares the proxies'
 * state, the requests sent and what the screen shows. Where opening a page may itself send
 * requests, a test notes their number first and checks the difference.
 */
#include "Active/ActiveNotifications.h"
#include "Active/Model/ActiveProxy.h"
#include "Active/View/Component/ActiveEntryPages.h"
#include "Active/View/Component/ActiveLayer.h"
#include "Active/View/Component/Bath/BathLayer.h"
#include "Boss/Model/BossProxy.h"
#include "Common/UI/MarqueeLabel.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Guild/Model/GuildProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Notifications.h"
#include "Nation/Model/NationProxy.h"
#include "NationFight/Model/NationFightProxy.h"
#include "NationFight/NationFightNotifications.h"
#include "NationFight/View/Layer/NationFightLayer.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "proto/boss.h"
#include "proto/event.h"
#include "proto/guild_fight.h"
#include "proto/nation_fight.h"
#include "proto/team_fight.h"
#include "support/GameTest.h"

namespace {

using namespace qv_proto;
using Notify = ActiveNotifications;

// The clock's time at the start of a test. Periods and rounds are placed around it, so that they
// begin or end within a few seconds of `run`.
constexpr int kNow = static_cast<int>(GameTest::kStartTime);

class Active : public GameTest {
protected:
    explicit Active(engine::Size window = {768, 1024}) : GameTest(window) {}

    static ActiveProxy& bath() { return proxy<ActiveProxy>(); }

    // The reply carries its own time, so a test can place the server's clock anywhere, whatever
    // the game's clock says.
    static GetBathHouseInfoAck periods(int now, std::vector<BathHouseInfo> list)
    {
        GetBathHouseInfoAck ack{.curr_time = now};
        for (const BathHouseInfo& each : list)
            *ack.add_bath_house_info() = each;
        return ack;
    }

    // The notification has to come first, as there is no `ActiveLayer` to find before it. Some
    // time has passed on return, so counts that must leave out the opening are to be noted after
    // this call.
    void openHub(int page)
    {
        notify(ModuleNames::ACTIVE, Notify::SHOW_ACTIVE_LAYER);
        find<ActiveLayer>()->_showActive(page, false);
        run(0.2f);
    }

    template <class Page>
    Page* page()
    {
        return find<Page>();
    }

    // The name must exist below `root`, as the result of `named` is used unchecked.
    static bool visible(engine::Node* root, std::string_view name) { return named(*root, name)->isVisibleInTree(); }
    // Null if the node of that name is not a button.
    static engine::Button* button(engine::Node* root, std::string_view name)
    {
        return dynamic_cast<engine::Button*>(named(*root, name));
    }
};

TEST_F(Active, ABathReplyPlacesThePlayerInThePeriodThatHoldsTheServersTime)
{
    struct Case {
        const char* what;
        int now;
        std::vector<BathHouseInfo> list;
        BathState state;
        double remaining;
        // Checked only if it is not 0.
        int nextOpen = 0;
    };
    const BathHouseInfo noon{.open_time = 1000, .close_time = 2000};
    const BathHouseInfo evening{.open_time = 5000, .close_time = 6000};
    // A period includes its opening second but not its closing one: at 2000 noon is over, and
    // evening is 5000 - 2000 = 3000 s away. After the last period the first one of the next day
    // counts, 87400 - 6500 = 80900 s away. A bath lasts 120 s, so one begun at 1381 has 1 s left
    // at 1500, and one begun at 1380 is over, with 500 s to the closing. Of two periods that hold
    // the time, the first in the list wins, although the second has been bathed in.
    const std::vector<Case> cases{
        {"at the opening", 1000, {noon, evening}, BATH_STATE_OPEN, 1000},
        {"at the closing", 2000, {noon, evening}, BATH_STATE_CLOSED, 3000, 5000},
        {"after the last", 6500, {noon, evening}, BATH_STATE_CLOSED, 1000 + 86400 - 6500, 1000 + 86400},
        {"bathed 119 s ago",
         1500,
         {{.open_time = 1000, .close_time = 2000, .player_bath_time = 1381}},
         BATH_STATE_BATHING,
         1},
        {"bathed 120 s ago",
         1500,
         {{.open_time = 1000, .close_time = 2000, .player_bath_time = 1380}},
         BATH_STATE_BATHED,
         500},
        {"overlapping",
         1500,
         {noon, {.open_time = 1200, .close_time = 1800, .player_bath_time = 1300}},
         BATH_STATE_OPEN,
         500},
    };
    // The cases run one after another on the same proxy, so each reply must also replace all that
    // the last one left behind.
    for (const Case& each : cases) {
        reply(periods(each.now, each.list));
        EXPECT_EQ(bath().state, each.state) << each.what;
        EXPECT_EQ(bath().remaining, each.remaining) << each.what;
        if (each.nextOpen) {
            EXPECT_EQ(bath().nextOpenTime, each.nextOpen) << each.what;
        }
        // The count is 1 while the bath is open and 0 in every other state.
        EXPECT_EQ(proxy<HintProxy>().getHintCount("activeBathNew"), each.state == BATH_STATE_OPEN) << each.what;
    }
}

TEST_F(Active, ADayWithoutBathPeriodsIsClosedAndAsksNothingMore)
{
    // `count` gives a reference that goes on counting, so it is taken before the reply whose
    // notification it is to see.
    const int& changes = count(ModuleNames::ACTIVE, Notify::CHANGE_BATH_STATE);
    reply(periods(kNow, {}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bath().state, BATH_STATE_CLOSED);
    EXPECT_EQ(bath().remaining, 0);
    EXPECT_EQ(bath().nextOpenTime, 0);
    // A remaining time of 0 must not be taken for a count-down that has just run out, which would
    // ask for the periods again.
    run(5);
    EXPECT_TRUE(sent<GetBathHouseInfoReq>().empty()) << "asked again every second";
    EXPECT_EQ(bath().state, BATH_STATE_CLOSED);
}

TEST_F(Active, ALogOutLeavesTheNextAccountNothingOfTheBath)
{
    reply(periods(kNow, {{.open_time = kNow - 10, .close_time = kNow + 1000}}));
    ASSERT_EQ(bath().state, BATH_STATE_OPEN);
    // The flag records that the periods were obtained. The log-out has to clear it along with the
    // state.
    ASSERT_TRUE(ActiveProxy::g_getBathInfo);

    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    EXPECT_EQ(bath().state, BATH_STATE_CLOSED);
    EXPECT_EQ(bath().remaining, 0);
    EXPECT_EQ(bath().nextOpenTime, 0);
    EXPECT_EQ(bath().bathInfo.bath_count, 0);
    EXPECT_FALSE(ActiveProxy::g_getBathInfo) << "the next account would not ask for its periods";
    // Taken only after the log-out, so a change that the log-out itself announces is not counted.
    const int& changes = count(ModuleNames::ACTIVE, Notify::CHANGE_BATH_STATE);
    // Longer than the 1000 s that were left of the period, so a count-down that survived the
    // log-out would run out within it and show itself by a change or a request.
    run(1100);
    EXPECT_EQ(changes, 0) << "the last account's periods still count down";
    EXPECT_TRUE(sent<GetBathHouseInfoReq>().empty());
}

TEST_F(Active, TheBathCountDownOpensTheBathAndAsksAgainWhenItRunsOut)
{
    reply(periods(kNow, {{.open_time = kNow + 3, .close_time = kNow + 100}}));
    ASSERT_EQ(bath().state, BATH_STATE_CLOSED);
    const int& changes = count(ModuleNames::ACTIVE, Notify::CHANGE_BATH_STATE);
    // Passes the opening, 3 s away, by a good second: time for one change of state and one
    // request.
    run(4.5f);
    EXPECT_EQ(bath().state, BATH_STATE_OPEN);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sent<GetBathHouseInfoReq>().size(), 1u);
    // No reply has come to the request, and the count-down must not ask again because of that.
    run(3);
    EXPECT_EQ(sent<GetBathHouseInfoReq>().size(), 1u) << "the count-down goes on after running out";
}

TEST_F(Active, TheBathIsAskedForOnceUntilItsStateChanges)
{
    reply(periods(kNow, {{.open_time = kNow - 10, .close_time = kNow + 1000}}));
    // With no energy at all the player gains enough for the bath to start without the question
    // that comes further down.
    player().m_energyMax = 100;
    player().m_energy = 0;
    openHub(ACTIVE_BATH);
    auto* bathPage = page<ActiveBathLayer>();
    ASSERT_NE(bathPage, nullptr);
    EXPECT_TRUE(button(bathPage, "enterBathBtn")->isEnabled());
    tap("onEnterBathClick");
    // The second tap comes before any answer, and must not send a second request.
    tap("onEnterBathClick");
    EXPECT_EQ(sent<EnterBathHouseReq>().size(), 1u);
    EXPECT_FALSE(button(bathPage, "enterBathBtn")->isEnabled());

    // A refusal leaves the state as it was; the next information enables the button again.
    reply(EnterBathHouseAck{.result = 9573});
    reply(periods(kNow, {{.open_time = kNow - 10, .close_time = kNow + 1000}}));
    EXPECT_TRUE(button(bathPage, "enterBathBtn")->isEnabled());

    // With little energy to win, the bath asks first, and names the amount.
    player().m_energy = 51;
    tap("onEnterBathClick");
    run(0.3f);
    // The maximum of 100 less the 51 that the player has leaves 49.
    EXPECT_TRUE(shows("You miss only 49 energy. Bathe all the same?"));
    // Still the one request from before: the question alone sends nothing, only the answer to it
    // does.
    EXPECT_EQ(sent<EnterBathHouseReq>().size(), 1u);
    tap("Yes");
    EXPECT_EQ(sent<EnterBathHouseReq>().size(), 2u);
}

TEST_F(Active, ABossWhoseStartHasPassedIsNotCountedTo)
{
    openHub(ACTIVE_BOSS);
    // Opening the page may ask for the status itself, so only what comes after this point is
    // judged.
    const auto asked = sent<GlobalBossStatusReq>().size();
    // The boss is not open although its start lies 5 s back. There is nothing to count to, so the
    // label stays empty and no request follows.
    reply(GlobalBossStatusAck{.is_open = 0, .start_time = kNow - 5, .cur_time = kNow});
    run(3);
    EXPECT_EQ(sent<GlobalBossStatusReq>().size(), asked);
    EXPECT_EQ(textOf("bossCountDownLabel"), "");

    reply(GlobalBossStatusAck{.is_open = 0, .start_time = kNow + 2, .cur_time = kNow});
    // The start, 2 s away, passes within these 3 s and brings exactly one request.
    run(3);
    EXPECT_EQ(sent<GlobalBossStatusReq>().size(), asked + 1) << "the count-down asks again at the start";
    reply(GlobalBossStatusAck{.is_open = 1, .start_time = kNow, .cur_time = kNow + 2, .boss_curr_hp = 9});
    run(0.1f);
    EXPECT_TRUE(visible(page<ActiveBossLayer>(), "enterBossBtn"));
    EXPECT_EQ(proxy<HintProxy>().getHintCount("activeBossNew"), 1);
}

TEST_F(Active, AGuildFightWithoutTimeLeftAsksNothingAndTheOpponentIsAskedForOnce)
{
    auto& guild = proxy<GuildProxy>();
    guild.guildInfo.guild_id = 7;
    guild.guildFightState = 1;
    guild.guildFightAvailable = true;
    // The state says that a fight is on while its time is used up. A count-down started from 0
    // would ask for the state at once, and again after each redraw.
    guild.guildFightTimeLeft = 0;
    openHub(ACTIVE_GUILD_FIGHT);
    auto* guildPage = page<ActiveGuildFightLayer>();
    ASSERT_NE(guildPage, nullptr);
    const auto states = sent<GuildFightStateQueryReq>().size();
    // Three redraws, a second apart, give both a repeated request and a count-down the chance to
    // show.
    for (int redraw = 0; redraw < 3; ++redraw) {
        mvc::send(ModuleNames::ACTIVE, Notify::UPDATE_GUILD_FIGHT_STATE);
        run(1);
    }
    EXPECT_EQ(sent<GuildFightStateQueryReq>().size(), states);
    // Counted from the start of the test, so the one request that the page sends for the opponent
    // is included.
    EXPECT_EQ(sent<GuildFightMemberQueryReq>().size(), 1u) << "the nameless opponent was asked for on every redraw";
    EXPECT_TRUE(visible(guildPage, "lbSuccessSearchWord"));
    EXPECT_FALSE(visible(guildPage, "lbEnemy"));

    // With the name known, the next redraw shows the opponent in place of the words about the
    // search.
    guild.enemyGuildName = "Ash Crows";
    mvc::send(ModuleNames::ACTIVE, Notify::UPDATE_GUILD_FIGHT_STATE);
    EXPECT_TRUE(visible(guildPage, "lbEnemy"));
    EXPECT_TRUE(shows("Ash Crows"));
}

TEST_F(Active, ThePlayerWithoutAGuildSeesOnlyThePicture)
{
    openHub(ACTIVE_GUILD_FIGHT);
    auto* guildPage = page<ActiveGuildFightLayer>();
    // No guild is set in this test, so everything that belongs to a fight must stay hidden, and no
    // opponent is asked for.
    for (const char* name : {"downBg", "lbSearchFailed", "guildRankButton", "enterFightBtn"})
        EXPECT_FALSE(visible(guildPage, name)) << name;
    EXPECT_TRUE(sent<GuildFightMemberQueryReq>().empty());
}

TEST_F(Active, TheNationWarPageCountsToTheNextRoundOnlyIfThereIsOne)
{
    auto& war = proxy<NationFightProxy>();
    // While the page waits it names the round after this one, hence the "7" below.
    proxy<PlayerProxy>().m_nfRound = 6;
    openHub(ACTIVE_NATION_FIGHT);
    auto* warPage = page<ActiveNationFightLayer>();
    ASSERT_NE(warPage, nullptr);
    EXPECT_TRUE(proxy<PlayerProxy>().m_nfEntryPageOpen);

    struct Case {
        std::uint32_t start, end, next;
        bool running;
        const char* countDown; ///< while waiting
    };
    const auto now = static_cast<std::uint32_t>(kNow);
    // A round runs from its first second to its last, both included, as the first two cases show.
    // After it, a next start 3600 s ahead reads "1:00:00", while one of 0 or one already past
    // leaves the count-down empty.
    for (const Case& each : {Case{now, now + 60, 0, true, ""}, Case{now - 60, now, 0, true, ""},
                             Case{now - 90, now - 30, now + 3600, false, "1:00:00"},
                             Case{now - 90, now - 30, 0, false, ""}, Case{now - 90, now - 30, now - 10, false, ""}}) {
        war.m_roundStartTime = each.start;
        war.m_roundEndTime = each.end;
        war.m_nextRoundStartTime = each.next;
        mvc::send(ModuleNames::ACTIVE, Notify::NATION_FIGHT_COUNT_DOWN);
        EXPECT_EQ(visible(warPage, "enterFightBtn"), each.running) << each.start - now;
        // No empty plate stands where the count-down was.
        EXPECT_EQ(visible(warPage, "downBg"), !each.running) << each.start - now;
        if (!each.running) {
            EXPECT_EQ(textOf("nationGotoFightWord"), "7");
            EXPECT_EQ(textOf("nationFightCountDown"), each.countDown) << each.next;
        }
    }
    // Leaving has to clear the flag that opening the page set.
    leaveScreen();
    EXPECT_FALSE(proxy<PlayerProxy>().m_nfEntryPageOpen);
}

// A player who waits on the page for a round and then plays it through finds the war counting to the round after it.
TEST_F(Active, TheRoundWaitedForOnTheWarsPageAsksForTheRoundAfterItWhichTheWarCountsToAtItsEnd)
{
    // Short rounds and rests, so that a few minutes of frames reach a beginning and an end.
    constexpr std::uint32_t kWait = 30, kRound = 60, kRest = 30;
    auto& war = proxy<NationFightProxy>();
    proxy<NationProxy>().m_nationType = qv_res::NATION_WEI;
    const auto now = static_cast<std::uint32_t>(kNow);
    // The last round is long over. From now the next one starts after 30 s and ends after 90 s,
    // and by the reply further down the one after it starts after 120 s.
    war.m_roundStartTime = now - 3600;
    war.m_roundEndTime = now - 1800;
    war.m_nextRoundStartTime = now + kWait;
    war.m_nextRoundEndTime = now + kWait + kRound;
    openHub(ACTIVE_NATION_FIGHT);
    mvc::send(ModuleNames::ACTIVE, Notify::NATION_FIGHT_COUNT_DOWN);
    // Noted after the page is open and counting, so that the difference below is due to the
    // beginning of the round alone.
    const std::size_t asked = sent<GetNFScoreReq>().size();

    // One second past the beginning of the round.
    run(kWait + 1);
    auto* warPage = page<ActiveNationFightLayer>();
    ASSERT_NE(warPage, nullptr);
    EXPECT_TRUE(visible(warPage, "enterFightBtn"));
    ASSERT_EQ(sent<GetNFScoreReq>().size(), asked + 1) << "the round's beginning asks for the round after it";
    // The awaited round is now the current one, and the reply brings the times of the round after
    // it, which the war's screen needs when this one ends.
    reply(GetNFScoreAck{.curr_nf_round = 7,
                        .curr_start_time = now + kWait,
                        .curr_end_time = now + kWait + kRound,
                        .next_start_time = now + kWait + kRound + kRest,
                        .next_end_time = now + kWait + kRound + kRest + kRound});
    EXPECT_TRUE(visible(warPage, "enterFightBtn")) << "the reply finds the round running";

    notify(ModuleNames::NATION_FIGHT, NationFightNotifications::SHOW_NATION_FIGHT_LAYER);
    settle(0.2f);
    EXPECT_EQ(textOf("roundCaption"), "Round ends in");
    // Well over 90 s have now passed in all, so the round has ended.
    run(kRound);
    EXPECT_TRUE(shows("The round of the nation war is over."));
    EXPECT_EQ(textOf("roundCaption"), "Next round in");
    // The following round starts 120 s after the beginning of the test, so something under 30 s is
    // left. Only "00:2" is compared, which allows for the frames spent on opening the screens.
    EXPECT_EQ(textOf("m_countDown").value_or("").substr(0, 4), "00:2");
}

TEST_F(Active, TheWarsPicturesLoadOnceAndHandOverOnceAtAHundredPerCent)
{
    using Read = ActiveNationFightLayer::MapPicture::Read;
    // These numbers are fixed on purpose: whoever adds a picture to the list, takes one out or
    // changes how it is read must change them too.
    ASSERT_EQ(ActiveNationFightLayer::mapPictures().size(), 87u);
    EXPECT_EQ(std::ranges::count(ActiveNationFightLayer::mapPictures(), Read::Awaited,
                                 &ActiveNationFightLayer::MapPicture::read),
              9);
    auto& war = proxy<NationFightProxy>();
    war.m_roundStartTime = static_cast<std::uint32_t>(kNow);
    war.m_roundEndTime = static_cast<std::uint32_t>(kNow + 600);
    // Something for the handover to clear, which is checked at the end.
    war.m_extraInfoIds = {5};
    openHub(ACTIVE_NATION_FIGHT);
    mvc::send(ModuleNames::ACTIVE, Notify::NATION_FIGHT_COUNT_DOWN);

    // Without a nation there is nothing to load.
    tap("onEnterClick");
    // The refusal comes before any loading, so the bar must stay hidden.
    EXPECT_TRUE(shows("Choose a nation first."));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";
    EXPECT_FALSE(visible(page<ActiveNationFightLayer>(), "layLoadingBar"));

    proxy<NationProxy>().m_nationType = qv_res::NATION_WEI;
    // Held, since the war's screen replaces the hub.
    const engine::Ref<engine::Label> progress =
        dynamic_cast<engine::Label*>(named(*page<ActiveNationFightLayer>(), "ttfLoadingText"));
    // Goes on counting through the whole loading, so a second handover would show.
    const int& handovers = count(ModuleNames::NATION_FIGHT, NationFightNotifications::SHOW_NATION_FIGHT_LAYER);
    auto& cache = engine::TextureCache::instance();
    // Pictures left in the cache by an earlier screen or test would make it look as if the tap had
    // read them.
    for (const auto& [picture, read] : ActiveNationFightLayer::mapPictures())
        if (engine::Texture* cached = cache.find(picture))
            cache.remove(cached);
    // No node uses this picture, so the tap is expected to let it go.
    cache.load("theme/bg_forest.jpg");
    tap("onEnterClick");
    EXPECT_FALSE(cache.find("theme/bg_forest.jpg")) << "what no screen holds goes before the field's pictures come";
    // Those that the tap reads at once are in the cache before it returns; those of the map's own wait for the map.
    for (const auto& [picture, read] : ActiveNationFightLayer::mapPictures())
        if (read != Read::Awaited) {
            // Those marked `AtTheTap` must be there and those marked `ByTheMap` must not. The
            // awaited ones are passed over, as nothing is claimed of them at this moment.
            EXPECT_EQ(cache.find(picture) != nullptr, read == Read::AtTheTap) << picture;
        }
    // Both this and the count-down redraw the page in the middle of the loading. Neither may start
    // it afresh or hand over a second time.
    mvc::send(ModuleNames::ACTIVE, Notify::NATION_FIGHT_COUNT_DOWN);
    find<ActiveNationFightLayer>()->countDown();
    settle(2);
    EXPECT_EQ(handovers, 1);
    EXPECT_EQ(progress->text(), "Loading the war map: 100%");
    ASSERT_TRUE(war.m_visionDisc) << "the fog's disc, decoded on the worker, goes to the war as it opens";
    EXPECT_GT(war.m_visionDisc->width, 1);
    EXPECT_FALSE(cache.find(NationFightState::kVisionDiscFile)) << "nothing draws the disc: no texture is made of it";
    EXPECT_TRUE(war.m_extraInfoIds.empty());
    // The page gives up watching the war and joins it, once each, and does not go back to
    // watching.
    EXPECT_EQ(sent<NFObserverLeaveReq>().size(), 1u);
    EXPECT_EQ(sent<NFJoinReq>().size(), 1u);
    EXPECT_TRUE(sent<NFObserverJoinReq>().empty());
}

TEST_F(Active, ThePicturesThatTheWarsTapReadsAtOnceAreDecodedOnTheWorkerWhileThePageIsRead)
{
    auto& cache = engine::TextureCache::instance();
    using Read = ActiveNationFightLayer::MapPicture::Read;
    // Starts from a cache without any of the war's pictures, so that whatever is found later was
    // read during this test.
    for (const auto& [picture, read] : ActiveNationFightLayer::mapPictures())
        if (engine::Texture* cached = cache.find(picture))
            cache.remove(cached);
    auto& war = proxy<NationFightProxy>();
    war.m_roundStartTime = static_cast<std::uint32_t>(kNow);
    war.m_roundEndTime = static_cast<std::uint32_t>(kNow + 600);
    proxy<NationProxy>().m_nationType = qv_res::NATION_WEI;
    openHub(ACTIVE_NATION_FIGHT);
    mvc::send(ModuleNames::ACTIVE, Notify::NATION_FIGHT_COUNT_DOWN);
    // The tap may find everything decoded only if the worker has finished first. The short run
    // after it gives the page some frames to take up the results.
    cache.waitForDecoding();
    run(0.1f);

    // The reference follows the statistics while the copy below keeps the value from before the
    // tap. Equal values mean that the tap decoded nothing on this thread.
    const int& decodedHere = cache.statistics().decodedHere;
    const int decodedBefore = decodedHere;
    tap("onEnterClick");
    EXPECT_EQ(decodedHere, decodedBefore) << "the tap decoded some of them itself";
    for (const auto& [picture, read] : ActiveNationFightLayer::mapPictures())
        EXPECT_TRUE(read != Read::AtTheTap || cache.find(picture)) << picture;

    // The change of scene that opens the war forgets what no screen holds: the map's own pictures, which it reads as
    // it is built, wait for it as the page decoded them, rather than be uploaded at the tap and forgotten.
    for (const auto& [picture, read] : ActiveNationFightLayer::mapPictures())
        EXPECT_TRUE(read != Read::ByTheMap || !cache.find(picture)) << picture;
    // Time for the loading to end and the war's screen to be built, which is when the map reads
    // its own pictures.
    settle(2);
    ASSERT_NE(find<NationFightLayer>(), nullptr);
    for (const auto& [picture, read] : ActiveNationFightLayer::mapPictures())
        EXPECT_TRUE(read != Read::ByTheMap || cache.find(picture)) << picture << " is not on the map";
    EXPECT_FALSE(war.m_mapPicturesAhead) << "what was decoded ahead goes once the map has read it";
}

TEST_F(Active, WhatNoScreenHoldsGoesInTheFramesInWhichTheWarsPageIsReadNotAtItsTap)
{
    auto& cache = engine::TextureCache::instance();
    openHub(ACTIVE_BATH);
    // Loaded straight into the cache, with no node that holds it, so it is free to be let go.
    cache.load("theme/star.png");
    run(0.1f);
    EXPECT_TRUE(cache.find("theme/star.png")) << "another page of the hub keeps what it finds";

    find<ActiveLayer>()->_showActive(ACTIVE_NATION_FIGHT, false);
    EXPECT_TRUE(cache.find("theme/star.png")) << "kept in the frame that turns to the page, which may open the hub";
    // The letting go is spread over the frames after the turn of the page, and must be finished
    // when this time is over.
    run(0.5f);
    EXPECT_FALSE(cache.find("theme/star.png"));
    EXPECT_FALSE(cache.isLettingGo()) << "let go of before the player taps";
}

TEST_F(Active, TheTeamFightWindowThatIsOpenShowsOnlyWhenItEnds)
{
    auto& teamFight = proxy<NeedForFightProxy>();
    teamFight.setActiveTime({.start_ts = kNow - 60, .end_ts = kNow + 3600});
    // All three fights are played and no room is set, so the page has nothing to tell but the time
    // at which the window ends.
    teamFight.status.combat_num = 3;
    teamFight.status.record_played = 3;
    openHub(ACTIVE_NFF);
    auto* nff = page<ActiveNffLayer>();
    EXPECT_FALSE(visible(nff, "lbNFFCountDown1"));
    EXPECT_FALSE(visible(nff, "lbNFFCountWord1"));
    EXPECT_TRUE(visible(nff, "lbNFFCountDown2"));
    // The window closes 3600 s after the start of the test.
    EXPECT_EQ(textOf("lbNFFCountDown2"), "01:00:00");
    EXPECT_TRUE(sent<TeamFightTimeReq>().empty());

    // A window of another day is asked for again, once for each refresh.
    teamFight.setActiveTime({.start_ts = kNow - 90000, .end_ts = kNow - 86400});
    find<ActiveLayer>()->_showActive(ACTIVE_NFF, false);
    // Several seconds without a reply, in which a page that asked on each tick would send several
    // requests.
    run(4);
    EXPECT_EQ(sent<TeamFightTimeReq>().size(), 1u);
}

// The page always shows its time plate: whichever line it tells instead of a count-down stands on the plate, so that
// the plate is not left empty above it.
TEST_F(Active, WhatTheTeamFightPageTellsStandsOnItsTimePlate)
{
    auto& teamFight = proxy<NeedForFightProxy>();
    teamFight.setActiveTime({.start_ts = kNow - 60, .end_ts = kNow + 3600});
    teamFight.status.combat_num = 3;
    // With a room and all three fights played, two lines must show, so that state is listed twice,
    // once for each line. Without a room and with only one fight played, the third line shows.
    const struct {
        std::uint64_t room;
        int played;
        const char* line;
    } cases[] = {{7, 3, "lbMemberRoomLifeTips"}, {7, 3, "lbRoomLifeNumberTips"}, {0, 1, "lbFightTips"}};
    for (const auto& [room, played, line] : cases) {
        teamFight.status.record_played = played;
        teamFight.status.room_info.room_id = room;
        teamFight.status.room_info.destroy_ts = kNow + 600;
        // The first place in the room belongs to somebody other than the player.
        teamFight.status.room_info.actor_list[0].actor_rid = kActorId + 1;
        openHub(ACTIVE_NFF);
        auto* nff = page<ActiveNffLayer>();
        ASSERT_TRUE(visible(nff, line)) << line;
        ASSERT_TRUE(visible(nff, "timeBg"));
        const engine::Rect plate = named(*nff, "timeBg")->worldBox();
        const engine::Vec2 middle = named(*nff, line)->worldBox().center();
        // Only the middle of the line has to lie on the plate, so a long text may reach beyond its
        // edges.
        EXPECT_TRUE(plate.contains(middle)) << line << " lies off the time plate";
        // Each case opens the hub afresh, so that its page is built from the state just set.
        leaveScreen();
    }
}

TEST_F(Active, TheSelectingNotificationsSwitchTheShownHubAndOnlyTheirOwnOpenOne)
{
    // With no hub on the screen this notification must not open one.
    mvc::send(ModuleNames::ACTIVE, Notify::SHOW_NATION_FIGHT_LAYER);
    run(0.5f);
    EXPECT_EQ(find<ActiveLayer>(), nullptr);
    openHub(ACTIVE_BATH);
    auto* hub = find<ActiveLayer>();
    for (const auto& [name, page] : {std::pair{Notify::SHOW_NFF_LAYER, ACTIVE_NFF},
                                     {Notify::SHOW_BOSS_LAYER, ACTIVE_BOSS},
                                     {Notify::SHOW_GUILD_LAYER, ACTIVE_GUILD_FIGHT},
                                     {Notify::SHOW_NATION_FIGHT_LAYER, ACTIVE_NATION_FIGHT}}) {
        mvc::send(ModuleNames::ACTIVE, name);
        run(0.5f);
        // The same object as before: the hub changes its page and is not built again.
        EXPECT_EQ(find<ActiveLayer>(), hub) << name;
        EXPECT_EQ(hub->selected(), page) << name;
    }
}

TEST_F(Active, TheNationWarsCountStandsAtItsIconsCornerAsTheOtherTabsCountsDo)
{
    openHub(ACTIVE_NATION_FIGHT);
    auto* hub = find<ActiveLayer>();
    mvc::send(ModuleNames::ACTIVE, Notify::SHOW_NATION_FIGHT_BUBBLE);
    ASSERT_TRUE(visible(hub, "nfBubbleNode"));
    // The way from the middle of an icon to the middle of its badge. Icons stand in different
    // places, so only this difference can be compared between tabs.
    const auto offset = [&](std::string_view badge, std::string_view icon) {
        return named(*hub, badge)->worldBox().center() - named(*hub, icon)->worldBox().center();
    };
    // The bath's tab serves as the model, and the others may differ from it by less than one unit.
    const engine::Vec2 bath = offset("bathBubble", "bathButton");
    for (const auto& [badge, icon] : {std::pair{"nfBubbleNode", "nationButton"}, {"nationBubble", "nationButton"}}) {
        EXPECT_LT(offset(badge, icon).distanceTo(bath), 1) << badge;
    }
}

// Hands the window's size to the fixture's constructor, so the whole game is set up in a window of
// that shape.
struct HubWindows : Active, testing::WithParamInterface<engine::Size> {
    HubWindows() : Active(GetParam()) {}
};

// Whatever the window's shape, the news reads whole below its top edge, and the server's clock ends no nearer its
// right edge than the tabs' arrow does.
TEST_P(HubWindows, TheNewsAndTheServersClockStandWithinTheWindow)
{
    openHub(ACTIVE_NATION_FIGHT);
    auto* hub = find<ActiveLayer>();
    const engine::Rect window = windowBox();
    const auto* news = find<SystemNoticeLayer>();
    ASSERT_NE(news, nullptr);
    // Half a unit is allowed for rounding where the news touches the edge.
    EXPECT_LE(news->worldBox().maxY(), window.maxY() + 0.5f);
    EXPECT_GE(news->worldBox().minY(), window.minY());
    const auto* ticker = find<MarqueeLabel>();
    ASSERT_NE(ticker, nullptr);
    // Walks down from the hub through visible nodes only, so a button below a hidden parent is not
    // held against the news. It is a `std::function` because it calls itself.
    const std::function<void(const engine::Node&)> clearOfButtons = [&](const engine::Node& node) {
        for (const auto& child : node.children())
            if (child->isVisible()) {
                if (dynamic_cast<const engine::Button*>(child.get())) {
                    EXPECT_FALSE(ticker->worldBox().intersects(child->worldBox())) << "the news runs over a button";
                }
                clearOfButtons(*child);
            }
    };
    clearOfButtons(*hub);
    const engine::Rect clock = named(*hub, "curTimeLabel")->worldBox();
    EXPECT_LE(clock.maxX(), named(*hub, "rightButton")->worldBox().maxX() + 0.5f);
    EXPECT_GE(clock.minX(), window.minX());
    // The clock ends level with the arrow, so it must also stand above or below it and not on top
    // of it.
    EXPECT_FALSE(clock.intersects(named(*hub, "rightButton")->worldBox()));
}

INSTANTIATE_TEST_SUITE_P(Windows, HubWindows, windowShapes(), windowShapeName);

TEST_F(Active, SwipingTurnsOnePageAndNeverPastTheEnds)
{
    openHub(ACTIVE_BATH);
    auto* hub = find<ActiveLayer>();
    ActivePageScrollView* pages = hub->pageView();
    // The drags start from a point given in the page view's own coordinates, so they meet the
    // pages wherever the view stands in the window.
    const engine::Vec2 middle = pages->toWorld({320, 280});
    drag(middle, middle + engine::Vec2{60, 0});
    run(1);
    EXPECT_EQ(hub->selected(), ACTIVE_BATH) << "a swipe right on the first page";
    // Half as long as the drag before, and yet enough to turn the page.
    drag(middle, middle - engine::Vec2{30, 0});
    run(1);
    EXPECT_EQ(hub->selected(), ACTIVE_BOSS) << "a short drag turns a page";
    // Goes straight to the page at the other end, where a swipe to the left has nowhere to go.
    hub->_showActive(ACTIVE_GUILD_FIGHT, false);
    drag(middle, middle - engine::Vec2{60, 0});
    run(1);
    EXPECT_EQ(hub->selected(), ACTIVE_GUILD_FIGHT);
    // The strip's offset falls as it scrolls, down to the view's width less the container's. With
    // a view of 600 and tabs 900 wide, it must not fall below -300.
    EXPECT_GE(hub->tabStrip()->contentOffset().x,
              hub->tabStrip()->viewSize().width - hub->tabStrip()->containerSize().width);
}

TEST_F(Active, TheBathScreenShowsEachPeriodsStateAndEndsTheBathItself)
{
    // The bath began 118 s ago and lasts 120 s, so 2 s of it are left. The first period stands for
    // noon on the screen, the second for the afternoon.
    reply(periods(kNow, {{.open_time = kNow - 100, .close_time = kNow + 100, .player_bath_time = kNow - 118},
                         {.open_time = kNow + 1000, .close_time = kNow + 2000}}));
    ASSERT_EQ(bath().state, BATH_STATE_BATHING);
    notify(ModuleNames::ACTIVE, Notify::SHOW_BATH_LAYER);
    auto* screen = find<BathLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(visible(screen, "noonStateBathing"));
    EXPECT_TRUE(visible(screen, "afternoonStateReady"));
    EXPECT_TRUE(visible(screen, "countDownLabel"));
    // Passes the end of the bath by half a second. No reply is fed in, so the change can come only
    // from the count-down.
    run(2.5f);
    EXPECT_EQ(bath().state, BATH_STATE_BATHED) << "the screen's count-down ends the bath before any reply";
    EXPECT_TRUE(visible(screen, "noonStateOver"));
    EXPECT_TRUE(visible(screen, "beenRestoreWord"));
}

} // namespace
