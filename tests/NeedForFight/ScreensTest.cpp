/*
 * Drives the team fight's screens from outside: a test puts a room, a status or a formation into
 * the shared proxies, opens a screen with a module notification or a server's answer given to
 * reply(), and lets frames pass with settle() or run(). It then checks what is drawn, by text,
 * visibility, box or colour, and which requests were sent. The model has to be filled before the
 * notification that opens a screen on it. RewardFlip and RoomShapes build on the Screens fixture,
 * one with a reward table already dealt, the other with a window size as its parameter, while
 * LetterboxedScreens stands apart with a fixed window.
 */
#include "Active/ActiveNotifications.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "NeedForFight/Controller/RoomReplies.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "NeedForFight/View/Layer/NeedForFightCreateLayer.h"
#include "NeedForFight/View/Layer/NeedForFightInviteLayer.h"
#include "NeedForFight/View/Layer/NeedForFightJoinLayer.h"
#include "NeedForFight/View/Layer/NeedForFightLayer.h"
#include "NeedForFight/View/Layer/NeedForFightRankLayer.h"
#include "NeedForFight/View/Layer/TeamFightViews.h"
#include "NeedForFight/View/Layer/fightScene/NeedForFightSceneLayer.h"
#include "NeedForFight/View/Layer/reward/NFFightRewardLayer.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/input/Keys.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "proto/Codes.h"
#include "proto/chat.h"
#include "proto/login.h"
#include "proto/team_fight.h"
#include "support/Beams.h"
#include "support/GameTest.h"

#include <cmath>
#include <optional>

namespace {

using namespace qv_proto;
using namespace engine;
using Notify = NeedForFightNotifications;

constexpr auto kModule = ModuleNames::NEED_FOR_FIGHT;
// The team mates' ids must differ from kActorId, since the player's own slot is told from the
// others by its id.
constexpr std::uint64_t kMate1 = 501, kMate2 = 502;

class Screens : public GameTest {
protected:
    // The window's size is fixed when the fixture is built; a subclass such as RoomShapes passes
    // its own.
    explicit Screens(Size window = {768, 1024}) : GameTest(window) {}

    static NeedForFightProxy& model() { return proxy<NeedForFightProxy>(); }

    // Fills the first `cards` slots with the ids 1000, 1001 and so on and leaves the rest zero, so
    // the filled slots make up the formation's size. The whole array is cleared first, because the
    // tests go from one size to another within one loop. `cards` must not exceed the number of
    // slots.
    static void formationOf(int cards)
    {
        auto& tactic = proxy<TacticProxy>();
        tactic.m_teamCardIds = {};
        for (int slot = 0; slot < cards; ++slot)
            tactic.m_teamCardIds[slot] = 1000 + static_cast<std::uint64_t>(slot);
    }
    // The fields not set here are zero. Level, gear score and avatar are the same for everyone, so
    // a test that looks at one of them sets it afterwards.
    static TeamFightRoomActor member(std::uint64_t rid, int ready, const char* name)
    {
        TeamFightRoomActor actor{.actor_rid = rid, .level = 20, .gear_score = 900, .avatar = 11001};
        actor.is_ready = static_cast<std::uint8_t>(ready);
        ombrel_kbr::setText(actor.actor_name, name);
        return actor;
    }
    // The player leads from slot 0 and is ready, `second` sits in slot 1 and is not, and slot 2
    // stays empty. `lifetime` counts seconds from kStartTime: 75 gives a countdown of 01:15, and a
    // negative value gives a room that has already expired. A `second` of 0 leaves slot 1 without
    // an actor id.
    static TeamFightRoomInfo roomFor(std::uint64_t second, int lifetime = 600)
    {
        TeamFightRoomInfo info{
            .room_id = 7, .is_public = 1, .destroy_ts = static_cast<std::int32_t>(kStartTime + lifetime)};
        info.actor_list[0] = member(kActorId, 1, "Ada");
        info.actor_list[1] = member(second, 0, "Bea");
        ombrel_kbr::setText(info.message, "Hello room");
        return info;
    }
    /// Lea leads, and the player is her member, ready or not; the room is the model's.
    static TeamFightRoomInfo memberInRoom(int ready)
    {
        TeamFightRoomInfo info = roomFor(kMate1);
        // roomFor() has put the player in the leader's slot, so both of the first two slots are
        // written anew.
        info.actor_list[0] = member(kMate1, 1, "Lea");
        info.actor_list[1] = member(kActorId, ready, "Ada");
        model().setRoomInfo(info);
        return info;
    }
    // A member that is not shown gives "(hidden)", so a comparison fails with a readable text and
    // no empty optional is dereferenced.
    static std::string text(std::string_view member) { return textOf(member).value_or("(hidden)"); }
};

TEST_F(Screens, TheEntryPageOffersTheDifficultyOfTheFormationAndTheFightsLeft)
{
    // The fights left are 2 less those of today, held at 0: after 3 fights the page still shows
    // "0". Three cards offer the easy fight and five the hard one; an empty formation and one of
    // more than five offer neither.
    const struct {
        int cards, times;
        bool low, high;
        const char* left;
    } cases[] = {{0, 0, false, false, "2"},
                 {3, 1, true, false, "1"},
                 {5, 2, false, true, "0"},
                 {6, 3, false, false, "0"},
                 {7, 0, false, false, "2"}};
    for (const auto& [cards, times, low, high, left] : cases) {
        formationOf(cards);
        model().status.today_times = times;
        notify(kModule, Notify::SHOW_NEED_FOR_FIGHT_LAYER);
        settle();
        ASSERT_TRUE(find<NeedForFightLayer>());
        EXPECT_EQ(text("lbLeftCount"), left) << cards;
        // The easy button may be found by its member name or by its caption; either counts as
        // offered.
        EXPECT_EQ(textOf("btnViewLow").has_value() || shows("Easy"), low) << cards;
        EXPECT_EQ(shows("Hard"), high) << cards;
    }
}

TEST_F(Screens, TheRoomShowsItsDifficultyAndLifetime)
{
    // The room treats an empty formation otherwise than the entry page does: 0 cards show "1-4"
    // with the low sprite. Five show the high sprite, and six show their number with neither.
    const struct {
        int cards;
        const char* shown;
        bool low, high;
    } cases[] = {{0, "1-4", true, false}, {5, "5", false, true}, {6, "6", false, false}};
    for (const auto& [cards, shown, low, high] : cases) {
        formationOf(cards);
        model().setRoomInfo(roomFor(kMate1, 75));
        notify(kModule, Notify::SHOW_LEADER_ROOM_LAYER);
        // Kept well under a second, so that the countdown still reads the full 75 seconds as
        // 01:15.
        settle(0.1f);
        auto* room = find<NeedForFightCreateLayer>();
        ASSERT_TRUE(room);
        EXPECT_EQ(text("lbTeamLevel"), shown);
        EXPECT_EQ(named(*room, "hardLowSprite")->isVisible(), low);
        EXPECT_EQ(named(*room, "hardHighSprite")->isVisible(), high);
        EXPECT_EQ(text("lbCountDownLeader"), "01:15");
        // Leaves the room's screen before the next case opens it for another formation.
        leaveScreen();
    }
}

TEST_F(Screens, AMemberSeesNeitherInviteNorKickAndCountsDownToBeingReady)
{
    // The countdown to the automatic ready runs from the time of entry. Entry at the test's start
    // leaves the whole half minute, hence "00:30" below.
    model().enterRoomTS = static_cast<int>(kStartTime);
    memberInRoom(0);
    notify(kModule, Notify::SHOW_MEMBER_ROOM_LAYER);
    settle(0.1f);
    ASSERT_TRUE(find<NeedForFightCreateLayer>());
    EXPECT_FALSE(textOf("onInvite2").has_value());
    EXPECT_FALSE(shows("Invite"));
    EXPECT_EQ(text("lbAutoReadyCD"), "00:30");
    EXPECT_EQ(text("lbMemberMessage"), "Hello room");
}

// The link came back after the room had changed without the member, which nothing but a fresh look at it shows.
TEST_F(Screens, AfterARepairAMemberSeesTheRoomAsItStandsOrIsToldThatHeLeftIt)
{
    const TeamFightRoomInfo info = memberInRoom(1);
    // The answer holds nothing but defaults. The screen it opens shows the room that
    // memberInRoom() has put into the model.
    reply(TeamFightEnterRoomAck{});
    settle(0.1f);
    ASSERT_TRUE(find<NeedForFightCreateLayer>());

    // The quick login's answer stands for the repaired link. With a room in the model it makes the
    // client ask for the room's status once.
    reply(ActorQuickLoginAck{});
    ASSERT_EQ(sent<TeamFightStatusReq>().size(), 1u);
    TeamFightStatusAck status{};
    status.room_info = info;
    // Cy is in neither the model nor an earlier answer, so his name on the screen can come only
    // from this status.
    status.room_info.actor_list[2] = member(kMate2, 1, "Cy");
    reply(status);
    settle(0.1f);
    EXPECT_EQ(text("lbMember2Name"), "Cy");

    reply(ActorQuickLoginAck{});
    reply(TeamFightStatusAck{}); // in no room
    settle(0.1f);
    EXPECT_TRUE(shows("You are no longer in the room."));
    // The message is shown while the room is being left, and the entry page has replaced the room
    // within this second and a half.
    settle(1.5f);
    EXPECT_TRUE(find<NeedForFightLayer>());
    EXPECT_FALSE(find<NeedForFightCreateLayer>());

    // Out of a room, a repair asks nothing.
    model().setRoomInfo({});
    reply(ActorQuickLoginAck{});
    // Requests add up over the whole test: these two belong to the two repairs above, and the
    // third repair has added none.
    EXPECT_EQ(sent<TeamFightStatusReq>().size(), 2u);
}

// Follows the button through a tap, a refusal, a second tap and an acceptance. It goes off with
// the tap and not with the answer, which keeps a double tap from sending twice, and of the answers
// given here only the refusal turns it on again.
TEST_F(Screens, AMembersReadyIsSentOnceAndItsButtonStaysOffUnlessRefused)
{
    // This copy keeps the player as not ready, so it can serve further down as an update that the
    // server sent before it took the ready.
    TeamFightRoomInfo info = memberInRoom(0);
    reply(TeamFightEnterRoomAck{});
    settle(0.1f);
    auto* room = find<NeedForFightCreateLayer>();
    ASSERT_TRUE(room);
    // Captures `room` by reference, so that once the screen is opened again and found anew, the
    // same lambda asks the new layer.
    const auto prepareIsOn = [&] { return dynamic_cast<Button&>(*named(*room, "btnPrepare")).isEnabled(); };
    EXPECT_TRUE(prepareIsOn());

    tap("onBtnClick_Prepare");
    tap("onBtnClick_Prepare");
    EXPECT_EQ(sent<TeamFightReadyReq>().size(), 1u);
    EXPECT_FALSE(prepareIsOn()) << "a ready on its way";
    // Another member's change, told before the server took the ready, turns nothing back on.
    reply(TeamFightRoomMembersAck{.room_info = info});
    run(0.1f);
    EXPECT_FALSE(prepareIsOn());

    // A `ret` other than 0 is a refusal.
    reply(TeamFightReadyAck{.ret = 1});
    run(0.1f);
    EXPECT_TRUE(prepareIsOn()) << "a refused ready may be asked again";
    tap("onBtnClick_Prepare");
    EXPECT_EQ(sent<TeamFightReadyReq>().size(), 2u);

    // Acceptance comes in two parts: the answer to the request, then the room's update in which
    // the player's slot is marked ready. The button has to stay off through both.
    reply(TeamFightReadyAck{});
    info.actor_list[1].is_ready = 1;
    reply(TeamFightRoomMembersAck{.room_info = info});
    run(0.1f);
    EXPECT_FALSE(prepareIsOn());
    // Nor does the screen opened again, nor the automatic ready, ask once more.
    notify(kModule, Notify::SHOW_MEMBER_ROOM_LAYER);
    settle(0.1f);
    room = find<NeedForFightCreateLayer>();
    ASSERT_TRUE(room);
    EXPECT_FALSE(prepareIsOn());
    // Lets the whole countdown to the automatic ready pass; the count of two requests shows that
    // it sent nothing for a member who is ready already.
    run(NFFEnterRoomAckCMD::kAutoReadySeconds);
    EXPECT_EQ(sent<TeamFightReadyReq>().size(), 2u);
}

TEST_F(Screens, AGoneRoomIsLeftOnceAndForgotten)
{
    // The room lives for two seconds, so the run of two and a half below passes its end.
    model().setRoomInfo(roomFor(kMate1, 2));
    // A reference to a live counter, taken before anything is sent: it goes on counting, and
    // reading it at the end gives the total.
    const int& entries = count(kModule, Notify::SHOW_NEED_FOR_FIGHT_LAYER);
    notify(kModule, Notify::SHOW_LEADER_ROOM_LAYER);
    run(2.5f);
    EXPECT_EQ(model().getRoomInfo().room_id, 0) << "the next entry would open the room again";
    // More ticks and an update without the player start no other way out.
    model().setRoomInfo(roomFor(kMate1, -5));
    // The room just set expired five seconds ago, and now the player is missing from it too. Both
    // are reasons to leave, and they arrive when a way out has already been taken.
    model().getRoomInfo().actor_list[0].actor_rid = 9;
    mvc::send(kModule, Notify::UPDATE_ROOM_INFO);
    run(2);
    EXPECT_EQ(entries, 1);
}

// Those in the room may all be ready while a place is empty: the refusal names both conditions.
TEST_F(Screens, AStartWithAPlaceEmptySaysThatThreeReadyPlayersAreNeeded)
{
    TeamFightRoomInfo two = roomFor(kMate1);
    // The leader is ready from roomFor(), so with this nobody present is unready, and the empty
    // third place alone stands against the start.
    two.actor_list[1].is_ready = 1;
    model().setRoomInfo(two);
    notify(kModule, Notify::SHOW_LEADER_ROOM_LAYER);
    settle(0.1f);
    tap("onBtnClick_StartFight");
    run(0.1f);
    // The client refuses by itself, without asking the server.
    EXPECT_TRUE(sent<TeamFightStartReq>().empty());
    EXPECT_TRUE(shows("three players, all ready"));
}

TEST_F(Screens, AStartThatIsRefusedMayBeTriedAgain)
{
    // Three places filled and all ready, which is what the client itself demands before it sends a
    // start.
    TeamFightRoomInfo full = roomFor(kMate1);
    full.actor_list[1].is_ready = 1;
    full.actor_list[2] = member(kMate2, 1, "Cy");
    model().setRoomInfo(full);
    notify(kModule, Notify::SHOW_LEADER_ROOM_LAYER);
    settle(0.1f);
    tap("onBtnClick_StartFight");
    ASSERT_EQ(sent<TeamFightStartReq>().size(), 1u);
    reply(TeamFightStartAck{.ret = 1});
    // The room is still full and ready in this update, so the second tap meets the same conditions
    // as the first. It gets through only if the refusal has released the start.
    reply(TeamFightRoomMembersAck{.room_info = full});
    run(0.1f);
    tap("onBtnClick_StartFight");
    EXPECT_EQ(sent<TeamFightStartReq>().size(), 2u);
}

TEST_F(Screens, AnAdvertWaitsAMinuteAfterTheLast)
{
    model().setRoomInfo(roomFor(kMate1));
    notify(kModule, Notify::SHOW_LEADER_ROOM_LAYER);
    settle(0.1f);
    // Exactly 60 seconds after the last advert is still too early, and 61 is enough: more than a
    // minute must have passed. The two times are set on either side of that limit.
    model().setLastChatSendTS(static_cast<int>(Global::serverTime()) - 60);
    tap("onChatSend");
    EXPECT_TRUE(sent<SendMessageReq>().empty());
    EXPECT_TRUE(shows("Wait a minute before advertising again."));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";
    model().setLastChatSendTS(static_cast<int>(Global::serverTime()) - 61);
    tap("onChatSend");
    ASSERT_EQ(sent<SendMessageReq>().size(), 1u);
    // The label that find() gives here is the floating message, whose colour tells a success from
    // a refusal.
    EXPECT_EQ(find<engine::Label>()->text(), "Your room is advertised in the world chat.");
    EXPECT_EQ(find<engine::Label>()->color(), engine::colors::Green);
    const SendMessageReq advert = sent<SendMessageReq>().front();
    EXPECT_EQ(advert.channel_id, 1);
    // The message's content is an array of bytes ending in a zero, at which the string stops.
    std::string words(reinterpret_cast<const char*>(advert.content));
    // Reads the advert back as a receiver would. The call takes the room's id out of the text,
    // files it under chat id 1 and changes `words` in place, so that what is left below is the
    // text to show, without the id.
    EXPECT_TRUE(model().fliterRoomIdFromChatMsg(1, words));
    EXPECT_EQ(model().getRoomIdByChatId(1), 7);
    EXPECT_EQ(words, "Hello room[/168]");
}

// The default is drawn whatever the room holds, and shows to its members and in the rooms to join: none of them
// tells how many places are open.
TEST_F(Screens, APrivateRoomWithoutAMessageSendsADefaultOne)
{
    const std::vector<std::string> defaults = {"Come fight with us!", "Strong hands wanted.", "Bring your best cards.",
                                               "Ready when you are."};
    // Checks the translated texts first, so that the comparison with the message sent further down
    // rests on the same four sentences. The keys count from 1 and the vector from 0.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(tr(fmt::format("RoomMessage_{}", n), "TeamFight"), defaults[static_cast<std::size_t>(n - 1)]);

    // A leader alone in a private room; cutting the text at its first character makes the message
    // empty.
    TeamFightRoomInfo info = roomFor(0);
    info.is_public = 0;
    info.message[0] = '\0';
    model().setRoomInfo(info);
    notify(kModule, Notify::SHOW_LEADER_ROOM_LAYER);
    settle(0.1f);
    ASSERT_EQ(sent<TeamFightRoomMsgReq>().size(), 1u);
    const std::string message(ombrel_kbr::textOf(sent<TeamFightRoomMsgReq>().front().msg));
    // Which of the four is drawn is left to chance, so any of them passes.
    EXPECT_THAT(defaults, testing::Contains(message));
}

TEST_F(Screens, AJoinRowCountsDownAndItsExpiredRoomGoesTheNextFrame)
{
    TeamFightGetRandomRoomsAck rooms{.count = 2};
    rooms.room_list[0] = roomFor(kMate1, 61);
    // roomFor() makes the player the leader, while a room offered to join is led by somebody else.
    rooms.room_list[0].actor_list[0].actor_rid = kMate2;
    // Expired a second before the test starts. It is dropped while the answer is taken in, which
    // is why the list's size is checked before another frame runs.
    rooms.room_list[1] = roomFor(kMate1, -1);
    rooms.room_list[1].room_id = 8;
    rooms.room_list[1].actor_list[0].actor_rid = kMate2;
    notify(kModule, Notify::SHOW_JOIN_LAYER);
    settle(0.1f);
    reply(rooms);
    EXPECT_EQ(model().getRoomListSize(), 1) << "the expired room has left the lists";
    run(0.1f);
    EXPECT_EQ(text("lbRoomCount"), "1");
    // The 61 seconds have hardly begun to run, so the row still shows one minute and one second.
    EXPECT_EQ(text("lbCountDown"), "01:01");
    tap("Join");
    ASSERT_EQ(sent<TeamFightEnterRoomReq>().size(), 1u);
    EXPECT_EQ(sent<TeamFightEnterRoomReq>().front().room_id, 7);
    // With the 0.2 seconds before, about 59.7 of the 61 are gone and the room must still be
    // listed. The two seconds after that carry it past its end.
    run(59.5f);
    EXPECT_EQ(model().getRoomListSize(), 1) << "a second is left";
    run(2);
    EXPECT_EQ(model().getRoomListSize(), 0);
}

// Each counter's word stands before its figure and clear of the next counter: the rooms listed, then those of them
// that friends lead.
TEST_F(Screens, TheJoinPagesCountersSayWhatTheyCountEachBesideItsFigure)
{
    notify(kModule, Notify::SHOW_JOIN_LAYER);
    settle(0.1f);
    // One friend's room with the id 7 and two others with 8 and 9: the first counter shows 2 + 1 =
    // 3, the second the friend's one. The ids differ so that these are three separate rooms.
    auto friends = std::make_unique<TeamFightGetFriendRoomsAck>();
    friends->count = 1;
    friends->room_list[0] = roomFor(kMate1);
    friends->room_list[0].actor_list[0].actor_rid = kMate2;
    reply(*friends);
    TeamFightGetRandomRoomsAck rooms{.count = 2};
    rooms.room_list[0] = roomFor(kMate1);
    rooms.room_list[0].room_id = 8;
    rooms.room_list[0].actor_list[0].actor_rid = kMate2;
    rooms.room_list[1] = rooms.room_list[0];
    rooms.room_list[1].room_id = 9;
    reply(rooms);
    run(0.1f);
    EXPECT_EQ(text("lbRoomCount"), "3");
    EXPECT_EQ(text("lbFriendRoom"), "1");

    auto* page = find<NeedForFightJoinLayer>();
    ASSERT_NE(page, nullptr);
    Node* counters = named(*page, "ndRoomNum");
    ASSERT_NE(counters, nullptr);
    // A missing node gives an empty box instead of a null pointer. Every box asked for stands once
    // on the right of a comparison below, where its 0 makes the check fail.
    const auto box = [&](std::string_view name) {
        const Node* node = named(*counters, name);
        return node ? node->worldBox() : Rect{};
    };
    // The words have no member name, so they are looked for by their text among the container's
    // direct children. A missing word is reported with ADD_FAILURE, since an ASSERT cannot be used
    // in a function that returns a value.
    const auto wordBox = [&](std::string_view word) {
        for (const Ref<Node>& child : counters->children())
            if (auto* label = dynamic_cast<const Label*>(child.get()); label && label->text() == word)
                return label->worldBox();
        ADD_FAILURE() << "no word " << word;
        return Rect{};
    };
    const Rect roomsWord = wordBox("Rooms"), friendsRooms = wordBox("Friends' rooms");
    // From left to right stand the first word, its figure, the second word, its figure and the
    // refresh button. The comparisons are strict, so neighbours may not even touch.
    EXPECT_LT(roomsWord.maxX(), box("lbRoomCount").minX());
    EXPECT_LT(box("lbRoomCount").maxX(), friendsRooms.minX());
    EXPECT_LT(friendsRooms.maxX(), box("lbFriendRoom").minX());
    EXPECT_LT(box("lbFriendRoom").maxX(), box("btnRefreshRoom").minX());
}

TEST_F(Screens, ATeamOfMoreThanFiveShowsItsFirstFiveCardsInOrder)
{
    TeamFightGetFriendListAck friends{.num = 1};
    ActorFriendInfo& mate = friends.friend_list[0];
    mate.actor_id = kMate1;
    ombrel_kbr::setText(mate.name, "Bea");
    mate.team_card_count = 7;
    // The zero is an empty place and is passed over. The first five others are 1001, 1002, 1003,
    // 2001 and 3001, and 3002 no longer fits.
    const std::array<int, 7> templates{1001, 0, 1002, 1003, 2001, 3001, 3002};
    for (int i = 0; i < 7; ++i)
        mate.team_cards[i] = {.card_rid = 50 + static_cast<std::uint64_t>(i),
                              .ptt_id = static_cast<std::uint16_t>(templates[i]),
                              .level = 3};
    friends.num = 1;
    reply(friends);
    // The arrival of the friends' list is what opens the invite layer; no notification is sent for
    // it.
    settle();
    ASSERT_TRUE(find<NeedForFightInviteLayer>());
    tap("Bea");
    settle(0.5f);
    std::vector<int> shown;
    auto* item = find<NeedForFightInviteListItem>();
    ASSERT_TRUE(item);
    // These are the tags of the five thumbnails. That 2001 is also one of the templates above is a
    // coincidence.
    for (int tag = 2001; tag <= 2005; ++tag)
        if (auto* thumbnail = named(*item, "ndTactinInfo")->childByTag<HomeCardLayer>(tag);
            thumbnail && thumbnail->isVisible() && thumbnail->card())
            shown.push_back(thumbnail->card()->m_pttId);
    EXPECT_EQ(shown, (std::vector{1001, 1002, 1003, 2001, 3001}));
    EXPECT_FALSE(named(*item, "spCheck")->isVisible()) << "unfolding ticks nobody";

    // Filled again, a card that no table knows leaves its place empty, not showing the card that was there.
    mate.team_cards[0].ptt_id = 9999;
    // The unknown card still counts among the first five and takes the first place, which stays
    // empty. So four cards are left, and 3002 does not move up.
    reply(friends);
    // Fills the same row a second time, when its thumbnails still hold the cards of the first
    // filling.
    item->setData(0);
    shown.clear();
    for (int tag = 2001; tag <= 2005; ++tag)
        if (auto* thumbnail = named(*item, "ndTactinInfo")->childByTag<HomeCardLayer>(tag);
            thumbnail && thumbnail->isVisible())
            shown.push_back(thumbnail->card() ? thumbnail->card()->m_pttId : 0);
    EXPECT_EQ(shown, (std::vector{1002, 1003, 2001, 3001}));
    tap("onBtnClick_SendInvite");
    // Nobody is ticked, so the button sends no request at all.
    EXPECT_TRUE(sent<TeamFightInviteReq>().empty());
}

TEST_F(Screens, ATapOnAFriendsTickTicksAndATapElsewhereOnTheRowUnfoldsIt)
{
    TeamFightGetFriendListAck friends{.num = 1};
    friends.friend_list[0].actor_id = kMate1;
    ombrel_kbr::setText(friends.friend_list[0].name, "Bea");
    reply(friends);
    settle();
    auto* item = find<NeedForFightInviteListItem>();
    ASSERT_TRUE(item);
    Node& team = *named(*item, "ndTactinInfo");

    // The taps change the tick, then the fold, then the tick again, and after each one the other
    // state is checked too, so that neither tap can work on both.
    tap("onBtnClick_Check");
    settle(0.5f);
    EXPECT_TRUE(model().getFriendSelected(0));
    EXPECT_FALSE(team.isVisible()) << "the tick is not the row";

    tap("Bea");
    settle(0.5f);
    EXPECT_TRUE(team.isVisible());
    EXPECT_TRUE(model().getFriendSelected(0)) << "the row is not the tick";

    tap("onBtnClick_Check");
    settle(0.5f);
    EXPECT_FALSE(model().getFriendSelected(0));
    EXPECT_TRUE(team.isVisible()) << "nor does it fold the row";
}

TEST_F(Screens, TickingAllSendsEveryFriendInOneInvitation)
{
    // `num` tells how many entries of the list count and has to match the number filled below.
    TeamFightGetFriendListAck friends{.num = 100};
    for (int i = 0; i < 100; ++i)
        friends.friend_list[i].actor_id = 1000 + static_cast<std::uint64_t>(i);
    reply(friends);
    settle();
    tap("onBtnClick_SelectAll");
    tap("onBtnClick_SendInvite");
    ASSERT_EQ(sent<TeamFightInviteReq>().size(), 1u);
    // One request carries all hundred; they are not split over several.
    EXPECT_EQ(sent<TeamFightInviteReq>().front().num, 100);
}

TEST_F(Screens, AStageMarkIsPassedForEachFiveRecordsAndAtMostSix)
{
    // The overlay is not added to a scene here: its marks are refreshed by hand for each count.
    const auto overlay = NeedForFightSceneLayer::create(false);
    ASSERT_TRUE(overlay);
    const struct {
        int played;
        // A stage is passed when the record after its fifth is counted: 5 records leave the first
        // stage running, 6 pass it. So 11 records give two passed and the third running, 30 give
        // five passed, and from 31 on all six are passed and no seventh mark appears.
        int shown, green;
    } cases[] = {{0, 1, 0}, {5, 1, 0}, {6, 2, 1}, {11, 3, 2}, {30, 6, 5}, {31, 6, 6}, {40, 6, 6}};
    for (const auto& [played, shown, green] : cases) {
        model().status.record_played = played;
        overlay->refreshPassRound();
        int visible = 0, passed = 0;
        // The marks carry the tags 4001 to 4006, and the children are found by adding to them:
        // mark 4001 holds 4101, which turns green, and 4111, which is shown once the stage is
        // passed. The two must agree on every mark.
        for (int tag = 4001; tag <= 4006; ++tag) {
            Node* mark = overlay->childByTag<Node>(tag);
            ASSERT_TRUE(mark);
            visible += mark->isVisible();
            // A hidden mark is not counted, whatever the state of its child.
            passed += mark->isVisible() && mark->childByTag<Node>(tag + 110)->isVisible();
            EXPECT_EQ(mark->childByTag<Node>(tag + 100)->color() == Color(0, 255, 0),
                      mark->isVisible() && mark->childByTag<Node>(tag + 110)->isVisible());
        }
        EXPECT_EQ(visible, shown) << played;
        EXPECT_EQ(passed, green) << played;
    }
}

// Derives from GameTest itself and so lacks the helpers of Screens. The check shared by both
// fixtures is therefore a free function that takes the test as an argument.
class LetterboxedScreens : public GameTest {
protected:
    LetterboxedScreens() : GameTest({640, 960}) {}
};

/// Puts three members of long names in the room, opens the battle's overlay in the layout asked for, and checks that
/// each name stands inside the records' panel clear of its frame, which a name that reached it seemed cut off by.
void expectNamesClearOfTheRecordsFrame(GameTest& test, bool letterboxed)
{
    // The least gap between a name and the panel's edge on either side, in the units of
    // worldBox().
    constexpr float kFrame = 8;
    // A reference into the model: the names are written straight into its room, and before the
    // overlay is created.
    auto& room = proxy<NeedForFightProxy>().getRoomInfo();
    const char* names[] = {"Kestrel Marchbank", "Caspian Coldharbour", "Wilhelmina Ashdown"};
    for (int slot = 0; slot < 3; ++slot) {
        room.actor_list[slot] = TeamFightRoomActor{.actor_rid = kMate1 + static_cast<std::uint64_t>(slot)};
        ombrel_kbr::setText(room.actor_list[slot].actor_name, names[slot]);
    }
    const auto overlay = NeedForFightSceneLayer::create(letterboxed);
    ASSERT_TRUE(overlay);
    Director::instance().runningScene()->addChild(overlay);
    test.run(0.1f);
    const Rect panel = GameTest::named(*overlay, "records")->worldBox();
    for (const char* member : {"member1", "member2", "member3"}) {
        // Each member's item has a nameLabel of its own, so the label is looked up below its
        // member and not in the whole overlay.
        const Rect name = GameTest::named(*GameTest::named(*overlay, member), "nameLabel")->worldBox();
        EXPECT_GE(name.minX() - panel.minX(), kFrame) << member << (letterboxed ? " letterboxed" : "");
        EXPECT_GE(panel.maxX() - name.maxX(), kFrame) << member << (letterboxed ? " letterboxed" : "");
    }
    overlay->removeFromParent();
}

TEST_F(Screens, LongNamesOfTheMembersStandClearOfTheRecordsFrame)
{
    expectNamesClearOfTheRecordsFrame(*this, false);
}

TEST_F(LetterboxedScreens, LongNamesOfTheMembersStandClearOfTheRecordsFrame)
{
    expectNamesClearOfTheRecordsFrame(*this, true);
}

// A window that cuts the scene's top and sides, as a 640 x 960 one does, shows the records' panel whole.
TEST_F(LetterboxedScreens, TheRecordsPanelStandsWithinTheWindow)
{
    const auto overlay = NeedForFightSceneLayer::create(true);
    ASSERT_TRUE(overlay);
    Director::instance().runningScene()->addChild(overlay);
    run(0.1f);
    const Rect panel = named(*overlay, "records")->worldBox();
    const Rect shown = windowBox();
    // Both boxes are in world units and can be compared directly; the panel is held to the
    // window's left, top and bottom edges.
    EXPECT_GE(panel.minX(), shown.minX());
    EXPECT_LE(panel.maxY(), shown.maxY());
    EXPECT_GE(panel.minY(), shown.minY());
    overlay->removeFromParent();
}

TEST_F(Screens, TheCountInGoesWithAnOverlayThatEndsBeforeIt)
{
    const auto overlay = NeedForFightSceneLayer::create(false);
    ASSERT_TRUE(overlay);
    Director::instance().runningScene()->addChild(overlay);
    run(0.1f);
    overlay->showFightBeginAnim();
    run(1);
    // The count-in hangs on the director's overlay and not below the fight's, so removing the
    // fight's overlay does not take it along through the tree. The fight's overlay has to remove
    // it itself, or the numbers would go on over the next screen.
    Node* above = Director::instance().overlay();
    ASSERT_TRUE(above->childByTag<Node>(NeedForFightSceneLayer::kCountTag));
    overlay->removeFromParent();
    EXPECT_FALSE(above->childByTag<Node>(NeedForFightSceneLayer::kCountTag));
}

TEST_F(Screens, TheCurrentFighterGlowsAndThoseBeforeAreDone)
{
    model().setRoomInfo(roomFor(kMate1));
    model().getRoomInfo().actor_list[2] = member(kMate2, 1, "Cy");
    const auto overlay = NeedForFightSceneLayer::create(false);
    ASSERT_TRUE(overlay);
    // The fighters count from 0, so 2 is the third member, with two before him.
    overlay->setCurrentFighter(2);
    std::vector<bool> knockedOut, glowing;
    // The members' items are read in the order of the overlay's children, which must be that of
    // the room's slots. Comparing whole vectors also proves that there are exactly three.
    for (Node* child : overlay->children())
        if (auto* item = dynamic_cast<NeedForFightMemberItem*>(child)) {
            knockedOut.push_back(named(*item, "koSprite")->isVisible());
            glowing.push_back(named(*item, "glowSprite")->isVisible());
        }
    EXPECT_EQ(knockedOut, (std::vector{true, true, false}));
    EXPECT_EQ(glowing, (std::vector{false, false, true}));
}

// Starts each test at the first of two reward rounds with six cards on the table. The mate has
// turned one already and the player none.
class RewardFlip : public Screens {
protected:
    void SetUp() override
    {
        auto& status = model().status;
        status = {};
        status.reward_rounds = 2;
        // Fills every round the status can hold, not just the two in play, so that changing the
        // round needs no further set-up.
        for (auto& round : status.reward_list) {
            round.actor_reward[0].actor_id = kActorId;
            // The mate has one reward, the one at index 4 of reward_all, counted from 0. The
            // player's entry comes first in the round and holds no reward yet.
            round.actor_reward[1] = {.actor_id = kMate1, .reward_idx1 = 4, .got_num = 1};
            for (auto& goods : round.reward_all)
                goods = {.item_type = GOODS_KIND_ITEM, .item_ptt_id = 1, .item_count = 2};
        }
        model().setRoomInfo(roomFor(kMate1));
        model().setCurRewardRound(0);
        notify(kModule, Notify::SHOW_TEAM_FIGHT_REWARD_LAYER);
        // Long enough for the shuffle and the deal to end; before that the cards are not yet ready
        // to be looked at or tapped.
        settle(2);
        ASSERT_TRUE(find<NFFightRewardLayer>());
    }
    // Stops at a hidden node, so a label below it does not count even if the label itself is
    // marked visible.
    static bool showsText(const Node& node)
    {
        if (!node.isVisible())
            return false;
        if (const auto* label = dynamic_cast<const Label*>(&node); label && !label->text().empty())
            return true;
        return std::ranges::any_of(node.children(), [](const Ref<Node>& child) { return showsText(*child); });
    }
    // Gives the cards by place, index 0 being the tag 3001. They are looked up at each call
    // because the layer may have been opened again since. The reward layer must be on the stage,
    // and a card that is not found leaves a null entry.
    static std::vector<NFFightRewardItem*> cards()
    {
        std::vector<NFFightRewardItem*> found;
        for (int tag = 3001; tag <= 3006; ++tag)
            found.push_back(find<NFFightRewardLayer>()->childByTag<NFFightRewardItem>(tag));
        return found;
    }
    /// The player taps the last card, and the server deals the round's third reward to it.
    void pickTheSixthAndGetTheThirdReward()
    {
        tap(cards()[5]);
        // The answer names the reward by its index, 2 being the third, and not the card that was
        // tapped. Which card turns is known from the tap alone, so the tap has to come first.
        TeamFightRecieveRewardAck ack{.index = 2};
        ack.info.goods_type = REWARD_NORMAL;
        // Taken from the model's own list, so that the answer and the reward at that index agree.
        // goods_type says which member of the union holds it.
        ack.info.goods_union.normal = model().status.reward_list[0].reward_all[2];
        reply(ack);
    }
};

TEST_F(RewardFlip, OthersPicksAreDealtFromTheFirstPlace)
{
    // The mate's reward is the fifth of the list, yet his card lies in the first place: the places
    // follow the picks, not the rewards' indices.
    EXPECT_EQ(cards()[0]->state(), NFFightRewardItem::FaceUp);
    EXPECT_EQ(cards()[1]->state(), NFFightRewardItem::FaceDown);
    EXPECT_TRUE(shows("Bea"));
}

TEST_F(RewardFlip, TheOwnPickTurnsWhereItWasTappedAndIsThenDealtAsTheOthersSeeIt)
{
    pickTheSixthAndGetTheThirdReward();
    // Early enough to see the tapped card turned in its own place. The two seconds further down
    // let the table be dealt again.
    run(0.2f);
    EXPECT_EQ(cards()[5]->state(), NFFightRewardItem::FaceUp) << "while it turns";
    settle(2);
    // The player's slot comes first in the round's list, the mate's second: so every member's table.
    EXPECT_EQ(cards()[0]->state(), NFFightRewardItem::FaceUp);
    EXPECT_EQ(cards()[1]->state(), NFFightRewardItem::FaceUp);
    EXPECT_EQ(cards()[5]->state(), NFFightRewardItem::FaceDown);
    EXPECT_FALSE(showsText(*cards()[5])) << "a back tells nothing of what it held";
}

// The own pick names the player in bright green, the others' in white: each on a plate against which it reads, as the
// guidelines for readable text reckon contrast. Bright green on a green plate read as one smear.
TEST_F(RewardFlip, EachPickersNameReadsOnItsPlate)
{
    pickTheSixthAndGetTheThirdReward();
    settle(2);
    // The relative luminance of an sRGB colour: each channel is brought from 0-255 to 0-1 and made
    // linear, then weighted, green counting most.
    const auto luminance = [](Color c) {
        const auto linear = [](std::uint8_t v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    // The order of the two colours does not matter. White on black gives 1.05 / 0.05 = 21, and a
    // colour on itself gives 1.
    const auto contrast = [&](Color a, Color b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    for (const auto& [card, who] : {std::pair{cards()[0], "Ada"}, std::pair{cards()[1], "Bea"}}) {
        const auto* name = dynamic_cast<const Label*>(named(*card, "actorNameLabel"));
        const Node* plate = named(*card, "actorNode");
        ASSERT_TRUE(name && plate);
        ASSERT_EQ(name->text(), who);
        // Clear of the name, where the plate's shading runs from its lighter top to its darker bottom.
        const Rect under = plate->worldBox();
        // The plate is sampled above and below its middle, since a name must read against both its
        // lighter and its darker half.
        for (const float y : {under.center().y + 8, under.center().y - 8}) {
            const Color behind = pixelAt(under.maxX() - 16, y);
            EXPECT_GE(contrast(name->color(), behind), 4.5) << who << " at " << y;
        }
    }
}

TEST_F(RewardFlip, ATapWhileAPickWaitsSendsNothing)
{
    tap(cards()[2]);
    // The second tap falls on another card while the first request is unanswered. It is dropped,
    // not kept for later: after the refusal the count rises by one only, for the new tap.
    tap(cards()[3]);
    EXPECT_EQ(sent<TeamFightRecieveRewardReq>().size(), 1u);
    // A refusal lets the player pick again.
    reply(TeamFightRecieveRewardAck{.ret = 1});
    run(0.1f);
    tap(cards()[3]);
    EXPECT_EQ(sent<TeamFightRecieveRewardReq>().size(), 2u);
}

TEST_F(RewardFlip, AGoodsOfNoPictureFreesTheTableAtOnce)
{
    // The model's reward at index 1 is made the same money that the answer brings, because the
    // table is dealt again from the model.
    model().status.reward_list[0].reward_all[1] = {.item_type = GOODS_KIND_MONEY, .item_ptt_id = 1, .item_count = 9};
    const int& flips = count(kModule, Notify::NFF_FLIP_OVER);
    tap(cards()[2]);
    TeamFightRecieveRewardAck ack{.index = 1};
    ack.info.goods_type = REWARD_NORMAL;
    ack.info.goods_union.normal = {.item_type = GOODS_KIND_MONEY, .item_ptt_id = 1, .item_count = 9};
    reply(ack);
    run(0.1f);
    EXPECT_EQ(flips, 2) << "its own turn, then its turn as the table is dealt again";
    tap(cards()[3]);
    // The second request proves that the first pick no longer holds the table, only a tenth of a
    // second after its answer.
    EXPECT_EQ(sent<TeamFightRecieveRewardReq>().size(), 2u);
}

TEST_F(RewardFlip, TheLastRoundOffersOnlyToLeave)
{
    // The status has two rounds: round 0 has a successor and offers "Next", round 1 is the last
    // and offers "Leave".
    for (int round = 0; round < 2; ++round) {
        model().setCurRewardRound(round);
        notify(kModule, Notify::SHOW_TEAM_FIGHT_REWARD_LAYER);
        settle(2);
        // Both notices are sent by hand, the end of the round and then the end of a card's turn,
        // in place of the picks that would lead to them.
        mvc::send(kModule, Notify::CURRENT_REWARD_ROUND_OVER_NOTIFY);
        mvc::send(kModule, Notify::NFF_FLIP_OVER);
        run(0.1f);
        EXPECT_EQ(shows("Next"), round == 0) << round;
        EXPECT_EQ(textOf("btnQuit").has_value() || shows("Leave"), round == 1) << round;
    }
}

// Back leaves the table for the activity hub while the player has cards to turn. What another member turns meanwhile
// is on the table that the team fight's entry deals again, beside what was there.
TEST_F(RewardFlip, BackLeavesForTheHubAndTheEntryDealsWhatTheOthersTurnedMeanwhile)
{
    const int& toHub = count(ModuleNames::ACTIVE, ActiveNotifications::SHOW_NFF_LAYER);
    KeyDispatcher::instance().press(Key::Back);
    settle(2);
    EXPECT_EQ(toHub, 1);
    EXPECT_FALSE(find<NFFightRewardLayer>());

    // The mate's second reward arrives while no reward layer is open, so it can reach the table
    // only by way of the model.
    reply(TeamFightOtherRewardAck{.reward_round = 0, .new_got_num = 2, .reward_index = 3, .actor_rid = kMate1});
    mvc::send(kModule, Notify::CHECK_NFF_STATUS);
    settle(2);
    ASSERT_TRUE(find<NFFightRewardLayer>());
    const auto table = cards();
    const auto faceUp = std::ranges::count_if(
        table, [](const NFFightRewardItem* card) { return card && card->state() == NFFightRewardItem::FaceUp; });
    // The card that the mate had turned in the beginning and the one he turned meanwhile.
    EXPECT_EQ(faceUp, 2);
    EXPECT_TRUE(sent<TeamFightRecieveRewardReq>().empty());
}

// The cards are dealt after the shuffle, and the shuffle's frames take the pictures that they show: the card's and the
// sheet of its frame one a frame, and the deal reads none.
TEST_F(Screens, ARewardRoundsPicturesComeOneLargeAFrameDuringTheShuffleAndTheDealReadsNone)
{
    constexpr int kCard = 3001;
    auto& status = model().status;
    status = {};
    status.reward_rounds = 1;
    auto& round = status.reward_list[0];
    round.actor_reward[0].actor_id = kActorId;
    round.actor_reward[1] = {.actor_id = kMate1, .reward_idx1 = 4, .got_num = 1};
    for (auto& goods : round.reward_all)
        goods = {.item_type = GOODS_KIND_ITEM, .item_ptt_id = 1, .item_count = 2};
    // Index 4 is the mate's pick, so the card is the reward that will lie face up. Its count of 1
    // sets it apart from the other goods with their 2, which is what "x1" relies on below.
    round.reward_all[4] = {.item_type = GOODS_KIND_CARD, .item_ptt_id = kCard, .item_count = 1};
    model().setRoomInfo(roomFor(kMate1));
    model().setCurRewardRound(0);
    const std::vector<std::string> large{CardResourceUtil::cardArtPath(kCard), "plist/card_dakuang.png"};
    auto& cache = TextureCache::instance();
    // Neither picture may be in the cache beforehand, or the count per frame would measure
    // nothing.
    ASSERT_EQ(cachedOf(large), 0);

    notify(kModule, Notify::SHOW_TEAM_FIGHT_REWARD_LAYER);
    // At most one picture in any of these frames, and both cached at their end: together this
    // means that they came in two different frames.
    EXPECT_EQ(mostMadeInAFrame(large, 40), 1);
    EXPECT_EQ(cachedOf(large), 2);
    const auto* layer = find<NFFightRewardLayer>();
    ASSERT_TRUE(layer);
    const auto* dealt = layer->childByTag<NFFightRewardItem>(NFFightRewardLayer::kFirstCardTag);
    ASSERT_FALSE(dealt->isVisible()) << "still shuffling";

    // Noted between the shuffle and the deal. The same value afterwards means that no texture was
    // read while the card was turned up.
    const auto reading = cache.statistics().reading;
    settle(1);
    EXPECT_EQ(dealt->state(), NFFightRewardItem::FaceUp);
    EXPECT_TRUE(shows("x1"));
    EXPECT_EQ(cache.statistics().reading, reading);
}

/// Every node of a class below `root`, in the order of the tree.
template <class T>
void collect(Node& root, std::vector<T*>& found)
{
    // The root itself is tested too, and hidden nodes are included. Results are added to `found`,
    // which is not cleared first.
    if (auto* typed = dynamic_cast<T*>(&root))
        found.push_back(typed);
    for (const auto& child : root.children())
        collect(*child, found);
}

TEST_F(Screens, ARankShowsItsMedalOrItsDigitsCentred)
{
    // The row is built from its layout alone, without a ranking screen around it.
    const auto item = readLayout<NeedForFightRankListItem>(NeedForFightRankListItem::kLayout);
    ASSERT_TRUE(item);
    Node* digits = named(*item, "numberContainer");
    const struct {
        int place;
        int medal, shown;
    } cases[] = {{1, 1, 0}, {3, 3, 0}, {4, 0, 1}, {12345, 0, 5}, {123456, 0, 5}};
    for (const auto& [place, medal, shown] : cases) {
        item->setData({}, place, false);
        for (int m = 1; m <= 3; ++m)
            EXPECT_EQ(named(*item, fmt::format("rank{}Sprite", m))->isVisible(), m == medal) << place;
        EXPECT_EQ(digits->isVisible(), shown > 0);
        int visible = 0;
        for (int tag = 1; tag <= 5; ++tag)
            visible += digits->isVisible() && digits->childByTag<Node>(tag)->isVisible();
        EXPECT_EQ(visible, shown) << place;
    }
    // Five digits fill the container from its middle outwards.
    item->setData({}, 12345, false);
    const float width = digits->childByTag<Node>(1)->contentSize().width;
    // The first digit begins where half of the space left over ends: with a container of 100 and
    // digits of 12, at (100 - 60) / 2 = 20.
    EXPECT_FLOAT_EQ(digits->childByTag<Node>(1)->position().x, (digits->contentSize().width - 5 * width) / 2);
}

TEST_F(Screens, TheOwnListCountsFromItsStartAndMarksOnlyTheFirstRowOfThePlayer)
{
    notify(kModule, Notify::SHOW_RANK_SELF);
    settle();
    ASSERT_EQ(sent<TeamFightSelfRankListReq>().size(), 1u);
    // start_pos counts the entries before the list, so its first row is place 38.
    TeamFightSelfRankListAck own{.start_pos = 37, .count = 3};
    // The player is in two of the teams, as the second member of one and the first of the next,
    // yet one row only may be marked.
    own.rank[1].list[1].actor_id = kActorId;
    own.rank[2].list[0].actor_id = kActorId;
    reply(own);
    settle();
    std::vector<NeedForFightRankListItem*> rows;
    collect(*Director::instance().runningScene(), rows);
    ASSERT_EQ(rows.size(), 3u);
    std::vector<bool> self;
    for (auto* row : rows)
        self.push_back(named(*row, "SelfBg")->isVisible());
    EXPECT_EQ(std::ranges::count(self, true), 1);
    // If the start were ignored, this row would be place 1 and show a medal instead of digits.
    EXPECT_TRUE(named(*rows[0], "numberContainer")->isVisible()) << "place 38 is no medal";
}

TEST_F(Screens, EachTabAsksAgainAndRebuildsItsList)
{
    notify(kModule, Notify::SHOW_RANK_LOW);
    settle();
    tap("Hard");
    tap("Easy");
    // One request for opening the page and one for each tab, going back to the first included: a
    // list received before is not used again. The request at index 1 is that of the "Hard" tab.
    EXPECT_EQ(sent<TeamFightRankListReq>().size(), 3u);
    EXPECT_EQ(sent<TeamFightRankListReq>()[1].type, 2);
    leaveScreen();
    // Leaving the page empties the list kept in the proxy.
    EXPECT_TRUE(proxy<NeedForFightRankProxy>().lists[NFF_RANK_LOW].entries.empty());
}

// A team's last figure is the records it fought, as the fight's result counts them; a round is a turn of one record.
TEST_F(Screens, TheRankingsHeadTheRecordsFoughtAsTheResultNamesThem)
{
    notify(kModule, Notify::SHOW_RANK_LOW);
    settle();
    EXPECT_TRUE(shows("Records"));
    EXPECT_FALSE(shows("Round"));
}

TEST_F(Screens, AJoinRowNamesAMembersPowerInWordsAndKeepsItsFigureClearOfThem)
{
    TeamFightGetRandomRoomsAck rooms{.count = 1};
    rooms.room_list[0] = roomFor(kMate1);
    rooms.room_list[0].actor_list[0].actor_rid = kMate2;
    rooms.room_list[0].actor_list[0].gear_score = 48120;
    notify(kModule, Notify::SHOW_JOIN_LAYER);
    settle(0.1f);
    reply(rooms);
    run(0.1f);
    EXPECT_FALSE(shows("GS"));

    auto* row = find<NeedForFightJoinListItem>();
    ASSERT_NE(row, nullptr);
    auto* figure = dynamic_cast<Label*>(named(*row, "lbGSLeader"));
    ASSERT_TRUE(figure && figure->isVisibleInTree());
    EXPECT_EQ(figure->text(), "48120");
    // The word has no member name, so it is looked for by its text beside the figure, below the
    // same parent.
    const Label* word = nullptr;
    for (const Ref<Node>& sibling : figure->parent()->children())
        if (auto* label = dynamic_cast<const Label*>(sibling.get()); label && label->text() == "Power")
            word = label;
    ASSERT_NE(word, nullptr);
    EXPECT_LT(word->worldBox().maxX(), figure->worldBox().minX());
    // The figure must lie between its word and the right edge of their common parent.
    EXPECT_LE(figure->worldBox().maxX(), figure->parent()->worldBox().maxX());
}

// A seeded player's name of nineteen letters was drawn at half its size beside the portrait, too small to read.
TEST_F(Screens, TheJoinPagesRefreshIconSitsWithinItsRing)
{
    notify(kModule, Notify::SHOW_JOIN_LAYER);
    settle(0.1f);
    auto* page = find<NeedForFightJoinLayer>();
    ASSERT_NE(page, nullptr);
    Node* button = named(*page, "btnRefreshRoom");
    ASSERT_NE(button, nullptr);
    const Rect ring = button->worldBox();
    // The icon has no name either: the button's first direct child that is a sprite is taken for
    // it.
    const auto* icon = [&]() -> const Sprite* {
        for (const auto& child : button->children())
            if (const auto* sprite = dynamic_cast<const Sprite*>(child.get()))
                return sprite;
        return nullptr;
    }();
    ASSERT_NE(icon, nullptr);
    // A rim of a sixth on both sides leaves two thirds for the icon: a ring 60 wide has 10 of rim
    // on each side and 40 within.
    const Rect drawn = icon->worldBox();
    // The medal's rim is a sixth of its width on either side.
    EXPECT_LE(drawn.size.width, ring.size.width * 2 / 3) << "the icon covers the ring";
    EXPECT_LE(drawn.size.height, ring.size.height * 2 / 3) << "the icon covers the ring";
    EXPECT_TRUE(ring.contains(drawn.center()));
}

TEST_F(Screens, AJoinRowsLongNamesReadAtTheirSizeWithinTheirPlaces)
{
    const char* const kLong = "Caspian Coldharbour";
    TeamFightGetRandomRoomsAck rooms{.count = 1};
    rooms.room_list[0] = roomFor(kMate1);
    // The same long name goes to the leader and to a member, since the two have places of their
    // own in the row.
    rooms.room_list[0].actor_list[0] = member(kMate2, 1, kLong);
    rooms.room_list[0].actor_list[1] = member(kMate1, 0, kLong);
    notify(kModule, Notify::SHOW_JOIN_LAYER);
    settle(0.1f);
    reply(rooms);
    run(0.1f);

    auto* row = find<NeedForFightJoinListItem>();
    ASSERT_NE(row, nullptr);
    for (const auto& [name, avatar] :
         {std::pair{"lbNameLeader", "spAvatarLeader"}, {"lbNameMember1", "spAvatarMember1"}}) {
        SCOPED_TRACE(name);
        auto* label = dynamic_cast<Label*>(named(*row, name));
        const Node* portrait = named(*row, avatar);
        ASSERT_TRUE(label && label->isVisibleInTree() && portrait);
        EXPECT_EQ(label->text(), kLong);
        // The width that the text would take at the label's own font and size if nothing squeezed
        // it.
        const float natural = measureText(label->text(), label->fontName(), label->fontSize()).width;
        // A little narrowing is allowed: a name 200 wide by nature must still be drawn at least
        // 170 wide.
        EXPECT_GE(label->contentSize().width, 0.85f * natural) << "shrunk to fit";
        const Rect drawn = label->worldBox();
        const Rect place = label->parent()->worldBox();
        EXPECT_GE(drawn.minX(), place.minX());
        EXPECT_LE(drawn.maxX(), place.maxX());
        EXPECT_FALSE(drawn.intersects(portrait->worldBox())) << "over the portrait";
    }
}

class RoomShapes : public Screens, public testing::WithParamInterface<Size> {
protected:
    // GetParam() is static and set before the fixture is built, so it can already be read while
    // the base is initialised.
    RoomShapes() : Screens(GetParam()) {}
};

/// The title bar's band, the topmost of the beam that it and the footer are drawn with; empty if none.
Rect titleBeamOf(Node& screen)
{
    // The y axis points upwards, so the topmost band has the greatest maxY. For an empty list
    // max_element returns end(), which must not be dereferenced.
    const std::vector<Rect> bands = beamBandsOf(screen);
    const auto topmost = std::ranges::max_element(bands, {}, &Rect::maxY);
    return topmost == bands.end() ? Rect{} : *topmost;
}

TEST_P(RoomShapes, TheRoomsPanelStandsBetweenTheTitleBarAndThePlaces)
{
    model().setRoomInfo(roomFor(kMate1));
    notify(kModule, Notify::SHOW_LEADER_ROOM_LAYER);
    settle(0.1f);
    auto* room = find<NeedForFightCreateLayer>();
    ASSERT_TRUE(room);
    const Node* difficulty = named(*room, "lbTeamLevel");
    ASSERT_TRUE(difficulty && difficulty->parent());
    // The panel is reached as the parent of its difficulty label.
    const Rect panel = difficulty->parent()->worldBox();
    const Rect beam = titleBeamOf(*room);
    // Without a band the box is empty and its height 0; stopping here gives a clear message in
    // place of a comparison with nothing.
    ASSERT_GT(beam.size.height, 0) << "no title bar";
    EXPECT_LE(panel.maxY(), beam.minY()) << "the panel's top lies under the title bar";
    for (const char* place : {"spEmptyMember1", "spEmptyMember2"}) {
        const Node* found = named(*room, place);
        ASSERT_TRUE(found) << place;
        // The panel's lower edge lies at or above the upper edge of both places, so the three
        // stand one below the other: title bar, panel, places.
        EXPECT_GE(panel.minY(), found->worldBox().maxY()) << place;
    }
}

// Runs the check once for each window shape, with the shape's name in the test's.
INSTANTIATE_TEST_SUITE_P(Windows, RoomShapes, windowShapes(), windowShapeName);

} // namespace
