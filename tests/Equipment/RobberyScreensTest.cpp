/*
 * Walks through the robbery of scroll fragments: the page with its opponents, the cool-down, the
 * result of a fight and the detail window that leads back to the page. Screens are opened by
 * notification and filled by replies or by fields of the model, then tapped. EquipmentProxy holds
 * the fragment being robbed and the last robbery, and RoundProxy the kind of fight, by which the
 * result page chooses its way out.
 */
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Equipment/View/ScrollDetailWindow.h"
#include "Equipment/View/ScrollRobLayer.h"
#include "Fight/Model/RoundProxy.h"
#include "System/View/MailLayer.h"
#include "engine/base/Clock.h"
#include "proto/equipment.h"
#include "proto/scroll.h"
#include "support/GameTest.h"

using namespace qv_proto;

namespace {

using Notify = EquipNotifications;

constexpr std::uint16_t kBrookFragment = 3011;
constexpr int kKnownCard = 1030;
/// A gear score beyond what 32 bits hold.
constexpr std::uint64_t kHugeGearScore = 5'000'000'000;

class RobberyScreens : public GameTest {
protected:
    static EquipmentProxy& model() { return proxy<EquipmentProxy>(); }

    // Opens the page first and then answers with one opponent, whom the page shows as the reply
    // arrives. The result is null if no such page is up, so callers check it before use.
    ScrollRobLayer* openWithOpponent(std::uint32_t coolDown = 0)
    {
        notify(ModuleNames::EQUIP, Notify::SHOW_SCROLL_ROBBERY, kBrookFragment);
        ScrollRobberyQueryAck list{.next_robable_time = coolDown};
        ActorRankInfo& opponent = *list.add_oppo_actors();
        // Assigns the whole record, which would also wipe the name, so the name is copied in
        // afterwards.
        opponent = {.actor_id = 9001, .avatar = 11003, .level = 25, .max_gs = kHugeGearScore, .cultivation = 250};
        std::ranges::copy(std::string_view("Anselm"), opponent.name);
        *opponent.add_team_cards() = {.card_rid = 1, .ptt_id = kKnownCard, .level = 20};
        reply(list);
        settle();
        return find<ScrollRobLayer>();
    }
};

// Each request is provoked twice with no answer in between, and just one may go out. Both must
// carry the opponent's actor id, 9001.
TEST_F(RobberyScreens, ARobberyAndALookAtASetAreEachAskedForOnceUntilAnswered)
{
    ASSERT_NE(openWithOpponent(), nullptr);
    // The full figure has to reach the label; it does not fit into 32 bits.
    EXPECT_EQ(textOf("combatForceLabel"), "5000000000");
    tap("Anselm");
    settle(0.5f);
    tap("robButton");
    tap("robButton");
    ASSERT_EQ(sent<ScrollRobberyReq>().size(), 1U);
    EXPECT_EQ(sent<ScrollRobberyReq>()[0].actor_rid, 9001U);

    auto* head = find<HomeCardLayer>();
    ASSERT_NE(head, nullptr);
    tap(head);
    settle(0.5f);
    tap(head);
    settle(0.5f);
    ASSERT_EQ(sent<GetActorArmInfoReq>().size(), 1U);
    EXPECT_EQ(sent<GetActorArmInfoReq>()[0].actor_rid, 9001U);
}

// The box stays open after the page that raised it is removed. Its "Yes" must then neither touch
// that page nor send the reset.
TEST_F(RobberyScreens, TheConfirmBoxOfTheCoolDownOutlivesThePageHarmlessly)
{
    model().m_cdResetCost = 20;
    auto* page = openWithOpponent(600);
    ASSERT_NE(page, nullptr);
    tap("onSpeedFightClick");
    settle(0.5f);
    // Makes sure that the box is open, since otherwise the empty list of requests at the end would
    // prove nothing.
    ASSERT_TRUE(shows("Yes"));
    page->removeFromParent();
    settle(0.1f);
    tap("Yes");
    settle(0.1f);
    EXPECT_TRUE(sent<ResetRobberyCDReq>().empty());
}

TEST_F(RobberyScreens, ACoolDownThatTheListBringsShowsAtOnce)
{
    notify(ModuleNames::EQUIP, Notify::SHOW_SCROLL_ROBBERY, kBrookFragment);
    auto* page = find<ScrollRobLayer>();
    ASSERT_NE(page, nullptr);
    // Before the reply no cool-down is known, so the page shows the tokens; the reply has to
    // switch the two nodes without the page being opened again.
    EXPECT_TRUE(named(*page, "tokenNode")->isVisible());
    reply(ScrollRobberyQueryAck{.next_robable_time = 600});
    settle(0.1f);
    EXPECT_TRUE(named(*page, "cdNode")->isVisible());
    EXPECT_FALSE(named(*page, "tokenNode")->isVisible());
    // The reply gives 600 seconds left. A little time has passed since, so 599 whole seconds
    // remain, shown as 9 minutes and 59 seconds.
    EXPECT_EQ(textOf("robCountDownTxt"), "09:59");
}

TEST_F(RobberyScreens, LeavingAResultGoesByTheKindOfItsFight)
{
    // A robbery page has been opened since log-in; a revenge's result still leads back to the battle reports.
    ASSERT_NE(openWithOpponent(), nullptr);
    model().m_robOpponent.max_gs = kHugeGearScore;
    for (const auto& [kind, onward] :
         {std::pair{FightType::RobberyRevenge, "MailLayer"}, std::pair{FightType::Robbery, "ScrollRobLayer"}}) {
        SCOPED_TRACE(onward);
        // Set before the result is shown, since the way out depends on it. Both rounds share the
        // same open fragment, so only the kind of fight can make the difference.
        proxy<RoundProxy>().m_fightType = kind;
        notify(ModuleNames::EQUIP, Notify::SHOW_ROB_SCROLL_RESULT);
        clearDefects();
        ASSERT_NE(find<ScrollRobFightResultLayer>(), nullptr);
        EXPECT_EQ(textOf("loserForceLabel"), "5000000000");
        // Each side's figure is named as the arena's and the lists' are.
        EXPECT_TRUE(shows("Power"));
        EXPECT_FALSE(shows("Team strength"));
        tap("onBackHomeClick");
        settle();
        clearDefects();
        if (kind == FightType::Robbery) {
            EXPECT_NE(find<ScrollRobLayer>(), nullptr);
            // The way back leads to the same fragment, still kept in the model from the first
            // opening.
            EXPECT_EQ(model().m_robScrollId, kBrookFragment);
        } else {
            const auto* mail = find<MailLayer>();
            ASSERT_NE(mail, nullptr);
            EXPECT_EQ(mail->showType(), MAIL_TYPE_BATTLE_REPORT);
        }
    }
}

TEST_F(RobberyScreens, AWonFragmentThatTheTableLacksShowsNoPicture)
{
    // A garbled reply may name a fragment that the scroll table lacks, and no picture is made for it.
    for (const int fragment : {0, 4999}) {
        SCOPED_TRACE(fragment);
        proxy<RoundProxy>().m_fightType = FightType::Robbery;
        auto& robbery = model().m_lastRobbery;
        robbery.won = 1;
        robbery.rob_result = 0;
        robbery.robbed_scroll = {.ptt_id = static_cast<std::uint16_t>(fragment)};
        // Must exist before the result is shown, as the warning about the missing row is logged
        // while the page is built.
        const engine::LogRecorder log(engine::LogLevel::Warning);
        notify(ModuleNames::EQUIP, Notify::SHOW_ROB_SCROLL_RESULT);
        ASSERT_NE(find<ScrollRobFightResultLayer>(), nullptr);
        // The reward node still appears for a won fight; only the picture is left out. The lookup
        // warns with the fragment's number, and no defect may name a scroll icon.
        EXPECT_TRUE(named(*find<ScrollRobFightResultLayer>(), "getReward")->isVisible());
        EXPECT_TRUE(log.contains(fmt::format("(ScrollData {})", fragment)));
        EXPECT_THAT(defects, testing::Not(testing::Contains(testing::HasSubstr("icon/scroll"))));
        clearDefects();
    }
}

TEST_F(RobberyScreens, TheDetailWindowOfAFragmentRobsThatFragment)
{
    notify(ModuleNames::EQUIP, Notify::SHOW_SCROLL_DETAIL, Scroll{.ptt_id = kBrookFragment, .count = 0});
    // Switches the open detail window to its robbing side, where the button tapped below is found.
    mvc::send(ModuleNames::EQUIP, Notify::CHANGE_SCROLL_DETAIL_ROB);
    settle(0.5f);
    ASSERT_NE(find<ScrollDetailWindow>(), nullptr);
    tap("robButton");
    settle();
    // The button has to do three things: close the window, open the robbery page, and query
    // opponents for the fragment that the window showed.
    EXPECT_EQ(find<ScrollDetailWindow>(), nullptr);
    EXPECT_NE(find<ScrollRobLayer>(), nullptr);
    EXPECT_EQ(model().m_robScrollId, kBrookFragment);
    // Calling back() on an empty list is undefined, so the test stops here if no query went out.
    ASSERT_FALSE(sent<ScrollRobberyQueryReq>().empty());
    EXPECT_EQ(sent<ScrollRobberyQueryReq>().back().scroll_ptt_id, kBrookFragment);
}

} // namespace
