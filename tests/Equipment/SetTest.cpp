/*
 * Checks the equipment set page, the display of another player's set, the enhancement screen and
 * the detail window of an item. The Sets fixture fills the proxies directly: own() makes an item,
 * teamCard() puts a card into the formation and wear() ties items to a card. The screens are
 * opened by EQUIP notifications and show what the proxies hold, so the data comes first and send()
 * after it. Enhancement builds on Sets with a screen opened on item 1, and EnhancementWindows runs
 * that in several window shapes.
 */
#include "Common/Data/CardSetting.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Equipment/View/EquipCardComponent.h"
#include "Equipment/View/Set/EquipComposeLayer.h"
#include "Equipment/View/Set/EquipDetailLayer.h"
#include "Equipment/View/Set/EquipSetLayer.h"
#include "Friend/Model/FriendProxy.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/render/TextureCache.h"
#include "engine/widget/Button.h"
#include "engine/widget/Control.h"
#include "proto/equipment.h"
#include "support/GameTest.h"

namespace {

using Notify = EquipNotifications;

// Bow and coat of three stars; the bow's set counts for the card 1018.
constexpr int kHuntingBow = 1301, kPaddedCoat = 2301;
constexpr int kPageBoy = 1001, kBowman = 1018;

class Sets : public GameTest {
protected:
    explicit Sets(engine::Size window = {768, 1024}) : GameTest(window) {}

    static EquipmentProxy& model() { return proxy<EquipmentProxy>(); }
    static TacticProxy& tactic() { return proxy<TacticProxy>(); }
    void send(std::string_view name, mvc::Body body = {}) { notify(ModuleNames::EQUIP, name, body); }

    // Adds the item to the model and also returns the raw record, which wear() takes. The top
    // level is 20 whatever the level asked for, and the id is the one getEquipVoById finds it by.
    static qv_proto::Equipment own(std::uint32_t id, int templateId, int level = 1)
    {
        const qv_proto::Equipment record{.id = id,
                                         .ptt_id = static_cast<std::uint16_t>(templateId),
                                         .level = static_cast<std::uint8_t>(level),
                                         .level_max = 20};
        EquipVO equip;
        equip.initWithEquipment(record);
        model().addEquipVo(equip);
        return record;
    }

    // The formation stores the card's id, not the card. Every call opens five places, so a test
    // that wants fewer has to set m_openedCount after its last call.
    CardVO* teamCard(int slot, int templateId)
    {
        CardVO* card = giveCard(templateId);
        tactic().m_teamCardIds[slot] = card->m_cardId;
        tactic().m_openedCount = 5;
        return card;
    }

    // The list is the card's whole outfit, not an addition: an empty one leaves the card known to
    // the model but wearing nothing.
    static void wear(const CardVO& card, std::initializer_list<qv_proto::Equipment> items)
    {
        qv_proto::CardArmInfo armed{.card_rid = card.m_cardId};
        for (const auto& item : items)
            *armed.add_equipments() = item;
        // Keeps one entry per card. Otherwise a second call for the same card would leave the old
        // outfit beside the new one.
        std::erase_if(model().m_armedInfos, [&](const auto& each) { return each.card_rid == card.m_cardId; });
        model().m_armedInfos.push_back(armed);
    }

    /// Another player's set display, for the cards of `team`, once the server says that `card` wears one item.
    EquipSetShowLayer* showOthersSet(std::vector<qv_proto::CardMiniInfo> team, std::uint64_t card,
                                     qv_proto::EquipMiniInfo item)
    {
        // Has to be in place before the reply, which opens the display for the cards of this team.
        proxy<FriendProxy>().m_armTeamCards = std::move(team);
        qv_proto::GetActorArmInfoAck ack{};
        auto& armed = *ack.add_arm_info();
        armed.card_rid = card;
        *armed.add_equipments() = item;
        reply(ack);
        settle();
        return find<EquipSetShowLayer>();
    }
};

TEST_F(Sets, ThePageOpensOnTheLastFilledSlotWhenTheCurrentOneIsEmpty)
{
    teamCard(1, kPageBoy);
    CardVO* last = teamCard(4, kBowman);
    // Places 1 and 4 are filled and the chosen place 0 is empty. The page goes to 4, the last
    // filled one, not to 1, the nearest.
    tactic().m_selectedSlot = 0;
    send(Notify::SHOW_EQUIP_SET_PAGE, 1);
    auto* page = find<EquipSetLayer>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mainCard(), last);
    // The place the page fell back to is also written to the proxy, so the selection and the page
    // agree.
    EXPECT_EQ(tactic().m_selectedSlot, 4);
}

TEST_F(Sets, OnlyTheItemThatTheSameCardPutOnIsMarkedNew)
{
    CardVO* card = teamCard(0, kPageBoy);
    CardVO* other = teamCard(1, kBowman);
    const auto bow = own(1, kHuntingBow), coat = own(2, kPaddedCoat);
    wear(*card, {bow});
    wear(*other, {});
    send(Notify::SHOW_EQUIP_SET_PAGE);
    // On the first opening there is no earlier outfit to compare with, so the bow is not called
    // new.
    EXPECT_FALSE(find<EquipSetLayer>()->slot(qv_res::EQUIP_ATTACK)->showsNewItem());

    // The reply to a change builds the page anew.
    wear(*card, {bow, coat});
    send(Notify::SHOW_EQUIP_SET_PAGE);
    auto* page = find<EquipSetLayer>();
    // The bow was on this card when the page was last built and the coat was not, so the coat
    // alone is marked.
    EXPECT_FALSE(page->slot(qv_res::EQUIP_ATTACK)->showsNewItem());
    EXPECT_TRUE(page->slot(qv_res::EQUIP_DEFENCE)->showsNewItem());

    // Going to another card and back shows the same outfit a second time, and by then the coat is
    // no longer new.
    page->setMainCardVo(other);
    page->setMainCardVo(card);
    EXPECT_FALSE(page->slot(qv_res::EQUIP_DEFENCE)->showsNewItem());
}

TEST_F(Sets, TheNextAccountIsNotComparedWithTheLastOnesSet)
{
    CardVO* card = teamCard(0, kPageBoy);
    wear(*card, {own(1, kHuntingBow)});
    send(Notify::SHOW_EQUIP_SET_PAGE);
    // Logging out has to make the page forget the outfit it remembers for comparison.
    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    settle();

    // The next player's first card and item have ids of their own, which may be the same numbers.
    card = teamCard(0, kPageBoy);
    // Item 2 takes the slot where the last account had item 1. If the old outfit were still
    // remembered, this difference would be marked as new.
    wear(*card, {own(2, kHuntingBow)});
    send(Notify::SHOW_EQUIP_SET_PAGE);
    ASSERT_NE(find<EquipSetLayer>(), nullptr);
    EXPECT_FALSE(find<EquipSetLayer>()->slot(qv_res::EQUIP_ATTACK)->showsNewItem());
}

TEST_F(Sets, TheSelectedCardOutlivesTheListThatItCameFrom)
{
    CardVO* card = teamCard(0, kBowman);
    wear(*card, {own(1, kHuntingBow)});
    send(Notify::SHOW_EQUIP_SET_PAGE);
    auto* page = find<EquipSetLayer>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->slot(qv_res::EQUIP_ATTACK)->showsSetBonus());
    // Empties the formation and then the player's cards, so the page is left holding a card that
    // neither list contains. The check reads it through the page and compares the template, not
    // the earlier pointer.
    tactic().m_teamCardIds = {};
    proxy<PlayerProxy>().removeAllCards();
    settle();
    page->refreshCardInfo();
    EXPECT_EQ(page->mainCard()->m_pttId, kBowman);
}

TEST_F(Sets, HeadsShowTheFormationInOrderWithBlankAndLockedPlaces)
{
    for (int slot = 0; slot < 3; ++slot)
        teamCard(slot, kPageBoy);
    // Set after the teamCard() calls, since each of them puts the number back to five.
    tactic().m_openedCount = 4;
    tactic().refreshUnlock();
    send(Notify::SHOW_EQUIP_SET_PAGE);
    auto* page = find<EquipSetLayer>();
    ASSERT_NE(page, nullptr);
    const int usable = tactic().getCurrentCanUseTacticCount();
    int shown = 0;
    for (int tag = 0; tag < EquipSetView::kHeads; ++tag) {
        auto* head = dynamic_cast<EquipCardComponent*>(named(*page, "cardCompContainer")->childByTag(tag));
        ASSERT_NE(head, nullptr) << tag;
        shown += head->card() != nullptr;
        // There are three kinds of place: one with a card, a blank one that is open, and one
        // beyond the usable count. The lock belongs to the last kind alone, and a card keeps it
        // off in any place.
        EXPECT_EQ(named(*head, "lockNode")->isVisible(), head->card() == nullptr && tag >= usable) << tag;
    }
    EXPECT_EQ(shown, 3);
}

TEST_F(Sets, AnotherPlayersSetShowsFiveHeadsAndSkipsEmptyPlaces)
{
    // Template 0 marks an empty place. With six more cards below, the team has eight entries, of
    // which seven are filled.
    std::vector<qv_proto::CardMiniInfo> team{{.card_rid = 90, .ptt_id = kPageBoy, .level = 10},
                                             {.card_rid = 91, .ptt_id = 0}};
    for (std::uint64_t id = 92; id < 98; ++id)
        team.push_back({.card_rid = id, .ptt_id = kBowman, .level = 12});
    auto* shown = showOthersSet(std::move(team), 92, {.equip_rid = 500, .ptt_id = kHuntingBow, .level = 7});
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->cardItems().size(), 5u);
    // Entry 91 is passed over, so the second head is card 92.
    EXPECT_EQ(shown->cardItems()[1].cardId, 92u);
    // The display opens on card 90, which wears nothing; the bow belongs to 92 and appears once
    // that card is chosen.
    EXPECT_EQ(shown->slot(qv_res::EQUIP_ATTACK)->equipId(), 0u);

    shown->setMainCardVo(shown->cardItems()[1].card);
    EXPECT_EQ(shown->slot(qv_res::EQUIP_ATTACK)->equipId(), 500u);
    EXPECT_EQ(textOf("levelLabel"), "7");
    // A Bowman with this bow shows the bonus mark on the player's own page, but not in the display
    // of another player's set.
    EXPECT_FALSE(shown->slot(qv_res::EQUIP_ATTACK)->showsSetBonus());
    saveShot("other_set.png");
}

TEST_F(Sets, AnItemOfATemplateTheTableLacksKeepsTheSlotsOwnPicture)
{
    // A garbled reply may name templates that the equipment table lacks, and no picture is made for those.
    struct Case {
        int templateId;
        std::string_view picture;
    };
    // One template from the table, then zero and 3342, which it lacks; both of these have to fall
    // back on the first slot's default picture.
    const std::array cases{Case{kHuntingBow, "icon/equip/1301.png"}, Case{0, "UI/common/equip_default_icon_1.png"},
                           Case{3342, "UI/common/equip_default_icon_1.png"}};
    const auto iconOf = [](EquipSetItem* slot) {
        return dynamic_cast<engine::Sprite*>(named(*slot, "equipIcon"))->texture();
    };
    for (const auto& [templateId, picture] : cases) {
        SCOPED_TRACE(templateId);
        // Made anew in each case, so that a warning about one template is not taken for one about
        // the next.
        const engine::LogRecorder log(engine::LogLevel::Warning);
        const bool known = templateId == kHuntingBow;
        // The cache hands out one texture for a path, so comparing pointers is enough to tell
        // which picture is shown.
        engine::Texture* const expected = engine::TextureCache::instance().load(std::string(picture));

        // The table's default type puts such an item in the first slot.
        wear(*teamCard(0, kPageBoy), {own(7, templateId)});
        send(Notify::SHOW_EQUIP_SET_PAGE);
        auto* page = find<EquipSetLayer>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->slot(qv_res::EQUIP_ATTACK)->equipId(), 7u);
        EXPECT_EQ(iconOf(page->slot(qv_res::EQUIP_ATTACK)), expected);
        saveShot(fmt::format("set_of_template_{}.png", templateId));

        auto* shown = showOthersSet({{.card_rid = 90, .ptt_id = kPageBoy, .level = 10}}, 90,
                                    {.equip_rid = 500, .ptt_id = static_cast<std::uint32_t>(templateId), .level = 7});
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->slot(qv_res::EQUIP_ATTACK)->equipId(), 500u);
        EXPECT_EQ(iconOf(shown->slot(qv_res::EQUIP_ATTACK)), expected);
        // Takes this display away before the next template opens its own.
        shown->close();
        settle();

        // A missing template has to be logged with its number, for example (EquipData 3342), and a
        // known one must not be.
        EXPECT_EQ(log.contains(fmt::format("(EquipData {})", templateId)), !known);
        EXPECT_THAT(defects, testing::IsEmpty());
    }
}

// Enhancement

class Enhancement : public Sets {
protected:
    using Sets::Sets;

    // Sets the player to level 30 and opens the screen on item 1. The top level is written after
    // own(), which always stores 20. Stone has to be given beforehand, because the screen takes
    // its state from it on opening.
    EquipComposeLayer* open(int level, int maxLevel = 20)
    {
        setLevel(30);
        own(1, kHuntingBow, level);
        model().getEquipVoById(1)->maxLevel = maxLevel;
        send(Notify::SHOW_EQUIP_COMPOSE, 1);
        return find<EquipComposeLayer>();
    }
    // Looks the screen up afresh at each call, so the screen must be open when this is used.
    static engine::Control* startButton()
    {
        return dynamic_cast<engine::Control*>(named(*find<EquipComposeLayer>(), "startButton"));
    }
};

TEST_F(Enhancement, TheScreenOpensInTheStateOfTheItemAndThePlayerAndSaysWhyItsButtonIsOff)
{
    struct Case {
        int level, maxLevel;
        std::int64_t stone;
        EquipComposeState state;
        const char* why;
    };
    // An item at 20 of 20 is finished. One at 30 of 40 could go on, but has reached the player's
    // own level of 30. One at 5 of 20 depends on the stone held alone.
    for (const auto& [level, maxLevel, stone, state, why] :
         {Case{20, 20, 1000, EquipComposeState::MaxLevel, "It is at its highest level"},
          Case{30, 40, 1000, EquipComposeState::PlayerLevelLimit, "It cannot go past your own level, 30."},
          Case{5, 20, 0, EquipComposeState::NoStone, "You have no stone to enhance with."},
          Case{5, 20, 1000, EquipComposeState::Ready, ""}}) {
        // Every case adds an item with id 1, so the one from the case before has to go first.
        model().clear();
        player().m_stone = stone;
        auto* screen = open(level, maxLevel);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->state(), state) << level << " " << maxLevel << " " << stone;
        EXPECT_EQ(startButton()->isEnabled(), state == EquipComposeState::Ready) << level;
        const std::string shown = textOf("stateTipsLabel").value_or("");
        EXPECT_EQ(shown.empty(), *why == 0) << level;
        EXPECT_THAT(shown, testing::HasSubstr(why)) << level;
        // The bonus after the arrow: the reachable one, or with the controls off the one that stays.
        const std::string after = textOf("afterPropLabel").value_or("");
        EXPECT_FALSE(after.empty()) << level;
        // With the controls off no level can be gained, so the bonus after the arrow has to equal
        // the one before it.
        if (state != EquipComposeState::Ready) {
            EXPECT_EQ(after, textOf("beforePropLabel").value_or("")) << level;
        }
    }
}

TEST_F(Enhancement, OneLevelAffordableButNotTwo)
{
    // Levels 5 and 6 of three stars cost 50 and 60 stone.
    player().m_stone = 80;
    open(5);
    // The screen opens with one level chosen: from 5 to 6 for 50 stone, which 80 covers.
    EXPECT_EQ(textOf("stoneConsumeLabel"), "50");
    EXPECT_EQ(textOf("lvCurLabel"), "6");
    EXPECT_TRUE(startButton()->isEnabled());
    tap("onNumAddClick");
    // Two levels cost 50 + 60 = 110. The choice may go beyond the 80 held, but the cost turns red
    // and the button goes off.
    EXPECT_EQ(textOf("stoneConsumeLabel"), "110");
    EXPECT_EQ(named(*find<EquipComposeLayer>(), "stoneConsumeLabel")->color(), engine::colors::Red);
    EXPECT_FALSE(startButton()->isEnabled());
    // Two taps go from two levels to one and then to none. No levels cost nothing, and there is
    // nothing to start.
    tap("onNumSubClick");
    tap("onNumSubClick");
    EXPECT_EQ(textOf("stoneConsumeLabel"), "0");
    EXPECT_FALSE(startButton()->isEnabled());
}

TEST_F(Enhancement, StoneBeyondThirtyTwoBitsShowsWholeAndPays)
{
    // More than 32 bits hold: cut down to them, the amount would read 705032704.
    player().m_stone = 5'000'000'000;
    open(5);
    EXPECT_EQ(textOf("stoneLabel"), "5000000000");
    EXPECT_TRUE(startButton()->isEnabled());
}

TEST_F(Enhancement, ADoubleTapSpendsOnceAndARefusalLetsThePlayerTryAgain)
{
    player().m_stone = 1000;
    open(5);
    tap("onStartComposeClick");
    tap("onStartComposeClick");
    ASSERT_EQ(sent<qv_proto::UpgradeEquipReq>().size(), 1u);
    // The request carries the cost of the one level chosen, 10 times the item's level of 5.
    EXPECT_EQ(sent<qv_proto::UpgradeEquipReq>()[0].stone, 50u);
    // The refusal has to lift the block that swallowed the second tap, or the player could not try
    // again.
    reply(qv_proto::UpgradeEquipAck{.result = 3});
    settle();
    EXPECT_TRUE(startButton()->isEnabled());
    tap("onStartComposeClick");
    EXPECT_EQ(sent<qv_proto::UpgradeEquipReq>().size(), 2u);
}

TEST_F(Enhancement, TheReplyCountsTheLevelsUpAndShowsTheItemAnew)
{
    player().m_stone = 1000;
    auto* screen = open(5);
    tap("onStartComposeClick");
    // The reply decides, not the request: one level was paid for and three are granted. From 5 to
    // 8 costs 50 + 60 + 70 = 180, and 1000 less that leaves the 820 shown.
    reply(qv_proto::UpgradeEquipAck{.equipment = {.id = 1, .ptt_id = kHuntingBow, .level = 8, .level_max = 20},
                                    .stone = 820});
    EXPECT_EQ(screen->state(), EquipComposeState::Playing);
    EXPECT_EQ(textOf("stoneLabel"), "820");
    // Three levels take three steps of one second, and a fourth to the end.
    run(1.05f);
    // After 1.05 seconds one step is over, so the count stands at 6; after 3.05 it has reached 8,
    // and after 4.55 the fourth step is done too.
    EXPECT_EQ(textOf("lvLabel"), "6");
    run(2.f);
    EXPECT_EQ(textOf("lvLabel"), "8");
    run(1.5f);
    EXPECT_EQ(screen->state(), EquipComposeState::Ready);
    EXPECT_FALSE(named(*screen, "composeBG")->isVisible());
}

TEST_F(Enhancement, WithNoLevelGainedTheGlowComesAndGoes)
{
    player().m_stone = 1000;
    auto* screen = open(5);
    tap("onStartComposeClick");
    // Experience rises but the level stays at 5, so there are no steps to count and the glow is
    // the whole animation.
    reply(qv_proto::UpgradeEquipAck{
        .equipment = {.id = 1, .ptt_id = kHuntingBow, .level = 5, .level_max = 20, .exp = 40}, .stone = 950});
    // Looks twice, after 0.6 and 1.2 seconds: first while the glow is up, then when it has to be
    // gone.
    run(.6f);
    EXPECT_TRUE(named(*screen, "composeBG")->isVisible());
    run(.6f);
    EXPECT_FALSE(named(*screen, "composeBG")->isVisible());
}

struct EnhancementWindows : Enhancement, testing::WithParamInterface<engine::Size> {
    // The window's size goes through the inherited constructor to GameTest, so each shape runs
    // with a window of its own.
    EnhancementWindows() : Enhancement(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Windows, EnhancementWindows, windowShapes(), windowShapeName);

// The cap with its star, the MAX flag of an item at its highest level, the buttons and their panel stand a little
// within the sides of a window however narrow, none cut by its edge.
TEST_P(EnhancementWindows, TheCapTheFlagAndTheButtonsStandWithinTheWindow)
{
    player().m_stone = 1000;
    // An item at 20 of 20, so that the flag for the highest level is on the screen to be measured.
    auto* screen = open(20, 20);
    ASSERT_NE(screen, nullptr);
    const auto parts = {"controls", "lvMaxLabel", "maxSprite", "maxFlag", "lessButton", "moreButton", "startButton"};
    expectWithinWindowSides(*screen, parts);
    // A fatal failure inside a helper ends the helper but not this test, so it is asked for here,
    // before the loop uses the parts found by name.
    ASSERT_FALSE(HasFatalFailure()); // a part is missing
    for (const char* name : parts)
        EXPECT_TRUE(named(*screen, name)->isVisibleInTree()) << name;
}

// The detail window

TEST_F(Sets, TheDetailOfABagItemThatCanAdvanceShowsTheAdvanceAlone)
{
    own(1, kHuntingBow, 20);
    EquipVO& bow = *model().getEquipVoById(1);
    // An advance needs the top level, 20 at growth 0, and the scrolls for it; own() gave the level
    // and this gives the scrolls.
    bow.scroll = EquipmentProxy::getEvolutionRequireScroll(bow.star, 0);
    notify(ModuleNames::EQUIP, Notify::SHOW_EQUIP_DETAIL_NORMAL, bow);
    auto* window = find<EquipDetailLayer>();
    ASSERT_NE(window, nullptr);
    for (const char* hidden : {"composeButton", "evolutionButton", "changeButton", "takeOffButton"})
        EXPECT_FALSE(named(*window, hidden)->isVisible()) << hidden;
    engine::Node* advance = named(*window, "advanceButton");
    EXPECT_TRUE(advance->isVisible());
    // Left as the only button, it stands in the middle of its row rather than in its usual place.
    EXPECT_FLOAT_EQ(advance->position().x, named(*window, "buttonNode")->contentSize().width / 2);
}

TEST_F(Sets, TheDetailOffersEvolutionOnlyAboveTwoStars)
{
    own(1, kHuntingBow);
    // The button goes by the stars shown, not by the item's own. One star at growth 1 shows two
    // and is refused; at the highest growth it shows three and is allowed.
    for (const auto& [star, grow, enabled] :
         {std::tuple{2, 0, false}, {3, 0, true}, {1, 1, false}, {1, EquipVO::kMaxGrow, true}}) {
        SCOPED_TRACE(testing::Message() << "star " << star << ", grow " << grow);
        EquipVO& bow = *model().getEquipVoById(1);
        bow.star = star;
        bow.grow = grow;
        notify(ModuleNames::EQUIP, Notify::SHOW_EQUIP_DETAIL_NORMAL, bow);
        auto* window = find<EquipDetailLayer>();
        ASSERT_NE(window, nullptr);
        auto* evolution = dynamic_cast<engine::Button*>(named(*window, "evolutionButton"));
        ASSERT_NE(evolution, nullptr);
        EXPECT_EQ(evolution->isEnabled(), enabled);
        // Removed so that the next find() returns the window opened for the next case.
        window->removeFromParent();
        settle();
    }
}

TEST_F(Sets, TheSetCardsOfTheDetailAreAllListedHoweverLong)
{
    own(1, kHuntingBow);
    notify(ModuleNames::EQUIP, Notify::SHOW_EQUIP_DETAIL_NORMAL, *model().getEquipVoById(1));
    ASSERT_NE(find<EquipDetailLayer>(), nullptr);
    for (const auto* card : EquipmentProxy::getEquipActiveCardNames(kHuntingBow))
        EXPECT_TRUE(shows(card->name)) << card->name;
}

TEST_F(Sets, ASingleSetBonusKeepsItsValueClearOfItsIcon)
{
    own(1, kHuntingBow);
    // The layout under test applies to a set with one bonus, so the test first makes sure that the
    // bow still has just one.
    ASSERT_EQ(EquipmentProxy::getEquipActiveBuff(kHuntingBow).size(), 1u);
    notify(ModuleNames::EQUIP, Notify::SHOW_EQUIP_DETAIL_NORMAL, *model().getEquipVoById(1));
    auto* window = find<EquipDetailLayer>();
    ASSERT_NE(window, nullptr);
    engine::Node* icon = named(*window, "addProp2Sprite");
    engine::Node* value = named(*window, "add2Label");
    // The second line, hidden, still stands where the layout puts a line.
    engine::Node* pairIcon = named(*window, "addProp2Sprite2");
    engine::Node* pairValue = named(*window, "add2Label2");
    // The first line has to keep the same distance between icon and value as the layout gives the
    // second.
    EXPECT_FLOAT_EQ(value->position().x - icon->position().x, pairValue->position().x - pairIcon->position().x);
    // Equal distances alone would also hold if both lines overlapped in the same way, so the
    // icon's right edge is checked against the value's left edge.
    EXPECT_LT(icon->worldBox().maxX(), value->worldBox().minX());
}

} // namespace
