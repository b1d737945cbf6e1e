/*
 * Feeds replies to the nation war's proxies and checks the state they leave, the requests they
 * send and the notifications they raise. A test builds a message with the fixture's helpers,
 * passes it to reply(), then reads war() and me(), which hold the result between them. The
 * references that count() returns go on counting, so one taken before the replies can be checked
 * after each of them. Answers about players carry no id and are matched to the questions by order,
 * so the order of the answer() calls decides whom each one is about.
 */
#include "Active/ActiveNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "NationFight/Model/NationFightProxy.h"
#include "NationFight/NationFightNotifications.h"
#include "proto/chat.h"
#include "proto/kbr/Text.h"
#include "proto/nation_fight.h"
#include "support/GameTest.h"

using namespace qv_proto;
using Notify = NationFightNotifications;

namespace {

constexpr const char* kWar = ModuleNames::NATION_FIGHT;

class WarReplies : public GameTest {
protected:
    // The replies are told apart by this id: units, kills and kicks that name kActorId must count
    // as the player's own.
    WarReplies() { PlayerProxy::ACTOR_ID = kActorId; }

    static NationFightProxy& war() { return proxy<NationFightProxy>(); }
    static PlayerProxy& me() { return proxy<PlayerProxy>(); }

    // A unit that stands still, its target being its own place, and that is alive, both its hit
    // points being 10.
    static PlayerMiniInfo unit(std::uint64_t id, std::int16_t x = 0, std::int16_t y = 0)
    {
        return {.player_id = id,
                .pos = {.x = x, .y = y},
                .target_pos = {.x = x, .y = y},
                .avatar_hp = 10,
                .card_total_hp = 10};
    }
    // The message is owned by the returned pointer. In reply(*join(...)) that temporary lives
    // until the whole statement ends, so the reference stays valid throughout the call.
    static std::unique_ptr<NFJoinAck> join(std::uint8_t onField, std::int8_t before, std::vector<PlayerMiniInfo> units)
    {
        auto ack = std::make_unique<NFJoinAck>();
        ack->is_in_bf = onField;
        ack->is_in_bf_before = before;
        for (const PlayerMiniInfo& each : units)
            *ack->add_player_info() = each;
        return ack;
    }
    static std::unique_ptr<NFSyncStatAck> state(std::vector<PlayerMiniInfo> units = {},
                                                std::vector<KillInfo> kills = {})
    {
        auto ack = std::make_unique<NFSyncStatAck>();
        for (const PlayerMiniInfo& each : units)
            *ack->add_info() = each;
        for (const KillInfo& kill : kills)
            *ack->add_kill_info() = kill;
        return ack;
    }
    // Answers the oldest question still open. A result other than 0 stands for a refusal, which
    // uses up that question's turn all the same. The gear score is the same for everyone, so that
    // the member list has to order its members by something else.
    static void answer(std::string_view name, std::uint8_t nation, int result = 0)
    {
        QueryPlayerExtraInfoAck ack{
            .result = result, .avatar = 11001, .gear_score = 100, .level = 20, .nation = nation};
        ombrel_kbr::setText(ack.name, name);
        reply(ack);
    }
    // The ids asked about since the test began, in the order of sending; repeated questions would
    // show as repeated ids.
    std::vector<std::uint64_t> asked() const
    {
        std::vector<std::uint64_t> ids;
        for (const auto& request : sent<QueryPlayerExtraInfoReq>())
            ids.push_back(request.player_rid);
        return ids;
    }
};

// One join reply and what it must leave: the first three values go in, the flags are the state
// expected afterwards, and the last three are how often each notification is sent in that case
// alone.
struct JoinCase {
    const char* what;
    bool screenOpen;
    std::uint8_t onField;
    std::int8_t before;
    bool joined, queued, countDown;
    int countDowns, enters, queueNews;
};

TEST_F(WarReplies, AJoinReplyPutsThePlayerOnTheFieldOrInTheQueueOnlyWhileTheWarScreenIsOpen)
{
    const JoinCase cases[] = {
        {"screen closed", false, 1, 0, false, false, false, 0, 0, 0},
        {"fresh entry", true, 1, 0, true, false, true, 1, 1, 1},
        {"coming back", true, 1, 1, true, false, false, 0, 1, 1},
        {"queued", true, 0, 0, false, true, false, 0, 0, 1},
        {"senseless place", true, 7, 0, false, false, false, 0, 0, 0},
    };
    for (const JoinCase& c : cases) {
        // The cases share the proxies, so what the case before left must go first.
        war().clear();
        me().clearNationWar();
        // Set beforehand so that the check below can see whether the reply ends the death
        // countdown.
        me().m_nfDeadCountDown = true;
        // The counters are taken anew in each round and start from zero, which is why the table
        // holds counts per case and not running totals.
        const int& moves = count(kWar, Notify::ALL_PARTICIPANT_MOVE);
        const int& countDowns = count(kWar, Notify::COUNT_DOWN);
        const int& enters = count(kWar, Notify::ENTER_NATION_FIGHT);
        const int& queue = count(kWar, Notify::NATION_FIGHT_PAIDUI);
        war().m_warScreenOpen = c.screenOpen;
        // The own unit at (120, -40) comes with every case, even those that join nothing.
        reply(*join(c.onField, c.before, {unit(kActorId, 120, -40), unit(501)}));
        EXPECT_EQ(moves, 1) << c.what;
        EXPECT_EQ(war().m_isJoined, c.joined) << c.what;
        EXPECT_EQ(war().m_inQueue, c.queued) << c.what;
        EXPECT_EQ(me().m_nfJoinCountDown, c.countDown) << c.what;
        EXPECT_EQ(countDowns, c.countDowns) << c.what;
        EXPECT_EQ(enters, c.enters) << c.what;
        EXPECT_EQ(queue, c.queueNews) << c.what;
        // False is expected in one row, "coming back": on the field now, on it before, and the
        // screen open. In the other four the countdown flag stays as it was set.
        EXPECT_EQ(me().m_nfDeadCountDown, !(c.onField == 1 && c.before == 1 && c.screenOpen)) << c.what;
        // The own place is learnt from the reply's units whether or not the player ends up joined.
        EXPECT_EQ(war().m_ownX, 120) << c.what;
        EXPECT_TRUE(war().m_ownPositionKnown) << c.what;
    }
}

TEST_F(WarReplies, AlreadyOnTheFieldEntersWithANoticeUnlessTheCountdownRuns)
{
    const int& boxes = count(mvc::Facade::kCoreKey, Notifications::SHOW_MESSAGE_BOX);
    const int& countDowns = count(kWar, Notify::COUNT_DOWN);
    const int& enters = count(kWar, Notify::ENTER_NATION_FIGHT);
    // This refusal is handled as a join: the player counts as joined, although the test does not
    // set m_warScreenOpen.
    reply(NFJoinAck{.result = 9562});
    EXPECT_TRUE(war().m_isJoined);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(countDowns, 1);
    // Each such reply sends the entry notification twice, so the total goes from 2 to 4 with the
    // next one.
    EXPECT_EQ(enters, 2);
    reply(NFJoinAck{.result = 9562});
    EXPECT_EQ(boxes, 1) << "the countdown already runs";
    EXPECT_EQ(countDowns, 1);
    EXPECT_EQ(enters, 4);
    reply(NFJoinAck{.result = 9001});
    EXPECT_EQ(enters, 4) << "any other refusal is dropped";
}

TEST_F(WarReplies, EachPlayerIsAskedAboutOnceAndAnswersAreKeptByPlayerWhateverFailsOrInterleaves)
{
    reply(*state({unit(501), unit(502)}));
    // 501 and 502 come again in another order and are passed over; 503 alone is new, so three
    // questions go out in all.
    reply(*state({unit(502), unit(501), unit(503)}));
    EXPECT_EQ(asked(), (std::vector<std::uint64_t>{501, 502, 503}));

    // The chat asks in between; its answer is not the war's.
    const std::uint64_t unanswered = war().extraInfoEdition();
    // Takes a place in the line of questions behind 501, 502 and 503. Without it the fourth answer
    // below would find no question of its own to be matched with and dropped.
    war().noteForeignQuestion();
    answer("Ann", 1);
    answer("", 0, 9100); // 502 cannot be learnt of
    // Belongs to 503, because the refusal before it used up 502's turn. Were refusals skipped,
    // this name would be kept for 502.
    answer("Cy", 3);
    answer("Chatty", 5);
    ASSERT_NE(war().extraInfo(501), nullptr);
    EXPECT_EQ(war().extraInfo(501)->name, "Ann");
    EXPECT_EQ(war().extraInfo(502), nullptr);
    ASSERT_NE(war().extraInfo(503), nullptr);
    EXPECT_EQ(war().extraInfo(503)->nation, 3);
    EXPECT_EQ(war().extraInfos().size(), 2u) << "the chat's answer is not kept";
    // Copies the ids into a vector so that they can be compared, order included, with the expected
    // list.
    const auto answeredSince = [](std::uint64_t edition) {
        const auto answered = war().answeredSince(edition);
        return std::vector<std::uint64_t>(answered.begin(), answered.end());
    };
    EXPECT_EQ(answeredSince(unanswered), (std::vector<std::uint64_t>{501, 503}));

    // A question that the connection does not queue is asked again by the next state.
    refuseRequests = true;
    reply(*state({unit(504)}));
    refuseRequests = false;
    reply(*state({unit(504)}));
    EXPECT_EQ(asked().back(), 504u);
    // Two states named 504, one of them while requests were refused, yet its id is listed once.
    EXPECT_EQ(std::ranges::count(war().m_extraInfoIds, 504u), 1);

    // Entering from the activity hub empties the lists; whoever is met then is asked about again.
    war().m_extraInfoIds.clear();
    // Drops the answers but not the questions already sent: 504's is still open and stays ahead of
    // the new one about 501, so the next two answers belong to 504 and 501 in that order.
    war().forgetExtraInfos();
    reply(*state({unit(501)}));
    EXPECT_EQ(asked().back(), 501u);
    answer("Dee", 4); // still owed about 504
    answer("Ann", 1);
    EXPECT_EQ(answeredSince(unanswered), (std::vector<std::uint64_t>{504, 501}))
        << "only what came since they were forgotten";
}

TEST_F(WarReplies, AFieldOfHundredsIsAskedAboutInItsOrderAFewAtATimeAsTheAnswersCome)
{
    std::vector<PlayerMiniInfo> field;
    std::vector<std::uint64_t> inOrder;
    for (std::uint64_t id = 1000; id < 1300; ++id) {
        field.push_back(unit(id));
        inOrder.push_back(id);
    }
    reply(*state(field));
    // Four questions may be open at once for the field: 1000 to 1003.
    const std::vector<std::uint64_t> first(inOrder.begin(), inOrder.begin() + 4);
    EXPECT_EQ(asked(), first) << "a few, which leave room in the queue for the player's own requests";
    reply(*state(field));
    EXPECT_EQ(asked(), first) << "a state asks no more while they wait";

    // Three answers make room for three more questions, 1004 to 1006, so 4 + 3 = 7 have been sent.
    for (int i = 0; i < 3; ++i)
        answer("Someone", 2);
    EXPECT_EQ(asked().size(), 7u) << "each answer asks about the next, without waiting for a state";
    // A kill's fighter is asked about beside the field's questions.
    const std::uint64_t killer = 1200;
    // Asked directly, this question goes out at once although the field's four are still open.
    EXPECT_TRUE(war().askExtraInfo(killer));
    EXPECT_EQ(asked().back(), killer);

    // Each answer closes one question and may open the next, so the line is empty only after the
    // whole field has been asked about. Three of the 300 were answered above, which leaves 297
    // rounds.
    while (!war().m_questions.empty())
        answer("Someone", 2);
    // The expected order moves 1200 from its own place to the eighth, right after 1006; the field
    // must skip it when its turn comes.
    std::erase(inOrder, killer);
    inOrder.insert(inOrder.begin() + 7, killer);
    EXPECT_EQ(asked(), inOrder) << "the whole field, each once, in its order";
    EXPECT_EQ(war().extraInfos().size(), 300u);
    EXPECT_EQ(war().extraInfo(1000)->name, "Someone");
}

TEST_F(WarReplies, AnswersAboutPlayersRedrawTheMapOnceAFrame)
{
    const int& moves = count(kWar, Notify::ALL_PARTICIPANT_MOVE);
    reply(*state({unit(501), unit(502), unit(503)}));
    // A copy, not a reference: it keeps the count as the state left it while moves goes on
    // counting.
    const int afterState = moves;
    answer("Ann", 1);
    answer("Bo", 2);
    answer("Cy", 3);
    // Long enough for several frames; the three answers must still share a single redraw.
    run(0.05f);
    EXPECT_EQ(moves, afterState + 1);
}

TEST_F(WarReplies, TheKillFeedKeepsTheLastFourAndAgesByStates)
{
    const int& feedNews = count(kWar, Notify::GET_FIGHT_MESSAGE);
    // Killers 601 to 605; the third kill's victim is the player, which is what sets the time of
    // his death checked below.
    std::vector<KillInfo> kills;
    for (std::uint64_t k = 1; k <= 5; ++k)
        kills.push_back({.killer = 600 + k, .victim = k == 3 ? kActorId : 700 + k});
    reply(*state({}, kills));
    EXPECT_EQ(feedNews, 5);
    ASSERT_EQ(me().m_nfKillFeedCount, 4);
    // Five kills into four places: 601 is pushed out and keys 0 to 3 hold 602 to 605.
    for (std::uint64_t key = 0; key < 4; ++key)
        EXPECT_EQ(me().m_nfKillFeed[key].killer, 602 + key);
    EXPECT_NE(me().m_nfKilledTime, 0);

    // The state that brought the kills is the first of fifteen.
    for (int i = 0; i < 13; ++i)
        reply(*state());
    EXPECT_EQ(me().m_nfKillFeedCount, 4);
    // The fifteenth state, after the one with the kills and thirteen empty ones, drops the oldest
    // line. The others move down a key, so 603 is now at 0 and key 3 is gone.
    reply(*state());
    EXPECT_EQ(me().m_nfKillFeedCount, 3);
    EXPECT_EQ(me().m_nfKillFeed[0].killer, 603u);
    EXPECT_FALSE(me().m_nfKillFeed.contains(3));
    EXPECT_EQ(feedNews, 6);
}

TEST_F(WarReplies, ThirtyQuietStatesDropTheOldestChatLine)
{
    auto& chat = proxy<ChatProxy>();
    chat.recent = {ChatMessage{.text = "one"}, ChatMessage{.text = "two"}};
    const int& lines = count(kWar, Notify::SHOW_RECEIVE_MESSAGE);
    // One short of thirty, so nothing may be dropped yet.
    for (int i = 0; i < 29; ++i)
        reply(*state());
    EXPECT_EQ(chat.recent.size(), 2u);
    reply(*state());
    ASSERT_EQ(chat.recent.size(), 1u);
    EXPECT_EQ(chat.recent.front().text, "two");
    EXPECT_EQ(lines, 1);
}

TEST_F(WarReplies, AStateWithFlagsCountsThemAfreshAndOneWithoutKeepsThem)
{
    auto ack = state();
    // Scores go by position, counted from nation 1: 40 is nation 1's and 70 nation 2's.
    ack->add_nation_score(40);
    ack->add_nation_score(70);
    for (const std::uint8_t owner : {2, 2, 5})
        ack->add_flag_owner(owner);
    // A count left from earlier, for a nation that owns none of the flags sent; it must fall to 0
    // and not linger.
    me().m_nfFlagCounts[7] = 3;
    const int& news = count(kWar, Notify::UPDATE_JIFEN);
    reply(*ack);
    EXPECT_EQ(war().m_nationScores, (std::map<int, std::uint16_t>{{1, 40}, {2, 70}}));
    EXPECT_EQ(war().m_flagOwners.size(), 3u);
    EXPECT_EQ(me().m_nfFlagCounts[2], 2);
    EXPECT_EQ(me().m_nfFlagCounts[5], 1);
    EXPECT_EQ(me().m_nfFlagCounts[7], 0) << "a nation that lost its flags";
    reply(*state());
    EXPECT_EQ(war().m_nationScores.size(), 2u);
    EXPECT_EQ(me().m_nfFlagCounts[2], 2);
    // The state without scores or flags sends no news.
    EXPECT_EQ(news, 1);
}

TEST_F(WarReplies, ScoresAreRankedDenselyAndGoWhereTheRankingWasOpened)
{
    // Zeroed, because nation_count serves as the index while the scores are filled in. A score's
    // place gives its nation: 50 is nation 1's, the two 80s belong to 2 and 3, and 20 to 4.
    GetNFScoreAck ack{};
    for (const int score : {50, 80, 80, 20})
        ack.score[ack.nation_count++] = score;
    me().m_nfFlagCounts[2] = 4;
    const int& forWar = count(kWar, Notify::SHOW_NATION_SCORE);
    const int& forHub = count(ModuleNames::ACTIVE, ActiveNotifications::SHOW_NATION_SCORE);
    reply(ack);
    const auto& list = me().m_nfScoreList;
    ASSERT_EQ(list.size(), 4u);
    // Equal scores share a rank and the next score takes the following number: 80 and 80 are
    // first, 50 is second, not third. Nation 2 stays ahead of nation 3.
    const std::vector<std::pair<int, int>> scoreAndRank{{80, 1}, {80, 1}, {50, 2}, {20, 3}};
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(std::make_pair(list[i].score, int{list[i].rank}), scoreAndRank[i]) << i;
    EXPECT_EQ(list[0].nation, 2);
    EXPECT_EQ(list[0].flagCount, 4);
    EXPECT_EQ(forWar, 1);

    war().m_rankOpenedFromHub = true;
    reply(ack);
    // Opened from the hub, the list shows no flags, though the test leaves nation 2's count at 4.
    EXPECT_EQ(list[0].flagCount, 0);
    EXPECT_EQ(forHub, 1);

    // The open entry page goes before m_rankOpenedFromHub, which is still set: the reply now
    // updates the round's times and sends no ranking.
    me().m_nfEntryPageOpen = true;
    const int& times = count(ModuleNames::ACTIVE, ActiveNotifications::NATION_FIGHT_COUNT_DOWN);
    ack.curr_nf_round = 3;
    ack.curr_end_time = 1234;
    reply(ack);
    EXPECT_EQ(times, 1);
    EXPECT_EQ(war().m_roundEndTime, 1234u);
    EXPECT_EQ(me().m_nfRound, 3);
    EXPECT_EQ(forHub, 1) << "the hub's page takes only the times";
}

TEST_F(WarReplies, TheMemberListHoldsKnownMembersWithTitlesOnlineAndStrongestFirst)
{
    me().m_nationOfficialIds = {503, 502, 501}; // king, prime minister, general
    reply(*state({unit(501), unit(502), unit(503), unit(504), unit(505)}));
    // Answers follow the state's order: 501 is Gen, 502 Pm, 503 King, 504 Off and 505 Weak.
    for (const auto* name : {"Gen", "Pm", "King", "Off", "Weak"})
        answer(name, 1);
    GetNFMemberListAck ack{.member_count = 6, .sub_player_count = 2};
    // The three arrays run in parallel. By damage the online members come as 502 with 9, 503 with
    // 7, 501 with 3 and 505 with 1; 504 has 5 but is offline and goes last. Titles do not affect
    // the order, so the prime minister precedes the king.
    const std::uint64_t ids[] = {505, 504, 503, 502, 501, 999};
    const std::int32_t offline[] = {0, 90, 0, 0, 0, 0};
    const std::uint64_t damage[] = {1, 5, 7, 9, 3, 0};
    for (int i = 0; i < 6; ++i) {
        ack.team_member[i] = ids[i];
        ack.offline_second[i] = offline[i];
        ack.damage[i] = damage[i];
    }
    const int& refreshes = count(kWar, Notify::REFRESH_MEMBER_LIST_UI);
    reply(ack);
    const auto& members = me().m_nfMembers;
    std::vector<std::string> order;
    for (const MemberInfo& m : members)
        order.push_back(m.name);
    // Equal gear scores: online members by damage; the unknown 999 is left out.
    EXPECT_EQ(order, (std::vector<std::string>{"Pm", "King", "Gen", "Weak", "Off"}));
    EXPECT_EQ(members[0].title, kPrimeMinister);
    EXPECT_EQ(members[1].title, kKing);
    EXPECT_EQ(members[2].title, kGeneral);
    EXPECT_EQ(members[3].title, kNoTitle);
    EXPECT_EQ(war().m_subPlayerCount, 2);
    EXPECT_EQ(refreshes, 1);

    // Marks Weak. The accepted change removes the selected members from the list, so Off moves up
    // to index 3.
    me().m_nfMembers[3].selected = 1;
    reply(ModifyNFMemberAck{});
    EXPECT_EQ(members.size(), 4u);
    EXPECT_EQ(members[3].name, "Off");
    EXPECT_EQ(refreshes, 2);
}

TEST_F(WarReplies, AKickNoticeNamingThePlayerTakesHimOffTheField)
{
    const int& boxes = count(mvc::Facade::kCoreKey, Notifications::SHOW_MESSAGE_BOX);
    const int& kicks = count(kWar, Notify::KICK_PLAYER);
    war().m_isJoined = true;
    reply(NFKickNotifyAck{.kicker_rid = 501, .kickee_rid = 600});
    EXPECT_TRUE(war().m_isJoined);
    EXPECT_FALSE(war().m_wasKicked);
    reply(NFKickNotifyAck{.kicker_rid = 501, .kickee_rid = kActorId});
    EXPECT_FALSE(war().m_isJoined);
    EXPECT_TRUE(war().m_wasKicked);
    EXPECT_EQ(boxes, 1);
    // Both notices are passed on, but the message box appears only for the one that names the
    // player.
    EXPECT_EQ(kicks, 2);
}

TEST_F(WarReplies, AMoveIsMarkedOrWaitedFor)
{
    const int& boxes = count(mvc::Facade::kCoreKey, Notifications::SHOW_MESSAGE_BOX);
    const int& blinks = count(kWar, Notify::SHOW_BLINK);
    reply(NFMoveAck{});
    reply(NFMoveAck{.result = 9565});
    reply(NFMoveAck{.result = 9566});
    reply(NFMoveAck{.result = 1});
    // Totals over all four replies: one blink, and two boxes among the three refusals.
    EXPECT_EQ(blinks, 1);
    EXPECT_EQ(boxes, 2);
}

TEST_F(WarReplies, LogOutLeavesTheNextAccountNothingOfTheWar)
{
    // Needed for the join below to count, since a join reply is ignored as an entry while the
    // screen is closed.
    war().m_warScreenOpen = true;
    reply(*join(1, 0, {unit(kActorId, 5, 5), unit(501)}));
    // Also leaves a question about 501 unanswered at the log-out, which must not claim the next
    // account's first answer.
    reply(*state({unit(501)}, {{.killer = 501, .victim = kActorId}}));
    war().m_mapScale = 1.2f;
    me().m_nfMembers.push_back({.id = 501});
    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    EXPECT_FALSE(war().m_isJoined);
    EXPECT_FALSE(war().m_ownPositionKnown);
    EXPECT_TRUE(war().m_players.empty());
    EXPECT_TRUE(war().m_extraInfoIds.empty());
    EXPECT_FLOAT_EQ(war().m_mapScale, NationFightState::kInitialMapScale);
    EXPECT_FALSE(me().m_nfJoinCountDown);
    EXPECT_EQ(me().m_nfKillFeedCount, 0);
    EXPECT_TRUE(me().m_nfMembers.empty());

    // The answer to the old account's question never comes, so the next one's first answer is its own.
    reply(*state({unit(501)}));
    answer("Fresh", 4);
    ASSERT_NE(war().extraInfo(501), nullptr);
    EXPECT_EQ(war().extraInfo(501)->name, "Fresh");
}

} // namespace
