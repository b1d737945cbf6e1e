#include "proto/friend.h"
#include "standin/Server.h"
#include "standin/game/AccountStore.h"
#include "standin/game/Messages.h"
#include "standin/game/Population.h"
#include "support/StandinFixture.h"

#include <gmock/gmock.h>

#include <optional>

using namespace qv_proto;
using namespace standin;
using namespace std::chrono_literals;

namespace {

/// The stand-in's friend search, asked by seeded players, none of whom is another's friend.
class StandinFriends : public StandinFixture {
protected:
    StandinFriends()
    {
        game.setTime(Game::Time{1'717'588'800s});
        for (const int each : {kAda, kBea})
            game.signIn(seededOpenId(each));
    }

    /// The actor ids that a shake of this player's phone finds, in their order.
    std::vector<std::uint64_t> shake(int player)
    {
        const PacketPtr request = qvpkg::create();
        request->emplace<ActorSearchReq>().search_type = SEARCH_BY_SHAKE;
        const auto answers = game.answer(seededOpenId(player), *request);
        // A fatal assertion cannot stand in a function that returns a value, so a wrong count is
        // only recorded, and an empty answer returns before answers[0] is read.
        EXPECT_EQ(answers.size(), 1u);
        if (answers.empty())
            return {};
        const ReceivedRequest found{std::string(messageName(decodePacket(answers[0].packet)->head.msg_id)),
                                    answers[0].packet};
        std::vector<std::uint64_t> ids;
        for (int i = 0; i < std::stoi(found.field("count")); ++i)
            ids.push_back(std::stoull(found.field(fmt::format("actors[{}].actor_id", i))));
        return ids;
    }
    void pass(std::chrono::seconds seconds) { game.setTime(game.now() + seconds); }

    static constexpr int kAda = 30, kBea = 31;
    static constexpr std::uint64_t kAdaId = kFirstActorId + kAda, kBeaId = kFirstActorId + kBea;
};

TEST_F(StandinFriends, PhonesShakenWithinSecondsOfEachOtherFindEachOtherFirst)
{
    EXPECT_EQ(shake(kAda).size(), 3u) << "others, at random, while no one else shakes";
    pass(5s);
    const auto beasFinds = shake(kBea);
    ASSERT_EQ(beasFinds.size(), 3u);
    EXPECT_EQ(beasFinds[0], kAdaId);
    // Ada's second shake comes 4 seconds after Bea's and 9 after her own first, which must not
    // make her one of her own finds.
    pass(4s);
    const auto adasFinds = shake(kAda);
    ASSERT_EQ(adasFinds.size(), 3u);
    EXPECT_EQ(adasFinds[0], kBeaId);
    EXPECT_THAT(adasFinds, testing::Not(testing::Contains(kAdaId)));
}

TEST_F(StandinFriends, ANewFriendsConfirmationTellsHowLongTheyHaveBeenAwayAsTheListDoes)
{
    // A seeded player who has never asked anything takes the invitation at once, and is away.
    constexpr std::uint64_t kAwayId = kFirstActorId + 40;
    const PacketPtr request = qvpkg::create();
    request->emplace<FriendAddReq>().invitee_id = kAwayId;
    const auto answers = game.answer(seededOpenId(kAda), *request);
    // The invitation may be answered with several messages, so the confirmation is picked by name,
    // and the optional stays empty if none came.
    std::optional<ReceivedRequest> confirmed;
    for (const auto& each : answers)
        if (const std::string_view name = messageName(decodePacket(each.packet)->head.msg_id);
            name == "FriendAddConfirmAck")
            confirmed = ReceivedRequest{std::string(name), each.packet};
    ASSERT_TRUE(confirmed);
    ASSERT_EQ(confirmed->field("invitee.actor_id"), std::to_string(kAwayId));

    const PacketPtr listing = qvpkg::create();
    listing->emplace<FriendListReq>() = FriendListReq{.start_index = 0, .count = 20};
    const auto listed = game.answer(seededOpenId(kAda), *listing);
    ASSERT_FALSE(listed.empty());
    const ReceivedRequest list{"FriendListAck", listed[0].packet};
    ASSERT_EQ(list.field("friends[0].actor_id"), std::to_string(kAwayId));
    // Without this check, two zeros would satisfy the comparison below. No time is passed between
    // the two requests, so the seconds must match exactly.
    EXPECT_NE(list.field("online_seconds[0]"), "0");
    EXPECT_EQ(confirmed->field("online_seconds"), list.field("online_seconds[0]"));
}

} // namespace
