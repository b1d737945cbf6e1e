/*
 * Hands the guild fight's server replies to the game and checks what they leave behind in
 * GuildProxy, RoundProxy and the hints. No page is opened: where a reply should refresh one, the
 * test counts the notification. Whether a list of fighters is the player's own depends on
 * comparing its guild id with guildInfo, which is why the fixture sets that first.
 */
#include "Active/ActiveNotifications.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Main/Global.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/HintProxy.h"
#include "proto/guild_fight.h"
#include "proto/kbr/Text.h"
#include "support/GameTest.h"

using namespace qv_proto;
using ombrel_kbr::setText;

namespace {

using Notify = GuildNotifications;

constexpr std::uint64_t kOwnGuild = 500, kEnemyGuild = 600;
constexpr int kKnownCard = 1030, kSkill = 1;

class FightReplies : public GameTest {
protected:
    FightReplies()
    {
        guild().guildInfo.guild_id = kOwnGuild;
        setText(guild().guildInfo.guild_name, "Oak Hall");
    }
    static GuildProxy& guild() { return proxy<GuildProxy>(); }
    static RoundProxy& round() { return proxy<RoundProxy>(); }

    // Builds a list of two fighters for either side; the name follows from the guild id. The
    // second fighter is the player himself in both lists, with one attack made, so a test can tell
    // when the player's own attacks are picked up.
    static std::unique_ptr<GuildFightMemberQueryAck> fighters(std::uint64_t guildId)
    {
        auto ack = std::make_unique<GuildFightMemberQueryAck>();
        ack->guild_rid = guildId;
        setText(ack->guild_name, guildId == kOwnGuild ? "Oak Hall" : "Red Keep");
        ack->fight_member_count = 2;
        ack->member_count = 2;
        ack->members[0] = {.actor_rid = 900, .level = 20, .attack_count = 2};
        ack->members[1] = {.actor_rid = kActorId, .level = 30, .attack_count = 1};
        return ack;
    }

    /// The player's card against one of the opponent's; `rounds` skills of round 1.
    static std::unique_ptr<GuildFightChallengeAck> challenge(int star, int rounds)
    {
        // Zeroed on the heap, so slots that are not set below hold no card.
        auto ack = std::make_unique<GuildFightChallengeAck>();
        ack->star = static_cast<std::uint8_t>(star);
        CombatFlow& flow = ack->combat_flow;
        flow.atk_player = {.leader_id = kActorId, .level = 31, .hp_max = 500, .hp_now = 500};
        flow.def_player = {.leader_id = 900, .level = 25, .hp_max = 600, .hp_now = 600};
        // The count covers slots 0 to 7, though only the first and the last are filled. The empty
        // ones between must be passed over: the test expects one card on each side, slot 0 for the
        // player and slot 7 for the opponent.
        flow.cards_count = 8;
        flow.cards[0] = {.id = 1, .ptt_id = kKnownCard, .hp_max = 90, .hp_now = 90};
        flow.cards[7] = {.id = 555, .ptt_id = kKnownCard, .hp_max = 90, .hp_now = 90};
        // Growth is sent for the opponent's card only. The player's slot stays 0, and his growth
        // comes from the card he owns.
        flow.cards_grow[7] = 4;
        for (int i = 0; i < rounds; ++i)
            flow.skill_results[flow.results_count++] = {.round = 1, .skill_id = kSkill};
        return ack;
    }
};

TEST_F(FightReplies, AStateStoresWhenItsStageEndsByTheServersClock)
{
    const int& hub = count(ModuleNames::ACTIVE, ActiveNotifications::UPDATE_GUILD_FIGHT_STATE);
    const int& pages = count(ModuleNames::GUILD, Notify::CMD_UPDATE_GUILD_FIGHT);
    // The server's clock runs 100 seconds ahead of the client's. With 3600 seconds left the end is
    // kStartTime + 3700; going by the client's clock alone would end the fight 100 seconds early.
    Global::g_serverLoginTime = kStartTime + 100;
    Global::g_clientLoginTime = kStartTime;
    reply(GuildFightStateQueryAck{.state = 2, .time_left = 3600, .is_matching = 1});
    EXPECT_EQ(guild().guildFightState, 2);
    EXPECT_EQ(guild().guildFightEndTime, kStartTime + 100 + 3600);
    EXPECT_TRUE(guild().guildFightMatching);

    // A fight that is not open is a state like another.
    reply(GuildFightStateQueryAck{.result = 9439, .state = 0, .time_left = 60});
    EXPECT_EQ(guild().guildFightState, 0);
    // Both replies count, so the one with a result code refreshes the hub and the page too.
    EXPECT_EQ(hub, 2);
    EXPECT_EQ(pages, 2);
}

TEST_F(FightReplies, AStateForAPlayerWithoutAGuildAsksForTheEnemyOnceAndStoresNothing)
{
    // Without a guild id the reply is not stored: state and end time keep their 0 even though the
    // reply says 2 and 3600.
    guild().guildInfo.guild_id = 0;
    reply(GuildFightStateQueryAck{.state = 2, .time_left = 3600});
    ASSERT_EQ(sent<GuildFightMemberQueryReq>().size(), 1U);
    // 0 asks for the enemy's fighters, not for the player's own.
    EXPECT_EQ(sent<GuildFightMemberQueryReq>()[0].query_self, 0);
    EXPECT_EQ(guild().guildFightState, 0);
    EXPECT_EQ(guild().guildFightEndTime, 0);
}

TEST_F(FightReplies, FightersAreTheirGuildsAndThePlayersAttacksCountOnlyWhileFighting)
{
    const int& selves = count(ModuleNames::GUILD, Notify::CMD_UPDATE_GUILD_FIGHT_SELF_INFO);
    const int& enemies = count(ModuleNames::GUILD, Notify::CMD_UPDATE_GUILD_FIGHT_ENEMY_INFO);
    reply(*fighters(kOwnGuild));
    EXPECT_EQ(selves, 1);
    // The list holds the player with one attack made, but the state is still 0, so neither the
    // count nor the hint moves.
    EXPECT_EQ(guild().myAttackCount, 0);
    EXPECT_EQ(proxy<HintProxy>().getHintCount("activeGuildFightAvaiable"), 0);

    guild().guildFightState = 2;
    reply(*fighters(kEnemyGuild));
    EXPECT_EQ(enemies, 1);
    EXPECT_EQ(guild().enemyGuildName, "Red Keep");
    EXPECT_EQ(guild().enemyFightInfo.members[1].actor_rid, kActorId);
    // The player's entry is found by actor id, here in the enemy's list; with the state at 2 its
    // one attack is taken over.
    EXPECT_EQ(guild().myAttackCount, 1);
    EXPECT_EQ(proxy<HintProxy>().getHintCount("activeGuildFightAvaiable"), 1);
}

TEST_F(FightReplies, NoDataBlanksTheOpenPageAndEmptiesTheListOfItsTab)
{
    reply(*fighters(kOwnGuild));
    reply(*fighters(kEnemyGuild));
    const int& enemies = count(ModuleNames::GUILD, Notify::CMD_UPDATE_GUILD_FIGHT_ENEMY_INFO);

    // With the page closed nothing changes.
    reply(GuildFightMemberQueryAck{.result = 9437});
    EXPECT_EQ(guild().enemyFightInfo.fight_member_count, 2);

    guild().guildFightPageOpen = true;
    // Tab 1 is the enemy's list, so that is the list this reply empties.
    guild().guildFightTab = 1;
    reply(GuildFightMemberQueryAck{.result = 9437});
    EXPECT_EQ(enemies, 1);
    EXPECT_EQ(guild().enemyFightInfo.member_count, 0);
    EXPECT_EQ(ombrel_kbr::textOf(guild().enemyFightInfo.guild_name), "");
    // The own side keeps its name and its two members. Only its number of fighters falls from 2 to
    // 0.
    EXPECT_EQ(ombrel_kbr::textOf(guild().selfFightInfo.guild_name), "Oak Hall");
    EXPECT_EQ(guild().selfFightInfo.fight_member_count, 0);
    EXPECT_EQ(guild().selfFightInfo.member_count, 2);

    // For a query of fighters this code also marks the whole guild fight as unavailable.
    reply(GuildFightMemberQueryAck{.result = 9439});
    EXPECT_FALSE(guild().guildFightAvailable);
}

TEST_F(FightReplies, PagesStartAnewAtIndexZeroAndAFullPageMayHaveMore)
{
    GuildFightRankQueryAck page{.total_count = 25, .start_index = 0, .count = 10};
    reply(page);
    // This page starts at 20 although only ten are held. It is still appended, since any start
    // other than 0 adds to the list: 10 + 5 = 15.
    page.start_index = 20;
    page.count = 5;
    reply(page);
    EXPECT_EQ(guild().guildFightRankList.size(), 15U);
    EXPECT_EQ(guild().guildFightRankLoadedCount, 15U);
    // Whether more follow is judged by the last page and not by the total: 5 is less than a full
    // page of 10, so nothing more is expected although 15 of 25 are held.
    EXPECT_FALSE(guild().guildFightRankHasMore);
    // Index 0 replaces the list instead of adding to it, leaving 10 and not 25; the page is full,
    // so there may be more.
    page.start_index = 0;
    page.count = 10;
    reply(page);
    EXPECT_EQ(guild().guildFightRankList.size(), 10U);
    EXPECT_TRUE(guild().guildFightRankHasMore);

    // An empty history is a page of none.
    guild().fightRecordList.resize(3);
    reply(GuildFightCombatRecordQueryAck{.result = 9440});
    EXPECT_TRUE(guild().fightRecordList.empty());
    EXPECT_FALSE(guild().fightRecordHasMore);
}

TEST_F(FightReplies, AChallengeTakesBothSidesGrowthAndOneWithoutRoundsLeavesNoFightBehind)
{
    // The player's own card has growth 2, unlike the 4 in the opponent's slot, so a mix-up of the
    // two sides would show.
    giveCard(kKnownCard, 1, 2);
    guild().challengeOpponentName = "Bea";
    guild().challengeOpponentAvatar = 11003;
    const int& playbacks = count(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
    reply(*challenge(3, 2));
    EXPECT_EQ(playbacks, 1);
    EXPECT_TRUE(round().m_isWin);
    EXPECT_EQ(round().m_fightType, FightType::GuildFight);
    // The defender's name is the one stored when the challenge was made.
    EXPECT_EQ(round().m_defendPlayer.m_name, "Bea");
    EXPECT_EQ(round().m_attackPlayer.getLv(), 31);
    ASSERT_EQ(round().m_selfCards.size(), 1U);
    ASSERT_EQ(round().m_enemyCards.size(), 1U);
    EXPECT_EQ(round().m_selfCards[0]->m_growth, 2);
    EXPECT_EQ(round().m_enemyCards[0]->m_growth, 4);
    // Growth 1 to 3 adds a star, 4 and more two.
    const int star = proxy<ConfigProxy>().cardInfo(kKnownCard)->star;
    EXPECT_EQ(round().m_selfCards[0]->m_star, star + 1);
    EXPECT_EQ(round().m_enemyCards[0]->m_star, star + 2);
    EXPECT_TRUE(round().m_record.has_value());

    // The record of the first challenge is dropped here, so one found at the end could only come
    // from the second.
    round().clearRecord();
    reply(*challenge(0, 0));
    // Without rounds there is nothing to play, so the counter stays at the 1 of the first
    // challenge. The stars are stored all the same, and 0 of them is a defeat.
    EXPECT_EQ(playbacks, 1);
    EXPECT_EQ(guild().challengeStar, 0);
    EXPECT_FALSE(round().m_record.has_value());
    EXPECT_TRUE(round().m_roundList.empty());
    EXPECT_FALSE(round().m_isWin);
}

TEST_F(FightReplies, ThePlaybackCommandChangesNothing)
{
    const int& playbacks = count(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
    mvc::core().sendNotification(Notify::CMD_PLAY_BACK_GUILD_FIGHT);
    EXPECT_EQ(playbacks, 0);
    // Nothing is asked of the server either, whatever the kind of request.
    EXPECT_TRUE(requests.empty());
}

} // namespace
