#include "proto/guild.h"
#include "proto/friend.h"
#include "standin/Server.h"
#include "standin/game/Game.h"
#include "standin/game/Population.h"
#include "support/StandinFixture.h"
#include "support/StandinReply.h"

#include <gtest/gtest.h>

using namespace qv_proto;
using namespace standin;

namespace {

/// The stand-in's guilds, for a player who heads one of which some of the world are members.
class StandinGuild : public StandinPlayerFixture {
protected:
    StandinGuild()
    {
        game.arrange("guild_head", kPlayer);
        makeNewcomer(game, kPlayer);
    }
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

// The list shows each guild's rank beside its level and activity, so a guild ranks above another of a lower level,
// and above one of its level that is less active.
TEST_F(StandinGuild, TheGuildListRanksGuildsByLevelThenByActivity)
{
    const auto list = ask(GuildListReq{.start_pos = 0});
    const int count = std::stoi(list.field("count"));
    ASSERT_EQ(count, 6) << "the world's five and the player's";
    EXPECT_EQ(list.field("guild_list[0].guild_name"), "Lantern Keepers") << "the only guild of level 4";
    EXPECT_EQ(list.field("guild_list[5].guild_name"), "Jade Wardens") << "the only guild of level 1";
    for (int row = 0; row < count; ++row) {
        const std::string guild = "guild_list[" + std::to_string(row) + "].";
        EXPECT_EQ(list.field(guild + "rank_idx"), std::to_string(row + 1)) << row;
        if (row == 0)
            continue;
        const std::string above = "guild_list[" + std::to_string(row - 1) + "].";
        const int level = std::stoi(list.field(guild + "guild_level"));
        const int levelAbove = std::stoi(list.field(above + "guild_level"));
        EXPECT_LE(level, levelAbove) << row;
        if (level == levelAbove) {
            EXPECT_LE(std::stoll(list.field(guild + "active_point")), std::stoll(list.field(above + "active_point")))
                << row;
        }
    }
}

// What a guild has earned is its own: a member who is removed takes their activity away, and none of its experience.
TEST_F(StandinGuild, AGuildKeepsItsExperienceWhenAMemberIsRemoved)
{
    const auto before = ask(GuildStatusReq{});
    ASSERT_LT(std::stoi(before.field("guild_info.guild_exp")), std::stoi(before.field("guild_info.levelup_guild_exp")))
        << "short of the level's experience, which it cannot pass";
    const auto members = ask(GuildGetMemberListReq{});
    ASSERT_EQ(members.field("member_list[3].title"), std::to_string(kGuildMember));
    const int leaving = std::stoi(members.field("member_list[3].active_point"));

    ASSERT_EQ(ask(GuildKickReq{.kickee_rid = std::stoull(members.field("member_list[3].actor_rid"))}).field("ret"),
              "0");
    const auto after = ask(GuildStatusReq{});
    EXPECT_EQ(after.field("guild_info.curr_member_count"), "3");
    EXPECT_EQ(std::stoi(after.field("guild_info.active_point")),
              std::stoi(before.field("guild_info.active_point")) - leaving);
    EXPECT_EQ(after.field("guild_info.guild_exp"), before.field("guild_info.guild_exp"));
}

// A member who goes and comes back brings the guild her own activity's experience again, and with it the share that
// the guild kept of her when she went, once: leaving and joining again earns it nothing.
TEST_F(StandinGuild, AMemberWhoLeavesAndJoinsAgainBringsHerExperienceOnce)
{
    game.arrange("guild_admits_at_once", kPlayer);
    makeNewcomer(game, "bea", "Bea");
    const auto guild = ask(GuildStatusReq{}).field("guild_id");
    const auto asBea = [&](const auto& request) { return firstReply(game, "bea", request); };
    const auto experience = [&] { return std::stoi(ask(GuildStatusReq{}).field("guild_info.guild_exp")); };
    const auto join = [&] {
        game.setTime(game.now() + std::chrono::hours(2)); // past the wait after leaving
        ASSERT_EQ(asBea(GuildJoinReq{.guild_id = std::stoull(guild)}).field("ret"), "0");
        ASSERT_EQ(asBea(GuildStatusReq{}).field("guild_id"), guild);
    };
    game.setTime(game.now());
    const int before = experience();
    join();
    const int withBea = experience();
    ASSERT_GT(withBea, before);
    ASSERT_LT(withBea + (withBea - before), std::stoi(ask(GuildStatusReq{}).field("guild_info.levelup_guild_exp")))
        << "short of the level's experience, which it cannot pass";

    for (const bool removed : {false, true}) {
        if (removed) {
            const auto members = ask(GuildGetMemberListReq{});
            std::uint64_t rid = 0;
            for (int row = 0; row < std::stoi(members.field("count")); ++row)
                if (members.field("member_list[" + std::to_string(row) + "].actor_name") == "Bea")
                    rid = std::stoull(members.field("member_list[" + std::to_string(row) + "].actor_rid"));
            ASSERT_NE(rid, 0u);
            ASSERT_EQ(ask(GuildKickReq{.kickee_rid = rid}).field("ret"), "0");
        } else {
            ASSERT_EQ(asBea(GuildLeaveReq{}).field("ret"), "0");
        }
        EXPECT_EQ(experience(), withBea) << (removed ? "removed" : "left") << ": the guild keeps what she brought";
        join();
        EXPECT_EQ(experience(), withBea) << (removed ? "removed" : "left") << ", and back";
    }
}

using StandinGuildFounder = StandinPlayerFixture;

// A guild whose last member leaves goes with its news and the experience that its former members brought it, which a
// guild founded later under its number would otherwise have.
TEST_F(StandinGuildFounder, AGuildFoundedAfterTheLastMemberOfAnotherLeftHasNothingOfIt)
{
    makeNewcomer(game, kPlayer);
    GuildCreateReq found{.type = 0};
    ombrel_kbr::setText(found.guild_name, "Herons");
    ASSERT_EQ(ask(found).field("ret"), "0");
    GuildSetSloganReq slogan;
    ombrel_kbr::setText(slogan.slogan, "Wade in.");
    ASSERT_EQ(ask(slogan).field("ret"), "0");
    ASSERT_EQ(ask(GuildLeaveReq{}).field("ret"), "0");

    game.arrange("guild_head", kPlayer);
    const auto news = ask(GuildGetNewsReq{});
    EXPECT_EQ(news.field("count"), "1") << "the slogan of its founding alone";
    const auto status = ask(GuildStatusReq{});
    EXPECT_EQ(status.field("guild_info.guild_name"), "Evening Bells");
    EXPECT_EQ(std::stoi(status.field("guild_info.guild_exp")), 3 * std::stoi(status.field("guild_info.active_point")))
        << "its members' alone";
}

} // namespace
