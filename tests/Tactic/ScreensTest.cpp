/*
 * Plays a user's taps and drags on the team, picker, friend and cheer screens and checks what they
 * then show and which requests they sent. FormationScreen opens the team screen in its
 * constructor, while the CheerScreen tests open theirs after setting up the model. An answer from
 * the server is handed in with `reply`; its silence is played by letting time pass with `run` or
 * by ending the wait with `timeOut`. Requests add up in `sent` over a whole test, so the expected
 * sizes count from the test's start.
 */
#include "Consolidate/View/CardListLayer.h"
#include "Formation.h"
#include "Tactic/View/FurnaceListComponent.h"
#include "Tactic/View/ReforcementListLayer.h"
#include "Tactic/View/TacticCardComponent.h"
#include "Tactic/View/TacticFurnaceLayer.h"
#include "Tactic/View/TacticView.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/widget/ScrollView.h"
#include "proto/character.h"

using namespace engine;
using namespace qv_proto;
using testing::ElementsAre;

namespace {

/// The label on stage that reads so, or null.
Label* labelReading(std::string_view text, Node* under = Director::instance().runningScene())
{
    // The search looks at the node itself first and then goes depth first through its children, so
    // the first match in drawing order is returned when a text occurs twice.
    if (auto* label = dynamic_cast<Label*>(under); label && label->text() == text)
        return label;
    for (Node* child : under->children())
        if (Label* found = labelReading(text, child))
            return found;
    return nullptr;
}

// The base constructor has seated the leader and the second card by the time the screen opens, so
// the view is built from a filled team.
struct FormationScreen : Formation {
    FormationScreen() { open(TacticNotifications::TACTIC_SHOW); }

    // The slot number is the child's tag in the view. The view is looked up anew at each call, so
    // the helper still works after a test has opened the screen again.
    static TacticCardComponent* slot(int number) { return find<TacticView>()->childByTag<TacticCardComponent>(number); }
    void dragSlot(int from, int to) { drag(slot(from)->worldBox().center(), slot(to)->worldBox().center()); }
    void tapSlot(int number)
    {
        // The half second after the tap gives the picker time to open before a test looks for it.
        tap(slot(number));
        run(0.5f);
    }
};

// Two waits overlap here: the screen gives a swap up within 5 seconds, while the connection still
// holds its request and lets no other out.
TEST_F(FormationScreen, ASwapShowsAtOnceAndIsTakenBackOnARefusalOrSilence)
{
    saveShot("formation_with_locks.png");
    // The fixture's mask 0b0111111 opens slots 0 to 5, so slot 6 is the locked one.
    dragSlot(0, 6);
    EXPECT_TRUE(sent<DungeonTeamsetReq>().empty()) << "that slot is locked";

    // Either pass sends one request, for the drag from 0 to 4; the drag from 1 to 2 sends none.
    // That makes the two requests counted after the loop.
    for (const bool isRefused : {true, false}) {
        dragSlot(0, 4);
        EXPECT_EQ(slot(4)->getCardData(), leader);
        dragSlot(1, 2);
        EXPECT_EQ(slot(1)->getCardData(), second) << "no drag while the reply is awaited";
        isRefused ? reply(DungeonTeamsetAck{.result = 1}) : run(5);
        EXPECT_EQ(slot(0)->getCardData(), leader);
    }
    EXPECT_TRUE(shows("server Time out!"));
    dragSlot(1, 2);
    EXPECT_EQ(sent<DungeonTeamsetReq>().size(), 2U) << "the connection still waits, and would drop a third";

    // This answers the request of the second pass, whose swap the screen had already taken back,
    // and the leader moves to slot 4 after all.
    reply(DungeonTeamsetAck{});
    EXPECT_EQ(slot(4)->getCardData(), leader) << "a late reply still counts";
    EXPECT_EQ(slot(1)->getCardData(), second);

    dragSlot(1, 2);
    // 8.3 seconds outlast the connection's wait too, so the next drag is accepted and shown.
    run(8.3f);
    dragSlot(1, 3);
    EXPECT_EQ(slot(3)->getCardData(), second) << "a reply that never comes bars nothing";
}

// The server may have made a change whose reply came too late to count: the team as shown is sent again, once.
TEST_F(FormationScreen, AChangeThatHadNoReplyIsSentAgainAsShownSoThatTheServerHoldsIt)
{
    // Reads the seven slots of the latest request, with 0 for an empty one.
    const auto teamSent = [&] { return sent<DungeonTeamsetReq>().back().each_team_cards(); };
    dragSlot(0, 4);
    EXPECT_THAT(teamSent(), ElementsAre(0, second->m_cardId, 0, 0, leader->m_cardId, 0, 0));
    // The screen must have taken the swap back before the request times out: the repeat carries
    // the team as shown at that moment, with the leader in slot 0 again.
    run(5);
    timeOut<DungeonTeamsetReq>();
    ASSERT_EQ(sent<DungeonTeamsetReq>().size(), 2U);
    EXPECT_THAT(teamSent(), ElementsAre(leader->m_cardId, second->m_cardId, 0, 0, 0, 0, 0));
    timeOut<DungeonTeamsetReq>();
    EXPECT_EQ(sent<DungeonTeamsetReq>().size(), 2U) << "what was sent again is not sent a third time";
    reply(DungeonTeamsetAck{});
    reply(DungeonTeamsetAck{});
    EXPECT_EQ(slot(0)->getCardData(), leader) << "neither that reply nor the late one of the swap swaps";
    EXPECT_EQ(slot(4)->getCardData(), nullptr);

    // The same holds for a card chosen in the picker: the spare card was sent for slot 3, but the
    // repeat leaves that slot empty, and the answer to the repeat does not seat the card.
    tapSlot(3);
    tap(spare->m_name);
    run(8.3f);
    timeOut<DungeonTeamsetReq>();
    EXPECT_THAT(teamSent(), ElementsAre(leader->m_cardId, second->m_cardId, 0, 0, 0, 0, 0));
    reply(DungeonTeamsetAck{.card_leader_rid = leader->m_cardId});
    EXPECT_THAT(tactic.m_teamCardIds, ElementsAre(leader->m_cardId, second->m_cardId, 0, 0, 0, 0, 0));
}

TEST_F(FormationScreen, ThePickerWorksAgainAfterARefusalOrSilence)
{
    // This card is owned but does not appear in the picker, and neither do the two already in the
    // team.
    giveCard(5001);
    tapSlot(3);
    ASSERT_NE(find<CardListLayer>(), nullptr);
    EXPECT_THAT(find<CardListLayer>()->cards(), ElementsAre(best, spare));

    // The first tap sends a request and the second is ignored while it waits. After the refusal
    // the best card is sent again, and after 8.3 silent seconds the spare one: three requests in
    // all.
    tap(best->m_name);
    tap(spare->m_name);
    reply(DungeonTeamsetAck{.result = 1});
    tap(best->m_name);
    run(8.3f);
    tap(spare->m_name);
    ASSERT_EQ(sent<DungeonTeamsetReq>().size(), 3U);
    // Card ids count up in the order the fixture gives the cards, so 1 is the leader and 2 the
    // second card.
    EXPECT_THAT(sent<DungeonTeamsetReq>().back().each_team_cards(), ElementsAre(1, 2, 0, spare->m_cardId, 0, 0, 0));

    reply(DungeonTeamsetAck{.card_leader_rid = leader->m_cardId});
    run(0.1f);
    EXPECT_EQ(slot(3)->getCardData(), spare);
    EXPECT_EQ(tactic.m_selectedSlot, 3);
}

TEST_F(FormationScreen, ALateReplySeatsTheCardThatWasSentAlthoughTheListHasChanged)
{
    // The spare card is sent for slot 3. By the time its answer comes, the picker has been left, a
    // new card owned, slot 4 selected and another card tapped. The answer must still go by the
    // request and not by the current selection.
    tapSlot(3);
    tap(spare->m_name);
    run(4.1f);
    tap("onBackHomeClick");
    giveCard(1041);
    tapSlot(4);
    tap(best->m_name);

    reply(DungeonTeamsetAck{.card_leader_rid = leader->m_cardId});
    EXPECT_THAT(tactic.m_teamCardIds, ElementsAre(1, 2, 0, spare->m_cardId, 0, 0, 0));
}

TEST_F(FormationScreen, ThePickerOpensAgainAfterItWasLeftThroughACardsSummary)
{
    tapSlot(3);
    // The head button leads from the picker to the card's summary, which closes the picker without
    // a choice. A leftover mark that it is open would keep the next tap on a slot from opening it.
    tap("headButton");
    ASSERT_EQ(find<CardListLayer>(), nullptr);
    open(TacticNotifications::TACTIC_SHOW);
    tapSlot(3);
    EXPECT_NE(find<CardListLayer>(), nullptr);
}

TEST_F(FormationScreen, AFullTeamOpensNoPicker)
{
    // With these two the team has four cards. Six slots are open but two of them stay empty, so
    // slot 4 is open and still takes nobody. The cards go straight into the model, hence the
    // refresh before the tap.
    tactic.addTeamCard(2, best->m_cardId);
    tactic.addTeamCard(3, spare->m_cardId);
    open(TacticNotifications::TACTIC_REFRESH);
    tapSlot(4);
    EXPECT_EQ(find<CardListLayer>(), nullptr);
}

TEST_F(FormationScreen, AReinforcementNeedsACardToStandInForAndTheServersConsent)
{
    offer({{3030, 0}});
    // Slot 3 is empty, so there is no card to replace and nothing is sent.
    dragSlot(TacticProxy::kReinforcementSlot, 3);
    EXPECT_TRUE(sent<SetReinforcementReq>().empty());

    dragSlot(TacticProxy::kReinforcementSlot, 1);
    // The unary plus hands the check a value instead of a reference to the message's field.
    EXPECT_EQ(+sent<SetReinforcementReq>().at(0).replace_card_rid, second->m_cardId);
    reply(SetReinforcementAck{.result = 1});
    EXPECT_EQ(slot(1)->shownCard(), second);
    reply(SetReinforcementAck{});
    EXPECT_EQ(slot(1)->shownCard()->m_pttId, 3030);
}

TEST_F(FormationScreen, TheElementBonusIsAShareOfTheCheerCards)
{
    tactic.addFurnaceCard(0, best);
    // The health is set before the reply that makes the screen work out the bonus. The third value
    // belongs to water: 20000 * 157 / 10000 = 314.
    best->m_hp = 20000;
    reply(QueryElementKalpaInfoAck{.element_kalpa_value = {1, 2, 157}});
    EXPECT_TRUE(shows("314")) << "the leader is a water card";
}

TEST_F(FormationScreen, ARestingFriendCanBeCalledOnceTheRestIsOver)
{
    open(TacticNotifications::SHOW_REINFORCEMENT_LIST);
    // An empty list offers to find friends instead of showing cards.
    offer({});
    EXPECT_TRUE(shows("Find friends"));
    offer({{3030, 3}});
    tap("Storm Tiger");
    EXPECT_TRUE(sent<SetReinforcementReq>().empty());
    // Four seconds outlast the rest of three, so the waking time is gone from the screen and the
    // same tap now sends a request.
    run(4);
    EXPECT_FALSE(shows("Wake"));
    tap("Storm Tiger");
    EXPECT_EQ(+sent<SetReinforcementReq>().at(0).card_owner_rid, kFriend);
}

TEST_F(FormationScreen, AFriendsNameThatIsTooLongIsDrawnSmallerAndScrolls)
{
    open(TacticNotifications::SHOW_REINFORCEMENT_LIST);
    QueryAllCardLeadersAck ack{};
    for (const char* name : {"Quill", "Bartholomew the Unhurried of Nowhere"}) {
        auto& lent = *ack.add_card_leaders();
        // The count has grown with each added entry, so the two friends get different owner ids.
        lent = {.card_owner_id = kFriend + ack.card_count, .card = {.card_rid = 500, .ptt_id = 3030, .level = 1}};
        ombrel_kbr::setText(lent.card_owner_name, name);
    }
    reply(ack);

    const Label* shortName = labelReading("Quill");
    const Label* longName = labelReading("Bartholomew the Unhurried of Nowhere");
    ASSERT_TRUE(shortName && longName);
    EXPECT_EQ(longName->fontSize(), shortName->fontSize() - 4);
    // The label lies in a container inside the scroll view, hence the parent's parent. Scrolling
    // is on just for the name that does not fit.
    const auto scrollsOf = [](const Label* label) { return dynamic_cast<ScrollView*>(label->parent()->parent()); };
    EXPECT_TRUE(scrollsOf(longName)->isTouchEnabled());
    EXPECT_FALSE(scrollsOf(shortName)->isTouchEnabled());
}

using CheerScreen = Formation;

TEST_F(CheerScreen, OpensAtLevel22)
{
    // One level below the fixture's 22, the highest at which the screen stays shut.
    setLevel(21);
    open(TacticNotifications::FURNACE_SHOW);
    EXPECT_EQ(find<TacticFurnaceLayer>(), nullptr);
    EXPECT_TRUE(shows("Opens at level 22"));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";
}

TEST_F(CheerScreen, SwipesGoOneSlotAtATimeAsFarAsTheFirstLockedOne)
{
    open(TacticNotifications::FURNACE_SHOW);
    const Vec2 middle = find<FurnaceListComponent>()->worldBox().center();
    std::vector<int> visited;
    // The first swipe goes back from slot 0 and stays there. The next three reach 1, 2 and 3, and
    // the last cannot leave 3, the first locked slot, which can be looked at but not filled.
    for (const float way : {200, -200, -200, -200, -200}) {
        drag(middle + Vec2{0, 100}, middle + Vec2{way, 100});
        run(0.3f);
        visited.push_back(find<TacticFurnaceLayer>()->selectedSlot());
    }
    EXPECT_THAT(visited, ElementsAre(0, 1, 2, 3, 3));
    EXPECT_TRUE(shows("This slot opens at level 23"));
    tap(middle);
    run(0.1f);
    EXPECT_EQ(find<CardListLayer>(), nullptr);
}

TEST_F(CheerScreen, ShowsThePowerOfTheCardInTheMiddle)
{
    addRows<qv_res::CardProperty>(
        {{.ptt_id = static_cast<unsigned>(spare->m_propertyId), .base_hp = 1000, .base_att = 300, .base_def = 200}});
    tactic.addFurnaceCard(2, spare);
    // The body 2 opens the screen with that slot in the middle. The property row must be there
    // before this, since the power shown is worked out from it.
    open(TacticNotifications::FURNACE_SHOW, 2);
    EXPECT_TRUE(shows("2766"));
}

} // namespace

// The formation's plates, frames and marks are drawn in every frame: drawn from their own textures in its first, they
// took their places in the atlas, some twenty at once, before the drawing of the next.
TEST_F(Formation, TheFirstFrameDrawsAsFewCallsAsTheFramesAfter)
{
    // One shot is taken before the screen opens, and the plain fixture is used so that the opening
    // comes right before the first counted frame. The second count is thrown away: the first frame
    // is compared with the third, when the textures have settled.
    shot();
    open(TacticNotifications::TACTIC_SHOW);
    ASSERT_TRUE(find<TacticView>());
    const int first = drawCallsOfAShot();
    drawCallsOfAShot();
    EXPECT_EQ(first, drawCallsOfAShot());
}
