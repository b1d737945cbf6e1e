/*
 * Drives the prize screen from outside: a notification opens it, canned acknowledgements fill its
 * lists, taps act on it, and the checks read the requests sent and the nodes shown. The usual
 * order is open, reply, settle and then look, because list contents are checked after frames have
 * run. Rows added to the config tables give a test rewards with known ids, targets and amounts.
 * The count-down test needs no screen and checks plain time arithmetic.
 */
#include "support/GameTest.h"
#include "support/TableRows.h"

#include "Common/Data/CardSetting.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/GoodsDetailLayers.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "System/Model/PrizeProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/PrizeLayer.h"
#include "engine/widget/Button.h"
#include "proto/Codes.h"
#include "proto/card.h"
#include "proto/reward.h"
#include "res/card.h"
#include "res/reward.h"

using namespace engine;
using namespace qv_proto;

namespace {

// Raw table values for the rows below: goods type and goods id of a reward paid in PK points, and
// the condition type that counts fights.
constexpr std::uint8_t kOwnLook = 11, kPkPoints = 2, kFights = 6;
constexpr std::uint16_t kKnownCard = 1030;

class PrizeScreen : public GameTest {
protected:
    // The proxy is reached as shared state, so it is emptied first; a list or a pending claim from
    // elsewhere could otherwise decide whether a tap sends a request.
    PrizeScreen() { proxy<PrizeProxy>().clear(); }

    void open(std::optional<int> tab = {})
    {
        // No tab gives an empty body, which is different from a body holding 0. A given tab is
        // widened to std::int64_t, the type the detail notifications below carry too.
        notify(ModuleNames::SYSTEM, SystemNotifications::SHOW_PRIZE_LIST,
               tab ? mvc::Body(std::int64_t{*tab}) : mvc::Body());
        settle();
    }
    // Null stands for a closed screen, a missing node and a node that is no Button alike, so a
    // caller that dereferences the result must know the screen is open.
    static Button* button(std::string_view name)
    {
        auto* screen = find<PrizeLayer>();
        return screen ? dynamic_cast<Button*>(named(*screen, name)) : nullptr;
    }
    // False also covers a closed screen or an absent node; expecting false therefore does not
    // prove that the node exists and is hidden.
    static bool isShown(std::string_view name)
    {
        auto* screen = find<PrizeLayer>();
        Node* node = screen ? named(*screen, name) : nullptr;
        return node && node->isVisible();
    }
};

TEST_F(PrizeScreen, OpensOnTheTabOfItsBodyAndShowsTheToppedUpAmountOnlyOnGrowth)
{
    // Tab 7 does not exist and must fall back to the daily tab, the same one that opens without a
    // body.
    const std::tuple<std::optional<int>, const char*, bool> cases[] = {
        {std::nullopt, "dayPrizeBtn", false}, {2, "growupBtn", true}, {7, "dayPrizeBtn", false}};
    for (const auto& [tab, current, showsCharge] : cases) {
        open(tab);
        ASSERT_TRUE(find<PrizeLayer>());
        // The current tab's button is the disabled one, which is how the test recognises the open
        // tab.
        EXPECT_FALSE(button(current)->isEnabled()) << current;
        EXPECT_EQ(isShown("chargeNode"), showsCharge) << current;
        leaveScreen();
    }
    // Drops the requests of the three openings above, so that the counts below belong to one
    // opening. It asks for all three lists, not just the one on view.
    requests.clear();
    open();
    EXPECT_EQ(sent<GetEverydayActivityRewardListReq>().size(), 1u);
    EXPECT_EQ(sent<GetGrowthRewardListReq>().size(), 1u);
    EXPECT_EQ(sent<GetSignInRewardListReq>().size(), 1u);
}

TEST_F(PrizeScreen, AReachedRewardIsClaimedOnceAndThenShownTaken)
{
    open();
    reply(GetEverydayActivityRewardListAck{.login_count = 1});
    settle(0.2f);
    saveShot("prize_daily.png");
    ASSERT_TRUE(shows("Energy Bun") && shows("Log in today."));

    tap("Claim");
    // The second tap comes before any answer and must send nothing; the reward turns to taken when
    // the acknowledgement arrives.
    tap("Claim");
    const auto claims = sent<GetEverydayActivityRewardReq>();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].reward_id, 1);

    reply(GetEverydayActivityRewardAck{.reward_id = 1});
    settle(0.2f);
    EXPECT_TRUE(shows("Claimed"));
}

TEST_F(PrizeScreen, APkRewardThatWouldOverflowAsksFirstAndClaimsTheRewardItWasAskedFor)
{
    // Reward 1 has target 0, so a list with zero counters already reaches it. Reward 2 needs nine
    // fights and stays out of reach until the last list of this test.
    addRows<qv_res::ActivityReward>({{.id = 1,
                                      .reward_goods_type = kOwnLook,
                                      .reward_goods_ptt_id = kPkPoints,
                                      .reward_goods_count = 20,
                                      .cond_type1 = kFights,
                                      .cond_param1 = 0,
                                      .order = 1},
                                     {.id = 2, .cond_type1 = kFights, .cond_param1 = 9, .order = 2}});
    player().m_pkValueMax = 100;
    // 80 + 20 = 100 just fits the maximum, so the claim goes out without a question.
    player().m_pkValue = 80;
    open();
    reply(GetEverydayActivityRewardListAck{});
    settle(0.2f);
    tap("Claim");
    EXPECT_EQ(sent<GetEverydayActivityRewardReq>().size(), 1u);

    // The first claim was never answered. A fresh list makes the reward claimable again; without
    // it the next tap would count as a repeated one.
    reply(GetEverydayActivityRewardListAck{});
    // 90 + 20 = 110 is 10 over the maximum: room for 10, and 10 lost.
    player().m_pkValue = 90;
    settle(0.2f);
    tap("Claim");
    settle(0.2f);
    ASSERT_TRUE(shows("You have room for only 10 more PK points: 10 of this reward would be lost. Claim it anyway?"));
    EXPECT_EQ(sent<GetEverydayActivityRewardReq>().size(), 1u);
    // The list is filled again while the question is open: its answer still names the reward asked about.
    reply(GetEverydayActivityRewardListAck{.pve_combat_count = 9});
    settle(0.2f);
    tap("Yes");
    const auto claims = sent<GetEverydayActivityRewardReq>();
    ASSERT_EQ(claims.size(), 2u);
    // Nine fights have made reward 2 claimable as well, so an answer that picked its reward from
    // the refilled list could name the wrong one.
    EXPECT_EQ(claims[1].reward_id, 1);
}

TEST_F(PrizeScreen, TheCountDownEndsAMinuteAfterMidnight)
{
    // 30 seconds are left to midnight and the extra minute adds 60, giving 90.
    const int start = PrizeItemLayer::dailyResetSeconds(23, 59, 30);
    EXPECT_EQ(start, 90);
    EXPECT_EQ(PrizeItemLayer::countDownText(start - 1), "0:01:29");
    // From midnight it is 86400 + 60 seconds; one less is 86459, or 24:00:59.
    EXPECT_EQ(PrizeItemLayer::countDownText(PrizeItemLayer::dailyResetSeconds(0, 0, 0) - 1), "24:00:59");
    // One second left already reads as the end text, which has a two-digit hour unlike the running
    // count.
    EXPECT_EQ(PrizeItemLayer::countDownText(1), "00:00:00");
}

TEST_F(PrizeScreen, AStageRewardTellsItsPlaceInItsChain)
{
    const std::uint32_t stage = configTable<qv_res::Plot>().begin()->id;
    // reward_required links the rows into one chain, 31 to 32 to 33 to 34, and all share one
    // stage.
    addRows<qv_res::GrowthReward>(
        {{.id = 31, .cond_type1 = 3, .cond_param1 = stage, .order = 9},
         {.id = 32, .cond_type1 = 3, .cond_param1 = stage, .reward_required = 31, .order = 9},
         {.id = 33, .cond_type1 = 3, .cond_param1 = stage, .reward_required = 32, .order = 9},
         {.id = 34, .cond_type1 = 3, .cond_param1 = stage, .reward_required = 33, .order = 9}});
    open(2);
    GetGrowthRewardListAck status{.reward_group_count = 5};
    // The place fits eight ids to a group, counted from id 1: 30 / 8 = 3 with 6 left over. With 31
    // taken, 32 is next, the second of four.
    status.reward_group[3] = 1 << 6; // 31 taken
    reply(status);
    settle(0.2f);
    EXPECT_TRUE(shows("2/4"));
}

TEST_F(PrizeScreen, ARewardForCollectingAsksForTheCollectionAndIsReachedWhenItComes)
{
    const auto& first = *configTable<qv_res::CardCollection>().begin();
    // The condition packs the group and the wanted number of cards into one value: group 3 with
    // one card would be 30001.
    const auto code = static_cast<std::uint32_t>(first.group * 10000 + 1);
    addRows<qv_res::GrowthReward>({{.id = 41, .cond_type1 = 20, .cond_param1 = code, .order = 9}});
    open(2);
    reply(GetGrowthRewardListAck{.reward_group_count = 5});
    settle(0.2f);
    EXPECT_TRUE(shows("0/1"));
    ASSERT_EQ(sent<GetCardCollectInfoReq>().size(), 1u);

    // The collection comes in two parts: the first announces one card in total but carries no
    // entry, the second brings the entry.
    reply(GetCardCollectInfoAck{.total_ptt_count = 1});
    GetCardCollectInfoAck collection{.total_ptt_count = 1, .ptt_count = 1};
    collection.ptt_info[0] = {.ptt_id = static_cast<std::uint32_t>(first.id), .count = 1};
    reply(collection);
    settle(0.2f);
    EXPECT_TRUE(shows("1/1"));
    EXPECT_TRUE(button("getBtn") && button("getBtn")->isEnabled());
}

TEST_F(PrizeScreen, ACounterPastItsTargetStopsAtTheTarget)
{
    // Two collected cards of a group whose reward asks for one, and a level past the one asked for.
    const auto& collection = configTable<qv_res::CardCollection>();
    const auto& first = *collection.begin();
    // The search starts after the first row, so it finds a different card of the same group. The
    // assertion guards the later dereference of the iterator.
    const auto second = std::find_if(std::next(collection.begin()), collection.end(),
                                     [&](const auto& row) { return row.group == first.group; });
    ASSERT_NE(second, collection.end());
    setLevel(30);
    addRows<qv_res::GrowthReward>(
        {{.id = 41, .cond_type1 = 20, .cond_param1 = static_cast<std::uint32_t>(first.group * 10000 + 1), .order = 8},
         {.id = 51, .cond_type1 = 1, .cond_param1 = 2, .order = 9}});
    open(2);
    reply(GetGrowthRewardListAck{.reward_group_count = 5});
    GetCardCollectInfoAck owned{.total_ptt_count = 2, .ptt_count = 2};
    owned.ptt_info[0] = {.ptt_id = static_cast<std::uint32_t>(first.id), .count = 1};
    owned.ptt_info[1] = {.ptt_id = static_cast<std::uint32_t>(second->id), .count = 1};
    reply(owned);
    settle(0.2f);
    EXPECT_TRUE(shows("1/1"));
    EXPECT_TRUE(shows("2/2"));
    // These are the raw counts, two cards of one and level 30 of 2, which must not reach the
    // screen.
    EXPECT_FALSE(shows("2/1"));
    EXPECT_FALSE(shows("30/2"));
}

TEST_F(PrizeScreen, AnIconShowsTheCardThatItsRewardGivesOrElseTheGoodsDetail)
{
    constexpr std::uint32_t kId = 41;
    const std::tuple<const char*, std::uint8_t, std::uint16_t, bool, bool> cases[] = {
        // notification, goods kind, goods id, card shown, fragment mask shown
        {SystemNotifications::SHOW_ACTIVE_DETAIL, GOODS_KIND_CARD, kKnownCard, true, false},
        {SystemNotifications::SHOW_ACTIVE_DETAIL, GOODS_KIND_CARD_FRAGMENT, kKnownCard, true, true},
        {SystemNotifications::SHOW_ACTIVE_DETAIL, GOODS_KIND_MONEY, MONEY_SILVER, false, false},
        {SystemNotifications::SHOW_GROWTH_DETAIL, GOODS_KIND_CARD, kKnownCard, true, false},
        {SystemNotifications::SHOW_GROWTH_DETAIL, GOODS_KIND_CARD_FRAGMENT, kKnownCard, true, true},
        {SystemNotifications::SHOW_GROWTH_DETAIL, GOODS_KIND_MONEY, MONEY_SILVER, false, false},
    };
    for (const auto& [name, kind, goods, showsCard, showsMask] : cases) {
        SCOPED_TRACE(testing::Message() << name << " kind " << int{kind});
        // Both tables get a row with the same id, so whichever notification the case sends finds
        // its reward.
        addRows<qv_res::ActivityReward>({{.id = kId, .reward_goods_type = kind, .reward_goods_ptt_id = goods}});
        addRows<qv_res::GrowthReward>({{.id = kId, .reward_goods_type = kind, .reward_goods_ptt_id = goods}});
        open();
        notify(ModuleNames::SYSTEM, name, std::int64_t{kId});
        settle(0.2f);
        auto* card = find<CardLayer>();
        EXPECT_EQ(card && card->isVisible(), showsCard);
        // The two views exclude each other: a reward without a card opens the goods detail
        // instead.
        EXPECT_EQ(find<CommonGoodsDetailLayer>() != nullptr, !showsCard);
        if (showsCard) {
            EXPECT_TRUE(shows(proxy<ConfigProxy>().cardInfo(kKnownCard)->name));
            Node* mask = named(*card, "debrisMask");
            EXPECT_EQ(mask && mask->isVisible(), showsMask);
        }
        leaveScreen();
    }
}

} // namespace
