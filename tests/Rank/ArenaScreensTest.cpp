/*
 * Drives the arena's screens by taps and server answers and checks what they show and which
 * requests they send. Most tests open the main page through openPage, which sends the notification
 * and then answers with a list of opponents; a few build a single row or raise a panel alone.
 * Model values such as PK points, gold, goods or end times are mostly set before the page opens.
 * Waiting matters throughout: settle and run give layouts, animations, countdowns and delayed
 * requests their time before anything is read.
 */
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Fight/Model/RoundProxy.h"
#include "Friend/Model/FriendProxy.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Model/PageStackManager.h"
#include "Nation/Model/NationProxy.h"
#include "Rank/Model/RankProxy.h"
#include "Rank/RankNotifications.h"
#include "Rank/View/ArenaListLayer.h"
#include "Rank/View/PvpFightResultLayer.h"
#include "Rank/View/RankListItem.h"
#include "Rank/View/RankListLayers.h"
#include "Rank/View/RankMainLayer.h"
#include "Rank/View/RankUIMediator.h"
#include "Rank/View/RewardListLayer.h"
#include "System/Model/VIPProxy.h"
#include "engine/base/Clock.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Slider.h"
#include "proto/arena.h"
#include "proto/equipment.h"
#include "proto/friend.h"
#include "proto/goods.h"
#include "support/GameTest.h"
#include "support/Lists.h"

using namespace qv_proto;

namespace {

constexpr int kKnownCard = 1030;
// More than 32 bits can hold: cut to them it would read 705032827.
constexpr std::uint64_t kHugeGearScore = 5'000'000'123;

class ArenaScreens : public GameTest {
protected:
    // Half-full PK points and a nation are there for each test. A test that needs other values
    // sets them before it opens the page.
    ArenaScreens()
    {
        proxy<NationProxy>().m_nationType = static_cast<qv_res::NationType>(1);
        player().m_pkValue = 10;
        player().m_pkValueMax = 20;
    }

    static RankProxy& model() { return proxy<RankProxy>(); }

    static ActorRankInfo opponent(std::uint64_t id, std::uint64_t gearScore = 4000)
    {
        ActorRankInfo info{.actor_id = id, .avatar = 11003, .level = 20, .max_gs = gearScore};
        ombrel_kbr::setText(info.name, fmt::format("Rival {}", id));
        // One known card makes up the team, so a row has exactly one picture to show when it
        // unfolds.
        info.team_card_count = 1;
        info.team_cards[0] = {.ptt_id = kKnownCard, .level = 5};
        return info;
    }

    /// The page as the season's answer opens it, with `count` opponents listed.
    RankMainLayer* openPage(int count = 3)
    {
        notify(ModuleNames::RANK, RankNotifications::SHOW_RANK_MAIN);
        // The list comes after the page has been asked for, as an answer would. With a count of 0
        // the page opens on an empty list.
        auto ack = std::make_unique<ArenaOpponentListAck>();
        ack->arena_combat_remain_count = 9;
        for (int i = 0; i < count; ++i)
            ack->oppos[ack->count++] = opponent(9001 + static_cast<std::uint64_t>(i));
        reply(*ack);
        settle();
        return find<RankMainLayer>();
    }

    /// A player of VIP level 20 with this much gold taps to buy more challenges on the page.
    void askForMoreChallenges(std::int64_t gold)
    {
        // The VIP level has to be in place before the tap, as it decides how many challenges may
        // be bought.
        proxy<VIPProxy>().m_vipLevel = 20;
        player().m_gold = gold;
        openPage();
        tap("onAddChanllengeClick");
        settle(0.5);
    }
};

TEST_F(ArenaScreens, OnlyLeavingThePageForAFightNotesTheWayBack)
{
    auto& pages = PageStackManager::instance();
    // The stack is a single object shared by the whole program, so entries left from elsewhere are
    // removed before counting.
    pages.clearStack();
    ASSERT_NE(openPage(), nullptr);
    // The challenge button belongs to the unfolded row, so the row is tapped first and given half
    // a second to open.
    tap(find<ArenaListItem>());
    settle(0.5);
    tap("challengeButton");
    // The row itself pushes nothing: else "back" after the fight would open the arena twice.
    EXPECT_EQ(pages.size(), 0U);
    EXPECT_EQ(sent<ArenaOpponentChallengeReq>().size(), 1U);
    // Only now, as the screen really goes, is the page noted, which lets "back" return to the
    // arena.
    leaveScreen();
    EXPECT_EQ(pages.size(), 1U);

    pages.clearStack();
    openPage();
    tap("onBackHomeClick");
    settle();
    // Going home is not a trip to a fight, so there is no way back to keep.
    EXPECT_EQ(pages.size(), 0U);
}

TEST_F(ArenaScreens, GearScoresShowWhole)
{
    // Opened without opponents, so the label read below can only belong to the one row that
    // follows.
    openPage(0);
    auto ack = std::make_unique<ArenaOpponentListAck>();
    ack->oppos[ack->count++] = opponent(9001, kHugeGearScore);
    reply(*ack);
    settle();
    EXPECT_EQ(textOf("combatForceLabel"), "5000000123");

    // The ranking has a row class of its own, which formats the figure separately and is therefore
    // checked by itself.
    const auto row = RankListItem::create();
    row->setActorData(opponent(9002, kHugeGearScore), 40);
    const auto* label = dynamic_cast<const engine::Label*>(named(*row, "combatForceLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "5000000123");
}

TEST_F(ArenaScreens, TheRankingAsksForThePageAfterItsRowsAndNotOnceItHasLeft)
{
    RankMainLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    page->showView(kRankView);
    settle();
    // Ten of the 25 ranked, from place `first`.
    const auto answerWithTen = [this](std::uint64_t first) {
        auto ack = std::make_unique<ArenaRankListAck>();
        ack->total_count = 25;
        for (std::uint64_t id = first; id < first + 10; ++id)
            ack->actors[ack->count++] = opponent(id);
        reply(*ack);
        settle();
    };
    // The start places of the requests sent so far, oldest first. Comparing the full list also
    // catches a request sent twice.
    const auto starts = [this] {
        std::vector<std::uint32_t> found;
        for (const ArenaRankListReq& request : sent<ArenaRankListReq>())
            found.push_back(request.start_pos);
        return found;
    };
    answerWithTen(1);
    ASSERT_EQ(page->rankList()->rowCount(), 10);
    // Opening the tab asks for the first page without any pull.
    ASSERT_THAT(starts(), testing::ElementsAre(1));

    pullPastEnd(*this, *page->rankList()->table());
    EXPECT_THAT(starts(), testing::ElementsAre(1)) << "a moment passes first";
    run(1);
    // Ten rows are held, so the next page starts at 11.
    EXPECT_THAT(starts(), testing::ElementsAre(1, 11));

    // A pull just before another tab is chosen asks for nothing, then or on the way back.
    answerWithTen(11);
    ASSERT_EQ(page->rankList()->rowCount(), 20);
    // The delayed request for place 21 is now pending, and the change of tab has to cancel it.
    pullPastEnd(*this, *page->rankList()->table());
    page->showView(kOpponentView);
    run(1);
    page->showView(kRankView);
    run(1);
    // Coming back reads the ranking from its start again, hence the 1. A request for 21 would mean
    // that the dropped pull had survived.
    EXPECT_THAT(starts(), testing::ElementsAre(1, 11, 1));

    // The page dropped on the way out leaves no loading behind: the next pull asks again.
    answerWithTen(1);
    ASSERT_EQ(page->rankList()->rowCount(), 10);
    pullPastEnd(*this, *page->rankList()->table());
    run(1);
    // If the cancelled pull had left the list marked as loading, this pull would have been ignored
    // and the last 11 would be missing.
    EXPECT_THAT(starts(), testing::ElementsAre(1, 11, 1, 11));
}

// A ranking that nobody is in says so once its answer has come, and only on its own tab.
TEST_F(ArenaScreens, AnEmptyRankingSaysSoOnItsTabOnceAnswered)
{
    RankMainLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    constexpr std::string_view kNobody = "No one is ranked yet.";
    page->showView(kRankView);
    settle();
    EXPECT_FALSE(textOf("rankBlankTips")) << "the first page is still awaited";
    // An accepted answer with no entries, which is different from no answer at all.
    reply(*std::make_unique<ArenaRankListAck>());
    settle();
    EXPECT_EQ(textOf("rankBlankTips"), kNobody);

    page->showView(kMyRankView);
    settle();
    EXPECT_FALSE(textOf("rankBlankTips"));
    page->showView(kOpponentView);
    // Read straight after the change of tab: the line has to go at once, not after a redraw.
    EXPECT_FALSE(textOf("rankBlankTips"));

    page->showView(kRankView);
    settle();
    auto ack = std::make_unique<ArenaRankListAck>();
    // The ranking is read again on return, and this time there is one player in it, so the line
    // must not come back beside his row.
    ack->total_count = 1;
    ack->actors[ack->count++] = opponent(9001);
    reply(*ack);
    settle();
    EXPECT_FALSE(textOf("rankBlankTips"));
    EXPECT_EQ(page->rankList()->rowCount(), 1);
}

TEST_F(ArenaScreens, AListThatTheModelHasEmptiedFillsNoRowFromBeyondIt)
{
    RankMainLayer* page = openPage(3);
    ASSERT_NE(page, nullptr);
    // A challenge takes the opponent out of the model before the list is read again.
    model().opponentList.clear();
    QCCTableView* table = page->arenaList()->table();
    // The table still believes in three rows. Each index is now past the model's end, and the list
    // must still hand out a cell and not read the missing entry.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(page->arenaList()->tableCellAtIndex(table, i), nullptr);
}

TEST_F(ArenaScreens, PkWithoutAMaximumIsAnEmptyBarAndProtectionIsSeenInSixtyFourBits)
{
    player().m_pkValue = 0;
    // Filling the bar means dividing by this maximum, so zero needs its own case: a scale of 0,
    // not an undefined number.
    player().m_pkValueMax = 0;
    // Protected beyond 2106, which a comparison of the low 32 bits alone would miss.
    model().protectEndTime = (std::uint64_t{1} << 32) + 5;
    openPage();
    EXPECT_EQ(textOf("userPKLabel"), "0/0");
    const auto* bar = named(*find<RankMainLayer>(), "userPKBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->scaleX(), 0.f);
    EXPECT_NE(find<RankMainLayer>(), nullptr);
    EXPECT_TRUE(named(*find<RankMainLayer>(), "protectShieldLabel")->isVisible());
    EXPECT_FALSE(named(*find<RankMainLayer>(), "noProtectShieldLabel")->isVisible());
}

TEST_F(ArenaScreens, ProtectionSaysWhatItTakesAndIsBoughtOnceUntilTheAnswer)
{
    // Tap, wait for the question, agree. The short run is needed because the box must be up before
    // "Yes" can be tapped.
    const auto protectAndAgree = [this] {
        tap("onProtectButtonClick");
        run(0.3f);
        tap("Yes");
    };
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kArenaProtection, 2);
    openPage();
    tap("onProtectButtonClick");
    run(0.3f);
    EXPECT_TRUE(shows("A Truce Banner keeps challengers away for 2 hours. You have 2. Use one?"));
    EXPECT_TRUE(sent<ActorFuncReq>().empty()) << "nothing is taken before the answer";
    tap("No");
    run(0.3f);
    // Saying no must send nothing either.
    EXPECT_TRUE(sent<ActorFuncReq>().empty());

    protectAndAgree();
    // The first request is still unanswered, so agreeing a second time must not use up another
    // banner.
    protectAndAgree();
    ASSERT_EQ(sent<ActorFuncReq>().size(), 1U);
    EXPECT_EQ(sent<ActorFuncReq>().back().func_param2, GoodsId::kArenaProtection);
    // The answer lifts the block, after which a further use goes out as the second request in all.
    reply(ActorFuncAck{.result = 0, .func_id = 23});
    protectAndAgree();
    EXPECT_EQ(sent<ActorFuncReq>().size(), 2U);
}

TEST_F(ArenaScreens, ProtectionWithoutABannerSaysSoAndAsksNothingOfTheServer)
{
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kArenaProtection, 0);
    openPage();
    tap("onProtectButtonClick");
    run(0.3f);
    EXPECT_TRUE(shows("Protection takes a Truce Banner, and you have none."));
    // With no banner there is no question to agree to, so the check takes place before any
    // request.
    EXPECT_TRUE(sent<ActorFuncReq>().empty());
}

TEST_F(ArenaScreens, ARevengeOrADuelGoesOnceUntilItsAnswer)
{
    // The first round sends a revenge by mail and a duel by id, the second repeats both before any
    // answer has come and must be swallowed.
    for (int i = 0; i < 2; ++i) {
        mvc::send(ModuleNames::RANK, RankNotifications::ARENA_REVENGE_WITH_MAIL_REQ, MailAnswer{.mail_rid = 70});
        mvc::send(ModuleNames::RANK, RankNotifications::FRIEND_DUEL_REQ, std::uint64_t{9001});
    }
    EXPECT_EQ(sent<ArenaRevengeByMailReq>().size(), 1U);
    EXPECT_EQ(sent<FriendDuelReq>().size(), 1U);
    // A refusal has to lift the block as well, or one failed attempt would shut out revenges and
    // duels for good.
    reply(ArenaRevengeAck{.ret = 5});
    reply(FriendDuelAck{.ret = 5});
    // Now the other way about, a revenge by id and a duel by mail, so that all four kinds of
    // request are seen to go out.
    mvc::send(ModuleNames::RANK, RankNotifications::ARENA_REVENGE_REQ, std::uint64_t{9001});
    mvc::send(ModuleNames::RANK, RankNotifications::FRIEND_DUEL_WITH_MAIL_REQ, MailAnswer{.mail_rid = 71});
    EXPECT_EQ(sent<ArenaRevengeReq>().size(), 1U);
    EXPECT_EQ(sent<FriendDuelByMailReq>().size(), 1U);
    clearDefects();
}

TEST_F(ArenaScreens, ChallengesWithoutTheGoldForThemAreRefusedInTheColourOfARefusal)
{
    // With no gold the window does not even open: the refusal comes at the tap on the page.
    askForMoreChallenges(0);
    EXPECT_EQ(find<RankBuyPvpCountLayer>(), nullptr);
    EXPECT_TRUE(shows("Not enough gold"));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";
}

TEST_F(ArenaScreens, ChallengesAreBoughtOnceAndARefusalStartsAgainFromOne)
{
    askForMoreChallenges(5000);
    auto* window = find<RankBuyPvpCountLayer>();
    ASSERT_NE(window, nullptr);
    // The level's allowance of 20 is more than a window sells at once.
    EXPECT_EQ(textOf("buyNumInput"), "15");
    EXPECT_EQ(textOf("totalPriceLabel"), "1500");
    tap("onOKClick");
    // The second tap comes before the answer and must not buy another 15.
    tap("onOKClick");
    ASSERT_EQ(sent<ActorFuncReq>().size(), 1U);
    const ActorFuncReq request = sent<ActorFuncReq>().front();
    // The plus signs turn narrow fields into plain ints, so they compare with the ints below and a
    // failure prints numbers instead of characters. The last two values are the unit price and the
    // amount.
    EXPECT_EQ(std::tuple(+request.func_id, +request.func_param1, +request.func_param2, +request.func_param3,
                         +request.func_param4),
              std::tuple(6, 1, 3, 100, 15));
    // After a refusal the window stays open for another try, with the amount put back to 1.
    reply(ActorFuncAck{.result = 10, .func_id = 6});
    EXPECT_EQ(find<RankBuyPvpCountLayer>(), window);
    EXPECT_EQ(textOf("buyNumInput"), "1");
    clearDefects();
}

TEST_F(ArenaScreens, UpTipsFillOnlyATemplateOfTwoWholeNumbers)
{
    // A format is filled only if the two ints passed can serve it. A "%s" would take a number for
    // an address and a third "%d" would read an argument that is not there, so such texts come
    // back as they are. Fewer than two numbers is fine, and "%%" is no number.
    const std::array<std::pair<const char*, const char*>, 5> cases{{
        {"Every %d ranks adds %d", "Every 10 ranks adds 100"},
        {"%d%% more", "10% more"},
        {"Climb %s", "Climb %s"},
        {"%d %d %d", "%d %d %d"},
        {"%ld ranks", "%ld ranks"},
    }};
    for (const auto& [format, shown] : cases)
        EXPECT_EQ(upTipsText(format, 10, 100), shown) << format;
}

// The own row's bonus is what its band pays on the Rewards tab, and wears the picture that the tab gives it: the
// silver at place 61, the card that the third place's band pays.
TEST_F(ArenaScreens, TheOwnRowsBonusWearsThePictureOfWhatItsBandPays)
{
    struct Case {
        int rank, band;
        const char* picture;
    };
    for (const auto& [rank, band, picture] :
         {Case{61, 6, "UI/common/tongyong_qianbi.png"}, Case{3, 3, "icon/item/card_1030.png"}}) {
        // Names the rank in any failure below, since both cases run the same lines.
        SCOPED_TRACE(rank);
        const qv_res::RankRewardConf* row = model().getRankRewrdConfig(band);
        ASSERT_NE(row, nullptr);
        const auto own = RankListItem::create();
        ASSERT_NE(own, nullptr);
        // The row counts as the player's own because the id is kActorId, and only then does it
        // show the bonus.
        own->setActorData(opponent(kActorId), rank);
        const auto* bonus = dynamic_cast<const engine::Label*>(named(*own, "canhunLabel"));
        const auto* icon = dynamic_cast<const engine::Sprite*>(named(*own, "scIcon"));
        ASSERT_TRUE(bonus && icon && icon->isVisible() && icon->texture());
        // The third reward's amount plus the climb: full steps within the band times what one step
        // adds. Both come from the table, so the test holds no copy of the figures.
        EXPECT_EQ(bonus->text(),
                  fmt::format("{}", row->rewards[2].rewardCount +
                                        RankProxy::getCurrentRankUpInSection(rank, *row) * row->upReward));

        const auto shown = RankRewardItem::create();
        ASSERT_NE(shown, nullptr);
        shown->setRewardConfData(row);
        const auto* paid = dynamic_cast<const engine::Sprite*>(named(*shown, "goodsItem3"));
        ASSERT_TRUE(paid && paid->texture());
        // First the two tabs are held against each other, then against the expected file, as both
        // could be wrong in the same way.
        EXPECT_EQ(icon->texture()->file(), paid->texture()->file());
        EXPECT_EQ(icon->texture()->file(), picture);
    }
}

TEST_F(ArenaScreens, TheFirstIconOpensTheFirstRewardsGift)
{
    const auto row = RankRewardItem::create();
    ASSERT_NE(row, nullptr);
    qv_res::RankRewardConf conf{};
    conf.id = 99;
    conf.sectionId = 2;
    // Two of the rewards are gifts, 101 and 102, so a row that kept the last gift it came across
    // would fail here. The third reward is of another kind and must not count.
    conf.rewards[0] = {.rewardType = 5, .rewardParam = 101, .rewardCount = 1};
    conf.rewards[1] = {.rewardType = 5, .rewardParam = 102, .rewardCount = 1};
    conf.rewards[2] = {.rewardType = 1, .rewardParam = 1, .rewardCount = 100};
    row->setRewardConfData(&conf);
    EXPECT_EQ(row->giftId(), 101);
}

TEST_F(ArenaScreens, TheResultPanelGoesWithItsScene)
{
    proxy<RoundProxy>().m_fightType = FightType::Arena;
    notify(ModuleNames::RANK, RankNotifications::SHOW_PVP_RESULT);
    // A weak reference does not keep the panel alive, so it can tell whether the panel was really
    // destroyed and not just taken off the screen.
    engine::Weak<PvpFightResultLayer> panel = find<PvpFightResultLayer>();
    ASSERT_NE(panel.lock(), nullptr);
    leaveScreen();
    settle();
    EXPECT_EQ(panel.lock(), nullptr);
}

// A duel's or an arena fight's result names each side's figure as the lists of friends and opponents do.
TEST_F(ArenaScreens, TheResultCallsEachSidesStrengthPower)
{
    proxy<RoundProxy>().m_fightType = FightType::Arena;
    notify(ModuleNames::RANK, RankNotifications::SHOW_PVP_RESULT);
    ASSERT_NE(find<PvpFightResultLayer>(), nullptr);
    // The label is the same word that the opponent lists use, and the older wording must not
    // appear beside it.
    EXPECT_TRUE(shows("Power"));
    EXPECT_FALSE(shows("Team strength"));
}

} // namespace

namespace {

TEST_F(ArenaScreens, PkRefillsAPointEachHalfHourUpToTheMaximum)
{
    // Levels 11 to 40 refill a PK point every 1800 s.
    setLevel(30);
    // Two points short of the maximum, so two refills are watched: the first leaves the countdown
    // running, the second ends it.
    player().m_pkValue = 18;
    player().m_pkValueMax = 20;
    openPage();
    EXPECT_EQ(textOf("userPKLabel"), "18/20");
    EXPECT_TRUE(textOf("userPKCountDownLabel").has_value());
    // The extra half second carries the clock safely past the first refill, and the next run
    // counts on from there.
    run(1800.5f);
    EXPECT_EQ(textOf("userPKLabel"), "19/20");
    run(1800);
    EXPECT_EQ(textOf("userPKLabel"), "20/20");
    // At the maximum there is nothing left to wait for, so the countdown disappears.
    EXPECT_FALSE(textOf("userPKCountDownLabel").has_value());
}

TEST_F(ArenaScreens, TheCooldownAndTheProtectionCountDownToTheirEnds)
{
    const auto now = engine::Clock::instance().now();
    // The cooldown's end is kept in 32 bits and the protection's in 64, hence the two different
    // casts.
    model().challengeCdEndTime = static_cast<std::uint32_t>(now + 300);
    model().protectEndTime = static_cast<std::uint64_t>(now + 100);
    openPage();
    // Some two seconds pass as the page opens.
    EXPECT_THAT(textOf("fightCountDownTxt").value_or(""), testing::StartsWith("04:5"));
    EXPECT_TRUE(textOf("protectCountDownTxt").has_value());
    EXPECT_FALSE(textOf("noProtectShieldLabel").has_value());
    // This passes the protection's end at 100 s but not the cooldown's at 300 s, which shows that
    // the two run separately.
    run(101);
    EXPECT_FALSE(textOf("protectCountDownTxt").has_value());
    EXPECT_TRUE(textOf("noProtectShieldLabel").has_value());
    // The page clears the end time once it has passed, rather than only hiding the label.
    EXPECT_EQ(model().protectEndTime, 0U);
    EXPECT_TRUE(textOf("fightCountDownTxt").has_value());
    // Some 301 s have gone by in total, so the cooldown is over too and the default text takes its
    // place.
    run(200);
    EXPECT_FALSE(textOf("fightCountDownTxt").has_value());
    EXPECT_TRUE(textOf("defaultFightCountDownTxt").has_value());
}

} // namespace

namespace {

TEST_F(ArenaScreens, RanksShowMedalsOrAtMostFiveDigitsAndNothingBelowOne)
{
    const auto row = RankListItem::create();
    ASSERT_NE(row, nullptr);
    // Counts the visible digits. A hidden container counts as none, because its children may keep
    // their own visible flag while it is hidden.
    const auto digitsShown = [&] {
        int shown = 0;
        for (int tag = 1; tag <= 5; ++tag)
            shown += named(*row, "numberContainer")->childByTag(tag)->isVisible() ? 1 : 0;
        return named(*row, "numberContainer")->isVisible() ? shown : 0;
    };
    const auto medal = [&](int rank) { return named(*row, fmt::format("rank{}Sprite", rank))->isVisible(); };
    struct Case {
        int rank, digits;
        bool medalled;
    };
    // One row goes through all the ranks in turn, as a reused list row would, so each step must
    // also undo the one before: rank 4 has to remove the medal that rank 2 put up. The seven
    // digits of 1234567 are held to five places.
    for (const Case c :
         {Case{0, 0, false}, {-5, 0, false}, {2, 0, true}, {4, 1, false}, {12345, 5, false}, {1234567, 5, false}}) {
        row->updataRankUI(c.rank);
        EXPECT_EQ(digitsShown(), c.digits) << c.rank;
        EXPECT_EQ(medal(1) || medal(2) || medal(3), c.medalled) << c.rank;
    }
}

TEST_F(ArenaScreens, AThumbnailShowsTheTeamOfTheRowEvenAfterTheListIsReplaced)
{
    openPage(1);
    auto* row = find<ArenaListItem>();
    ASSERT_NE(row, nullptr);
    // The opponents are drawn anew before the thumbnail's tap is heard.
    auto ack = std::make_unique<ArenaOpponentListAck>();
    ack->oppos[ack->count++] = opponent(9100);
    // A different card from the one in the row on screen, so the two teams can be told apart.
    ack->oppos[0].team_cards[0].ptt_id = 3342;
    // Changed in the model alone, without telling the page, so the row on screen still stands for
    // opponent 9001.
    model().opponentList.assign(ack->each_oppos().begin(), ack->each_oppos().end());
    row->clickHandler(nullptr, engine::Touch{});
    const auto& team = proxy<FriendProxy>().m_armTeamCards;
    ASSERT_EQ(team.size(), 1U);
    EXPECT_EQ(team[0].ptt_id, kKnownCard);
    ASSERT_EQ(sent<GetActorArmInfoReq>().size(), 1U);
    // The request for the arms must name the same opponent as the team shown, not the one who now
    // has his slot.
    EXPECT_EQ(sent<GetActorArmInfoReq>()[0].actor_rid, 9001U);
}

TEST_F(ArenaScreens, AnOpponentsTeamIsReadOnlyAsHisRowOpens)
{
    openPage(1);
    auto* row = find<ArenaListItem>();
    ASSERT_NE(row, nullptr);
    engine::Node* team = named(*row, "tactinInfoNode");
    ASSERT_NE(team, nullptr);
    const auto& textures = engine::TextureCache::instance();
    const std::string picture = HomeCardLayer::pictureFile(kKnownCard);
    EXPECT_EQ(textures.find(picture), nullptr) << "folded, the row reads no picture of its team";
    // A reference into the live statistics, so it moves along with any later decoding; the copy
    // below keeps the starting value.
    const int& decodedHere = textures.statistics().decodedHere;
    const int before = decodedHere;
    tap(row);
    settle(0.5);
    // Visible in the tree means that the parents are visible too, which a flag on the node alone
    // would not prove.
    ASSERT_TRUE(team->isVisibleInTree());
    const auto* first = team->childByTag<HomeCardLayer>(RowTeam::kRankRowFirstTag);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_NE(textures.find(picture), nullptr);
    // Unfolding must not cost a decode in the middle of the animation, so the counter has to stand
    // still.
    EXPECT_EQ(decodedHere, before) << "the team shows on pictures decoded ahead";
}

TEST_F(ArenaScreens, ACardShownLargeReturnsSafelyAfterItsRowHasGone)
{
    openPage();
    tap("Rewards");
    settle(0.5);
    // Held weakly, since the test must see the row die and must not be what keeps it alive.
    engine::Weak<RankRewardItem> row;
    for (engine::Node* node : {static_cast<engine::Node*>(find<RankRewardItem>())})
        row = dynamic_cast<RankRewardItem*>(node);
    ASSERT_NE(row.lock(), nullptr);
    qv_res::RankRewardConf conf{};
    conf.id = 99;
    conf.sectionId = 3;
    // The third reward is the one drawn as goodsItem3, so the card goes there for the tap to
    // enlarge it.
    conf.rewards[2] = {.rewardType = 4, .rewardParam = kKnownCard, .rewardCount = 1};
    row.lock()->setRewardConfData(&conf);
    tap(named(*row.lock(), "goodsItem3"));
    settle(0.6f);
    // The card must really be up, or the rest of the test would pass without a flight to
    // interrupt.
    ASSERT_TRUE(row.lock()->showsCard());
    // The touch that sends the card back, then the page goes while it is on its way.
    tap(engine::Vec2{384, 100});
    leaveScreen();
    // Gives the unfinished way back time to end. Had it kept hold of the row, or called into it
    // after its end, this is where it would show.
    settle();
    EXPECT_EQ(row.lock(), nullptr);
}

} // namespace
