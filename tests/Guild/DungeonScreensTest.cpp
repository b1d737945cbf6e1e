/*
 * Opens the guild dungeon's map, fight result and wish screens and checks what they show and which
 * requests they send. Tests on the fixture write state into GuildProxy, open a screen by
 * notification or by a server reply, and then tap it by position, handler name or text. The static
 * text helpers are called directly, without a tap. The log of sent requests runs on through a
 * test, so later checks count earlier requests too.
 */
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Guild/View/GuildDungeonLayer.h"
#include "Main/Global.h"
#include "engine/text/Label.h"
#include "proto/Codes.h"
#include "proto/guild_dungeon.h"
#include "res/guild.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

namespace {

using namespace qv_proto;
using Notify = GuildNotifications;

// The first stage stands at the foot of the map, the second up to its right.
constexpr engine::Vec2 kFirstStage{224, 240};

class DungeonScreens : public GameTest {
protected:
    static GuildProxy& guild() { return proxy<GuildProxy>(); }

    // Status bits stand at index 0 for stage 1. All rights are granted here, so a test about a
    // refusal takes one away afterwards. The proxy is filled before the notification, because the
    // map is built from it.
    void openMap(std::uint8_t firstStageStatus)
    {
        guild().guildInfo.guild_id = 5;
        guild().permissions.fill(1);
        guild().dungeonRemainCount = 2;
        guild().dungeonStageStatus[0] = firstStageStatus;
        notify(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_DUNGEON_LAYER);
        settle();
    }

    // The time is in seconds of the server's clock, and 0 stands for no hand-out time. Row 2 alone
    // has no spoils to give, which ARowTellsTheSpoilsAndTheWishers relies on.
    void openWishes(int rewardTime)
    {
        guild().guildInfo.guild_id = 5;
        guild().dungeonStageId = 1;
        guild().wishRewardTime = rewardTime;
        guild().wishSpoilsCount = {1, 1, 0, 1, 1};
        notify(ModuleNames::GUILD, Notify::CMD_SHOW_WISH_LAYER);
        settle();
    }
};

TEST(DungeonResult, ShowsTheShareOfTheMonstersHitPoints)
{
    struct Case {
        std::uint32_t damage;
        std::int64_t hpMax, hpNow;
        const char *added, *total;
    };
    // The added part is damage / hpMax, the total (hpMax - hpNow) / hpMax: 1500 / 10000 gives 15%,
    // 7500 / 10000 gives 75%. In the last row, cutting 8'000'000'000 to 32 bits would leave
    // 3'705'032'704 and a total of 46.02%.
    const Case cases[] = {
        {1500, 10000, 2500, "+15.00%", "75.00%"},
        {2500, 10000, 0, "+25.00%", "100.00%"},
        // A monster without hit points: nothing to divide by.
        {1500, 0, 0, "+0.00%", "0.00%"},
        // Hit points past 32 bits.
        {0, 8'000'000'000, 2'000'000'000, "+0.00%", "75.00%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GuildDungeonFightResultLayer::addedProgress(c.damage, c.hpMax), c.added);
        EXPECT_EQ(GuildDungeonFightResultLayer::totalProgress(c.hpMax, c.hpNow), c.total);
    }
}

// The mark needs both conditions: no hit points left and damage above 0 from this fight. Either
// one alone leaves the text out.
TEST_F(DungeonScreens, TheLastBlowIsMarkedOnlyOnTheFightThatTookTheMonstersLastHitPoints)
{
    struct Case {
        std::uint32_t damage;
        std::int64_t hpNow;
        bool marked;
    };
    // The last: another member's fight passed the stage while this one was played.
    for (const Case c : {Case{1500, 0, true}, Case{1500, 2500, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.damage << " damage, " << c.hpNow << " left");
        reply(GuildCombatSettleAck{.stage_id = 1, .mob_hp_max = 10000, .mob_hp_now = c.hpNow, .damage = c.damage});
        settle();
        ASSERT_NE(find<GuildDungeonFightResultLayer>(), nullptr);
        EXPECT_EQ(shows("The last blow!"), c.marked);
        // The result is closed on each turn, so that the next turn's checks cannot be met by the
        // layer of the turn before.
        notify(ModuleNames::GUILD, Notify::CMD_HIDE_DUNGEON_FIGHT_RESULT_LAYER);
        settle();
    }
}

TEST_F(DungeonScreens, AFightTappedTwiceBeforeItsAnswerIsSentOnce)
{
    openMap(kStageOpen | kStagePrevPassed);
    tap(kFirstStage);
    tap("onClick_Fight");
    // No reply is given between the two taps, so the first request is still waiting when the
    // second tap comes.
    tap("onClick_Fight");
    const auto fights = sent<GuildDungeonCombatReq>();
    ASSERT_EQ(fights.size(), 1u);
    // Stage ids count from 1, while their status lies at id - 1.
    EXPECT_EQ(fights[0].stage_id, 1);
    EXPECT_EQ(fights[0].combat_id, 11);
}

TEST_F(DungeonScreens, AFightAgainThatIsRefusedLeadsBackToTheMapAndARefusalOnTheMapLeavesItBe)
{
    // The fight took the monster's last hit points, so the stage cannot be fought again.
    constexpr int kStageClosed = 9423;
    // A reference to a running counter: it is taken before the replies, and its value at the check
    // includes what they caused.
    const int& maps = count(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_DUNGEON_LAYER);
    // No map has been opened in this half, so no tap has chosen a stage and it is set by hand.
    guild().dungeonStageId = 1;
    reply(GuildCombatSettleAck{.stage_id = 1, .mob_hp_max = 10000, .mob_hp_now = 0, .damage = 4000});
    settle();
    tap("onClick_FightAgain");
    ASSERT_EQ(sent<GuildDungeonCombatReq>().size(), 1u);
    // The result closes at the tap, before the server has answered. A refusal therefore finds
    // neither result nor map, and the status request is what brings the map back: its reply opens
    // it.
    EXPECT_EQ(find<GuildDungeonFightResultLayer>(), nullptr);
    reply(GuildDungeonCombatAck{.ret = kStageClosed, .stage_id = 1});
    settle();
    EXPECT_TRUE(shows("That stage cannot be fought now."));
    ASSERT_EQ(sent<GuildDungeonStatusReq>().size(), 1u) << "the ended fight's scene has no way out";
    reply(GuildDungeonStatusAck{.remain_count = 1, .stage_status = {kStageOpen | kStagePrevPassed | kStagePassed}});
    settle();
    EXPECT_EQ(maps, 1);
    EXPECT_NE(find<GuildDungeonLayer>(), nullptr);

    // From the map the player is where a refusal leaves him: the map is not asked for again.
    openMap(kStageOpen | kStagePrevPassed);
    tap(kFirstStage);
    tap("onClick_Fight");
    // Two in all, one from each half. The status requests below stay at the one of the first half.
    ASSERT_EQ(sent<GuildDungeonCombatReq>().size(), 2u);
    reply(GuildDungeonCombatAck{.ret = kStageClosed, .stage_id = 1});
    settle();
    EXPECT_EQ(sent<GuildDungeonStatusReq>().size(), 1u);
}

TEST_F(DungeonScreens, APassedStageIsNotFoughtAgain)
{
    openMap(kStageOpen | kStagePrevPassed | kStagePassed);
    tap(kFirstStage);
    tap("onClick_Fight");
    EXPECT_TRUE(shows("The guild has passed this stage already."));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";
    EXPECT_TRUE(sent<GuildDungeonCombatReq>().empty());
}

TEST_F(DungeonScreens, AStageIsOpenedOnlyByThoseWithTheRightAndAfterTheStageBefore)
{
    // The stage before is passed but this one is not open yet, so the tap offers to open it. The
    // right is withdrawn after the map is up, which shows that it is looked up at the tap.
    openMap(kStagePrevPassed);
    guild().permissions[GUILD_MAY_OPEN_STAGE] = 0;
    tap(kFirstStage);
    tap("onClick_Open");
    EXPECT_EQ(guild().dungeonSelectedStage, 1) << "the stage is noted even when refused";
    EXPECT_TRUE(shows("Your title does not allow that."));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";
    EXPECT_TRUE(sent<GuildDungeonOpenReq>().empty());

    // With the right back and the status bits cleared, the only obstacle left is the stage before.
    guild().permissions[GUILD_MAY_OPEN_STAGE] = 1;
    guild().dungeonStageStatus[0] = 0;
    mvc::send(ModuleNames::GUILD, Notify::CMD_UPDATE_GUILD_DUNGEON_LAYER);
    tap(kFirstStage);
    tap("onClick_Open");
    EXPECT_TRUE(shows("Win the campaign level named here first."));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";
    EXPECT_TRUE(sent<GuildDungeonOpenReq>().empty());
}

TEST_F(DungeonScreens, YesOnTheOpenBoxOpensTheStageItAskedAbout)
{
    openMap(kStagePrevPassed);
    tap(kFirstStage);
    tap("onClick_Open");
    settle();
    // Meanwhile another stage has become the chosen one.
    guild().dungeonSelectedStage = 4;
    // The box must keep the stage id from the moment it was opened. Reading dungeonSelectedStage
    // at the answer would send 4.
    tap("Yes");
    const auto opened = sent<GuildDungeonOpenReq>();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].stage_id, 1);
}

TEST_F(DungeonScreens, AHandOutThatIsDueAsksForTheStatusOnceAndTheTickStops)
{
    // Due in 2 seconds, and run(6) goes well past that. Showing the layer again with the same time
    // must not ask again, so the single request belongs to the hand-out time and not to one
    // showing of the layer.
    openWishes(static_cast<int>(Global::serverTime()) + 2);
    EXPECT_TRUE(sent<GuildBidStatusReq>().empty());
    // The answer, if it comes, keeps the same hand-out time: the clocks differ.
    run(6);
    mvc::send(ModuleNames::GUILD, Notify::CMD_SHOW_WISH_LAYER);
    run(3);
    EXPECT_EQ(sent<GuildBidStatusReq>().size(), 1u);

    // A new hand-out time is asked about again once it is due.
    guild().wishRewardTime = static_cast<int>(Global::serverTime()) + 3725;
    mvc::send(ModuleNames::GUILD, Notify::CMD_SHOW_WISH_LAYER);
    // 3725 = 3600 + 2 * 60 + 5. The wait is short so that the count does not run on below 5 s
    // before it is read.
    settle(0.1f);
    EXPECT_TRUE(shows("Spoils are handed out in 1 h 2 min 5 s."));
}

TEST_F(DungeonScreens, ARowTellsTheSpoilsAndTheWishers)
{
    openWishes(0);
    guild().wishBidCount = {0, 3, 0, 0, 0};
    EXPECT_EQ(GuildDungeonWishItemLayer::infoText(0), "Nobody wishes for it yet.");
    EXPECT_EQ(GuildDungeonWishItemLayer::infoText(1), "Wishing for it: 3") << "no hand-out time, no count of spoils";
    guild().wishRewardTime = 100;
    // Row 1 has one spoil and three wishers. The expected text has a non-breaking space between
    // the two sentences, so a plain space there fails the comparison.
    EXPECT_EQ(GuildDungeonWishItemLayer::infoText(1), "1 to hand out.\u00a0Wishing for it: 3");
    EXPECT_EQ(GuildDungeonWishItemLayer::infoText(2), "None to hand out this time.");
    // Rows count from 0 to 4; an index past them gives an empty text.
    EXPECT_EQ(GuildDungeonWishItemLayer::infoText(5), "");
}

// The lines of a row's text start where its spoil's name does, as in the other lists of goods, however many there are.
TEST_F(DungeonScreens, ARowsTextStandsLeftUnderTheName)
{
    openWishes(static_cast<int>(Global::serverTime()) + 100);
    auto* row = find<GuildDungeonWishItemLayer>();
    ASSERT_TRUE(row);
    const auto* info = dynamic_cast<engine::Label*>(named(*row, "lbInfo"));
    const auto* name = named(*row, "lbName");
    ASSERT_TRUE(info && name);
    // Guards the check below: on a single line, left alignment would be hard to tell from
    // centring. A height above 1.5 font sizes means at least two lines.
    ASSERT_GT(info->contentSize().height, 1.5f * info->fontSize()) << "the text wraps: " << info->text();
    EXPECT_EQ(info->alignment(), engine::Align::Left);
    // World boxes are compared, since positions relative to a parent would not match if the labels
    // had different parents.
    EXPECT_NEAR(info->worldBox().minX(), name->worldBox().minX(), 1);
}

TEST_F(DungeonScreens, AStageShowsAtMostFiveSpoils)
{
    // Adds a spoil with order 6 to stage 1, one more than the five counts that a wish status
    // carries.
    addRows<qv_res::GuildDungeonSpoil>({{.sn = 106, .id = 1, .order = 6, .type = 2, .ptt_id = 4}});
    EXPECT_EQ(GuildDungeonWishLayer::spoilCount(1), 5) << "the counts of a wish status hold five";
    EXPECT_EQ(GuildDungeonWishLayer::spoilCount(99), 0);
}

TEST_F(DungeonScreens, MovingAWishAsksFirstAndWishesForTheRowThatAsked)
{
    // Row 2 already holds the player's wish; -1 would mean none. It is set before the layer opens,
    // so that a tap on another row is a move.
    guild().wishMyIndex = 2;
    openWishes(0);
    tap("onClick_Wish");
    settle();
    EXPECT_TRUE(sent<GuildBidReq>().empty());
    ASSERT_TRUE(shows("You have wished for another spoil. Wish for this one instead?"));
    tap("Yes");
    const auto wishes = sent<GuildBidReq>();
    ASSERT_EQ(wishes.size(), 1u);
    // The tap by handler name leaves open which row it hits, so the check only rules out the row
    // wished for before.
    EXPECT_NE(wishes[0].bid_index, 2);
}

// Places count from 0 and are shown from 1, so place 9 reads "10".
TEST(WishQueue, ThosePlacedNowhereSayTheyAreNotInTheQueue)
{
    EXPECT_EQ(GuildDungeonWishQueueLayer::rankText(0), "1");
    EXPECT_EQ(GuildDungeonWishQueueLayer::rankText(9), "10");
}

// Testing -1 alone would let a comparison with just that value pass; -128 is the lowest value of a
// signed byte.
TEST_F(DungeonScreens, EveryNegativePlaceInTheQueueIsNone)
{
    for (const int place : {-1, -2, -128})
        EXPECT_EQ(GuildDungeonWishQueueLayer::rankText(place), "not in the queue") << place;
}

} // namespace
