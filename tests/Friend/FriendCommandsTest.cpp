/*
 * Feeds server replies to the friend commands and checks what they leave in FriendProxy, in the
 * hint counts and among the requests sent. Paging works as a loop: a page fills the list, and a
 * request for the next one follows within the frames that run afterwards, so the tests let time
 * pass before they look. The record of requests grows through a test and is cleared where only the
 * later ones matter. The last test starts from the screen instead and searches for a name typed
 * into its field.
 */
#include "Friend/FriendNotifications.h"
#include "Friend/Model/FriendProxy.h"
#include "Friend/View/FriendListTab.h"
#include "Main/Model/HintProxy.h"
#include "Main/Notifications.h"
#include "engine/widget/EditBox.h"
#include "proto/friend.h"
#include "support/GameTest.h"

using namespace qv_proto;
using testing::ElementsAre;

namespace {

class FriendReplies : public GameTest {
protected:
    static ActorFriendInfo someone(std::uint64_t id, std::string_view name = "Ida", int vip = 0)
    {
        ActorFriendInfo info{};
        info.actor_id = id;
        ombrel_kbr::setText(info.name, name);
        info.vip_level = static_cast<std::uint16_t>(vip);
        return info;
    }

    // The friends get consecutive ids from firstId. Both numbers travel in one byte, so they must
    // stay within 255, and count must not pass the hundred places of the record.
    static FriendListAck page(int total, std::uint64_t firstId, int count)
    {
        FriendListAck ack{};
        ack.total_friend_count = static_cast<std::uint8_t>(total);
        ack.count = static_cast<std::uint8_t>(count);
        for (int i = 0; i < count; ++i)
            ack.friends[i] = someone(firstId + i);
        return ack;
    }

    // The result stays zero, which is success; a reply with another result makes no friend.
    static FriendAddConfirmAck accepted(const ActorFriendInfo& inviter, const ActorFriendInfo& invitee)
    {
        return {.confirm_op = 1, .inviter = inviter, .invitee = invitee};
    }

    // Pairs of start index and count, in the order in which they were sent.
    std::vector<std::pair<int, int>> pagesAsked() const
    {
        std::vector<std::pair<int, int>> pages;
        for (const FriendListReq& request : sent<FriendListReq>())
            pages.emplace_back(request.start_index, request.count);
        return pages;
    }

    FriendProxy& friends() { return proxy<FriendProxy>(); }
};

TEST_F(FriendReplies, PagesAreAskedForUntilTheLastFriendIsIn)
{
    reply(page(9, 100, 4));
    // Four of nine are in, so the next page starts at index 4.
    EXPECT_EQ(friends().getNextStartIdx(), 4);
    run(0.1f);
    EXPECT_THAT(pagesAsked(), ElementsAre(std::pair{4, 5}));
    reply(page(9, 104, 5));
    run(0.1f);
    EXPECT_EQ(friends().m_friends.size(), 9u);
    // Still the one request from before: with nine of nine held, none follows.
    EXPECT_EQ(pagesAsked().size(), 1u);

    // With five friends the fifth still comes: 4 is less than 5.
    friends().clear();
    // Without this the request of the first half would still be counted, and it looks just like
    // the one expected now.
    requests.clear();
    reply(page(5, 200, 4));
    run(0.1f);
    EXPECT_THAT(pagesAsked(), ElementsAre(std::pair{4, 5}));
}

TEST_F(FriendReplies, AFriendMadeHereLeavesNoPageToFetch)
{
    notify(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST);
    reply(page(1, 100, 1));
    run(0.5f);
    // The player is the inviter here, so the friend to add is the invitee.
    reply(accepted(someone(kActorId, "Ada"), someone(300, "Bo")));
    run(0.5f);
    EXPECT_EQ(friends().m_friends.size(), 2u);
    // The total rises with the list; had it stayed at 1, or the index not moved, the screen would
    // offer to pull for more.
    EXPECT_EQ(friends().m_totalFriendCount, 2);
    EXPECT_FALSE(friends().hasExtraData()) << "both friends are held";
    leaveScreen();
    notify(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST);
    run(0.5f);
    EXPECT_TRUE(shows("Bo"));
    EXPECT_FALSE(shows("Pull up for more friends"));

    // A friend who is not held yet is still fetched.
    reply(page(4, 100, 1));
    // The page repeats a friend already held, so two of four are there and two are still to come.
    EXPECT_TRUE(friends().hasExtraData());
}

TEST_F(FriendReplies, ACountBeyondWhatItsRecordHoldsReadsOnlyWhatItHolds)
{
    // All hundred places are filled first; then the count is raised beyond them, as a wrong reply
    // would have it.
    auto list = std::make_unique<FriendListAck>(page(255, 100, 100));
    list->count = 255; // of a hundred places
    reply(*list);
    EXPECT_EQ(friends().m_friends.size(), 100u);

    auto batch = std::make_unique<GetOfflineFChatAck>();
    batch->count = 255; // of sixty places
    for (std::uint64_t i = 0; i < 60; ++i)
        batch->fchat_list[i] = {.fchat_rid = i + 1, .sender_id = 100, .send_time = static_cast<std::int32_t>(i)};
    reply(*batch);
    ASSERT_EQ(sent<DeleteFChatReq>().size(), 1u);
    // The largest id is that of the sixtieth message, so the range too was taken from the real
    // entries alone.
    EXPECT_EQ(sent<DeleteFChatReq>()[0].max_fchat_rid, 60u);
}

TEST_F(FriendReplies, APageRepeatingHeldFriendsAddsNoneButStillAdvances)
{
    reply(page(8, 100, 4));
    // The pages hold 100 to 103 and 102 to 105. Two repeat, which leaves six friends, yet the
    // index moves by the full four to 8: it counts places in the server's list and not friends
    // held.
    reply(page(8, 102, 4));
    EXPECT_EQ(friends().m_friends.size(), 6u);
    EXPECT_EQ(friends().getNextStartIdx(), 8);
}

TEST_F(FriendReplies, MutualInvitationsLeaveOneEntryEach)
{
    const ActorFriendInfo me = someone(kActorId, "Ada"), bea = someone(5, "Bea", 3);
    reply(page(1, 40, 1));
    // Bea is the inviter in this reply and the invitee in the next; in both the friend is
    // whichever of the two is not the player.
    reply(accepted(bea, me));
    reply(accepted(me, bea));
    ASSERT_EQ(friends().m_friends.size(), 2u);
    EXPECT_EQ(friends().m_friends[0].actor_id, 5u); // the higher VIP level first
    EXPECT_EQ(friends().m_totalFriendCount, 2);
}

TEST_F(FriendReplies, ANewFriendTakesTheArenaPlaceThatTheServerTellsAfterwards)
{
    const ActorFriendInfo me = someone(kActorId, "Ada"), bea = someone(5, "Bea");
    reply(page(1, 40, 1));
    requests.clear();
    reply(accepted(bea, me));
    // A new friend comes without an arena place, so the places are asked for at once.
    ASSERT_EQ(sent<FriendRankPosReq>().size(), 1u);

    FriendRankPosAck places{.count = 2};
    places.frp[0] = {.actor_id = 40, .rank_pos = 12};
    places.frp[1] = {.actor_id = 5, .rank_pos = 57};
    reply(places);
    const auto* entry = friends().getFriendInfo(5);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->rank_pos, 57);
}

TEST_F(FriendReplies, OnlyARemovalThatConcernsThePlayerTakesAFriendAndTheChat)
{
    reply(page(2, 5, 2));
    friends().m_chatRecords.push_back({.actorId = 5, .name = "Ida"});
    friends().addNewMsgCount(5, 2);

    // Neither of these two counts: the first has a result that is not zero, and in the second
    // friend 6 parts from 9, not from the player.
    reply(FriendDelAck{.result = 1, .deleter_id = kActorId, .deletee_id = 5});
    reply(FriendDelAck{.deleter_id = 6, .deletee_id = 9});
    EXPECT_EQ(friends().m_friends.size(), 2u);
    EXPECT_EQ(friends().m_totalFriendCount, 2);

    // The player is the one removed this time, which takes the friend away just as well.
    reply(FriendDelAck{.deleter_id = 5, .deletee_id = kActorId});
    EXPECT_EQ(friends().indexOfFriend(5), -1);
    EXPECT_EQ(friends().m_totalFriendCount, 1);
    EXPECT_EQ(friends().inChatRecord(5), nullptr);
    // The two unread messages go with the conversation, or the hint would point at a chat that is
    // no longer listed.
    EXPECT_EQ(proxy<HintProxy>().getHintCount("friendChatRecord"), 0);
}

TEST_F(FriendReplies, AnInvitationIsAnnouncedOnceAndCountedUntilAnswered)
{
    const int& headlines = count(mvc::Facade::kCoreKey, Notifications::SHOW_HEAD_MESSAGE);
    reply(FriendAddAck{.actor_id = 8});
    EXPECT_EQ(sent<FriendAddListReq>().size(), 1u);
    FriendAddListAck list{.count = 2};
    list.invitees[0] = someone(8, "Ole");
    list.invitees[1] = someone(9, "Pia");
    reply(list);
    // The same list again: inviters already known bring no second headline, and the count stays at
    // two.
    reply(list);
    EXPECT_EQ(headlines, 1);
    EXPECT_EQ(proxy<HintProxy>().getHintCount("friendInvite"), 2);

    // A refusal settles the invitation, and so does the reply with result 41 that follows; neither
    // makes a friend.
    reply(FriendAddConfirmAck{.confirm_op = 0, .inviter = someone(8), .invitee = someone(kActorId)});
    EXPECT_EQ(proxy<HintProxy>().getHintCount("friendInvite"), 1);
    reply(FriendAddConfirmAck{.result = 41, .inviter = someone(9), .invitee = someone(kActorId)});
    EXPECT_EQ(proxy<HintProxy>().getHintCount("friendInvite"), 0);
    EXPECT_TRUE(friends().m_friends.empty());
}

TEST_F(FriendReplies, TheServerAddingFriendsReloadsTheListFromItsStart)
{
    reply(page(3, 100, 3));
    requests.clear();
    // With no friends to fetch, the list is emptied and only the arena places are asked for.
    reply(FriendForceAddingNotifyAck{.total_count = 0});
    EXPECT_TRUE(friends().m_friends.empty());
    EXPECT_TRUE(pagesAsked().empty());
    EXPECT_EQ(sent<FriendRankPosReq>().size(), 1u);
    // A single friend is fetched too.
    reply(FriendForceAddingNotifyAck{.total_count = 1});
    // From index 0 and not from 3, where the list held before had ended.
    EXPECT_THAT(pagesAsked(), ElementsAre(std::pair{0, 5}));
}

TEST_F(FriendReplies, SlotsArePricedByThoseBoughtAndTheReplyGivesTheirNumber)
{
    // Pairs of slots bought and price, chosen at the edges: the fifth slot is still sold at 500
    // with four bought, and with five bought the price is 1000.
    const std::vector<std::pair<int, int>> prices{{0, 500}, {4, 500}, {5, 1000}, {10, 2000}, {15, 5000}, {20, 0}};
    for (const auto& [bought, price] : prices)
        EXPECT_EQ(FriendBuyItemLayer::priceFor(bought), price) << bought;

    reply(FriendSlotBuyAck{.friend_slot_inc = 10, .gold = 4321});
    EXPECT_EQ(proxy<PlayerProxy>().m_extraFriendSlots, 10);
    EXPECT_EQ(player().m_gold, 4321);
}

} // namespace

namespace {

using FriendScreen = GameTest;

TEST_F(FriendScreen, ANameSearchedForIsCutBetweenCharactersToFitItsField)
{
    notify(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST);
    auto* input = find<engine::EditBox>();
    ASSERT_NE(input, nullptr);
    std::string name;
    for (int i = 0; i < 30; ++i)
        name += "é"; // two bytes each, 60 in all
    input->setText(name);
    tap("onSearchClick");
    const auto searches = sent<ActorSearchReq>();
    ASSERT_EQ(searches.size(), 1u);
    // Forty-eight bytes are 24 whole characters of the thirty typed.
    EXPECT_EQ(ombrel_kbr::textOf(searches[0].ctx.name_ctx.name), name.substr(0, 48));

    input->setText("");
    tap("onSearchClick");
    // The count is still that of the first search, so an empty field sends nothing.
    EXPECT_EQ(sent<ActorSearchReq>().size(), 1u);
}

} // namespace
