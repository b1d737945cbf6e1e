#include "proto/guild.h"
#include "proto/guild_dungeon.h"
#include "proto/guild_fight.h"
#include "proto/guild_mall.h"
#include "proto/mail.h"
#include "standin/Server.h"
#include "standin/game/Game.h"
#include "support/StandinFixture.h"
#include "support/StandinReply.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace qv_proto;
using namespace standin;

namespace {

/// The stand-in's guild dungeon, shop and guild fight, for a player who heads a guild of their own and has won the
/// campaign's first three chapters.
class StandinGuildFight : public StandinFixture {
protected:
    StandinGuildFight()
    {
        game.arrange("guild_head", kPlayer);
        game.arrange("campaigner", kPlayer);
        makeNewcomer(game, kPlayer);
    }

    // Sends a request of any type and keeps the first reply alone, so messages that the same
    // request sends to others go unnoticed here.
    template <class Request>
    ReceivedRequest ask(const Request& request, const char* who = kPlayer)
    {
        return firstReply(game, who, request);
    }

    static constexpr const char* kPlayer = "ada";
};

TEST_F(StandinGuildFight, AStageIsOpenedFoughtTwiceADayAndSettledOnceAndTheGuildsStatusCountsTheFightsLeft)
{
    const auto fightsLeft = [&] { return ask(GuildStatusReq{}).field("guild_dungeon_remain_count"); };
    EXPECT_EQ(fightsLeft(), "2");
    // The status is a sum of bits: 2 says that the asker has won the campaign's level before the
    // stage, 1 that the guild has opened it, and 4 that it is passed. Here it goes from 2 to 2 + 1
    // = 3 on opening.
    EXPECT_EQ(ask(GuildDungeonStatusReq{}).field("stage_status[0]"), "2");
    EXPECT_EQ(ask(GuildDungeonCombatReq{.stage_id = 1, .combat_id = 11}).field("ret"), "9423") << "not open yet";
    EXPECT_EQ(ask(GuildDungeonOpenReq{.stage_id = 1}).field("ret"), "0");
    EXPECT_EQ(ask(GuildDungeonStatusReq{}).field("stage_status[0]"), "3");

    EXPECT_NE(ask(GuildCombatSettleReq{.stage_id = 1}).field("ret"), "0") << "nothing to settle";
    const auto fight = ask(GuildDungeonCombatReq{.stage_id = 1, .combat_id = 11});
    EXPECT_EQ(fight.field("ret"), "0");
    EXPECT_EQ(fight.field("remain_count"), "1");
    EXPECT_EQ(fight.field("def_player.leader_id"), "930100");
    const auto settled = ask(GuildCombatSettleReq{.stage_id = 1});
    EXPECT_EQ(settled.field("ret"), "0");
    // The damage equals all the hit points missing only because this is the first fight against
    // the monster; after a later one the difference would include earlier damage.
    EXPECT_EQ(std::stoll(settled.field("mob_hp_max")) - std::stoll(settled.field("mob_hp_now")),
              std::stoll(settled.field("damage")));
    EXPECT_NE(ask(GuildCombatSettleReq{.stage_id = 1}).field("ret"), "0") << "settled twice";
    EXPECT_EQ(fightsLeft(), "1");

    // This second fight is left unsettled, yet the next is refused and the count falls to 0: a
    // fight is used up when it begins, not when it is settled.
    EXPECT_EQ(ask(GuildDungeonCombatReq{.stage_id = 1, .combat_id = 11}).field("ret"), "0");
    EXPECT_EQ(ask(GuildDungeonCombatReq{.stage_id = 1, .combat_id = 11}).field("ret"), "9421");
    EXPECT_EQ(fightsLeft(), "0");
}

/// A guild's head and a player who has joined the guild, both online.
class StandinGuildDungeonNews : public StandinFixture {
protected:
    StandinGuildDungeonNews()
        : StandinFixture([](const std::string& openId) { return openId == kHead || openId == kMember; })
    {
        // Only the head is given a campaign. The member has won no level, which the tests of a
        // stage's status rely on.
        game.arrange("guild_head", kHead);
        game.arrange("campaigner", kHead);
        makeNewcomer(game, kHead);
        makeNewcomer(game, kMember, "Bea");
        const auto guild = std::stoull(firstReply(game, kHead, GuildStatusReq{}).field("guild_id"));
        // The join is sent by hand because the approval needs the member's actor id, which is read
        // from the head of the reply's packet. With no reply the id becomes 0 instead of a packet
        // being read that is not there.
        const PacketPtr join = qvpkg::create();
        join->emplace<GuildJoinReq>() = {.guild_id = guild};
        const auto joined = game.answer(kMember, *join);
        const std::uint64_t member = joined.empty() ? 0 : decodePacket(joined.front().packet)->head.actor_id;
        EXPECT_EQ(firstReply(game, kHead, GuildJoinApproveReq{.actor_rid = member, .approve_op = 1}).field("ret"), "0");
    }

    /// What the member is told as the head does it; the head hears only the reply.
    template <class Request>
    std::vector<ReceivedRequest> toldTheMember(const Request& request)
    {
        // One request by the head can yield messages for several players. They are sorted by open
        // id: the member's are kept in order under their message names, and the head's are only
        // counted.
        const PacketPtr packet = qvpkg::create();
        packet->emplace<Request>() = request;
        std::vector<ReceivedRequest> told;
        int toTheHead = 0;
        for (const auto& message : game.answer(kHead, *packet)) {
            if (message.openId == kMember)
                told.emplace_back(std::string(messageName(decodePacket(message.packet)->head.msg_id)), message.packet);
            toTheHead += message.openId == kHead;
        }
        // This is checked on every call, so a refused request must still give the head exactly one
        // message.
        EXPECT_EQ(toTheHead, 1);
        return told;
    }

    static constexpr const char* kHead = "ada";
    static constexpr const char* kMember = "bea";
};

TEST_F(StandinGuildDungeonNews, AMemberOnlineIsToldThatAStageHasBeenOpened)
{
    const auto told = toldTheMember(GuildDungeonOpenReq{.stage_id = 1});
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ(told[0].name, "GuildNewsNotifyAck");
    EXPECT_EQ(told[0].field("news.type"), "6");
    EXPECT_EQ(told[0].field("news.para_count"), "2");
    // The news carries its text's parts in order: first the name of the one who opened the stage,
    // then the stage's own name.
    EXPECT_EQ(told[0].field("news.paras[0]"), "Ada");
    EXPECT_EQ(told[0].field("news.paras[1]"), "Ogre Quarry");
    // The stage is already open, so the same request is now refused.
    EXPECT_TRUE(toldTheMember(GuildDungeonOpenReq{.stage_id = 1}).empty()) << "a refusal tells no one";
}

// Each stage's row names a level of the campaign before it, which the map shows with whether the player has won it.
// The sample's stages 10 and 11 name the first and the fifth level of chapter 104, of which the campaigner has won the
// first four; a newcomer has won none.
TEST_F(StandinGuildDungeonNews, AStageOpensOnceTheCampaignsLevelBeforeItIsWonByTheOneWhoOpensIt)
{
    // Stage ids count from 1 and the status list from 0, so stage_status[9] is stage 10 and
    // stage_status[10] is stage 11. The head has won the level before the first of them and not
    // the one before the second.
    const auto head = firstReply(game, kHead, GuildDungeonStatusReq{});
    EXPECT_EQ(head.field("stage_status[9]"), "2");
    EXPECT_EQ(head.field("stage_status[10]"), "0");
    EXPECT_EQ(firstReply(game, kMember, GuildDungeonStatusReq{}).field("stage_status[9]"), "0")
        << "the member has won no level";

    EXPECT_EQ(firstReply(game, kHead, GuildDungeonOpenReq{.stage_id = 11}).field("ret"), "9423");
    EXPECT_EQ(firstReply(game, kHead, GuildDungeonOpenReq{.stage_id = 10}).field("ret"), "0");
    // Only the bit for an open stage is set: the head's opening counts for the member, while the
    // bit for a level won stays the member's own.
    EXPECT_EQ(firstReply(game, kMember, GuildDungeonStatusReq{}).field("stage_status[9]"), "1")
        << "the guild's stage is open for every member";
}

// The spoils go out as the day begins, in every guild: the server begins it as its clock moves, and neither of the two
// opens the dungeon again.
TEST_F(StandinGuildDungeonNews, AWishedForSpoilGoesOutByMailAtTheNextDaysStartToTheWisherWhoHurtTheMonsterMost)
{
    const auto ask = [&](const char* who, const auto& request) { return firstReply(game, who, request); };
    // Writes a player's spoils as one line, such as "2010 x1 at" and the time sent, with a comma
    // between two mails and nothing when there are none. A single comparison thus checks the item,
    // the count and the time, and would show a mail that came twice.
    const auto spoilsMail = [&](const char* who) {
        const auto list = ask(who, GetMailListReq{.start_index = 0, .get_mail_num = 60, .mail_type = 0});
        std::vector<std::string> found;
        for (int i = 0; i < std::stoi(list.field("mail_count")); ++i) {
            const std::string mail = fmt::format("mail_list[{}].", i);
            if (list.field(mail + "subject") == "Guild dungeon spoils")
                found.push_back(fmt::format("{} x{} at {}", list.field(mail + "attach.attach_ptt_id"),
                                            list.field(mail + "attach.count"), list.field(mail + "send_time")));
        }
        return fmt::format("{}", fmt::join(found, ", "));
    };
    // The first stage's second spoil, the card Iron Ogre.
    constexpr int kSpoil = 1;
    const std::string spoilId = "2010";

    // The head's team is the stronger; the member wishes first.
    game.arrange("veteran", kHead);
    ask(kHead, GuildDungeonOpenReq{.stage_id = 1});
    // The member wishes before the head does, so a queue kept in the order of the wishes would put
    // the member first. The head's place at 0 further down therefore shows that damage decides.
    EXPECT_EQ(ask(kMember, GuildBidReq{.stage_id = 1, .bid_index = kSpoil}).field("ret"), "0");
    EXPECT_EQ(ask(kHead, GuildBidReq{.stage_id = 1, .bid_index = kSpoil}).field("ret"), "0");
    EXPECT_EQ(ask(kHead, GuildBidStatusReq{.stage_id = 1}).field("reward_time"), "0") << "nothing is due unpassed";

    // Each of the two has two fights a day, so four is the most that can be fought without moving
    // the clock. The loop ends early once the bit for a passed stage, 4, is set.
    for (const char* who : {kMember, kHead, kMember, kHead}) {
        ask(who, GuildDungeonCombatReq{.stage_id = 1, .combat_id = 11});
        ask(who, GuildCombatSettleReq{.stage_id = 1});
        if (std::stoi(ask(kHead, GuildDungeonStatusReq{}).field("stage_status[0]")) & 4)
            break;
    }
    // An unpassed stage has no reward time, so nothing below would mean anything without this.
    ASSERT_TRUE(std::stoi(ask(kHead, GuildDungeonStatusReq{}).field("stage_status[0]")) & 4) << "not passed";
    const auto queue = ask(kHead, GuildBidRankReq{.stage_id = 1, .bid_index = kSpoil});
    ASSERT_EQ(queue.field("count"), "2");
    ASSERT_EQ(queue.field("my_pos"), "0") << "the head has not hurt the monster most";
    const auto dueAt = std::stoll(ask(kMember, GuildBidStatusReq{.stage_id = 1}).field("reward_time"));
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(game.now().time_since_epoch()).count();
    EXPECT_GT(dueAt, now);
    // The bound is inclusive: a stage passed exactly as a day starts is due a full 24 hours later.
    // One passed at noon would be due after 12.
    EXPECT_LE(dueAt, now + 24 * 60 * 60);
    EXPECT_EQ(dueAt % (24 * 60 * 60), 0) << "not at a day's start";
    // The clock stops one second short of the due time, and beginning the day there must do
    // nothing. The single second added afterwards reaches it exactly.
    game.setTime(game.now() + std::chrono::seconds(dueAt - now - 1));
    EXPECT_TRUE(game.beginDay().empty());
    EXPECT_EQ(spoilsMail(kHead), "") << "before the day is out";

    game.setTime(game.now() + std::chrono::seconds(1));
    std::vector<std::string> toldTheHead;
    for (const auto& message : game.beginDay())
        if (message.openId == kHead)
            toldTheHead.emplace_back(messageName(decodePacket(message.packet)->head.msg_id));
    EXPECT_THAT(toldTheHead, testing::Contains("HasNewMailAck")) << "the head is online";
    EXPECT_TRUE(game.beginDay().empty()) << "the day begins once";

    // The list is read three hours late on purpose: a mail written only when someone asks would
    // bear the later time instead of the day's start.
    game.setTime(game.now() + std::chrono::hours(3));
    EXPECT_EQ(spoilsMail(kHead), fmt::format("{} x1 at {}", spoilId, dueAt)) << "not written as the day began";
    EXPECT_EQ(spoilsMail(kMember), "");
    const auto after = ask(kHead, GuildBidStatusReq{.stage_id = 1});
    EXPECT_EQ(after.field("reward_time"), std::to_string(dueAt)) << "a passed stage's page would say it is not passed";
    EXPECT_EQ(after.field("spoils_count[1]"), "0");
    EXPECT_EQ(after.field("bid_count[1]"), "0");
    EXPECT_EQ(ask(kMember, GuildBidReq{.stage_id = 1, .bid_index = 0}).field("ret"), "9423") << "handed out";
    // Both status requests, with a whole day between them, give the game an occasion to hand out
    // the same spoil again; the mail must still be the single one.
    ask(kHead, GuildDungeonStatusReq{});
    game.setTime(game.now() + std::chrono::hours(24));
    ask(kHead, GuildDungeonStatusReq{});
    EXPECT_EQ(spoilsMail(kHead), fmt::format("{} x1 at {}", spoilId, dueAt)) << "handed out again";
    EXPECT_EQ(spoilsMail(kMember), "");
}

TEST_F(StandinGuildFight, AWishMovesAndTheQueueNamesThePlayer)
{
    ask(GuildDungeonOpenReq{.stage_id = 1});
    EXPECT_EQ(ask(GuildBidReq{.stage_id = 1, .bid_index = 2}).field("ret"), "0");
    EXPECT_EQ(ask(GuildBidReq{.stage_id = 1, .bid_index = 4}).field("ret"), "0");
    // Index 4 is taken and 5 is refused. The refusal must leave the earlier wish alone, so
    // my_index below is still 4, and the count for index 2 is back at 0.
    EXPECT_NE(ask(GuildBidReq{.stage_id = 1, .bid_index = 5}).field("ret"), "0");
    const auto status = ask(GuildBidStatusReq{.stage_id = 1});
    EXPECT_EQ(status.field("my_index"), "4");
    EXPECT_EQ(status.field("bid_count[2]"), "0");
    EXPECT_EQ(status.field("bid_count[4]"), "1");
    const auto queue = ask(GuildBidRankReq{.stage_id = 1, .bid_index = 4});
    // The queue holds the player once, and places count from 0, so the only one in it stands at 0.
    EXPECT_EQ(queue.field("count"), "1");
    EXPECT_EQ(queue.field("my_pos"), "0");
}

TEST_F(StandinGuildFight, TheShopMayBeClosedAndCountsWhatIsBought)
{
    const auto open = ask(GuildMallStatusV2Req{});
    EXPECT_EQ(open.field("open"), "1");
    EXPECT_EQ(open.field("kind_count"), "7");
    EXPECT_NE(ask(GuildMallBuyReq{.mall_id = 1, .count = 6, .money_type = MONEY_GOLD}).field("ret"), "0")
        << "beyond the limit of 5";
    // Two pieces cost 20 gold, 10 each. The count of 2 read from the shop afterwards also shows
    // that the refused purchase of six was not counted.
    const auto bought = ask(GuildMallBuyReq{.mall_id = 1, .count = 2, .money_type = MONEY_GOLD});
    EXPECT_EQ(bought.field("ret"), "0");
    EXPECT_EQ(bought.field("inc_count"), "2");
    EXPECT_EQ(bought.field("gold_cost"), "20");
    EXPECT_EQ(ask(GuildMallStatusV2Req{}).field("buyed_count[0]"), "2");

    game.arrange("guild_shop_closed", kPlayer);
    game.signIn(kPlayer);
    EXPECT_EQ(ask(GuildMallStatusV2Req{}).field("open"), "0");
}

TEST_F(StandinGuildFight, FuryBuysOneGuildCoinForEveryFifteen)
{
    const long long coins = std::stoll(ask(GuildMallStatusV2Req{}).field("guild_coin"));
    GuildCoinExchangeReq request{.type = GUILD_EXCHANGE_FEROCIOUS_MIEN};
    request.ctx.ferociouns_mien_count = 20;
    EXPECT_NE(ask(request).field("ret"), "0") << "not a whole coin's worth";

    // 495 / 15 = 33 coins with nothing over. The 5 left of 500 also show that the refused request
    // for 20 took no fury.
    request.ctx.ferociouns_mien_count = 495;
    const auto exchanged = ask(request);
    EXPECT_EQ(exchanged.field("ret"), "0");
    EXPECT_EQ(exchanged.field("guild_coin_add"), "33");
    EXPECT_EQ(std::stoll(exchanged.field("guild_coin")), coins + 33);
    EXPECT_EQ(exchanged.field("ctx.ferociouns_mien_count"), "5") << "of the 500 that a player starts with";
}

TEST_F(StandinGuildFight, TheGuildFightOpensByArrangementAndEachMemberAttacksTwice)
{
    // A query_self of 0 asks for the enemy's members and 1 for the guild's own. Before the fight
    // is arranged, each is refused with a code of its own.
    EXPECT_EQ(ask(GuildFightMemberQueryReq{.query_self = 0}).field("result"), "9439") << "no enemy side at all";
    EXPECT_EQ(ask(GuildFightMemberQueryReq{.query_self = 1}).field("result"), "9437");

    game.arrange("guild_fight", kPlayer);
    game.signIn(kPlayer);
    EXPECT_EQ(ask(GuildFightStateQueryReq{}).field("state"), "2");
    const auto enemies = ask(GuildFightMemberQueryReq{.query_self = 0});
    ASSERT_EQ(enemies.field("result"), "0");
    ASSERT_NE(enemies.field("member_count"), "0");
    const std::uint64_t opponent = std::stoull(enemies.field("members[0].actor_rid"));

    for (int attack = 0; attack < 2; ++attack)
        EXPECT_EQ(ask(GuildFightChallengeReq{.oppo_rid = opponent}).field("result"), "0");
    // The third attack is refused, and the records below still count 2, so a refused attack leaves
    // no trace there.
    EXPECT_EQ(ask(GuildFightChallengeReq{.oppo_rid = opponent}).field("result"), "9438");
    const auto own = ask(GuildFightMemberQueryReq{.query_self = 1});
    EXPECT_EQ(own.field("fight_count"), "2");
    const auto records = ask(GuildFightCombatRecordQueryReq{.start_index = 0, .count = 10});
    EXPECT_EQ(records.field("count"), "2");
}

} // namespace

// The fixture's unnamed namespace is closed above, but its names remain visible to the end of this
// source file.
TEST_F(StandinGuildFight, AnUnpairedGuildSignsUpUntilTheEveningAndThenHasNoOpponent)
{
    constexpr std::int64_t kDay = 20'000;
    struct Case {
        int secondsIntoDay;
        const char* state;
        const char* timeLeft;
    };
    // Signing up ends 20 hours into the day: at 12 hours, 8 × 3600 = 28800 seconds are left, and
    // one second before the end, 1. The twentieth hour itself already belongs to the closed state.
    for (const Case& at : {Case{12 * 3600, "0", "28800"}, Case{20 * 3600 - 1, "0", "1"}, Case{20 * 3600, "1", "0"},
                           Case{23 * 3600, "1", "0"}}) {
        // Whole days since the epoch plus the case's seconds give the moment. The cases share one
        // game, and their times only move forward.
        game.setTime(Game::Time(std::chrono::seconds(kDay * 86'400 + at.secondsIntoDay)));
        const auto reply = ask(GuildFightStateQueryReq{});
        EXPECT_EQ(reply.field("result"), "0") << at.secondsIntoDay;
        EXPECT_EQ(reply.field("state"), at.state) << at.secondsIntoDay;
        EXPECT_EQ(reply.field("is_matching"), "0") << at.secondsIntoDay;
        EXPECT_EQ(reply.field("time_left"), at.timeLeft) << at.secondsIntoDay;
    }
}
