/*
 * Plays the nation war on an in-process game by sending request packets and moving a clock by
 * hand, then checks the packets that come out. `ask` answers one request and `second` advances the
 * time and wakes one player; both hand their output to `decoded`, which keeps what is addressed to
 * that player, and `first` picks a message by its type. The game sees a change of `clock` only
 * when it is passed to `setTime`, so the loops in the tests count seconds of the war. What `first`
 * returns points into the vector that it searched, so a test that uses it beyond one expression
 * keeps that vector in a variable.
 */
#include "proto/chat.h"
#include "proto/nation.h"
#include "proto/nation_fight.h"
#include "standin/Server.h"
#include "standin/game/AccountStore.h"
#include "standin/game/Game.h"
#include "support/StandinFixture.h"
#include "support/StandinReply.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <span>

using namespace qv_proto;
using namespace standin;

namespace {

/// The stand-in's nation war, for two players of one nation and one of another, against the seeded field.
class StandinNationWar : public StandinFixture {
protected:
    // The base is constructed before `online`, so the lambda captures `this` and looks into the
    // set at each call; a call during the base's own construction would reach a set that does not
    // exist yet.
    StandinNationWar() : StandinFixture([this](const std::string& openId) { return online.contains(openId); })
    {
        game.setTime(clock);
        for (const auto& [who, name] : {std::pair{kAda, "Ada"}, {kBea, "Bea"}, {kCy, "Cy"}}) {
            makeNewcomer(game, who, name);
            online.insert(who);
        }
        // Bea is arranged neither as a citizen nor as a king here; the test that needs her as a
        // king does it itself.
        game.arrange("citizen", kAda);
        game.arrange("citizen", kCy);
        game.arrange("nation_king", kAda);
    }

    // Returns what `who` receives and drops messages to others. A test about who else is told
    // calls `game.answer` itself and goes through the recipients.
    template <class Request>
    std::vector<std::unique_ptr<qvpkg>> ask(const Request& request, const char* who = kAda)
    {
        const PacketPtr packet = qvpkg::create();
        packet->emplace<Request>() = request;
        return decoded(game.answer(who, *packet), who);
    }
    /// Moves the clock a second on and runs what falls due for `who`.
    std::vector<std::unique_ptr<qvpkg>> second(const char* who = kAda)
    {
        // The time has to be set before `wake`, which otherwise would run at the second already
        // handled.
        clock += std::chrono::seconds(1);
        game.setTime(clock);
        return decoded(game.wake(who), who);
    }
    // Keeps the order of sending, so `front()` and `first` in the tests mean the earliest message
    // to the player.
    static std::vector<std::unique_ptr<qvpkg>> decoded(const std::vector<Outgoing>& out, const char* who)
    {
        std::vector<std::unique_ptr<qvpkg>> mine;
        for (const auto& [recipient, packet] : out)
            if (recipient == who)
                mine.push_back(decodePacket(packet));
        return mine;
    }
    // Gives null when no message has the type. Called on a temporary, as in
    // `first<NFMoveAck>(ask(...))->result`, the pointer holds until the end of that full
    // expression and no longer.
    template <class Message>
    static const Message* first(const std::vector<std::unique_ptr<qvpkg>>& messages)
    {
        for (const auto& message : messages)
            if (const Message* found = message->as<Message>())
                return found;
        return nullptr;
    }

    static constexpr const char* kAda = "ada";
    static constexpr const char* kBea = "bea";
    static constexpr const char* kCy = "cy";
    std::set<std::string> online;
    // 1,800,000,000 is 500,000 times 3,600, so the clock starts exactly on an hour. The test of
    // the rounds counts its minutes from there.
    Game::Time clock = Game::Time(std::chrono::seconds(1'800'000'000));
};

TEST_F(StandinNationWar, AJoinedPlayerGetsTheWholeFieldEverySecondWithKillsScoresAndNamesForAll)
{
    const auto entry = ask(NFJoinReq{});
    const auto* joined = first<NFJoinAck>(entry);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->result, 0);
    EXPECT_EQ(joined->is_in_bf, 1);
    EXPECT_GT(joined->player_count, 300) << "a few hundred units";

    std::set<int> nations;
    int kills = 0;
    const NFSyncStatAck* last = nullptr;
    // Declared outside the loop because `last` points into it: the fortieth second's packet has to
    // outlive the loop for the checks below.
    std::vector<std::unique_ptr<qvpkg>> kept;
    for (int s = 0; s < 40; ++s) {
        kept = second();
        last = first<NFSyncStatAck>(kept);
        ASSERT_NE(last, nullptr) << "second " << s;
        kills += last->kill_count;
        // The client counts a unit with either gauge empty as fallen: none stands on one gauge alone.
        for (const PlayerMiniInfo& unit : last->each_info())
            ASSERT_EQ(unit.avatar_hp == 0, unit.card_total_hp == 0)
                << unit.player_id << " in second " << s << ": hero " << int{unit.avatar_hp} << ", cards "
                << int{unit.card_total_hp};
    }
    // The sum over forty seconds is checked, as a single second may pass without a kill.
    EXPECT_GT(kills, 0) << "units meet and die";
    EXPECT_EQ(last->nation_count, 10);
    EXPECT_EQ(last->flag_count, 6);
    int down = 0;
    for (const PlayerMiniInfo& unit : last->each_info()) {
        // Asks about every unit of the last state, fallen ones included, so an id on the field
        // that the query cannot resolve stops the test.
        QueryPlayerExtraInfoReq question{.player_rid = unit.player_id};
        const auto answers = ask(question);
        const auto* answer = first<QueryPlayerExtraInfoAck>(answers);
        ASSERT_NE(answer, nullptr);
        ASSERT_EQ(answer->result, 0) << unit.player_id;
        nations.insert(answer->nation);
        down += unit.avatar_hp == 0;
    }
    EXPECT_EQ(nations.size(), 10u);
    EXPECT_GT(down, 0);
}

// A round is open for its first 55 minutes of the hour; the fixture's clock starts at the top of one.
TEST_F(StandinNationWar, BetweenRoundsTheFieldRestsAndTheNextRoundBeginsWithNoScoreAndNoMineHeld)
{
    const auto total = [](const NFSyncStatAck& field) {
        int sum = 0;
        for (const std::uint16_t score : field.each_nation_score())
            sum += score;
        return sum;
    };
    // Of those standing: the fallen still come back at their castles.
    const auto positions = [](const NFSyncStatAck& field) {
        std::map<std::uint64_t, std::pair<int, int>> at;
        for (const PlayerMiniInfo& unit : field.each_info())
            if (unit.card_total_hp > 0)
                at[unit.player_id] = {unit.pos.x, unit.pos.y};
        return at;
    };
    ask(NFJoinReq{});
    for (int s = 0; s < 60; ++s)
        second();
    // The minute played brings the clock to 1:00, and this jump to 54:58. The two seconds that
    // follow reach 54:59 and 55:00, so `closing` is the state at the very end of the open time.
    clock += std::chrono::minutes(54) - std::chrono::seconds(2);
    second();
    const auto closing = second();
    ASSERT_NE(first<NFSyncStatAck>(closing), nullptr);
    const NFSyncStatAck atTheClose = *first<NFSyncStatAck>(closing);
    EXPECT_GT(total(atTheClose), 0);

    for (int s = 0; s < 10; ++s) {
        const auto state = second();
        const auto* resting = first<NFSyncStatAck>(state);
        ASSERT_NE(resting, nullptr);
        EXPECT_EQ(resting->kill_count, 0) << "second " << s << " after the close";
        EXPECT_EQ(total(*resting), total(atTheClose));
        // The loop runs over the units that stood at the close, and `at` throws if one of them is
        // no longer standing. A unit that comes back during the rest is only in `now` and is
        // therefore not compared.
        const auto now = positions(*resting);
        for (const auto& [id, place] : positions(atTheClose))
            ASSERT_EQ(now.at(id), place) << id << " in second " << s << " after the close";
    }

    // Ten seconds of rest have brought the clock to 55:10. Five minutes less eleven seconds make
    // it 59:59, so the next `second` lands on the full hour, the first second of the new round.
    clock += std::chrono::minutes(5) - std::chrono::seconds(11);
    const auto opening = second();
    const auto* next = first<NFSyncStatAck>(opening);
    ASSERT_NE(next, nullptr);
    // The new round's first second: five for each kill in it, and one for each mine held at a fifth second.
    EXPECT_LE(total(*next), 5 * next->kill_count + 6);
    EXPECT_NE(positions(*next), positions(atTheClose)) << "the field moves again";
}

// A script follows two players' meeting on a calm field: it is their fight alone, and it ends when the cards of one run
// out, the hero's gauge having fallen with them.
TEST_F(StandinNationWar, OnACalmFieldRivalPlayersFightOnlyEachOtherAndTheFirstWhoseCardsRunOutFalls)
{
    game.arrange("nation_king", kBea);
    game.arrange("nation_war_calm", kAda);
    const auto entry = ask(NFJoinReq{}, kBea);
    const std::uint64_t bea = entry.front()->head.actor_id;
    // Bea's place at joining serves as the meeting point: Ada is sent there later, while Bea is
    // given no move.
    const POINT castle = first<NFJoinAck>(entry)->pos;
    const std::uint64_t ada = ask(NFJoinReq{}).front()->head.actor_id;
    // Sixteen seconds outlast the gathering, in which a move is refused with 9565, as the test of
    // moves below checks.
    for (int s = 0; s < 16; ++s)
        second();
    ASSERT_EQ(first<NFMoveAck>(ask(NFMoveReq{.new_pos = castle}))->result, 0);

    std::map<std::uint64_t, PlayerMiniInfo> lastStanding;
    std::optional<KillInfo> kill;
    // Ends with the state that reports a kill, or after 120 seconds without one, which the check
    // of `kill` below turns into a failure.
    for (int s = 0; s < 120 && !kill; ++s) {
        const auto state = second();
        const auto* field = first<NFSyncStatAck>(state);
        ASSERT_NE(field, nullptr);
        for (const KillInfo& each : field->each_kill_info()) {
            // A set, because either of the two may be the killer.
            EXPECT_EQ((std::set{each.killer, each.victim}), (std::set{ada, bea})) << "only the two fight";
            kill = each;
        }
        for (const PlayerMiniInfo& unit : field->each_info())
            if (unit.player_id == ada || unit.player_id == bea) {
                // Overwritten each second while the unit has cards left. In the second of the kill
                // the victim's cards are at 0, so its entry stays that of the last state before
                // the fatal blow.
                if (unit.card_total_hp > 0)
                    lastStanding[unit.player_id] = unit;
                else
                    EXPECT_EQ(unit.avatar_hp, 0) << unit.player_id << " is sent fallen on both gauges";
            }
    }
    // Has to stop the test here, since the lines below read through `kill`.
    ASSERT_TRUE(kill) << "they met at the castle";
    const PlayerMiniInfo& fallen = lastStanding.at(kill->victim);
    // With one point of cards left, a hero's gauge between 1 and 9 shows that it sank during the
    // fight instead of dropping from a full 10 at the end.
    EXPECT_EQ(fallen.card_total_hp, 1) << "one point of cards before the blow that fells";
    EXPECT_GT(fallen.avatar_hp, 0);
    EXPECT_LT(fallen.avatar_hp, 10) << "the hero's gauge falls with the cards'";
    EXPECT_GT(lastStanding.at(kill->killer).card_total_hp, 0);
}

TEST_F(StandinNationWar, OnACalmFieldNoSoldierFightsAndAPlayerAmongThemAtAMineStaysWhole)
{
    game.arrange("nation_war_calm", kAda);
    const std::uint64_t ada = ask(NFJoinReq{}).front()->head.actor_id;
    for (int s = 0; s < 16; ++s)
        second();
    // The middle of the field, where this test expects soldiers to come by.
    ASSERT_EQ(first<NFMoveAck>(ask(NFMoveReq{.new_pos = {.x = 0, .y = 0}}))->result, 0);
    int atTheMine = 0;
    for (int s = 0; s < 150; ++s) {
        const auto state = second();
        const auto* field = first<NFSyncStatAck>(state);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->kill_count, 0);
        const PlayerMiniInfo* own = nullptr;
        for (const PlayerMiniInfo& unit : field->each_info()) {
            // A whole unit has 10 on each gauge, as the test of the reopened world shows, so a sum
            // of 20 means that neither has lost a point.
            ASSERT_EQ(unit.avatar_hp + unit.card_total_hp, 20) << unit.player_id << " in second " << s;
            if (unit.player_id == ada)
                own = &unit;
        }
        ASSERT_NE(own, nullptr);
        // Counts from Ada's arrival on, by unit and second: a soldier that stays within 100 for
        // ten seconds adds ten.
        if (own->pos.x == 0 && own->pos.y == 0)
            for (const PlayerMiniInfo& unit : field->each_info())
                atTheMine += std::hypot(unit.pos.x, unit.pos.y) <= 100;
    }
    EXPECT_GT(atTheMine, 100) << "soldiers came within reach";
}

TEST_F(StandinNationWar, AUnitSavedStandingOnAnEmptyGaugeIsDownWhenTheWorldOpensAgainAndComesBackWhole)
{
    const std::uint64_t ada = ask(NFJoinReq{}).front()->head.actor_id;
    for (int s = 0; s < 16; ++s)
        second();
    {
        // Opens the world's file beside the fixture's game and edits it as a save. The block ends
        // the life of `saved` before another game opens the same directory.
        SharedStates saved(data.path() / "world.json", journal);
        // A copy, since the stored value is shared as const; the commit then replaces the whole
        // `nationWar` entry, with every other unit as it was.
        Json::Value field = *saved.find("nationWar");
        Json::Value& own = field["units"][std::to_string(ada)];
        ASSERT_TRUE(own.isObject());
        // One gauge empty and the other at 7 is a state that the field never sends: the first test
        // asserts that both gauges are empty together.
        own["cardHp"] = 0;
        own["avatarHp"] = 7;
        saved.commit({{"nationWar", std::make_shared<const Json::Value>(field)}});
    }
    // A second game on the same data directory, which has to read the edited state from disk. The
    // fixture's own `game` is not used from here on.
    Game reopened({.dataDirectory = data.path(), .contentDirectory = PACKAGE_DIRECTORY}, Feature::routesOfAll(),
                  journal, [this](const std::string& openId) { return online.contains(openId); });
    reopened.signIn(kAda);
    // Does for `reopened` what the fixture's `ask` does for `game`. `request` is a const
    // reference, so `decay_t` is needed to get the plain message type for `emplace`.
    const auto askAgain = [&](const auto& request) {
        const PacketPtr packet = qvpkg::create();
        packet->emplace<std::decay_t<decltype(request)>>() = request;
        return decoded(reopened.answer(kAda, *packet), kAda);
    };
    // Moves the clock, joins again and returns Ada's unit from the answer. It uses EXPECT because
    // ASSERT returns without a value, which a lambda with a result cannot do; the fallbacks let
    // the test go on to report a missing answer or unit.
    const auto ownAfter = [&](std::chrono::seconds later) {
        clock += later;
        reopened.setTime(clock);
        const auto entry = askAgain(NFJoinReq{});
        const auto* joined = first<NFJoinAck>(entry);
        EXPECT_NE(joined, nullptr);
        const auto units = joined ? joined->each_player_info() : std::span<const PlayerMiniInfo>{};
        const auto found =
            std::ranges::find_if(units, [&](const PlayerMiniInfo& unit) { return unit.player_id == ada; });
        EXPECT_NE(found, units.end());
        return found == units.end() ? PlayerMiniInfo{} : *found;
    };

    const PlayerMiniInfo down = ownAfter(std::chrono::seconds(1));
    // The 7 saved for the hero must be gone: one empty gauge makes the unit fallen, and a fallen
    // unit is sent with 0 on both.
    EXPECT_EQ(int{down.avatar_hp}, 0);
    EXPECT_EQ(int{down.card_total_hp}, 0);
    // A fallen unit's move is refused with a code of its own, not with the gathering's 9565.
    EXPECT_EQ(first<NFMoveAck>(askAgain(NFMoveReq{.new_pos = {.x = 100, .y = 100}}))->result, 9566);
    // Sixteen seconds after the reopening, counting the one before, the unit is expected back with
    // full gauges.
    const PlayerMiniInfo back = ownAfter(std::chrono::seconds(15));
    EXPECT_EQ(int{back.avatar_hp}, 10);
    EXPECT_EQ(int{back.card_total_hp}, 10);
}

TEST_F(StandinNationWar, AMoveWaitsForTheGatheringAndStaysWithinTheField)
{
    ask(NFJoinReq{});
    EXPECT_EQ(first<NFMoveAck>(ask(NFMoveReq{.new_pos = {.x = 100, .y = 100}}))->result, 9565);
    for (int s = 0; s < 16; ++s)
        second();
    EXPECT_EQ(first<NFMoveAck>(ask(NFMoveReq{.new_pos = {.x = 100, .y = 100}}))->result, 0);
    // The same player may move by now, so this refusal is about the target: 2500 lies beyond the
    // field's edge. Only the refusal is checked, not its code.
    EXPECT_NE(first<NFMoveAck>(ask(NFMoveReq{.new_pos = {.x = 0, .y = 2500}}))->result, 0);
}

TEST_F(StandinNationWar, AKingThrowsAMemberOffAndEveryoneInTheWarHearsOfIt)
{
    const std::uint64_t cy = ask(NFJoinReq{}, kCy).front()->head.actor_id;
    ask(NFObserverJoinReq{}, kBea);
    ask(NFJoinReq{});
    const auto listed = ask(GetNFMemberListReq{});
    const auto* list = first<GetNFMemberListAck>(listed);
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->member_count, 2);
    EXPECT_EQ(std::ranges::count(list->each_team_member(), cy), 1);

    ModifyNFMemberReq kick{.is_add = 0};
    // Puts Cy into slot 0 and raises the count to 1 in one step, so the count matches the filled
    // slots.
    kick.members[kick.member_count++] = cy;
    const PacketPtr packet = qvpkg::create();
    packet->emplace<ModifyNFMemberReq>() = kick;
    // Sent without the fixture's `ask`, which would drop the notices to Bea and Cy.
    const auto out = game.answer(kAda, *packet);
    std::set<std::string> told;
    for (const auto& [recipient, bytes] : out)
        if (const auto decoded = decodePacket(bytes); const auto* notice = decoded->as<NFKickNotifyAck>()) {
            EXPECT_EQ(notice->kickee_rid, cy);
            told.insert(recipient);
        }
    // The king, the observer and the player thrown off are all told. Being a set, `told` does not
    // show whether someone was told twice.
    EXPECT_EQ(told, (std::set<std::string>{kAda, kBea, kCy}));

    EXPECT_NE(first<ModifyNFMemberAck>(ask(kick, kCy))->result, 0) << "only an officer may";
}

TEST_F(StandinNationWar, AnArrangedQueueHoldsThePlayerForThreeStates)
{
    game.arrange("nation_war_queue", kAda);
    const auto entry = ask(NFJoinReq{});
    // The first of the three states comes with the answer to joining, the other two with the next
    // two seconds; the third second brings a new join answer that lets the player in.
    EXPECT_EQ(first<NFJoinAck>(entry)->is_in_bf, 0);
    EXPECT_NE(first<NFSubInfoAck>(entry), nullptr);
    EXPECT_NE(first<NFSubInfoAck>(second()), nullptr);
    EXPECT_NE(first<NFSubInfoAck>(second()), nullptr);
    const auto in = second();
    ASSERT_NE(first<NFJoinAck>(in), nullptr);
    EXPECT_EQ(first<NFJoinAck>(in)->is_in_bf, 1);
}

TEST_F(StandinNationWar, APlayerWhoChangesNationLeavesTheFieldAndComesBackAtTheNewNationsCastle)
{
    const auto entry = ask(NFJoinReq{}, kCy);
    const std::uint64_t cy = entry.front()->head.actor_id;
    const POINT formerCastle = first<NFJoinAck>(entry)->pos;
    // Ada has to be in the war too, or no one would be there to receive the notice of Cy's
    // leaving.
    ask(NFJoinReq{});

    // Going back to the home screen leaves the unit on the field; changing nation does not.
    const PacketPtr packet = qvpkg::create();
    packet->emplace<NationQuisleReq>() = {.new_nation = 2};
    std::set<std::string> told;
    for (const auto& [recipient, bytes] : game.answer(kCy, *packet))
        if (const auto decoded = decodePacket(bytes); const auto* notice = decoded->as<NFQuitNotifyAck>()) {
            EXPECT_EQ(notice->player_rid, cy);
            told.insert(recipient);
        }
    // Cy, who left by his own request, gets no such notice himself.
    EXPECT_EQ(told, (std::set<std::string>{kAda}));
    const auto state = second();
    const auto* field = first<NFSyncStatAck>(state);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(
        std::ranges::count_if(field->each_info(), [cy](const PlayerMiniInfo& unit) { return unit.player_id == cy; }),
        0);

    const auto back = ask(NFJoinReq{}, kCy);
    const auto* joined = first<NFJoinAck>(back);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->is_in_bf_before, 0) << "a fresh unit";
    // Measured as a straight distance: a shift of 300 on both axes, about 424, would pass, and one
    // of 200 on both, about 283, would not.
    EXPECT_GT(std::hypot(joined->pos.x - formerCastle.x, joined->pos.y - formerCastle.y), 400)
        << "at another castle than the former nation's";
}

} // namespace
