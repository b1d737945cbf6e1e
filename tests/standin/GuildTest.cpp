#include "proto/guild.h"
#include "proto/friend.h"
#include "standin/Server.h"
#include "standin/game/Game.h"
#include "support/StandinFixture.h"
#include "support/StandinReply.h"

#include <gtest/gtest.h>

using namespace qv_proto;
using namespace standin;

namespace {

/// The stand-in's guilds, for a player who heads one of which some of the world are members.
class StandinGuild : public StandinFixture {
protected:
    StandinGuild()
    {
        game.arrange("guild_head", kPlayer);
        makeNewcomer(game, kPlayer);
    }

    template <class Request>
    ReceivedRequest ask(const Request& request)
    {
        return firstReply(game, kPlayer, request);
    }

    static constexpr const char* kPlayer = "ada";
};

TEST_F(StandinGuild, TheMemberListTellsWhichMembersAreThePlayersFriends)
{
    const auto before = ask(GuildGetMemberListReq{});
    ASSERT_EQ(before.field("count"), "4");
    EXPECT_EQ(before.field("member_list[0].actor_name"), "Ada");
    for (const char* member : {"member_list[1].is_friend", "member_list[2].is_friend", "member_list[3].is_friend"})
        EXPECT_EQ(before.field(member), "0") << member;

    // A member of the world takes an invitation at once.
    ASSERT_EQ(ask(FriendAddReq{.invitee_id = std::stoull(before.field("member_list[2].actor_rid"))}).field("result"),
              "0");
    const auto after = ask(GuildGetMemberListReq{});
    EXPECT_EQ(after.field("member_list[0].is_friend"), "0") << "the player herself";
    EXPECT_EQ(after.field("member_list[1].is_friend"), "0");
    EXPECT_EQ(after.field("member_list[2].is_friend"), "1");
    EXPECT_EQ(after.field("member_list[3].is_friend"), "0");
}

} // namespace
