/*
 * Plays through the guild fight page: its views, the paged ranking, the countdown, a challenge
 * with its result, the detour to the formation, and the records. The fixture puts GuildProxy in a
 * guild with a fight under way, openOn shows the page, and replies then fill its lists.
 * GuildProxy::guildFightTab carries the current view from one page object to the next, so tests
 * look the page up again after leaving it.
 */
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Guild/Centring.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Guild/View/GuildFightLayer.h"
#include "Main/Global.h"
#include "Main/Model/PageStackManager.h"
#include "Tactic/TacticNotifications.h"
#include "engine/text/Label.h"
#include "proto/kbr/Text.h"
#include "support/GameTest.h"
#include "support/Lists.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

using namespace qv_proto;
using Notify = GuildNotifications;

using ombrel_kbr::setText;

constexpr int kKnownCard = 1001;
constexpr std::uint64_t kOwnGuild = 5, kEnemyGuild = 9;

class FightPage : public GameTest {
protected:
    static GuildProxy& guild() { return proxy<GuildProxy>(); }

    // The base set-up runs before the first use of a proxy. The time zone is fixed because record
    // times are shown as local time; tzset makes the C library take up the new TZ, which
    // localtime_r need not do by itself. The setting belongs to the process and outlasts the test.
    void SetUp() override
    {
        GameTest::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
        guild().guildInfo.guild_id = kOwnGuild;
        guild().guildFightState = 2;
        guild().guildFightEndTime = Global::serverTime() + 3600;
    }

    // Cards are appended through team_card_count, so the slots in use are 0 to count - 1 and the
    // rest stay zero. The number of cards must fit into team_cards.
    static GuildFightMemberInfo fighter(std::uint64_t rid, const char* name, int cards)
    {
        GuildFightMemberInfo member{.actor_rid = rid, .level = 20, .gear_score = 1234, .avatar = 0};
        setText(member.name, name);
        for (int i = 0; i < cards; ++i)
            member.team_cards[member.team_card_count++] = {.card_rid = 1, .ptt_id = kKnownCard, .level = 3};
        return member;
    }

    /// The enemy's fighters, as the server answers.
    static void enemiesAre(std::initializer_list<GuildFightMemberInfo> members)
    {
        // Static storage keeps the reply off the stack and alive after the call. It also keeps the
        // last call's members and count, so it must be cleared before it is filled; otherwise a
        // second call would add to the first list.
        static GuildFightMemberQueryAck ack;
        ack = {};
        ack.guild_rid = kEnemyGuild;
        setText(ack.guild_name, "Iron Reeds");
        ack.fight_member_count = static_cast<std::uint8_t>(members.size());
        for (const auto& member : members)
            ack.members[ack.member_count++] = member;
        reply(ack);
    }

    // No view and a given view are different messages: without one the notification has no body at
    // all, and the page picks the records itself. A given view travels as a std::int64_t.
    void openOn(std::optional<int> view)
    {
        if (view)
            notify(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_FIGHT, std::int64_t{*view});
        else
            notify(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_FIGHT);
        settle();
    }

    // Counts the children with tags 100 to 104. A missing child counts as not shown, because &&
    // stops before isVisible is called on null.
    static int visibleThumbnails(engine::Node& panel)
    {
        int shown = 0;
        for (int tag = 100; tag <= 104; ++tag)
            shown += panel.childByTag(tag) && panel.childByTag(tag)->isVisible();
        return shown;
    }
};

TEST_F(FightPage, OpensOnTheRecordsWithoutAViewAndOnTheViewItIsGiven)
{
    openOn(std::nullopt);
    auto* page = find<GuildFightLayer>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currentView(), GuildFightLayer::kRecords);
    EXPECT_FALSE(sent<GuildFightCombatRecordQueryReq>().empty()) << "the records ask for their first page";
    EXPECT_FALSE(sent<GuildFightMemberQueryReq>().empty()) << "the page always asks for its own fighters";

    // The first page is left before the next opens, and the pointer is fetched anew, since the old
    // one belongs to the page that was left.
    leaveScreen();
    openOn(GuildFightLayer::kRanking);
    page = find<GuildFightLayer>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currentView(), GuildFightLayer::kRanking);
    EXPECT_FALSE(sent<GuildFightRankQueryReq>().empty());
    // A view opened from outside is the view that the member reply and the formation's way back read.
    EXPECT_EQ(guild().guildFightTab, GuildFightLayer::kRanking);
}

TEST_F(FightPage, TabsSwitchTheListsAndTheTopBar)
{
    openOn(std::nullopt);
    tap("Enemies");
    // The guild id decides the side: 9 is not the player's own guild 5, so these are enemies.
    enemiesAre({fighter(31, "Bea", 2)});
    settle();
    auto* page = find<GuildFightLayer>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currentView(), GuildFightLayer::kEnemies);
    EXPECT_EQ(guild().guildFightTab, GuildFightLayer::kEnemies);
    EXPECT_TRUE(shows("Iron Reeds"));
    EXPECT_TRUE(shows("Bea"));
    tap("Ranking");
    settle();
    EXPECT_EQ(page->currentView(), GuildFightLayer::kRanking);
    EXPECT_FALSE(shows("Iron Reeds")) << "the top bar shows only over the player lists";
    EXPECT_EQ(textOf("lbSelfFightCount"), "0/2");
}

// Fourteen guilds exist and the first reply brings ten, so the next page starts at index 10.
TEST_F(FightPage, TheRankingAsksForTheTenAfterThoseItHoldsAMomentAfterAPull)
{
    openOn(GuildFightLayer::kRanking);
    GuildFightRankQueryAck ranking{.total_count = 14, .start_index = 0};
    for (std::uint64_t id = 1; id <= GuildFightPagedListLayer::kPage; ++id) {
        GuildFightRankInfo& entry = ranking.guilds[ranking.count++];
        // The assignment replaces the whole entry and blanks the name, so the name has to be set
        // after it.
        entry = {.guild_id = id, .level = 1, .total_member_count = 30, .fight_member_count = 10};
        setText(entry.name, "Guild " + std::to_string(id));
    }
    reply(ranking);
    settle();
    // Filtering on the start index leaves out the request for the first page, which opening the
    // view has already sent.
    const auto nextPages = [this] {
        return std::ranges::count_if(sent<GuildFightRankQueryReq>(),
                                     [](const GuildFightRankQueryReq& ask) { return ask.start_index == 10; });
    };
    auto* table = find<QCCTableView>();
    ASSERT_TRUE(table);
    pullPastEnd(*this, *table);
    EXPECT_EQ(nextPages(), 0) << "the loading row shows for a moment first";
    // Long enough for the loading row's pause to end and the request to go out.
    run(0.7f);
    ASSERT_EQ(nextPages(), 1);
    // A full page is asked for although only four guilds remain.
    EXPECT_EQ(sent<GuildFightRankQueryReq>().back().count, GuildFightPagedListLayer::kPage);
}

TEST_F(FightPage, TheCountDownRunsToTheStoredEndOfTheFight)
{
    // The fight's end was learnt an hour ago, with two hours left then.
    guild().guildFightEndTime = Global::serverTime() + 3600;
    // A page that counted from this field would show 2:00:00 instead of 1:00:00.
    guild().guildFightTimeLeft = 7200;
    openOn(GuildFightLayer::kEnemies);
    // A second of the opening may have passed; the two hours of the old answer are long gone.
    EXPECT_THAT(textOf("lbFightTime").value_or(""), testing::AnyOf("1:00:00", "59:59"));
}

TEST_F(FightPage, AnUnfoldedEnemyShowsOnlyItsTeamsCards)
{
    GuildFightMemberInfo bea = fighter(31, "Bea", 2);
    // A former fighter's cards lie in the slots past the team's count.
    bea.team_cards[2] = {.card_rid = 2, .ptt_id = kKnownCard, .level = 3};
    bea.team_cards[3] = {.card_rid = 3, .ptt_id = kKnownCard, .level = 3};
    openOn(GuildFightLayer::kEnemies);
    enemiesAre({bea});
    settle();
    // A tap on the name unfolds the row, and the panel with the cards becomes visible.
    tap("Bea");
    settle();
    auto* row = find<GuildFightEnemyListItem>();
    ASSERT_TRUE(row);
    engine::Node* panel = named(*row, "tactinInfoNode");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    // Four slots are filled but the team's count is 2. Going by the filled slots would show 4.
    EXPECT_EQ(visibleThumbnails(*panel), 2);
}

TEST_F(FightPage, AChallengeIsSentOnceUntilItsAnswerAndTheResultLeadsBackToTheEnemies)
{
    openOn(GuildFightLayer::kEnemies);
    enemiesAre({fighter(31, "Bea", 2)});
    settle();
    tap("onFightClick");
    // The second tap comes before any answer, while the first challenge is still waiting.
    tap("onFightClick");
    const auto challenges = sent<GuildFightChallengeReq>();
    ASSERT_EQ(challenges.size(), 1u) << "a double tap spent twice";
    EXPECT_EQ(challenges[0].oppo_rid, 31u);
    // Stored at the tap, because the playback takes the defender's name from this field when the
    // answer arrives.
    EXPECT_EQ(guild().challengeOpponentName, "Bea");

    // The battle's end shows the result; a tap goes back to the enemies.
    static GuildFightChallengeAck ack;
    // The flow holds no rounds, so there is no battle to play, and the result is asked for by hand
    // below.
    ack = {.star = 2};
    reply(ack);
    settle();
    notify(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_FIGHT_RESULT);
    settle();
    EXPECT_TRUE(shows("Victory"));
    EXPECT_EQ(guild().challengeStar, 2);
    tap(engine::Vec2{384, 300});
    settle();
    auto* page = find<GuildFightLayer>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currentView(), GuildFightLayer::kEnemies);
    // The page opened after the result gets its list of enemies from a new reply, and only then is
    // there a row to fight.
    enemiesAre({fighter(31, "Bea", 2)});
    settle();
    tap("onFightClick");
    EXPECT_EQ(sent<GuildFightChallengeReq>().size(), 2u) << "the answer ended the wait";
}

TEST_F(FightPage, TheFormationReturnsToTheViewItWasOpenedFrom)
{
    openOn(GuildFightLayer::kEnemies);
    enemiesAre({fighter(31, "Bea", 2)});
    settle();
    // The formation's button lies in the unfolded part of the row, so the row is opened first.
    tap("Bea");
    settle();
    const int& tactics = count(ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW);
    tap("onTacticClick");
    EXPECT_EQ(tactics, 1);
    settle();
    ASSERT_FALSE(find<GuildFightLayer>()) << "the formation has the screen";
    // The formation's back button.
    PageStackManager::instance().popPage();
    settle();
    // The first page is gone by now; this is a new one that must take its view from the stored
    // tab.
    auto* page = find<GuildFightLayer>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currentView(), GuildFightLayer::kEnemies);
}

TEST_F(FightPage, ARecordShowsItsWholeTime)
{
    // The time is 2^32 + 60. Cut to 32 bits it would be 60 and read 1970-01-01 00:01:00. The high
    // part alone is 2106-02-07 06:28:16, and 60 seconds more give 06:29:16.
    GuildFightRecordInfo record{.fight_type = 0, .star = 3, .fight_time = 0x1'0000'0000ULL + 60};
    setText(record.self_name, "Ada");
    setText(record.oppo_name, "Bea");
    GuildFightCombatRecordQueryAck ack{.start_index = 0, .count = 1};
    ack.records[0] = record;
    openOn(std::nullopt);
    reply(ack);
    settle();
    // 2^32 + 60 seconds after the epoch, in the test's time zone.
    EXPECT_EQ(textOf("lbRecordTime"), "2106-02-07 06:29:16");
    // The rich text is a sibling of the lbRecordContent label and is found by its tag under the
    // common parent.
    const auto* line = dynamic_cast<SimpleRichLabelTTF*>(
        named(*find<GuildFightRecordItemLayer>(), "lbRecordContent")->parent()->childByTag(1669));
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(offCentre(*line), 0, 1) << "the record is centred in its row";
    // The number before the stars tells who attacked. With 1 it was the opponent, so the names
    // change places and Bea is the winner; with 0 and no stars the player's own attack failed and
    // the second sentence is used.
    EXPECT_EQ(guildFightLine("%s beat %s for %d stars", "%s lost to %s", "Ada", "Bea", 1, 2),
              "Bea beat Ada for 2 stars");
    EXPECT_EQ(guildFightLine("%s beat %s for %d stars", "%s lost to %s", "Ada", "Bea", 0, 0), "Ada lost to Bea");
}

} // namespace
