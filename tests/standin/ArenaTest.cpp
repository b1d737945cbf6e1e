#include "proto/arena.h"
#include "proto/Codes.h"
#include "proto/character.h"
#include "proto/chat.h"
#include "proto/daily_rank.h"
#include "proto/flower.h"
#include "proto/friend.h"
#include "proto/goods.h"
#include "proto/login.h"
#include "proto/mail.h"
#include "standin/Server.h"
#include "standin/game/Game.h"
#include "standin/game/Messages.h"
#include "standin/game/Population.h"
#include "support/StandinFixture.h"

#include <gmock/gmock.h>

using namespace qv_proto;
using namespace standin;

namespace {

/// The stand-in's arena and daily rankings, played by a seeded player against the others.
class StandinArena : public StandinFixture {
protected:
    // The player is a member with its own initialiser, so the id is ready before this body signs
    // it in.
    StandinArena() { game.signIn(player); }

    /// Every message that comes back, with whom it goes to.
    std::vector<std::pair<std::string, ReceivedRequest>> askAll(const qvpkg& request)
    {
        // One request can bring messages for several players, so each is kept with the id it is
        // addressed to. The packet is decoded only to learn its name and is stored as it came.
        std::vector<std::pair<std::string, ReceivedRequest>> received;
        for (auto& [openId, packet] : game.answer(player, request))
            received.push_back({openId, {std::string(messageName(decodePacket(packet)->head.msg_id)), packet}});
        return received;
    }

    // Sends a request as the seeded player and returns the first message that comes back; further
    // ones are dropped, so a test that needs them calls askAll. Without a reply it records a
    // failure and returns an empty request instead of stopping the test.
    template <class Request>
    ReceivedRequest ask(const Request& request)
    {
        const PacketPtr packet = qvpkg::create();
        packet->emplace<Request>() = request;
        auto received = askAll(*packet);
        if (received.empty()) {
            ADD_FAILURE() << "no reply";
            return {};
        }
        return received.front().second;
    }

    // A smaller number is a better place. It asks anew on each call, so the value has to be kept
    // by whoever wants to compare.
    int ownPlace() { return std::stoi(ask(ArenaActorQueryReq{}).field("pos")); }

    // Asks as any player. The name is the one the caller expects and is not read from the packet,
    // so a wrong name makes the fields be looked up in the wrong message. No answer gives an empty
    // request without a failure.
    ReceivedRequest answer(const std::string& openId, const qvpkg& request, std::string_view name)
    {
        const auto answers = game.answer(openId, request);
        return answers.empty() ? ReceivedRequest{} : ReceivedRequest{std::string(name), answers.front().packet};
    }

    /// A player who has just made a role, of level 1.
    void newcomer(const std::string& openId, const char* name)
    {
        // The sign-in comes before the request for a role, which is then sent under the same id.
        game.signIn(openId);
        const PacketPtr role = qvpkg::create();
        ombrel_kbr::setText(role->emplace<ActorNewReq>().name, name);
        answer(openId, *role, "ActorNewAck");
    }

    const std::string player = seededOpenId(30);
};

TEST_F(StandinArena, TheOpponentsStandJustAboveAndABeatenOneIsTold)
{
    // Taken before the fight, which may change it.
    const int place = ownPlace();
    const auto list = ask(ArenaOpponentListReq{});
    ASSERT_EQ(list.field("count"), "5");
    const int ownScore = std::stoi(ask(ArenaSeasonQueryReq{}).field("score"));
    for (int i = 0; i < 5; ++i)
        EXPECT_GE(std::stoi(list.field(fmt::format("oppos[{}].score", i))), ownScore) << i;

    // The last of the five opponents. The id is kept because the same one is challenged again at
    // the end.
    const std::uint64_t target = std::stoull(list.field("oppos[4].actor_id"));
    const PacketPtr challenge = qvpkg::create();
    challenge->emplace<ArenaOpponentChallengeReq>().actor_rid = target;
    const auto answers = askAll(*challenge);
    // One message is the fight, for the challenger, and the other the report, for someone else. It
    // has to be an assertion that stops the test, as both are read by index below.
    ASSERT_EQ(answers.size(), 2U);
    const ReceivedRequest& fight = answers[0].second;
    EXPECT_EQ(fight.field("result"), "0");
    EXPECT_NE(fight.field("combat_flow[0].results_count"), "0");
    // One challenge of the day's 15 is used up.
    EXPECT_EQ(fight.field("arena_combat_remain_count"), "14");
    EXPECT_EQ(answers[1].second.name, "ArenaCombatResultReportAck");
    EXPECT_NE(answers[1].first, player);
    // The outcome is not arranged here, so both are allowed for: a win may only keep or improve
    // the place, a loss leaves it alone.
    if (fight.field("challenge_won") == "1")
        EXPECT_LE(ownPlace(), place);
    else
        EXPECT_EQ(ownPlace(), place);

    // The next challenge waits for the rest to end, or for gold.
    const auto again = ask(ArenaOpponentChallengeReq{.actor_rid = std::stoull(list.field("oppos[0].actor_id"))});
    EXPECT_EQ(again.field("result"), "16002");
    // The wait has to be lifted first, or the next challenge would be refused with 16002 again and
    // the reason looked for would not show.
    EXPECT_EQ(ask(ArenaCDResetReq{}).field("result"), "0");
    EXPECT_EQ(ask(ArenaOpponentChallengeReq{.actor_rid = target}).field("result"), "16003") << "beaten already";
}

TEST_F(StandinArena, AWinGainsTheScoreAndFuryThatItPromisedAndALossNone)
{
    // Fetched once and kept, so that opponents 0 and 1 stay the same people although a win changes
    // the score that a new list would start from.
    const auto list = ask(ArenaOpponentListReq{});
    const auto score = [&] { return std::stoi(ask(ArenaSeasonQueryReq{}).field("score")); };
    const auto silver = [&] { return ask(ArenaOpponentListReq{}).field("curr_silver"); };
    const std::string silverBefore = silver();
    // Arranges the outcome before the challenge, as the fight is decided when it is asked for.
    // Ending the rest afterwards lets the next call go through.
    const auto challenge = [&](int opponent, const char* outcome) {
        game.arrange(outcome, player);
        const auto fight = ask(ArenaOpponentChallengeReq{
            .actor_rid = std::stoull(list.field(fmt::format("oppos[{}].actor_id", opponent)))});
        EXPECT_EQ(fight.field("result"), "0");
        // The result shows the score, the pearls and the Fury, and nothing else is given.
        EXPECT_EQ(fight.field("goods.goods_type"), "0") << outcome;
        // Silver is compared with the amount before the first fight, so that anything given on the
        // side in either fight would show.
        EXPECT_EQ(silver(), silverBefore) << outcome;
        ask(ArenaCDResetReq{});
    };
    // The list promises a thousandth of the opponent's gear score, times 1.2, truncated.
    const int gearScore = std::stoi(list.field("oppos[0].max_gs"));
    // A gear score of 4321 gives 4.321 * 1.2 = 5.18, so 5 points; one of 700 gives 0.84, which is
    // cut to 0 and raised to 1. The steps are done in float because truncation can turn a tiny
    // difference into a whole point.
    const int promised = std::max(static_cast<int>(static_cast<float>(gearScore) / 1000.0F * 1.2F), 1);

    const auto fury = [&] { return std::stoi(ask(QueryElementKalpaInfoReq{}).field("ferocious_mien")); };
    const int before = score(), furyBefore = fury();
    // After the win, both the score and the Fury have to have risen. The loss that follows is
    // measured against the same starting values, so it must add nothing to either.
    challenge(0, "arena_won");
    EXPECT_EQ(score(), before + promised) << gearScore;
    // The Fury that the result shows is the character's to spend.
    EXPECT_EQ(fury(), furyBefore + 2);
    // Another opponent than before, since one already beaten is refused.
    challenge(1, "arena_lost");
    EXPECT_EQ(score(), before + promised);
    EXPECT_EQ(fury(), furyBefore + 2);
    // Asks for a login as well, so the Fury has to be part of the character and not only of the
    // reply that showed it.
    EXPECT_EQ(ask(ActorLoginReq{}).field("ferocious_mien"), std::to_string(furyBefore + 2)) << "the next login";
}

TEST_F(StandinArena, ACultivationIsOneFigureWhereverItShows)
{
    const auto list = ask(ArenaOpponentListReq{});
    // A duel with the same opponent shows the figures of both sides, each of which is then
    // compared with another message about the same player.
    const auto duel = ask(FriendDuelReq{.actor_rid = std::stoull(list.field("oppos[0].actor_id"))});
    ASSERT_EQ(duel.field("ret"), "0");
    EXPECT_EQ(duel.field("oppo_info.cultivation"), list.field("oppos[0].cultivation"));
    // Rules out that the two agree only because neither was filled in.
    EXPECT_NE(list.field("oppos[0].cultivation"), "0");
    EXPECT_EQ(duel.field("self_cultivation"), ask(NewQueryActorInfoReq{}).field("cultivation"));
}

TEST_F(StandinArena, AFriendsRankIsTheirPlaceInTheArena)
{
    // Places count from 1 here, so row 3 of this list is place 4 and row 9 is place 10, which are
    // the answers expected below.
    const auto ranked = ask(ArenaRankListReq{.type = 0, .start_pos = 1, .count = 10});
    ArenaPosQueryReq query{.count = 2};
    query.actor_ids[0] = std::stoull(ranked.field("actors[3].actor_id"));
    query.actor_ids[1] = std::stoull(ranked.field("actors[9].actor_id"));
    // The places come back in the order in which the ids were asked for.
    const auto places = ask(query);
    EXPECT_EQ(places.field("pos[0]"), "4");
    EXPECT_EQ(places.field("pos[1]"), "10");
}

TEST_F(StandinArena, NewcomersLevelOnTheirScoreAreOfferedEachOther)
{
    // Returns the names on the list that a given player is offered. The reply's own count bounds
    // the loop, so unused rows are not read.
    const auto offered = [&](const std::string& openId) {
        const PacketPtr list = qvpkg::create();
        list->emplace<ArenaOpponentListReq>();
        const ReceivedRequest reply = answer(openId, *list, "ArenaOpponentListAck");
        std::vector<std::string> names;
        for (int i = 0; i < std::stoi(reply.field("count")); ++i)
            names.push_back(reply.field(fmt::format("oppos[{}].name", i)));
        return names;
    };
    // Both exist before either asks, and neither has fought, so their scores are still level.
    newcomer("cy", "Cy");
    newcomer("di", "Di");
    // Asked from both sides: an opponent has only to be level with the asker, not strictly above,
    // or neither would find the other.
    EXPECT_THAT(offered("cy"), testing::Contains("Di"));
    EXPECT_THAT(offered("di"), testing::Contains("Cy"));
}

// The world's players fight in the arena too: as a newcomer first looks at the opponents of a day, the nearest of them
// ranked above beats the newcomer, who is told so in a battle report to answer; a protected player is left alone.
TEST_F(StandinArena, APlayerOfTheWorldRankedAboveChallengesANewcomerOnceADayUnlessProtected)
{
    // Sets the clock to the present time and so stops it, which keeps midnight from falling
    // between the first look and the second.
    game.setTime(game.now());
    newcomer("cy", "Cy");
    const PacketPtr card = qvpkg::create();
    card->emplace<ChooseFirstCardReq>().ptt_id = 1030;
    ASSERT_EQ(answer("cy", *card, "ChooseFirstCardAck").field("result"), "0");
    // Collects the names of all the messages that a look brings, because the challenge shows only
    // as further messages beside the list.
    const auto lookAtOpponents = [&] {
        const PacketPtr list = qvpkg::create();
        list->emplace<ArenaOpponentListReq>();
        std::vector<std::string> names;
        for (const auto& [openId, packet] : game.answer("cy", *list))
            names.push_back(std::string(messageName(decodePacket(packet)->head.msg_id)));
        return names;
    };
    // A superset is enough here, as other messages may come along; the looks that must bring no
    // challenge are compared exactly.
    EXPECT_THAT(lookAtOpponents(),
                testing::IsSupersetOf({"ArenaOpponentListAck", "ArenaCombatResultReportAck", "HasNewMailAck"}));
    const PacketPtr reports = qvpkg::create();
    // Asks for the battle reports alone, so the count of 1 below is not disturbed by other mail.
    reports->emplace<GetMailListReq>() = {.start_index = 0, .get_mail_num = 5, .mail_type = 4};
    const ReceivedRequest mail = answer("cy", *reports, "GetMailListAck");
    ASSERT_EQ(mail.field("mail_count"), "1");
    EXPECT_EQ(mail.field("mail_list[0].mail_tsd.br.br_content.arena.battle_result"), "1");
    // The report has to name the one who attacked, since the newcomer can answer only someone with
    // an id.
    EXPECT_NE(mail.field("mail_list[0].mail_tsd.br.br_content.arena.oppo_rid"), "0");
    EXPECT_THAT(mail.field("mail_list[0].body"), testing::HasSubstr("beat you in the arena"));
    EXPECT_THAT(lookAtOpponents(), testing::ElementsAre("ArenaOpponentListAck")) << "once a day";

    // Moves on to a day on which another challenge would be due, so that its absence on the next
    // look is the work of the protection.
    game.setTime(game.now() + std::chrono::hours(24));
    const PacketPtr protection = qvpkg::create();
    protection->emplace<ActorFuncReq>() = {.func_id = 23, .func_param1 = 2, .func_param2 = 19, .func_param3 = 1};
    EXPECT_EQ(answer("cy", *protection, "ActorFuncAck").field("result"), "0");
    EXPECT_THAT(lookAtOpponents(), testing::ElementsAre("ArenaOpponentListAck")) << "protected for two hours";
    // Three hours are more than the two that were bought, so the newcomer can be challenged again.
    game.setTime(game.now() + std::chrono::hours(3));
    EXPECT_THAT(lookAtOpponents(), testing::IsSupersetOf({"ArenaOpponentListAck", "ArenaCombatResultReportAck"}));
}

TEST_F(StandinArena, ChallengesAndProtectionAreBoughtAsThePaidFunctionsSay)
{
    // The protection counts down by the second: the clock stands still, so that none passes between buying and asking.
    game.setTime(game.now());
    // The sign-in is repeated after the VIP level is arranged, before anything is bought.
    game.arrange("vip", player);
    game.signIn(player);
    // Buys one more challenge: the 15 of a fresh day become 16. The same request is then sent
    // again and has to be refused with 118.
    const auto bought =
        ask(ActorFuncReq{.func_id = 6, .func_param1 = 1, .func_param2 = 3, .func_param3 = 100, .func_param4 = 1});
    EXPECT_EQ(bought.field("result"), "0");
    EXPECT_EQ(bought.field("property.arena_remain_count"), "16");
    EXPECT_EQ(ask(ActorFuncReq{.func_id = 6, .func_param1 = 1, .func_param2 = 3, .func_param3 = 100, .func_param4 = 1})
                  .field("result"),
              "118")
        << "one a day at VIP 1";

    // The banner's protection is given in seconds, and 7200 are two hours. The season query has to
    // show the same figure, which it can do exactly only while the clock stands still.
    const auto banner = ask(ActorFuncReq{.func_id = 23, .func_param1 = 2, .func_param2 = 19, .func_param3 = 1});
    EXPECT_EQ(banner.field("result"), "0");
    EXPECT_EQ(banner.field("property.arena_protection_time_inc"), "7200");
    EXPECT_EQ(ask(ArenaSeasonQueryReq{}).field("arena_protection_time_left"), "7200");
}

// A season's end is a day that the calendar fixes, shared by the arena and the flowers, so that its count-down runs
// down as the days pass and starts again the week after.
TEST_F(StandinArena, TheArenasAndTheFlowersSeasonsEndTogetherAtTheEndOfTheirWeek)
{
    using namespace std::chrono;
    // Reads both seasons' ends at whatever time the clock is set to, so that one comparison covers
    // the arena and the flowers.
    const auto ends = [&] {
        return std::pair<std::int64_t, std::int64_t>{std::stoll(ask(ArenaSeasonQueryReq{}).field("season_end_time")),
                                                     std::stoll(ask(GetFlowerTopTenReq{}).field("season_end_time"))};
    };
    // 1970 began on a Thursday, and so does each season.
    const sys_seconds weekStart = sys_days{January / 1 / 2026};
    // Guards the test's own arithmetic: a start on another weekday would make all the ends
    // expected below wrong.
    ASSERT_EQ(weekday{January / 1 / 2026}, Thursday);
    // Seven days after the start, as seconds since 1970: 20461 days of 86400 seconds, or
    // 1767830400.
    const std::int64_t weekEnd = (weekStart + days(7)).time_since_epoch().count();
    // The first second of the week, one in the middle and the very last. All three must name the
    // same end.
    for (const auto at : {weekStart, weekStart + days(3) + hours(5), weekStart + days(7) - seconds(1)}) {
        game.setTime(at);
        EXPECT_EQ(ends(), std::pair(weekEnd, weekEnd)) << (at - weekStart).count() << " s into the week";
    }
    // The exact end already belongs to the next season, whose own end lies another 604800 seconds
    // on.
    game.setTime(weekStart + days(7));
    EXPECT_EQ(ends(), std::pair(weekEnd + 7 * 86400, weekEnd + 7 * 86400)) << "the next season";
}

TEST_F(StandinArena, TheDailyRankingHoldsEveryPlayerInPagesAndCountsLikes)
{
    // Here positions count from 0, and a page holds ten rows.
    const auto first = ask(DailyRankListReq{.rank_type = 1, .start_pos = 0});
    EXPECT_EQ(first.field("count"), "10");
    const int total = std::stoi(first.field("total_count"));
    EXPECT_GE(total, 40);
    // Starting three before the end leaves a page of three, so the last page is cut to what there
    // is.
    EXPECT_EQ(ask(DailyRankListReq{.rank_type = 1, .start_pos = total - 3}).field("count"), "3");
    // The kinds run from 0 to 3, so 4 is the first that has to be refused.
    EXPECT_NE(ask(DailyRankListReq{.rank_type = 4, .start_pos = 0}).field("result"), "0");

    const std::uint64_t top = std::stoull(first.field("rank[0].actor_id"));
    // Read before the like is given, because seeded players may already have some; only the
    // difference of one is tested.
    const int likes = std::stoi(first.field("rank[0].up"));
    const auto liked = ask(DailyRankViewerOpReq{.rank_type = 1, .op_type = 0, .target_rid = top});
    EXPECT_EQ(liked.field("gold_cost"), "1");
    EXPECT_EQ(ask(DailyRankListReq{.rank_type = 1, .start_pos = 0}).field("rank[0].up"), std::to_string(likes + 1));
}

TEST_F(StandinArena, OneWhoHasDoneNothingOfAKindTodayHasNoPlaceInItsDailyRanking)
{
    const std::string newcomer = "cy";
    game.signIn(newcomer);
    const PacketPtr role = qvpkg::create();
    ombrel_kbr::setText(role->emplace<ActorNewReq>().name, "Cy");
    game.answer(newcomer, *role);
    // Goes through the four kinds. The position of -1 has to come with a list that is not empty:
    // the others are ranked, only the newcomer is missing.
    for (std::int8_t type = 0; type < 4; ++type) {
        const PacketPtr list = qvpkg::create();
        list->emplace<DailyRankListReq>() = {.rank_type = type, .start_pos = 0};
        const auto answers = game.answer(newcomer, *list);
        ASSERT_EQ(answers.size(), 1U);
        const ReceivedRequest reply{"DailyRankListAck", answers.front().packet};
        EXPECT_EQ(reply.field("self_pos"), "-1") << +type;
        EXPECT_NE(reply.field("count"), "0") << +type;
    }
}

// A chat message counts in the day's chat ranking, flowers in the receiver's; the next day begins without them. A
// dungeon's twelve stages bound what anyone passes of them in a day.
TEST_F(StandinArena, WhatAPlayerDoesTodayEntersThatDaysRankings)
{
    const std::string cy = "cy";
    newcomer(cy, "Cy");
    // Asks for one page of a ranking as a given player, starting at the given position.
    const auto rankingOf = [&](const std::string& openId, std::int8_t type, int from = 0) {
        const PacketPtr list = qvpkg::create();
        list->emplace<DailyRankListReq>() = {.rank_type = type, .start_pos = from};
        return answer(openId, *list, "DailyRankListAck");
    };
    // Searches only the rows of the page it is handed and gives -1 for someone who is not among
    // them.
    const auto scoreAt = [&](const ReceivedRequest& list, std::uint64_t actor) {
        for (int row = 0; row < std::stoi(list.field("count")); ++row)
            if (std::stoull(list.field(fmt::format("rank[{}].actor_id", row))) == actor)
                return std::stoi(list.field(fmt::format("rank[{}].score", row)));
        return -1;
    };
    constexpr std::int8_t kDungeon = 1, kChat = 2, kFlowers = 3;

    // Looks at the first ten rows, where the highest scores stand; none may exceed the twelve
    // stages.
    for (int row = 0; row < 10; ++row)
        EXPECT_LE(std::stoi(rankingOf(cy, kDungeon).field(fmt::format("rank[{}].score", row))), 12);

    const PacketPtr message = qvpkg::create();
    auto& said = message->emplace<SendMessageReq>();
    said.channel_id = CHANNEL_WORLD;
    for (const char letter : std::string_view("Hello"))
        said.add_content(static_cast<std::uint8_t>(letter));
    // The text ends with a zero byte, added by hand because the loop copies the letters alone.
    said.add_content(0);
    game.answer(cy, *message);
    // Counted from 0, so it can serve directly as the start of a page, whose first row is then the
    // player's own.
    const int place = std::stoi(rankingOf(cy, kChat).field("self_pos"));
    ASSERT_GE(place, 0);
    const auto own = rankingOf(cy, kChat, place);
    EXPECT_EQ(own.field("rank[0].name"), "Cy");
    EXPECT_EQ(own.field("rank[0].score"), "1");

    const auto top = rankingOf(cy, kFlowers);
    // Takes the one who leads already: more flowers cannot push this player off the first page, so
    // scoreAt finds the row again afterwards.
    const std::uint64_t receiver = std::stoull(top.field("rank[0].actor_id"));
    const int before = scoreAt(top, receiver);
    const PacketPtr flowers = qvpkg::create();
    flowers->emplace<SendFlowerReq>() = {.to_player = receiver, .flower_count = 2};
    game.answer(cy, *flowers);
    // Measured against the score before the gift, as the leader starts with flowers from the
    // seeded world.
    EXPECT_EQ(scoreAt(rankingOf(cy, kFlowers), receiver), before + 2);

    game.setTime(game.now() + std::chrono::hours(24));
    EXPECT_EQ(rankingOf(cy, kChat).field("self_pos"), "-1") << "yesterday's message";
    EXPECT_EQ(scoreAt(rankingOf(cy, kFlowers), receiver), before + 2) << "a seeded player's standing of any day";
}

} // namespace
