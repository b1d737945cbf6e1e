/*
 * Drives the team-fight model, its reply handlers and its mediator by feeding in server replies
 * and notifications, then checks the model's state, the requests sent, the text on screen and how
 * often notifications fired. The tests share one fixture, whose helpers build rooms, fights and
 * combat records around the player and two mates. Results are read from the shared proxies, so the
 * order of reply, change to the model and check matters within a test. Waits are passed by
 * advancing the clock with run(). A counter from count() is a live reference and has to be taken
 * before the action it measures.
 */
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Friend/Model/FriendProxy.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Model/CardVO.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "NeedForFight/View/NeedForFightMediator.h"
#include "engine/action/Scheduler.h"
#include "engine/text/Label.h"
#include "proto/Codes.h"
#include "proto/card.h"
#include "proto/combat.h"
#include "proto/team_fight.h"
#include "support/GameTest.h"

namespace {

using namespace qv_proto;
using Notify = NeedForFightNotifications;

constexpr std::uint64_t kMate1 = 501, kMate2 = 502;
constexpr auto kModule = ModuleNames::NEED_FOR_FIGHT;

class TeamFight : public GameTest {
protected:
    static NeedForFightProxy& model() { return proxy<NeedForFightProxy>(); }

    // `ready` is stored as a number, not as a flag. The tests use 0, 1 and 2: isMemberReady()
    // accepts 1 and 2, while isReadyForFight() wants 1 from all three.
    static TeamFightRoomActor member(std::uint64_t rid, int ready = 1, const char* name = "Mate")
    {
        TeamFightRoomActor actor{.actor_rid = rid, .level = 20, .gear_score = 900, .avatar = 11001};
        actor.is_ready = static_cast<std::uint8_t>(ready);
        ombrel_kbr::setText(actor.actor_name, name);
        return actor;
    }
    /// The player leads; the two members are as given.
    static TeamFightRoomInfo room(int ready1 = 1, int ready2 = 1, int id = 7)
    {
        // destroy_ts lies 600 after kStartTime, so the room has not expired when a test begins.
        TeamFightRoomInfo info{
            .room_id = id, .is_public = 1, .destroy_ts = static_cast<std::int32_t>(kStartTime + 600)};
        // The slot order matters: getActorByIdx() and atkPlayerIndex refer to these positions, so
        // the player is 0, kMate1 is 1 and kMate2 is 2.
        info.actor_list[0] = member(kActorId, 1, "Ada");
        info.actor_list[1] = member(kMate1, ready1);
        info.actor_list[2] = member(kMate2, ready2);
        return info;
    }
    /// Inside the daily window.
    static void openTheDay()
    {
        model().setActiveTime({.start_ts = static_cast<std::int32_t>(kStartTime - 100),
                               .end_ts = static_cast<std::int32_t>(kStartTime + 100'000)});
    }
    /// A fight of `records` records whose ids count from 1, with `rounds` reward rounds that hold the player.
    static TeamFightStartAck fightOf(int records, int rounds)
    {
        TeamFightStartAck ack{.combat_num = records, .reward_rounds = rounds};
        // The last id equals the number of records: with five records the ids are 1 to 5, and the
        // skip tests recognise the final record by its id 5.
        for (int i = 0; i < records; ++i)
            ack.record_ids[i] = static_cast<std::uint64_t>(i + 1);
        for (int r = 0; r < rounds; ++r) {
            // In each round the player holds slot 0 and kMate1 slot 1. kMate2 gets no slot, so a
            // claim of his would find no place in a fight built here.
            ack.reward_list[r].actor_reward[0].actor_id = kActorId;
            ack.reward_list[r].actor_reward[1].actor_id = kMate1;
            // A round has six cards, at indices 0 to 5, so index 6 is the first that names no
            // card.
            for (int card = 0; card < 6; ++card)
                ack.reward_list[r].reward_all[card] = {.item_type = GOODS_KIND_ITEM, .item_ptt_id = 1, .item_count = 3};
        }
        return ack;
    }
    /// A record of the member in `attacker` against monster leader 3, with one card at positions 0 and 7.
    static std::unique_ptr<qvpkg> recordOf(std::uint64_t attacker, int results = 2)
    {
        auto packet = qvpkg::create();
        // The ack lives inside the packet. A caller that keeps a reference into it must keep the
        // returned pointer alive as well.
        auto& ack = packet->emplace<CombatRecordGetAck>();
        CombatFlow& flow = ack.record;
        // hp_now differs from hp_max so that a test can tell which of the two reached the battle.
        flow.atk_player = {.leader_id = attacker, .level = 20, .hp_max = 500, .hp_now = 400};
        flow.def_player = {.leader_id = 3, .level = 10, .hp_max = 300, .hp_now = 300};
        // Of the fourteen positions the card at 0 lands on the own side and the one at 7 on the
        // enemy's. The others stay zeroed and are read as empty.
        flow.cards_count = 14;
        flow.cards[0] = {.id = 11, .ptt_id = 1001, .hp_max = 100, .hp_now = 100};
        flow.cards[7] = {.id = 12, .ptt_id = 900001, .hp_max = 100, .hp_now = 100};
        // Each result stands for one more round, counted from 1, so getCombatRound() ends up equal
        // to `results`: 3 gives 3, and 0 gives 0.
        for (int i = 0; i < results; ++i)
            flow.skill_results[flow.results_count++] = {.round = static_cast<std::uint8_t>(i + 1), .caster_pos = 0};
        return packet;
    }
    /// Counters of what a fight opens, each live from its making.
    struct Opened {
        const int& results;
        const int& ready;
    };
    /// A fight of five records in the player's room, whose playing the player has chosen to skip.
    Opened skipAFightOfFiveRecords()
    {
        // The start reply empties the room in the model, so the room has to be set after it. The
        // other way round, the records would find no members.
        reply(fightOf(5, 1));
        model().setRoomInfo(room());
        model().skipPlayback = true;
        // Taken last, so that nothing the setup sends is counted.
        return {count(kModule, Notify::NFF_SHOW_FIGHT_RESULT),
                count(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY)};
    }
    template <class Req>
    int sentCount() const
    {
        // Counts since the last requests.clear(). The cast lets the result be compared with plain
        // int literals without mixing signed and unsigned.
        return static_cast<int>(sent<Req>().size());
    }
};

// --- The model

TEST_F(TeamFight, AnAdvertLeavesItsMessageAndItsRoom)
{
    // An advert carries its room number between two \001 marks; both marks and whatever stands
    // before them are cut from the message. Text that is not a number still makes an advert, of
    // room 0. With fewer than two marks the message stays as it is and the room is -1. An octal
    // escape takes at most three digits, so "\00112" is the mark followed by the characters 1 and
    // 2.
    const struct {
        std::string text;
        bool isAdvert;
        int room;
        std::string left;
    } cases[] = {
        {"\00112\001Join us", true, 12, "Join us"},
        {"xx\00112\001", true, 12, ""},
        {"\001ab\001hi", true, 0, "hi"},
        {"one\001mark", false, -1, "one\001mark"},
        {"", false, -1, ""},
    };
    // Each case gets a chat id of its own, so a room remembered for one message cannot answer for
    // the next.
    std::uint64_t id = 0;
    for (const auto& [text, isAdvert, room, left] : cases) {
        // The filter edits the text in place, hence the copy of the constant case.
        std::string changed = text;
        EXPECT_EQ(model().fliterRoomIdFromChatMsg(++id, changed), isAdvert) << text;
        EXPECT_EQ(changed, left);
        EXPECT_EQ(model().getRoomIdByChatId(id), room);
    }
}

TEST_F(TeamFight, RoomsOnOfferComeFriendsFirstAndBeyondThemNone)
{
    TeamFightGetFriendRoomsAck friends{.count = 2};
    friends.room_list[0].room_id = 1;
    friends.room_list[1].room_id = 2;
    TeamFightGetRandomRoomsAck random{.count = 3};
    for (int i = 0; i < 3; ++i)
        random.room_list[i].room_id = 10 + i;
    model().setFriendRoomList(friends);
    model().setRandomRoomList(random);
    EXPECT_EQ(model().getRoomListSize(), 5);
    // The two friends' rooms take indices 0 and 1, so index 2 is the first random room, with id
    // 10. Indices 5 and -1 lie outside 0 to 4 and give an empty info with id 0.
    EXPECT_EQ(model().getRoomInfoByIndex(2).room_id, 10);
    EXPECT_EQ(model().getRoomInfoByIndex(5).room_id, 0);
    EXPECT_EQ(model().getRoomInfoByIndex(-1).room_id, 0);
    EXPECT_EQ(model().getActorByIdx(3).actor_rid, 0u);
    EXPECT_EQ(model().getActorByIdx(-1).actor_rid, 0u);
}

TEST_F(TeamFight, ARoomIsReadyOnlyWhenAllThreeAreReadyByOne)
{
    // kMate2 is ready by 2: he counts as ready on his own, yet he holds back the start of the
    // fight.
    model().setRoomInfo(room(1, 2));
    EXPECT_FALSE(model().isReadyForFight());
    for (const std::uint64_t id : {kActorId, kMate1, kMate2})
        EXPECT_TRUE(model().isMemberReady(id));
    model().setRoomInfo(room(1, 1, 0));
    EXPECT_FALSE(model().isReadyForFight()) << "a room without an id";
    model().setRoomInfo(room());
    EXPECT_TRUE(model().isReadyForFight());
}

TEST_F(TeamFight, TheDayIsOverOutsideItsWindowOrAfterTwoFights)
{
    // start and end are offsets from kStartTime. Inside the window the count decides, and 2 is the
    // first that ends the day. The last two rows have no fights used, so there the window alone
    // decides: not yet open, then already closed.
    const struct {
        int start, end, times;
        bool over;
    } cases[] = {{-10, 10, 0, false}, {-10, 10, 1, false}, {-10, 10, 2, true}, {10, 20, 0, true}, {-20, -10, 0, true}};
    for (const auto& [start, end, times, over] : cases) {
        model().setActiveTime({.start_ts = static_cast<std::int32_t>(kStartTime + start),
                               .end_ts = static_cast<std::int32_t>(kStartTime + end)});
        model().status.today_times = times;
        EXPECT_EQ(model().isTodayTimesOver(), over) << start << " " << times;
    }
}

TEST_F(TeamFight, EachPickIsKeptSoThatARedrawDealsTheCardsPicked)
{
    model().status = {};
    model().status.reward_rounds = 2;
    // The player sits in slot 2 here, so the pick has to find him by his id and not by a fixed
    // position.
    model().status.reward_list[1].actor_reward[2].actor_id = kActorId;
    model().setCurRewardRound(1);
    // The return value says whether this pick ended the round. The first pick fills reward_idx1,
    // the second reward_idx2.
    EXPECT_FALSE(model().recordPick(1, kActorId, 4));
    EXPECT_TRUE(model().recordPick(1, kActorId, 2)) << "the second claim ends the round";
    const auto& own = model().status.reward_list[1].actor_reward[2];
    EXPECT_EQ(own.reward_idx1, 4);
    EXPECT_EQ(own.reward_idx2, 2);
    EXPECT_FALSE(model().hasUnGotReward(1));
    // The count itself is not held at two: it goes on to 3, so a check for a finished round must
    // not test for exactly 2.
    EXPECT_FALSE(model().updateCurRoundGotCount()) << "a third leaves the round over";
    EXPECT_EQ(own.got_num, 3);
    EXPECT_FALSE(model().recordPick(6, kActorId, 1)) << "a round that is not there";
    EXPECT_FALSE(model().recordPick(-1, kActorId, 1));
}

TEST_F(TeamFight, TheRankModelKeepsTheOwnListUnlessAllIsCleared)
{
    auto& ranks = proxy<NeedForFightRankProxy>();
    ranks.lists[NFF_RANK_SELF].entries.resize(2);
    ranks.lists[NFF_RANK_LOW].entries.resize(3);
    ranks.lists[NFF_RANK_LOW].startPos = 3;
    // Without an argument the player's own list survives and the others go. An emptied list starts
    // at position 1 again, not at 0.
    ranks.clear();
    EXPECT_TRUE(ranks.lists[NFF_RANK_LOW].entries.empty());
    EXPECT_EQ(ranks.lists[NFF_RANK_LOW].startPos, 1);
    EXPECT_EQ(ranks.lists[NFF_RANK_SELF].entries.size(), 2u);
}

// --- Rooms

TEST_F(TeamFight, AKickEmptiesOnlyTheKickedSlotAndAlwaysRedraws)
{
    model().setRoomInfo(room());
    const int& redraws = count(kModule, Notify::UPDATE_ROOM_INFO);
    // No slot holds 999. The room stays as it was, but the redraw is sent all the same.
    reply(TeamFightKickAck{.kickee_rid = 999});
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(model().getActorByIdx(2).actor_rid, kMate2);
    reply(TeamFightKickAck{.kickee_rid = kMate2});
    EXPECT_EQ(redraws, 2);
    // An actor_rid of 0 marks an empty slot.
    EXPECT_EQ(model().getActorByIdx(2).actor_rid, 0u);
    EXPECT_EQ(model().getActorByIdx(1).actor_rid, kMate1);
}

// The server's refusals in a room say what went wrong, not only a number.
TEST_F(TeamFight, ARefusalSaysWhatWasRefused)
{
    reply(TeamFightEnterRoomAck{.ret = 32002});
    EXPECT_TRUE(shows("That room is full."));
    reply(TeamFightReadyAck{.ret = 32004});
    EXPECT_TRUE(shows("You are not in that room."));
    reply(TeamFightKickAck{.ret = 32005});
    EXPECT_TRUE(shows("Only the room's leader can do that."));
}

TEST_F(TeamFight, NoFriendToInviteOpensNothing)
{
    const int& opened = count(kModule, Notify::SHOW_INVITE_LAYER);
    reply(TeamFightGetFriendListAck{.num = 0});
    run(0.1f);
    EXPECT_TRUE(shows("No friend can be invited now."));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(model().getFriendLstSize(), 0);
}

TEST_F(TeamFight, OnlyAFriendsInvitationIsShown)
{
    ActorFriendInfoEx bea{};
    bea.actor_id = kMate1;
    ombrel_kbr::setText(bea.name, "Bea");
    proxy<FriendProxy>().addFriendInfo(bea);
    // The notice brings the inviter's id and the room but no name. The name in the text comes from
    // the friend list, where kMate2 is missing.
    reply(TeamFightInviteNotifyAck{.inviter_rid = kMate2, .inviter_room_id = 7});
    run(0.1f);
    EXPECT_FALSE(shows("invites you to a team fight")) << "a stranger";
    reply(TeamFightInviteNotifyAck{.inviter_rid = kMate1, .inviter_room_id = 7});
    run(0.1f);
    EXPECT_TRUE(shows("Bea invites you to a team fight"));
}

TEST_F(TeamFight, FriendsRoomsOpenTheJoinListOnlyWhenAsked)
{
    const int& joins = count(kModule, Notify::SHOW_JOIN_LAYER);
    TeamFightGetFriendRoomsAck ack{.count = 3};
    reply(ack);
    EXPECT_EQ(joins, 0);
    EXPECT_EQ(model().getFriendRoomListSize(), 3);
    // The flag is a wish that is used up once. A good reply stores the rooms, opens the layer and
    // clears the flag, so a later refresh nobody asked for does not open the layer again.
    model().setEnterRoomLstFlag(true);
    reply(ack);
    EXPECT_EQ(joins, 1);
    EXPECT_FALSE(model().getEnterRoomLstFlag());
    model().setEnterRoomLstFlag(true);
    reply(TeamFightGetFriendRoomsAck{.ret = 5});
    EXPECT_TRUE(model().getEnterRoomLstFlag()) << "a refusal keeps the wish to open";
}

TEST_F(TeamFight, AMemberIsMadeReadyThirtySecondsAfterTheLastEntry)
{
    // The second entry, at 20 seconds, starts the wait anew. At 40 seconds 20 of it have passed
    // and nothing is sent; at 51 it is 31 and the request goes out. The last 40 seconds show that
    // the wait does not repeat.
    model().setRoomInfo(room(0, 0));
    reply(TeamFightEnterRoomAck{});
    run(20);
    reply(TeamFightEnterRoomAck{});
    run(20);
    EXPECT_EQ(sentCount<TeamFightReadyReq>(), 0);
    // room() builds the player as ready. His own slot is set back while the wait is running, so
    // that he still needs to be made ready when it ends.
    model().getRoomInfo().actor_list[0].is_ready = 0;
    run(11);
    EXPECT_EQ(sentCount<TeamFightReadyReq>(), 1);
    run(40);
    EXPECT_EQ(sentCount<TeamFightReadyReq>(), 1) << "once";
}

TEST_F(TeamFight, AFullReadyRoomStartsAtOnceWithAutoFightElseAfterAMinute)
{
    model().setAutoFightFlag(true);
    reply(TeamFightRoomMembersAck{.room_info = room()});
    run(0.25f);
    EXPECT_EQ(sentCount<TeamFightStartReq>(), 1);

    // The request of the first half must go, or it would be counted in the checks below.
    requests.clear();
    model().setAutoFightFlag(false);
    reply(TeamFightRoomMembersAck{.room_info = room()});
    run(30);
    // Another notice that finds it ready starts the minute again.
    reply(TeamFightRoomMembersAck{.room_info = room()});
    // The wait counts from the second notice. 90 seconds after the first, but just 60 after the
    // second, nothing has been sent; 1.5 seconds later the start request goes out.
    run(60);
    EXPECT_EQ(sentCount<TeamFightStartReq>(), 0);
    run(1.5f);
    EXPECT_EQ(sentCount<TeamFightStartReq>(), 1);
}

TEST_F(TeamFight, AMemberReadyByTwoStartsNoCheck)
{
    // With auto-fight on, a ready room would start at once, so silence here can come from the
    // member's 2 alone. An allReadyTS of 0 means that no wait is running.
    model().setAutoFightFlag(true);
    reply(TeamFightRoomMembersAck{.room_info = room(1, 2)});
    run(70);
    EXPECT_EQ(sentCount<TeamFightStartReq>(), 0);
    EXPECT_EQ(model().allReadyTS, 0);
}

TEST_F(TeamFight, LeavingTheRoomDropsItAndItsChecks)
{
    model().setLeaderRoomFlag(true);
    model().setAutoFightFlag(false);
    reply(TeamFightRoomMembersAck{.room_info = room()});
    // Taken after the member notice, so that it counts just the entry layer opened by leaving.
    const int& entry = count(kModule, Notify::SHOW_NEED_FOR_FIGHT_LAYER);
    reply(TeamFightLeaveRoomAck{});
    EXPECT_EQ(entry, 1);
    EXPECT_EQ(model().getRoomInfo().room_id, 0);
    EXPECT_FALSE(model().getLeaderRoomFlag());
    // Longer than the minute begun by the member notice: a check that outlived the room would have
    // sent its request by now.
    run(70);
    EXPECT_EQ(sentCount<TeamFightStartReq>(), 0);
}

TEST_F(TeamFight, ALogOutEmptiesBothModelsAndEndsTheChecks)
{
    // These lines leave something behind in each place the log-out has to empty: the flag, the
    // advert's room, the room itself, the wait for readiness and the own rank list.
    model().setAutoFightFlag(true);
    model().setRoomIdFromChat(4);
    reply(TeamFightRoomMembersAck{.room_info = room(1, 2)});
    reply(TeamFightEnterRoomAck{});
    proxy<NeedForFightRankProxy>().lists[NFF_RANK_SELF].entries.resize(1);
    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    requests.clear();
    // The room and the flag are put back so that a check surviving the log-out would find a room
    // again. On the emptied model it might send nothing anyway and go unnoticed.
    model().setRoomInfo(room(0, 0));
    model().setAutoFightFlag(true);
    run(31);
    EXPECT_EQ(sentCount<TeamFightReadyReq>(), 0);
    EXPECT_EQ(sentCount<TeamFightStartReq>(), 0);
    EXPECT_TRUE(proxy<NeedForFightRankProxy>().lists[NFF_RANK_SELF].entries.empty());
    // -1 stands for no room from an advert; 0 would not do, since an advert with an unreadable
    // number gives room 0.
    EXPECT_EQ(model().getRoomIdFromChat(), -1);
}

TEST_F(TeamFight, TheLockFollowsWhatWasAskedNotAFlip)
{
    model().setRoomInfo(room());
    model().requestedLock = false;
    const int& redraws = count(kModule, Notify::UPDATE_LOCK_ROOM_BTN);
    // The reply as sent here names no lock state, so the handler takes it from requestedLock. Two
    // replies in a row then give the same answer, where a flip on each would undo itself.
    reply(TeamFightRoomPublicAck{});
    reply(TeamFightRoomPublicAck{});
    EXPECT_FALSE(model().getLockRoomFlag()) << "a second reply flipped it back";
    EXPECT_EQ(redraws, 2);
}

TEST_F(TeamFight, TheWindowIsKeptWhateverItsResultAndOnlyAGoodOneAsksTheStatus)
{
    reply(TeamFightTimeAck{.result = 3, .start_ts = 10, .end_ts = 20});
    EXPECT_EQ(model().getActiveTime().end_ts, 20);
    EXPECT_EQ(sentCount<TeamFightStatusReq>(), 0);
    reply(TeamFightTimeAck{.start_ts = 11, .end_ts = 21});
    // One request in all: the reply with result 3 stored its times but asked for nothing.
    EXPECT_EQ(sentCount<TeamFightStatusReq>(), 1);
}

// --- The fight and its records

TEST_F(TeamFight, AStartWithoutRewardsLeavesNoRoundAndAsksTheStatus)
{
    model().setRoomInfo(room());
    reply(fightOf(3, 0));
    // -1 means that no reward round is current, which is not the same as round 0, the first.
    EXPECT_EQ(model().getCurRewardRound(), -1);
    EXPECT_TRUE(model().startPending);
    EXPECT_EQ(model().getRoomInfo().room_id, 0);
    EXPECT_EQ(model().status.combat_num, 3);
    EXPECT_EQ(sentCount<TeamFightStatusReq>(), 1);
}

TEST_F(TeamFight, AStatusOutsideTheFlowOnlyStoresAndCounts)
{
    // The waiting start is set by hand, without the rest of the flow. The status must neither go
    // on to the records nor use the mark up, so it is still set at the end.
    model().startPending = true;
    const int& checks = count(kModule, Notify::CHECK_COMBAT_RECORD);
    const int& bubbles = count(kModule, Notify::UPDATE_NFF_AVAIABLE_COUNT_BUBBLE);
    reply(TeamFightStatusAck{.today_times = 1});
    EXPECT_EQ(model().status.today_times, 1);
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(bubbles, 1);
    EXPECT_TRUE(model().startPending);
}

TEST_F(TeamFight, RecordsArePlayedInTurnAndTheServerIsToldEach)
{
    model().status = {};
    const TeamFightStartAck start = fightOf(3, 0);
    reply(start);
    // Set after the start reply, which has just emptied the room.
    model().setRoomInfo(room());
    const int& ready = count(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
    std::vector<bool> wins;
    for (int i = 0; i < 3; ++i) {
        const auto packet = recordOf(i == 1 ? kMate1 : kActorId);
        mvc::core().sendNotification("serverAck_1172", *packet);
        // Read after each record, because the next one overwrites it.
        wins.push_back(proxy<RoundProxy>().m_isWin);
    }
    EXPECT_EQ(model().status.record_played, 3);
    // The first and third records are built alike, yet the first counts as won and the third does
    // not. The outcome follows from the record's place in the fight: one that has another after it
    // is a win here.
    EXPECT_EQ(wins, (std::vector{true, true, false}));
    std::vector<int> told;
    // The server is told the number of records played so far, counted from 1, and not an index
    // from 0.
    for (const auto& played : sent<TeamFightRecordPlayedReq>())
        told.push_back(played.round);
    EXPECT_EQ(told, (std::vector{1, 2, 3}));
    EXPECT_EQ(ready, 3);
    EXPECT_EQ(proxy<RoundProxy>().m_waveCount, 3);
    EXPECT_EQ(proxy<RoundProxy>().m_fightType, FightType::TeamFightRecord);
}

TEST_F(TeamFight, ASkippedRecordCountsAllAndOpensTheResult)
{
    // The members of Opened are references, so both names stay live counters after the returned
    // object is gone.
    const auto [results, ready] = skipAFightOfFiveRecords();
    const auto packet = recordOf(kActorId, 3);
    // Id 5 is the fight's last record, so this reply can end the skip at once: record_played goes
    // from 0 to 5, the server is told 5 and no battle is opened.
    packet->as<CombatRecordGetAck>()->record_id = 5;
    mvc::core().sendNotification("serverAck_1172", *packet);
    EXPECT_EQ(model().status.record_played, 5);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(model().skipPlayback);
    EXPECT_EQ(model().getCombatRound(), 3);
    EXPECT_EQ(sent<TeamFightRecordPlayedReq>().back().round, 5);
}

// Two players who skip at different moments of one fight read the same rounds of its last record. It is asked for
// once the reply in hand has been handled: until then the same request would be refused as one already awaited.
TEST_F(TeamFight, ASkipThatMeetsTheNextRecordAsksForTheLastOneAfterItsReplyAndTellsItsRounds)
{
    const auto [results, ready] = skipAFightOfFiveRecords();
    // Record 3 of 5, with one round. The skip needs the last record, so this one is neither played
    // nor shown as the result.
    auto next = recordOf(kActorId, 1);
    next->as<CombatRecordGetAck>()->record_id = 3;
    mvc::core().sendNotification("serverAck_1172", *next);
    EXPECT_TRUE(sent<CombatRecordGetReq>().empty());
    run(0.1f);
    ASSERT_EQ(sent<CombatRecordGetReq>().size(), 1u);
    EXPECT_EQ(sent<CombatRecordGetReq>().back().record_id, 5u);
    EXPECT_EQ(results, 0);
    EXPECT_EQ(ready, 0);
    // The wish to skip has to outlast this reply, or the last record would be played instead of
    // opening the result.
    EXPECT_TRUE(model().skipPlayback);

    auto last = recordOf(kActorId, 4);
    last->as<CombatRecordGetAck>()->record_id = 5;
    mvc::core().sendNotification("serverAck_1172", *last);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(ready, 0);
    // The four rounds of the last record count, not the single one of the record the skip met.
    EXPECT_EQ(model().getCombatRound(), 4);
    EXPECT_EQ(model().status.record_played, 5);
    EXPECT_EQ(sent<CombatRecordGetReq>().size(), 1u);
}

TEST_F(TeamFight, ARecordFillsTheBattleFromTheRoomAndItsCards)
{
    reply(fightOf(2, 0));
    model().setRoomInfo(room());
    auto packet = recordOf(kMate1, 0);
    auto& flow = packet->as<CombatRecordGetAck>()->record;
    // Either zero is enough to make a position empty: a card without an id and a card without a
    // template are both left out, so position 0 is the one own card.
    flow.cards[4] = {.id = 0, .ptt_id = 1002};
    flow.cards[5] = {.id = 15, .ptt_id = 0};
    mvc::core().sendNotification("serverAck_1172", *packet);
    const auto& battle = proxy<RoundProxy>();
    // The record holds ids and hit points but no names. The mate's name comes from his slot in the
    // room, the monster's from the data for leader 3.
    EXPECT_EQ(battle.m_attackPlayer.m_name, "Mate");
    EXPECT_EQ(battle.m_attackPlayer.m_hpNow, 400);
    EXPECT_EQ(battle.m_defendPlayer.m_name, "Hill Bandit");
    ASSERT_EQ(battle.m_selfCards.size(), 1u) << "the empty positions stay empty";
    EXPECT_EQ(battle.m_enemyCards.size(), 1u);
    EXPECT_EQ(model().atkPlayerIndex, 1);
    EXPECT_EQ(model().getCombatRound(), 0) << "a record without results";
}

TEST_F(TeamFight, AnAttackerOutsideTheRoomStillFightsUnderHisOwnNumbers)
{
    reply(fightOf(2, 0));
    model().setRoomInfo(room());
    // 77777 is in no slot of the room. What the room would supply stays at its default, an empty
    // name and avatar 0, while the id and hit points come from the record, and the record still
    // counts as played.
    const auto packet = recordOf(77777);
    mvc::core().sendNotification("serverAck_1172", *packet);
    clearDefects();
    const auto& attacker = proxy<RoundProxy>().m_attackPlayer;
    EXPECT_EQ(attacker.m_actorId, 77777u);
    EXPECT_EQ(attacker.m_hpNow, 400);
    EXPECT_EQ(attacker.m_avatar, 0);
    EXPECT_TRUE(attacker.m_name.empty());
    EXPECT_EQ(model().status.record_played, 1);
}

TEST_F(TeamFight, ANegativeCountOfPlayedRecordsIsPlayedOut)
{
    model().status = {};
    model().status.combat_num = 3;
    // -2 is less than 3, yet it must not serve as an index into the record ids. The check asks for
    // no record and goes on to the rewards.
    model().status.record_played = -2;
    const int& checks = count(kModule, Notify::CHECK_TEAMFIGHT_REWARD);
    mvc::send(kModule, Notify::CHECK_COMBAT_RECORD);
    EXPECT_EQ(sentCount<CombatRecordGetReq>(), 0);
    EXPECT_EQ(checks, 1);
}

TEST_F(TeamFight, AMissingRecordPutsTheSpeedBackAndChecksTheRewards)
{
    // The scheduler is one shared instance, so a raised speed left behind would go on affecting
    // whatever runs next.
    engine::Scheduler::instance().setTimeScale(3);
    const int& checks = count(kModule, Notify::CHECK_TEAMFIGHT_REWARD);
    timeOut<CombatRecordGetReq>();
    run(0.1f);
    EXPECT_EQ(checks, 1);
    EXPECT_FLOAT_EQ(engine::Scheduler::instance().timeScale(), 1);
    EXPECT_TRUE(shows("The record of the fight did not arrive."));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";
}

TEST_F(TeamFight, AnAdvertRefusedForUsedFightsIsForgotten)
{
    model().status = {};
    // Two fights are the daily limit, so the refusal comes before a room is asked for. The
    // advert's room is dropped with it, or the next entry would try it again.
    model().status.today_times = 2;
    model().setRoomIdFromChat(12);
    mvc::send(kModule, Notify::CHECK_NFF_STATUS);
    EXPECT_EQ(model().getRoomIdFromChat(), -1);
    EXPECT_FALSE(model().isInTeamFight);
    run(0.1f);
    EXPECT_TRUE(shows("You have fought both of today's team fights."));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";
    EXPECT_EQ(sentCount<TeamFightEnterRoomReq>(), 0);
}

TEST_F(TeamFight, TheEntryCheckGoesToWhatIsLeft)
{
    const int& records = count(kModule, Notify::CHECK_COMBAT_RECORD);
    const int& rewards = count(kModule, Notify::SHOW_TEAM_FIGHT_REWARD_LAYER);
    const int& leader = count(kModule, Notify::SHOW_LEADER_ROOM_LAYER);
    model().status = {};
    reply(fightOf(3, 2));
    mvc::send(kModule, Notify::CHECK_NFF_STATUS);
    EXPECT_EQ(records, 1);
    // All three records are played, so the check moves on from the records to the rewards.
    model().status.record_played = 3;
    // Two claims finish round 0 for the player, which leaves round 1 as the first with something
    // to take.
    model().status.reward_list[0].actor_reward[0].got_num = 2;
    mvc::send(kModule, Notify::CHECK_NFF_STATUS);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(model().getCurRewardRound(), 1) << "the first round with a claim left";
    model().status.reward_rounds = 0;
    // With no records and no rewards left, the room decides. It is set here because the start
    // reply emptied it, and the player in slot 0 leads it.
    model().setRoomInfo(room());
    mvc::send(kModule, Notify::CHECK_NFF_STATUS);
    EXPECT_EQ(leader, 1);
    EXPECT_TRUE(model().getLeaderRoomFlag());
    model().setRoomIdFromChat(9);
    mvc::send(kModule, Notify::CHECK_NFF_STATUS);
    run(0.1f);
    EXPECT_TRUE(shows("You are in a room already."));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";
    EXPECT_EQ(model().getRoomIdFromChat(), -1);
}

// --- Rewards and rankings

TEST_F(TeamFight, AnOwnClaimAddsToTheBagAndEndsTheRoundBeforeTheCardOpens)
{
    model().status = {};
    reply(fightOf(1, 1));
    auto& goods = proxy<GoodsProxy>();
    goods.updateGoodsInfo(1, 5);
    std::vector<std::string> order;
    const int& over = count(kModule, Notify::CURRENT_REWARD_ROUND_OVER_NOTIFY);
    const int& opened = count(kModule, Notify::OPEN_TEAM_FIGHT_REWARD);
    TeamFightRecieveRewardAck ack{.index = 2};
    // goods_type says which member of the union is in use, so the two must be set together.
    ack.info.goods_type = REWARD_NORMAL;
    ack.info.goods_union.normal = {.item_type = GOODS_KIND_ITEM, .item_ptt_id = 1, .item_count = 3};
    reply(ack);
    // 5 in the bag and 3 from the card make 8. One claim is still left, so the round is not over
    // yet.
    EXPECT_EQ(goods.getGoodsInfoByID(1)->count, 8);
    EXPECT_EQ(over, 0);
    EXPECT_EQ(opened, 1);
    ack.index = 4;
    reply(ack);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(opened, 2);
    const auto& own = model().status.reward_list[0].actor_reward[0];
    EXPECT_EQ(own.reward_idx1, 2);
    EXPECT_EQ(own.reward_idx2, 4);
}

TEST_F(TeamFight, AClaimWhoseReplyWasLostIsCreditedOnceFromTheStatusAskedAfterTheRefusal)
{
    model().status = {};
    TeamFightStartAck fight = fightOf(1, 1);
    // Cards 2 and 4 hold different amounts, 3 and 4, so the sum in the bag tells which of them was
    // credited.
    fight.reward_list[0].reward_all[2] = {.item_type = GOODS_KIND_ITEM, .item_ptt_id = 1, .item_count = 3};
    fight.reward_list[0].reward_all[4] = {.item_type = GOODS_KIND_ITEM, .item_ptt_id = 1, .item_count = 4};
    reply(fight);
    auto& goods = proxy<GoodsProxy>();
    goods.updateGoodsInfo(1, 5);
    TeamFightRecieveRewardAck first{.index = 2};
    first.info.goods_type = REWARD_NORMAL;
    first.info.goods_union.normal = fight.reward_list[0].reward_all[2];
    reply(first);
    ASSERT_EQ(goods.getGoodsInfoByID(1)->count, 8);

    // The server took card 4 as the second pick; its reply never came.
    TeamFightStatusAck held{.reward_rounds = 1};
    held.reward_list[0] = fight.reward_list[0];
    held.reward_list[0].actor_reward[0].reward_idx1 = 2;
    held.reward_list[0].actor_reward[0].reward_idx2 = 4;
    held.reward_list[0].actor_reward[0].got_num = 2;
    // Outside the refusal a status is only stored: what it says of the bag came with the login or the replies.
    reply(held);
    EXPECT_EQ(goods.getGoodsInfoByID(1)->count, 8);

    // The stored status has already taken over both picks. Setting the count back to 1 restores
    // what the player knew: card 2 received, card 4 not.
    model().status.reward_list[0].actor_reward[0].got_num = 1;
    const int asked = sentCount<TeamFightStatusReq>();
    reply(TeamFightRecieveRewardAck{.ret = 32009});
    EXPECT_EQ(sentCount<TeamFightStatusReq>(), asked + 1);
    reply(held);
    // The status lists cards 2 and 4, the model counts card 2 as received, so 4 is added to 8. The
    // refusal is then used up, and the same status again adds nothing.
    EXPECT_EQ(goods.getGoodsInfoByID(1)->count, 12) << "the lost pick is credited, the first is not again";
    EXPECT_FALSE(model().hasUnGotReward(0));
    reply(held);
    EXPECT_EQ(goods.getGoodsInfoByID(1)->count, 12);

    // The first pick's reply is lost and the second's comes: the card of the second is counted, the first's not.
    model().status.reward_list[0].actor_reward[0].got_num = 1;
    // Now the model knows card 4 as its one pick, although the server lists it second. The picks
    // are compared by card and not by position, so card 2 is credited: 12 + 3 = 15.
    model().status.reward_list[0].actor_reward[0].reward_idx1 = 4;
    reply(TeamFightRecieveRewardAck{.ret = 32009});
    reply(held);
    EXPECT_EQ(goods.getGoodsInfoByID(1)->count, 15);
}

TEST_F(TeamFight, ACardWonByAClaimWhoseReplyWasLostComesFromTheListOfThePlayersCards)
{
    model().status = {};
    TeamFightStartAck fight = fightOf(1, 1);
    constexpr int kTemplate = 1030;
    fight.reward_list[0].reward_all[3] = {.item_type = GOODS_KIND_CARD, .item_ptt_id = kTemplate, .item_count = 1};
    reply(fight);
    const auto cardsAsked = [this] { return sent<GetAllCardsReq>(); };
    // The baseline taken before the claim; requests for the card list that were sent earlier must
    // not be counted.
    const std::size_t asked = cardsAsked().size();

    TeamFightStatusAck held{.reward_rounds = 1};
    held.reward_list[0] = fight.reward_list[0];
    held.reward_list[0].actor_reward[0].reward_idx1 = 3;
    held.reward_list[0].actor_reward[0].got_num = 1;
    reply(TeamFightRecieveRewardAck{.ret = 32009});
    reply(held);
    ASSERT_EQ(cardsAsked().size(), asked + 1) << "the status names the card's kind, not the card";
    EXPECT_EQ(cardsAsked().back().start_index, 0);
    reply(held);
    EXPECT_EQ(cardsAsked().size(), asked + 1) << "a status outside a refusal only stores";

    GetAllCardsAck list{.total_cards_count = 1, .cards_count = 1};
    // The list gives the card its own id, 9001, which the reward could not: it holds the template
    // and a count.
    list.cards[0] = {.id = 9001, .ptt_id = kTemplate, .level = 1, .level_max = 10};
    reply(list);
    const CardVO* won = proxy<PlayerProxy>().getCardVO(9001);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->m_pttId, kTemplate);
}

TEST_F(TeamFight, AClaimOfNoCardOrInNoRoundIsIgnored)
{
    model().status = {};
    reply(fightOf(1, 1));
    const int& opened = count(kModule, Notify::OPEN_TEAM_FIGHT_REWARD);
    reply(TeamFightRecieveRewardAck{.index = 6});
    // Index 1 is a proper card, so here it is the missing round that makes the claim void.
    model().setCurRewardRound(-1);
    reply(TeamFightRecieveRewardAck{.index = 1});
    clearDefects();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(model().status.reward_list[0].actor_reward[0].got_num, 0);
}

TEST_F(TeamFight, AnotherMembersClaimCountsInItsRoundAndRedrawsOnlyTheCurrent)
{
    model().status = {};
    reply(fightOf(1, 2));
    const int& redraws = count(kModule, Notify::UPDATE_REWARD_OPEN_STATUS);
    // Round 0 is current after the start. The claim in round 1 is stored for later, but the cards
    // on screen do not change, so there is no redraw.
    reply(TeamFightOtherRewardAck{.reward_round = 1, .reward_index = 5, .actor_rid = kMate1});
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(model().status.reward_list[1].actor_reward[1].got_num, 1);
    EXPECT_EQ(model().status.reward_list[1].actor_reward[1].reward_idx1, 5);
    reply(TeamFightOtherRewardAck{.reward_round = 0, .reward_index = 3, .actor_rid = kMate1});
    EXPECT_EQ(redraws, 1);
    // The fight has two rounds, so 9 and -1 name none and are ignored without a redraw.
    reply(TeamFightOtherRewardAck{.reward_round = 9, .actor_rid = kMate1});
    reply(TeamFightOtherRewardAck{.reward_round = -1, .actor_rid = kMate1});
    EXPECT_EQ(redraws, 1);
}

TEST_F(TeamFight, RankPagesReplaceOrExtendAndOwnRanksKeepTheirStart)
{
    auto& lists = proxy<NeedForFightRankProxy>().lists;
    const int& high = count(kModule, Notify::UPDATE_RANK_LIST_HIGH);
    reply(TeamFightRankListAck{.type = 2, .start_pos = 0, .count = 3});
    // A page that starts at 0 replaces the list; any other start here is appended, 3 + 2 = 5, even
    // though 10 does not follow on from three entries.
    reply(TeamFightRankListAck{.type = 2, .start_pos = 10, .count = 2});
    EXPECT_EQ(lists[NFF_RANK_HIGH].entries.size(), 5u);
    reply(TeamFightRankListAck{.type = 2, .start_pos = 0, .count = 1});
    EXPECT_EQ(lists[NFF_RANK_HIGH].entries.size(), 1u);
    EXPECT_EQ(high, 3);
    // Type 7 has no list and result 4 is a refusal. Both leave the single entry in place.
    reply(TeamFightRankListAck{.type = 7, .start_pos = 0, .count = 1});
    reply(TeamFightRankListAck{.result = 4, .type = 2, .start_pos = 0, .count = 4});
    EXPECT_EQ(lists[NFF_RANK_HIGH].entries.size(), 1u);
    reply(TeamFightSelfRankListAck{.start_pos = 40, .count = 2});
    EXPECT_EQ(lists[NFF_RANK_SELF].startPos, 40);
    EXPECT_EQ(lists[NFF_RANK_SELF].entries.size(), 2u);
}

// --- The mediator

TEST_F(TeamFight, TheBubbleCountsTheFightsLeftInsideTheWindow)
{
    // Inside the window the bubble shows 2 - times, held between 0 and 2: -1 would give 3 and is
    // shown as 2. With INT32_MIN the plain int subtraction would overflow, so the count has to be
    // limited before it is used. Outside the window the bubble shows 0.
    const struct {
        int times;
        bool open;
        int left;
    } cases[] = {{0, true, 2},  {1, true, 1},  {2, true, 0},         {3, true, 0},
                 {0, false, 0}, {-1, true, 2}, {INT32_MIN, true, 2}, {INT32_MAX, true, 0}};
    for (const auto& [times, open, left] : cases) {
        model().status.today_times = times;
        model().setActiveTime({.start_ts = static_cast<std::int32_t>(kStartTime + (open ? -10 : 10)),
                               .end_ts = static_cast<std::int32_t>(kStartTime + 100)});
        mvc::send(kModule, Notify::UPDATE_NFF_AVAIABLE_COUNT_BUBBLE);
        EXPECT_EQ(proxy<HintProxy>().getHintCount(NeedForFightMediator::kAvailableHint), left) << times << open;
    }
}

TEST_F(TeamFight, AnAdvertTappedAfterTheWindowIsRefusedAndForgotten)
{
    std::string advert = "\00112\001Come";
    model().fliterRoomIdFromChatMsg(33, advert);
    const int& checks = count(kModule, Notify::CHECK_NFF_STATUS);
    // Message 34 was not put through the filter, so it has no room and the question is not asked.
    mvc::send(kModule, Notify::NFF_ENTER_ROOM_FROM_CHAT, std::uint64_t{34});
    run(0.5f);
    EXPECT_EQ(model().getRoomIdFromChat(), -1) << "a message that is no advert";
    EXPECT_FALSE(shows("Join this team fight room?"));

    model().setActiveTime({.start_ts = 0, .end_ts = static_cast<std::int32_t>(kStartTime - 1)});
    mvc::send(kModule, Notify::NFF_ENTER_ROOM_FROM_CHAT, std::uint64_t{33});
    run(0.5f);
    // The closed window does not stop the question, and the room is remembered while it is open.
    // The window is checked on Yes, which then refuses and forgets the room.
    EXPECT_EQ(model().getRoomIdFromChat(), 12);
    tap("Yes");
    run(0.5f);
    EXPECT_TRUE(shows("Team fights are not open now."));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";
    EXPECT_EQ(model().getRoomIdFromChat(), -1);
    EXPECT_EQ(checks, 0);

    openTheDay();
    mvc::send(kModule, Notify::NFF_ENTER_ROOM_FROM_CHAT, std::uint64_t{33});
    run(0.5f);
    // No forgets the room as well, and it asks for no check: the single check counted at the end
    // belongs to the last Yes.
    tap("No");
    EXPECT_EQ(model().getRoomIdFromChat(), -1);
    mvc::send(kModule, Notify::NFF_ENTER_ROOM_FROM_CHAT, std::uint64_t{33});
    run(0.5f);
    tap("Yes");
    EXPECT_EQ(checks, 1);
}

} // namespace
