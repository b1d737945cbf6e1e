/*
 * Plays scroll robberies between two accounts on an in-process game and checks the replies, the
 * messages to the victim and the waiting times. `opponents` and `rob` send ada's requests through
 * `ask`, which leaves everything that the latest request sent out in `last`, so a test reads the
 * victim's messages before it asks again. The outcome of a fight is arranged just before the
 * robbery instead of being left to chance, and time moves only when a test calls `later`.
 */
#include "proto/goods.h"
#include "proto/scroll.h"
#include "standin/Server.h"
#include "standin/game/Game.h"
#include "support/StandinFixture.h"

#include <gmock/gmock.h>

using namespace qv_proto;
using namespace standin;

namespace {

constexpr std::uint32_t kBrookFragment = 3011, kBrookScroll = 301;
constexpr int kNoChances = 27001, kCoolingDown = 27002, kNotRobbable = 27003;

/// Two players of the world and its seeded accounts: ada robs, bea holds what she seeks.
class StandinRobbery : public StandinFixture {
protected:
    StandinRobbery()
    {
        // Noon UTC of a fixed day. The tests move the clock by an hour at most, so none of them
        // crosses midnight.
        game.setTime(std::chrono::sys_days{std::chrono::June / 5 / 2024} + std::chrono::hours(12));
        for (const char* player : {kAda, kBea}) {
            game.signIn(player);
            game.arrange("veteran", player);
        }
        game.arrange("scribe", kBea);
        // Sent for the head of its reply, which carries the actor id of the one who asked;
        // robberies name their victim by it.
        ask(kBea, RobberyTokenQueryReq{});
        beaId = decodePacket(last.front().packet)->head.actor_id;
    }

    /// The reply to the sender and the messages to others, by open id.
    template <class Request>
    ReceivedRequest ask(const std::string& openId, const Request& request, std::size_t index = 0)
    {
        const PacketPtr packet = qvpkg::create();
        packet->emplace<Request>() = request;
        last = game.answer(openId, *packet);
        // A missing message is recorded as a failure and answered with an empty reply, as ASSERT
        // cannot be used in a function that returns a value.
        if (last.size() <= index) {
            ADD_FAILURE() << "no message " << index;
            return {};
        }
        const net::Bytes& bytes = last[index].packet;
        return {std::string(messageName(decodePacket(bytes)->head.msg_id)), bytes};
    }

    ReceivedRequest opponents() { return ask(kAda, ScrollRobberyQueryReq{.scroll_ptt_id = kBrookFragment}); }
    // A `victim` of 0 stands for bea.
    ReceivedRequest rob(std::uint64_t victim = 0)
    {
        return ask(kAda, ScrollRobberyReq{.actor_rid = victim ? victim : beaId, .scroll_ptt_id = kBrookFragment});
    }
    void later(std::chrono::seconds seconds) { game.setTime(game.now() + seconds); }

    static constexpr const char* kAda = "ada";
    static constexpr const char* kBea = "bea";
    std::vector<Outgoing> last;
    std::uint64_t beaId = 0;
};

TEST_F(StandinRobbery, OffersUpToFiveHoldersOfTheFragmentNearestInLevelAndNotThePlayer)
{
    const auto list = opponents();
    EXPECT_EQ(list.field("result"), "0");
    EXPECT_EQ(list.field("count"), "5");
    std::vector<std::string> offered;
    for (int i = 0; i < 5; ++i) {
        offered.push_back(list.field(fmt::format("oppo_actors[{}].actor_id", i)));
        EXPECT_NE(list.field(fmt::format("oppo_actors[{}].team_card_count", i)), "0");
        EXPECT_NE(list.field(fmt::format("oppo_actors[{}].max_gs", i)), "0");
    }
    // bea, of ada's level, is among them; ada is not.
    EXPECT_THAT(offered, testing::Contains(std::to_string(beaId)));
    // Asked after the list was read, and only to learn ada's own id from the reply's head.
    ask(kAda, RobberyTokenQueryReq{});
    EXPECT_THAT(offered,
                testing::Not(testing::Contains(std::to_string(decodePacket(last.front().packet)->head.actor_id))));
    EXPECT_NE(ask(kAda, ScrollRobberyQueryReq{.scroll_ptt_id = kBrookScroll}).field("result"), "0")
        << "a whole scroll is not robbed";
}

TEST_F(StandinRobbery, AWonRobberyTakesTheFragmentTellsTheVictimAndProtectsThem)
{
    // Makes the win certain; the numbers checked below, such as the 600 seconds until the next
    // robbery, depend on the robbery going through.
    game.arrange("robbery_won", kAda);
    const auto robbed = rob();
    ASSERT_EQ(robbed.field("result"), "0");
    EXPECT_EQ(robbed.field("won"), "1");
    EXPECT_EQ(robbed.field("rob_result"), "0");
    EXPECT_EQ(robbed.field("robbed_scroll.ptt_id"), std::to_string(kBrookFragment));
    EXPECT_EQ(robbed.field("token_count"), "4");
    EXPECT_EQ(robbed.field("next_robable_time"), "600");
    EXPECT_NE(robbed.field("combat_flow.results_count"), "0");
    // The notice, then the battle report in the victim's mail and the count of what is unread there.
    ASSERT_EQ(last.size(), 4U);
    EXPECT_EQ(last[1].openId, kBea);
    EXPECT_EQ(last[2].openId, kBea);
    EXPECT_EQ(ReceivedRequest("HasNewMailAck", last[2].packet).field("mail_type"), "4");
    EXPECT_EQ(ReceivedRequest("UnreadMailCountAck", last[3].packet).field("unread_br_count"), "1");
    const ReceivedRequest notice{"ScrollRobberyNotifyAck", last[1].packet};
    EXPECT_EQ(notice.field("robbed_scroll.ptt_id"), std::to_string(kBrookFragment));
    EXPECT_EQ(notice.field("robbery_protection_time_left"), "7200");

    // The clock has not moved since the robbery, so bea's own list must show the same full two
    // hours as the notice.
    EXPECT_EQ(ask(kBea, ListScrollsReq{}).field("robbery_protection_time_left"), "7200");
    // bea is protected now, so she is offered to no one.
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(opponents().field(fmt::format("oppo_actors[{}].actor_id", i)), std::to_string(beaId));
}

TEST_F(StandinRobbery, TheCoolDownAndTheChancesRefuseARobberyUntilResetOrBought)
{
    game.arrange("robbery_lost", kAda);
    const auto lost = rob();
    EXPECT_EQ(lost.field("won"), "0");
    EXPECT_EQ(lost.field("rob_result"), "1");
    EXPECT_EQ(last.size(), 1U) << "no one is told of a robbery that failed";

    // A lost robbery starts the cool-down as well, so the second attempt is refused at once.
    EXPECT_EQ(rob().field("result"), std::to_string(kCoolingDown));
    EXPECT_EQ(ask(kAda, RobberyTokenQueryReq{}).field("next_robable_time"), "600");
    // Kept for its `gold`: the second reset below must leave another amount, which shows that a
    // reset is paid for.
    const auto reset = ask(kAda, ResetRobberyCDReq{});
    EXPECT_EQ(reset.field("result"), "0");
    game.arrange("robbery_slips", kAda);
    const auto slipped = rob();
    // The fight is won and yet `rob_result` is not 0: winning and getting the fragment are
    // separate answers.
    EXPECT_EQ(slipped.field("won"), "1");
    EXPECT_NE(slipped.field("rob_result"), "0");
    EXPECT_NE(ask(kAda, ResetRobberyCDReq{}).field("gold"), reset.field("gold"));

    // Eleven minutes exceed the 600 seconds of the cool-down, so it cannot be what refuses the
    // next robbery.
    later(std::chrono::minutes(11));
    game.arrange("robbery_chances_spent", kAda);
    EXPECT_EQ(rob().field("result"), std::to_string(kNoChances));
    // The chances are still spent, yet the answer is about the victim: whether the target can be
    // robbed is judged before the chances.
    EXPECT_EQ(rob(12345).field("result"), std::to_string(kNotRobbable));
}

TEST_F(StandinRobbery, AProtectionTakesAWardOrElseGoldAndRunsOnFromNow)
{
    const ActorFuncReq ward{.func_id = 22, .func_param1 = GOODS_KIND_ITEM, .func_param2 = 18, .func_param3 = 1};
    const auto bought = ask(kAda, ward);
    ASSERT_EQ(bought.field("result"), "0");
    // 14400 seconds are four hours for one purchase.
    EXPECT_EQ(bought.field("property.rob_protection_time_inc"), "14400");
    EXPECT_EQ(bought.field("result_param2"), std::to_string(MONEY_GOLD)) << "ada holds no ward";
    later(std::chrono::hours(1));
    ask(kAda, ward);
    // Four hours less the one that passed leave three, and the second purchase adds four, which
    // makes seven. A protection that started anew would show four.
    EXPECT_EQ(ask(kAda, ListScrollsReq{}).field("robbery_protection_time_left"), std::to_string(7 * 3600));
}

} // namespace
