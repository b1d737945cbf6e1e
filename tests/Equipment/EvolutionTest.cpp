/*
 * Checks the page where an item eats scrolls and the window where it advances to its next growth.
 * The fixtures put one item, always with id 7, straight into the model, open the view by
 * notification and hand it back, so that its labels, state and buttons can be read. Requests go
 * out by tap or notification, and their replies are fed in by hand; settle then lets the views
 * catch up. As the id stays the same, tests that open several views clear the model between them,
 * and those that add table rows restore the tables.
 */
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Equipment/View/Evolution/EquipAdvanceLayer.h"
#include "Equipment/View/Evolution/EquipEvolutionLayer.h"
#include "Main/Model/PageStackManager.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "proto/equipment.h"
#include "proto/scroll.h"
#include "res/equipment.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

namespace {

using Notify = EquipNotifications;

// Three stars, attack: level 1 gives 30 at growth 0 and 45 at growth 2; each scroll eaten adds 3. It eats the Brook
// Scroll, one at growth 0, three at growth 2, five at growth 4. Its advances cost 1000, 2000, 4000 and 8000 silver.
constexpr int kHuntingBow = 1301;
constexpr int kBrookScroll = 301, kDuskScroll = 401;

class Growth : public GameTest {
protected:
    static EquipmentProxy& model() { return proxy<EquipmentProxy>(); }
    void send(std::string_view name, mvc::Body body = {}) { notify(ModuleNames::EQUIP, name, body); }

    // The level cap is taken from the model for this growth at 3 stars, so a record agrees with
    // the rules that the model applies. The values must fit in a byte, since the casts drop the
    // rest.
    static qv_proto::Equipment record(int grow, int eaten, int level = 1)
    {
        return {.id = 7,
                .ptt_id = kHuntingBow,
                .level = static_cast<std::uint8_t>(level),
                .grow = static_cast<std::uint8_t>(grow),
                .scroll = static_cast<std::uint8_t>(eaten),
                .level_max = static_cast<std::uint8_t>(EquipmentProxy::getEquipMaxLevel(grow, 3))};
    }

    static void own(const qv_proto::Equipment& item)
    {
        EquipVO equip;
        equip.initWithEquipment(item);
        model().addEquipVo(equip);
    }

    // Adds three Brook Scrolls on each call, and they would pile up unless the model is cleared
    // between calls. Returns null when no page opened, so a test that reads the page checks it
    // first.
    EquipEvolutionLayer* openPage(int grow, int eaten)
    {
        own(record(grow, eaten));
        model().addScroll(kBrookScroll, 3);
        send(Notify::SHOW_EQUIP_EVOLUTION, EvolutionPageVO{.equipId = 7});
        return find<EquipEvolutionLayer>();
    }

    // A node that is missing counts as not seen, so a false result does not prove that the node is
    // there and hidden.
    static bool seen(engine::Node& root, std::string_view name)
    {
        const engine::Node* node = named(root, name);
        return node && node->isVisible();
    }
};

TEST_F(Growth, ThePageShowsWhatTheItemHasEatenAndTheGainOfOneMoreScroll)
{
    // now is the value with the scrolls eaten: 45 + 1 * 3 = 48 at growth 2, and the 75 at growth 4
    // includes 5 * 3. gain is what one more scroll adds, empty once the item is full.
    struct Case {
        int grow, eaten;
        EquipEvolutionLayer::State state;
        const char* now;
        const char* counter;
        const char* gain;
    };
    // At growth 4 with all five eaten, the counter is full: only a growth beyond 4 is at the maximum.
    for (const auto& [grow, eaten, state, now, counter, gain] :
         {Case{0, 0, EquipEvolutionLayer::CanEat, "30", "0/1", "3"},
          Case{2, 1, EquipEvolutionLayer::CanEat, "48", "1/3", "3"},
          Case{4, 5, EquipEvolutionLayer::EatenFull, "75", "5/5", ""}}) {
        SCOPED_TRACE(testing::Message() << "growth " << grow << ", eaten " << eaten);
        auto* page = openPage(grow, eaten);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->state(), state);
        EXPECT_EQ(textOf("beforePropLabel"), now);
        EXPECT_EQ(textOf("afterPropLabel").value_or(""), gain);
        EXPECT_EQ(seen(*page, "countFullNode"), state == EquipEvolutionLayer::EatenFull);
        EXPECT_EQ(seen(*page, "countNode"), state != EquipEvolutionLayer::EatenFull);
        if (state != EquipEvolutionLayer::EatenFull) {
            EXPECT_EQ(textOf("scrollEatLabel"), counter);
        }
        ASSERT_EQ(page->scrolls().size(), 1u);
        EXPECT_EQ(page->scrolls()[0].ptt_id, kBrookScroll);
        EXPECT_EQ(page->scrolls()[0].count, 3);
        // Without this the next round would add a second item with id 7 and three more scrolls,
        // and the count of 3 would be wrong.
        model().clear();
    }
}

TEST_F(Growth, ASecondBonusHasALineOfItsOwnAndASingleOneMovesToTheMiddle)
{
    // The same bow at level 1, giving health besides.
    addRows<qv_res::EquipProperty>({{.id = 130010, .prop_id = 13001, .hp = 50, .att = 30}});
    auto* page = openPage(0, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf("beforePropLabel2"), "50");
    EXPECT_EQ(textOf("afterPropLabel2"), "0");
    // The height with two lines is read now, before the tables are restored and the page is opened
    // again with a single bonus.
    const float twoLines = named(*page, "beforePropLabel")->position().y;
    table_rows::restore();
    model().clear();

    page = openPage(0, 0);
    EXPECT_FALSE(seen(*page, "beforePropLabel2"));
    EXPECT_NE(named(*page, "beforePropLabel")->position().y, twoLines);
    EXPECT_EQ(named(*page, "beforePropLabel")->position().y, named(*page, "afterPropLabel")->position().y);
}

TEST_F(Growth, AnItemThatGoesEmptiesThePageAndTakesNoMoreScrolls)
{
    auto* page = openPage(0, 0);
    ASSERT_NE(page, nullptr);
    // The first page of a new paging, as a change of day brings, empties the list before it fills it again.
    model().m_equipReceived = 0;
    qv_proto::GetAllEquipAck firstPage{.total_count = 1};
    *firstPage.add_equipments() = {.id = 8, .ptt_id = kHuntingBow, .level = 1};
    reply(firstPage);
    ASSERT_EQ(model().getEquipVoById(7), nullptr);

    // The page keeps id 7 and looks the item up again on this notification; finding none, it
    // clears the name and sends no request on a tap.
    notify(ModuleNames::EQUIP, Notify::EQUIP_EVOLUTION_SUCCESS);
    EXPECT_EQ(page->state(), EquipEvolutionLayer::NoEquip);
    EXPECT_EQ(dynamic_cast<engine::Label*>(named(*page, "nameLabel"))->text(), "");
    tap("onUseButtonClick");
    EXPECT_TRUE(sent<qv_proto::EquipEvolutionReq>().empty());
}

TEST_F(Growth, AScrollIsFedUpToGrowthFourAndBeyondItTheItemCannotGrow)
{
    auto* page = openPage(4, 0);
    ASSERT_NE(page, nullptr);
    tap("onUseButtonClick");
    ASSERT_EQ(sent<qv_proto::EquipEvolutionReq>().size(), 1u);
    EXPECT_EQ(sent<qv_proto::EquipEvolutionReq>()[0].equip_rid, 7u);
    EXPECT_EQ(sent<qv_proto::EquipEvolutionReq>()[0].scroll_id, kBrookScroll);

    // Growth is raised in the model behind the open page, so the limit has to be checked when the
    // scroll is used. Growth 4 was still fed above; 5 is refused and the number of requests stays
    // at 1.
    model().getEquipVoById(7)->grow = 5;
    send(Notify::SCROLL_LIST_ITEM_USE_CLICK, kBrookScroll);
    EXPECT_EQ(sent<qv_proto::EquipEvolutionReq>().size(), 1u);
    settle(0.2f);
    EXPECT_TRUE(shows("This item cannot grow any further."));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";

    // An id of 0 names no item. The growth goes back to 0 so that the limit is not what stops this
    // scroll.
    model().m_evolutionEquip = 0;
    model().getEquipVoById(7)->grow = 0;
    send(Notify::SCROLL_LIST_ITEM_USE_CLICK, kBrookScroll);
    EXPECT_EQ(sent<qv_proto::EquipEvolutionReq>().size(), 1u);
}

TEST_F(Growth, ATapThatTheConnectionRefusesLeavesTheScrollThatTheReplyTakes)
{
    openPage(0, 0);
    model().addScroll(kDuskScroll, 2);
    send(Notify::SCROLL_LIST_ITEM_USE_CLICK, kBrookScroll);
    refuseRequests = true;
    // This tap sends nothing and must not replace the scroll noted for the request under way;
    // otherwise the reply would take a Dusk Scroll and leave 3 Brook and 1 Dusk.
    send(Notify::SCROLL_LIST_ITEM_USE_CLICK, kDuskScroll);
    refuseRequests = false;
    reply(qv_proto::EquipEvolutionAck{.equipment = record(0, 1)});
    settle();
    EXPECT_EQ(model().getScrollCount(kBrookScroll, true), 2);
    EXPECT_EQ(model().getScrollCount(kDuskScroll, true), 2);
    EXPECT_EQ(find<EquipEvolutionLayer>()->state(), EquipEvolutionLayer::EatenFull);
}

TEST_F(Growth, LeavingThePageButByItsBackButtonComesBackToTheSameItem)
{
    openPage(0, 0);
    leaveScreen();
    EXPECT_TRUE(PageStackManager::instance().checkPage(Notify::SHOW_EQUIP_EVOLUTION));

    // The page is reached here with a bare id, where openPage sends an EvolutionPageVO; the
    // notification has to accept both.
    PageStackManager::instance().pushPage({ModuleNames::EQUIP, Notify::SHOW_EQUIP_EVOLUTION, std::int64_t{7}});
    PageStackManager::instance().popPage();
    settle();
    auto* page = find<EquipEvolutionLayer>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->equipId(), 7u);
    tap("onBackHomeClick");
    settle();
    // Unlike leaveScreen, the back button leaves no entry from which the page would come back.
    EXPECT_FALSE(PageStackManager::instance().checkPage(Notify::SHOW_EQUIP_EVOLUTION));
}

class Advance : public Growth {
protected:
    EquipAdvanceLayer* openWindow(int grow, int eaten, int level)
    {
        own(record(grow, eaten, level));
        send(Notify::SHOW_EQUIP_ADVANCE, std::uint64_t{7});
        return find<EquipAdvanceLayer>();
    }

    static engine::Button* advanceButton(EquipAdvanceLayer& window)
    {
        return dynamic_cast<engine::Button*>(named(window, "advanceButton"));
    }
};

TEST_F(Advance, TheWindowShowsTheNextGrowthItsPriceAndItsTip)
{
    // levelCap is that of the next growth: 30 for an item at growth 0. affordable decides just the
    // colour of the price, as the last case shows: with no silver the price is red and the button
    // is still enabled. The second case is barred by its missing scroll.
    struct Case {
        int grow, eaten, level;
        std::int64_t silver;
        const char* cost;
        bool affordable;
        const char* levelCap;
        const char* tip;
        bool canAdvance;
    };
    for (const auto& [grow, eaten, level, silver, cost, affordable, levelCap, tip, canAdvance] : {
             Case{0, 1, 20, 1000, "1000", true, "30", "Advance to +1: a higher level cap, more scrolls, and 4 stars.",
                  true},
             Case{0, 0, 20, 999, "1000", false, "30", "Advance to +1: a higher level cap, more scrolls, and 4 stars.",
                  false},
             Case{1, 2, 30, 5'000'000'000, "2000", true, "40",
                  "Advance to +2: a higher level cap and more scrolls to eat.", true},
             Case{3, 4, 50, 0, "8000", false, "60", "Advance to MAX: a higher level cap, more scrolls, and 5 stars.",
                  true},
         }) {
        SCOPED_TRACE(testing::Message() << "growth " << grow);
        player().m_silver = silver;
        auto* window = openWindow(grow, eaten, level);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(textOf("consumeSilverLabel"), cost);
        EXPECT_EQ(named(*window, "consumeSilverLabel")->color(),
                  affordable ? engine::colors::Green : engine::colors::Red);
        // The third case holds 5,000,000,000, more than 32 bits can carry, so an amount narrowed
        // on its way would show here.
        EXPECT_EQ(textOf("holdSilverLabel"), std::to_string(silver));
        EXPECT_EQ(textOf("lvLimitLabel"), levelCap);
        EXPECT_EQ(textOf("advanceLabel"), tip);
        EXPECT_EQ(advanceButton(*window)->isEnabled(), canAdvance);
        EXPECT_FALSE(seen(*window, "maxLevelLabel"));
        EXPECT_TRUE(seen(*window, "descption"));
        window->close();
        settle();
        model().clear();
    }
}

TEST_F(Advance, AtTheLastGrowthThereIsNoPriceAndNoAdvance)
{
    player().m_silver = 100'000;
    // All five scrolls are eaten and the silver would do, so it is the growth alone that disables
    // the button. The cap stays at 60, with no next growth to raise it.
    auto* window = openWindow(4, 5, 60);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(seen(*window, "maxLevelLabel"));
    EXPECT_FALSE(seen(*window, "descption"));
    EXPECT_FALSE(advanceButton(*window)->isEnabled());
    EXPECT_EQ(textOf("lvLimitLabel"), "60");
    EXPECT_EQ(textOf("advanceLabel"), "Advance to MAX: a higher level cap and more scrolls to eat.");
}

TEST_F(Advance, ADoubleTapSendsOnceAndARefusalLetsThePlayerTryAgain)
{
    player().m_silver = 1000;
    openWindow(0, 1, 20);
    tap("onAdvanceClick");
    tap("onAdvanceClick");
    ASSERT_EQ(sent<qv_proto::EquipAdvanceReq>().size(), 1u);
    EXPECT_EQ(sent<qv_proto::EquipAdvanceReq>()[0].equip_rid, 7u);
    // A refusal has to release what held back the second tap, or the third would send nothing
    // either.
    reply(qv_proto::EquipAdvanceAck{.result = 49});
    settle();
    tap("onAdvanceClick");
    EXPECT_EQ(sent<qv_proto::EquipAdvanceReq>().size(), 2u);
}

TEST_F(Advance, TheReplyPlaysTheSparksAndTellsOfTheGrowthReached)
{
    struct Case {
        int grow;
        const char* tip;
    };
    for (const auto& [grow, tip] : {Case{1, "Advanced to +1: it now shines with 4 stars."}, Case{2, "Advanced to +2."},
                                    Case{4, "Advanced to MAX: it now shines with 5 stars."}}) {
        SCOPED_TRACE(testing::Message() << "growth " << grow);
        player().m_silver = 100'000;
        // One growth below the target, with its scrolls all eaten and the level at its cap. For
        // target 4 this is growth 3, 4 eaten, level 50.
        auto* window = openWindow(grow - 1, grow, 20 + 10 * (grow - 1));
        ASSERT_NE(window, nullptr);
        tap("onAdvanceClick");
        reply(qv_proto::EquipAdvanceAck{.equipment = record(grow, 0, 20 + 10 * (grow - 1)), .silver = 90'000});
        settle();
        EXPECT_EQ(textOf("advanceLabel"), tip);
        // The silver comes from the reply; taking the price of 1000 off 100,000 in the first case
        // would give 99,000.
        EXPECT_EQ(textOf("holdSilverLabel"), "90000");
        EXPECT_TRUE(seen(*window, "upgradeParticle"));
        // The new growth starts with no scroll eaten, so a further advance is closed for now.
        EXPECT_FALSE(advanceButton(*window)->isEnabled());
        window->close();
        settle();
        model().clear();
    }
    // Closed, the window hears of no other advance.
    reply(qv_proto::EquipAdvanceAck{.equipment = record(3, 0)});
    settle();
    EXPECT_EQ(find<EquipAdvanceLayer>(), nullptr);
}

TEST_F(Advance, OverTheCardMixTheWindowOnlyShows)
{
    model().m_inCardMix = true;
    auto* window = openWindow(0, 1, 20);
    ASSERT_NE(window, nullptr);
    // The reference keeps the window alive after close, so that its button can still be read:
    // hidden while the window is open, it is shown again on closing.
    const engine::Ref<EquipAdvanceLayer> kept = window;
    EXPECT_FALSE(advanceButton(*window)->isVisible());
    window->close();
    settle();
    EXPECT_TRUE(advanceButton(*kept)->isVisible());
    model().m_inCardMix = false;
}

TEST_F(Advance, TipsAreCheckedAgainstWhatTheyAreGivenAndCutToWholeCharacters)
{
    EXPECT_EQ(EquipAdvanceLayer::fillTip("Now %s, %d stars", "+2", 5), "Now +2, 5 stars");
    // A text that names no star count leaves it out.
    EXPECT_EQ(EquipAdvanceLayer::fillTip("Now %s", "+2", 5), "Now +2");
    // One that asks for what it is not given comes back as it stands, and says so.
    EXPECT_EQ(EquipAdvanceLayer::fillTip("Now %d and %s", "+2", std::nullopt), "Now %d and %s");
    EXPECT_FALSE(defects.empty());
    defects.clear();

    // Each é takes two bytes in UTF-8, so the mark is 80 bytes long. Alone it is cut to 62, which
    // is 31 whole characters.
    std::string longMark;
    for (int i = 0; i < 40; ++i)
        longMark += "é";
    const std::string markOnly = EquipAdvanceLayer::fillTip("%s", longMark, std::nullopt);
    EXPECT_EQ(markOnly.size(), 62u);
    const std::string tip = EquipAdvanceLayer::fillTip(longMark + longMark + "%s", longMark, std::nullopt);
    EXPECT_LE(tip.size(), EquipAdvanceLayer::kMostTipBytes);
    EXPECT_EQ(tip.size() % 2, 0u) << "a character was cut in two";
}

TEST_F(Advance, TwoBonusesKeepTheSpacingOfTheLinesAboveAndASingleOneStandsBetweenTheirPlaces)
{
    const auto heightOf = [](EquipAdvanceLayer& window, const char* name) {
        return named(window, name)->worldBox().center().y;
    };
    // The bow at level 20, giving health besides after the advance.
    addRows<qv_res::EquipProperty>({{.id = 130201, .prop_id = 13020, .grow = 1, .hp = 50, .att = 30}});
    auto* window = openWindow(0, 1, 20);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(seen(*window, "prop2Label"));
    // y grows upward, so the upper line less the lower gives the gap; the first bonus must lie the
    // same gap below the time limit.
    const float rowGap = heightOf(*window, "lvLimitLabel_title") - heightOf(*window, "timeLimitLabel_title");
    const float first = heightOf(*window, "prop1Label"), second = heightOf(*window, "prop2Label");
    EXPECT_FLOAT_EQ(heightOf(*window, "timeLimitLabel_title") - first, rowGap);
    EXPECT_LT(named(*window, "prop2Label")->worldBox().minY(), named(*window, "prop1Label")->worldBox().minY());
    EXPECT_GT(named(*window, "prop2Label")->worldBox().minY(), named(*window, "advanceLabel")->worldBox().maxY());
    window->close();
    settle();
    model().clear();
    table_rows::restore();

    window = openWindow(0, 1, 20);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(seen(*window, "prop2Label"));
    // first and second are plain numbers kept from the closed window. With the tables back to one
    // bonus, its line must lie halfway between them.
    EXPECT_FLOAT_EQ(heightOf(*window, "prop1Label"), (first + second) / 2);
}

} // namespace
