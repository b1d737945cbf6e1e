/*
 * Feeds server acknowledgements to the invitation and share model and checks what they change: the
 * model's own fields, hint counts, the player's balances, bag and cards, and the requests sent in
 * return. A test usually sets some state, calls reply() with a message built by the fixture's
 * helpers, then reads the results back through the proxies. Replies build on each other within a
 * test, so their order matters: a list has to arrive before a reward is pulled from it. Several
 * tests send an empty reward slot or a count at the end of the int range to pin down how such
 * input is handled.
 */
#include "support/GameTest.h"
#include "support/TableRows.h"

#include "Home/Model/GoodsProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Notifications.h"
#include "System/Model/GoodsAddInfo.h"
#include "System/Model/ShareProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/RecommendRewardLayer.h"
#include "proto/Codes.h"
#include "proto/invite.h"
#include "proto/player.h"
#include "res/reward.h"

using namespace qv_proto;

namespace {

constexpr std::uint64_t kAda = 501, kBea = 502;
constexpr int kLandPearl = 2, kSkyPearl = 1;

class Invitations : public GameTest {
protected:
    // GoogleTest constructs a new fixture for every TEST_F, so the share model is cleared ahead of
    // each test body. The other proxies are not reset here.
    Invitations() { share().clear(); }

    static ShareProxy& share() { return proxy<ShareProxy>(); }
    static int hint(std::string_view name) { return proxy<HintProxy>().getHintCount(name); }
    static int held(int goods)
    {
        // A null entry means the bag has no record of the goods and reads as 0, so a test can
        // compare amounts before the first credit.
        const Goods* entry = proxy<GoodsProxy>().getGoodsInfoByID(goods);
        return entry ? static_cast<int>(entry->count) : 0;
    }

    static GoodsMiniInfo energy(int amount)
    {
        GoodsMiniInfo reward{.goods_type = REWARD_SPECIAL};
        // The announced and the credited amount start out equal. A test that needs them to differ
        // overwrites real_get_count afterwards.
        reward.goods_union.special = {.item_ptt_id = 1, .item_count = amount, .real_get_count = amount};
        return reward;
    }
    static GoodsMiniInfo pearls(int pearl, int count)
    {
        GoodsMiniInfo reward{.goods_type = REWARD_NORMAL};
        reward.goods_union.normal = {.item_type = GOODS_KIND_ITEM, .item_ptt_id = pearl, .item_count = count};
        return reward;
    }
    // The order of the rewards fixes the reward_index by which they are pulled later, so an empty
    // reward in the list still takes up a position.
    static InviteActor invitee(std::uint64_t id, std::initializer_list<GoodsMiniInfo> rewards)
    {
        InviteActor actor{};
        actor.info.actor_rid = id;
        for (const GoodsMiniInfo& reward : rewards)
            *actor.add_rewards() = reward;
        return actor;
    }
    static GetInviteesInfoListAck inviteeList(std::initializer_list<InviteActor> invitees)
    {
        GetInviteesInfoListAck list{};
        for (const InviteActor& each : invitees)
            *list.add_invitees() = each;
        return list;
    }
};

TEST_F(Invitations, LogOutForgetsTheAccountsCodesListsAndCounts)
{
    reply(GetMyInviteListAck{.inviter_code = 110002, .invcode = 110001, .reset_fee = 200});
    reply(inviteeList({invitee(kAda, {energy(10)})}));
    InviteActor inviter = invitee(kBea, {pearls(kSkyPearl, 5)});
    reply(GetInviterInfoAck{.inviter = inviter});
    reply(GetShareStatusAck{.total_share_count = 4, .share_count_of_today = 1});
    // None of the replies above sets this field or the layer's static code, so both are filled by
    // hand; otherwise the zero checks after the log-out would prove nothing.
    share().m_pendingInviterCode = 110003;
    RecommendRewardLayer::g_invcode = 110001;

    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);

    const ShareProxy& model = share();
    EXPECT_EQ(model.m_myInviteCode, 0u);
    EXPECT_EQ(model.m_inviterCode, 0u);
    EXPECT_EQ(model.m_pendingInviterCode, 0u);
    EXPECT_EQ(model.m_resetFee, 0u);
    EXPECT_TRUE(model.m_inviteeRows.empty());
    EXPECT_TRUE(model.m_inviterRewards.empty());
    EXPECT_EQ(model.m_inviteeCount + model.m_inviteeRewardCount + model.m_inviterRewardCount, 0);
    EXPECT_EQ(model.m_todayShareCount + model.m_totalShareCount, 0);
    EXPECT_EQ(RecommendRewardLayer::g_invcode, 0u);
}

TEST_F(Invitations, ClaimsOpenAreCountedByTheRowsKeyAndARowThatAsksForNobodyCountsNone)
{
    // Keys follow the server's ids by one, but the fourth lies at key 8.
    addRows<qv_res::RecommendRewardConfig>({
        {.id = 2, .codeID = 1, .humanNum = 1, .getRewardMaxNum = -1},
        {.id = 3, .codeID = 2, .humanNum = 3, .getRewardMaxNum = 1},
        {.id = 4, .codeID = 3, .humanNum = 0, .getRewardMaxNum = -1},
        {.id = 8, .codeID = 4, .humanNum = 2, .getRewardMaxNum = 5},
    });
    struct Case {
        int id, invited, taken, open;
    };
    // Claims open are the smaller of invited / humanNum - taken and getRewardMaxNum - taken, where
    // a maximum of -1 lifts the second bound. The division drops the remainder: 9 / 2 gives 4,
    // less 1 taken leaves 3. In the extreme cases 0 minus the lowest int is one more than an int
    // can hold, so the result must stop at the highest int. The last case stops at the lowest int
    // and is not raised to 0.
    const Case cases[] = {
        {1, 7, 2, 5},  // no limit: 7 / 1 - 2
        {2, 7, 0, 1},  // limited to one claim
        {2, 7, 1, 0},  // and that one taken
        {4, 9, 1, 3},  // 9 / 2 - 1, within 5 - 1
        {4, 20, 4, 1}, // 10 - 4, but only 5 - 4 left
        // Counts at the ends of their range, from a reply that makes no sense.
        {1, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
        {4, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
        {1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        // The cast is needed because braces reject narrowing a non-constant int to 16 bits.
        const InviteRewardItem entry{
            .id = static_cast<std::uint16_t>(c.id), .curr_count = c.invited, .get_reward_count = c.taken};
        // Server id 4 has to reach the row with key 8. Adding one to the id would give key 5,
        // which none of these rows has.
        const auto* row = ShareProxy::rewardRowOfEntry(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(ShareProxy::claimable(entry, *row), c.open) << c.id << " " << c.invited << " " << c.taken;
    }
    // This row has humanNum 0, which cannot be divided by. The answer is therefore nullopt, which
    // differs from 0 claims open.
    const auto* nobody = ShareProxy::rewardRowOfEntry(3);
    ASSERT_NE(nobody, nullptr);
    EXPECT_EQ(ShareProxy::claimable({.id = 3, .curr_count = 5}, *nobody), std::nullopt);

    GetMyInviteListAck list{.invcode = 110001};
    // With 3 invited and nothing taken, id 1 has three claims open and id 2 has one. The hint
    // expects 2, so it counts entries with something to claim, not the four claims.
    for (const int id : {1, 2, 3})
        *list.add_invite_reward_list() = {.id = static_cast<std::uint16_t>(id), .curr_count = 3};
    reply(list);
    EXPECT_EQ(hint("SR_INVITE_STATUS"), 2) << "the row that asks for nobody is left out";
}

TEST_F(Invitations, AListWithNothingClaimableLeavesTheHintAsItWas)
{
    // Starting from 3 tells an untouched hint apart from one that was set to 0.
    proxy<HintProxy>().updateHint("SR_INVITE_STATUS", 3);
    GetMyInviteListAck list{};
    *list.add_invite_reward_list() = {.id = 1, .curr_count = 0};
    reply(list);
    EXPECT_EQ(hint("SR_INVITE_STATUS"), 3);
}

TEST_F(Invitations, AClaimedCardRewardMakesOnlyTheCardsWhoseIdsCame)
{
    constexpr int kLion = 3020;
    // Bound as a reference before the reply, so the check further down reads the updated counter.
    const int& shown = count(ModuleNames::SYSTEM, SystemNotifications::GOODS_ADD_INFO);
    GetMyInviteRewardAck ack{.reward_item_type = 2};
    ack.reward_item.card.item_ptt_id = kLion;
    ack.reward_item.card.add_item_id(9001);
    ack.reward_item.card.add_item_id(9002);
    // Two ids came, so two cards are expected; a loop running to item_count would read past the
    // ids.
    ack.reward_item.card.item_count = 50; // beyond the ten that the record holds
    const std::size_t before = proxy<PlayerProxy>().cards().size();
    reply(ack);
    EXPECT_EQ(proxy<PlayerProxy>().cards().size(), before + 2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(sent<GetMyInviteListReq>().size(), 1u);
}

TEST_F(Invitations, InviteeLinesListEveryRewardThenEveryInviteeWithNothingToCollect)
{
    const GoodsMiniInfo empty{};
    reply(inviteeList({
        invitee(kAda, {empty, energy(10), pearls(kLandPearl, 2)}),
        invitee(kBea, {empty, empty}), // all slots empty
        invitee(503, {}),
    }));
    // Ada's empty slot 0 yields no line, yet her other rewards keep indexes 1 and 2. Bea and 503
    // follow with one line each, which makes four lines for three invitees. The reference is read
    // again after the pulls below.
    const auto& rows = share().m_inviteeRows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].actor.actor_rid, kAda);
    EXPECT_EQ(rows[0].rewardIndex, 1);
    EXPECT_EQ(rows[1].rewardIndex, 2);
    EXPECT_EQ(rows[2].actor.actor_rid, kBea);
    EXPECT_FALSE(rows[2].reward);
    EXPECT_EQ(rows[3].actor.actor_rid, 503u);
    EXPECT_EQ(share().m_inviteeRewardCount, 2);
    EXPECT_EQ(share().m_inviteeCount, 3);
    EXPECT_EQ(hint("SR_INVITEE_REWARD_COUNT"), 2);

    // The last reward of an invitee goes: he stays, with nothing, at the end.
    reply(GetInviteeRewardAck{.invitee_rid = kAda, .reward_index = 1, .rewards = energy(10)});
    // Index 2 still names the pearls although index 1 is gone. The first pull leaves Ada's pearls,
    // Bea and 503; the second moves Ada behind 503, so the size stays 3.
    reply(GetInviteeRewardAck{.invitee_rid = kAda, .reward_index = 2, .rewards = pearls(kLandPearl, 2)});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].actor.actor_rid, kAda);
    EXPECT_FALSE(rows[2].reward);
    EXPECT_EQ(hint("SR_INVITEE_REWARD_COUNT"), 0);
}

TEST_F(Invitations, PulledRewardsAreCreditedWhetherOrNotTheBagHadThemAndTheTextExists)
{
    // Energy starts far below the maximum so that the cap cannot hide which amount was used: 50 +
    // 8 gives 58, while the announced 10 would give 60.
    player().m_energy = 50;
    player().m_energyMax = 100;
    reply(inviteeList({invitee(kAda, {energy(10), pearls(kLandPearl, 2)})}));
    const int& floated = count(mvc::Facade::kCoreKey, Notifications::SHOW_FLOAT_MESSAGE);

    // The server says what it credited in real_get_count.
    GoodsMiniInfo credited = energy(10);
    credited.goods_union.special.real_get_count = 8;
    reply(GetInviteeRewardAck{.invitee_rid = kAda, .reward_index = 0, .rewards = credited});
    EXPECT_EQ(player().m_energy, 58);
    // Establishes that the bag holds none of these pearls, so the next pull covers goods it did
    // not have.
    ASSERT_EQ(held(kLandPearl), 0);
    reply(GetInviteeRewardAck{.invitee_rid = kAda, .reward_index = 1, .rewards = pearls(kLandPearl, 2)});
    EXPECT_EQ(held(kLandPearl), 2);
    EXPECT_EQ(floated, 2);

    InviteActor inviter = invitee(kBea, {pearls(kSkyPearl, 5)});
    reply(GetInviterInfoAck{.inviter = inviter});
    reply(GetInviterRewardAck{.reward_index = 0, .rewards = pearls(kSkyPearl, 5)});
    EXPECT_EQ(held(kSkyPearl), 5);
}

TEST_F(Invitations, EnergyPulledStopsAtTheMaximumButNeverTakesAway)
{
    // 95 + 10 would be 105 and is cut to 100. 120 is already above the maximum and must stay,
    // since clamping the sum would take 20 away.
    const std::pair<int, int> cases[] = {{95, 100}, {120, 120}};
    for (const auto& [before, after] : cases) {
        player().m_energyMax = 100;
        player().m_energy = before;
        // Sent on each pass, because the pull in the previous pass used up the reward.
        reply(inviteeList({invitee(kAda, {energy(10)})}));
        reply(GetInviteeRewardAck{.invitee_rid = kAda, .reward_index = 0, .rewards = energy(10)});
        EXPECT_EQ(player().m_energy, after) << before;
    }
}

TEST_F(Invitations, PullingFromTheInviterKeepsThePositionsOfTheRestAndCountsOnlyWhatWaits)
{
    const GoodsMiniInfo empty{};
    InviteActor inviter = invitee(kBea, {empty, pearls(kSkyPearl, 5), pearls(kSkyPearl, 7)});
    reply(GetInviterInfoAck{.inviter = inviter});
    EXPECT_EQ(share().m_inviterRewardCount, 2);
    EXPECT_EQ(share().firstInviterReward(), 1);

    // The pulled reward must leave an empty position behind. If it were erased, the reward of 7
    // would slide to index 1 and the next pull would miss it.
    reply(GetInviterRewardAck{.reward_index = 1, .rewards = pearls(kSkyPearl, 5)});
    // Index 2 is still the reward of 7, as the server numbers it.
    EXPECT_EQ(share().firstInviterReward(), 2);
    reply(GetInviterRewardAck{.reward_index = 2, .rewards = pearls(kSkyPearl, 7)});
    EXPECT_EQ(held(kSkyPearl), 12);
    EXPECT_EQ(share().m_inviterRewardCount, 0);
    EXPECT_EQ(share().firstInviterReward(), -1);

    // A repeated pull changes nothing.
    share().removeInviterRewardFromLst(2);
    // Index 7 lies beyond the three positions, and index 2 above is already empty. Neither may
    // push the count below 0.
    share().removeInviterRewardFromLst(7);
    EXPECT_EQ(share().m_inviterRewardCount, 0);
}

TEST_F(Invitations, AResetSendsThePendingCodeOnlyWhenThePopupAskedForIt)
{
    player().m_gold = 500;
    share().m_inviterCode = 110002;
    share().m_pendingInviterCode = 110009;
    share().m_resendAfterReset = true;
    // The reply carries the new gold total, not the price. It also clears the inviter's code, and
    // because the resend flag is set, the pending code goes out at once.
    reply(ResetInviterAck{.gold_num = 400, .next_reset_fee = 200});
    EXPECT_EQ(player().m_gold, 400);
    EXPECT_EQ(share().m_resetFee, 200u);
    EXPECT_EQ(share().m_inviterCode, 0u);
    ASSERT_EQ(sent<SendInviterReq>().size(), 1u);
    EXPECT_EQ(sent<SendInviterReq>()[0].invcode, 110009u);

    // A non-zero result counts as a refusal: the flag drops and no inviter is recorded. The
    // pending code survives, as the successful reply below still adopts it.
    reply(SendInviterAck{.result = 11802});
    EXPECT_FALSE(share().m_resendAfterReset);
    EXPECT_EQ(share().m_inviterCode, 0u) << "a refused code is not the inviter";

    reply(SendInviterAck{});
    EXPECT_EQ(share().m_inviterCode, 110009u);
}

TEST_F(Invitations, ALoginRewardPushKeepsAtMostTwo)
{
    // The pushed count of 5 is cut to 2.
    reply(NotifyInviteLoginRewardAck{.invitee_rid = kAda, .login_reward_count = 5});
    EXPECT_EQ(share().m_inviteeLoginRewardCount, 2);
}

TEST_F(Invitations, PushesAskForTheListsAgain)
{
    reply(InviteeRewardNotifyAck{});
    reply(InviterRewardNotifyAck{});
    reply(NotifyInviteFriendRewardAck{});
    // Three pushes lead to one request of each kind, so none of them asks twice or for another's
    // list.
    EXPECT_EQ(sent<GetInviteesInfoListReq>().size(), 1u);
    EXPECT_EQ(sent<GetInviterInfoReq>().size(), 1u);
    EXPECT_EQ(sent<GetMyInviteListReq>().size(), 1u);
}

TEST_F(Invitations, AShareCreditsOnlySilverAndGold)
{
    struct Case {
        int money;
        std::int64_t silver, gold;
    };
    const Case cases[] = {{MONEY_SILVER, 250, 0}, {MONEY_GOLD, 0, 250}, {MONEY_STONE, 0, 0}};
    for (const Case& c : cases) {
        // Balances are zeroed on each pass so that an earlier credit cannot show up in a later
        // case.
        player().m_silver = player().m_gold = player().m_stone = 0;
        GoodsMiniInfo reward{.goods_type = REWARD_NORMAL};
        reward.goods_union.normal = {.item_type = GOODS_KIND_MONEY, .item_ptt_id = c.money, .item_count = 250};
        reply(ShareAck{.reward = reward});
        EXPECT_EQ(player().m_silver, c.silver) << c.money;
        EXPECT_EQ(player().m_gold, c.gold) << c.money;
        EXPECT_EQ(player().m_stone, 0) << c.money;
    }
    // The stone share credited nothing but still counts, so three replies give 3.
    EXPECT_EQ(share().m_todayShareCount, 3);
    EXPECT_EQ(share().m_totalShareCount, 3);

    // Counts that a senseless reply left at the ends of their range stay there.
    share().m_todayShareCount = share().m_totalShareCount = std::numeric_limits<int>::max();
    // Adding one to the highest int would overflow, so both counters have to stay where they are.
    reply(ShareAck{});
    EXPECT_EQ(share().m_todayShareCount, std::numeric_limits<int>::max());
    EXPECT_EQ(share().m_totalShareCount, std::numeric_limits<int>::max());
    share().m_inviteeLoginRewardCount = std::numeric_limits<int>::min();
    // Subtracting one from the lowest int would overflow too; here the claim has to bring the
    // count up to 0.
    reply(GetInviteLoginRewardAck{});
    EXPECT_EQ(share().m_inviteeLoginRewardCount, 0);
}

} // namespace
