#include "Common/UI/ListContainer.h"
#include "Common/UI/WindowRewardLayer.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/View/CardListLayer.h"
#include "Equipment/View/EquipCardComponent.h"
#include "proto/card.h"
#include "support/GameTest.h"

namespace {

using namespace engine;
using Notify = ConsolidataNotifications;
using testing::ElementsAre;

// One star, and 100 experience as food; the first ten levels take 100, 200, 300... experience.
constexpr int kPageBoy = 1001, kCinderImp = 2001;
constexpr int kEmberMonk = 1010; // Three stars.

class Cards : public GameTest {
protected:
    static ConsolidataProxy& model() { return proxy<ConsolidataProxy>(); }
    static bool owns(const CardVO* card) { return proxy<PlayerProxy>().getCardVO(card->m_cardId) != nullptr; }
    void send(std::string_view name, mvc::Body body = {})
    {
        mvc::send(ModuleNames::CONSOLIDATA, name, body);
        run(0.1f);
    }
};

TEST_F(Cards, FeedingCarriesExperienceOverAndLosesItAtTheTop)
{
    const std::array<std::array<int, 3>, 4> cases{{{99, 1, 99}, {350, 3, 50}, {4499, 9, 899}, {9000, 10, 0}}};
    for (const auto& [exp, level, left] : cases) {
        CardVO card = *giveCard(kPageBoy);
        CardRules::gainExp(card, exp);
        EXPECT_EQ(std::pair(card.m_level, card.m_exp), std::pair(level, left)) << exp;
    }
}

TEST_F(Cards, TheAutomaticChoiceTakesCommonSpareCardsUntilTheTopIsReached)
{
    model().m_selectedCard = giveCard(kPageBoy, 9);
    model().m_selectedCard->m_exp = 700;
    giveCard(kEmberMonk);
    giveCard(kPageBoy)->m_isProtected = true;
    for (int i = 0; i < 3; ++i)
        giveCard(kCinderImp);
    send(Notify::AUTO_CONSOLIDATA);
    EXPECT_THAT(CardRules::idsOf(model().m_materialCards), ElementsAre(4, 5));
    EXPECT_EQ(model().m_feedAfter->m_level, 10);
}

TEST_F(Cards, ALateReplyTakesTheCardsThatWereSentAndOffersEvolutionOnce)
{
    setLevel(30);
    model().m_selectedCard = giveCard(kPageBoy, 9);
    const Ref<CardVO> sentCard = giveCard(kCinderImp), chosenSince = giveCard(kCinderImp);
    model().m_materialCards = {sentCard};
    send(Notify::SHOW_BEFORE_LAYER);
    tap("onConsolidataClick");
    ASSERT_EQ(sent<qv_proto::CardComposeReq>().size(), 1u);

    model().m_materialCards = {chosenSince};
    reply(qv_proto::CardComposeAck{.new_card = {.id = 1, .ptt_id = kPageBoy, .level = 10, .level_max = 10}});
    EXPECT_FALSE(owns(sentCard));
    EXPECT_TRUE(owns(chosenSince));

    run(5);
    tap("onCancelClick");
    EXPECT_FALSE(shows("Ready to Evolve"));
}

TEST_F(Cards, AReplyThatMayAnswerEitherOfTwoRequestsLeavesTheOutcomeToTheServersList)
{
    const auto held = [] { return CardRules::idsOf(proxy<PlayerProxy>().cards()); };
    for (int i = 0; i < 5; ++i)
        giveCard(kCinderImp);
    model().m_soldCards.remember({1, 2}); // Lost on its way.
    model().m_selectedCard = proxy<PlayerProxy>().getCardVO(2);
    model().m_soldCards.remember({3});
    reply(qv_proto::CardSellAck{});
    EXPECT_NE(model().m_selectedCard, nullptr);

    ASSERT_EQ(sent<qv_proto::GetAllCardsReq>().size(), 1u);
    EXPECT_EQ(+sent<qv_proto::GetAllCardsReq>()[0].start_index, 0);
    qv_proto::GetAllCardsAck list{.total_cards_count = 4};
    for (const std::uint32_t id : {1, 2, 4, 5})
        list.cards[list.cards_count++] = {.id = id, .ptt_id = kCinderImp, .level = 1};
    reply(list);
    EXPECT_THAT(held(), testing::UnorderedElementsAre(1, 2, 4, 5));

    // The lost request casts no doubt on later ones.
    model().m_soldCards.remember({4});
    reply(qv_proto::CardSellAck{});
    EXPECT_THAT(held(), testing::UnorderedElementsAre(1, 2, 5));
    EXPECT_EQ(sent<qv_proto::GetAllCardsReq>().size(), 1u);
}

TEST_F(Cards, AnUnansweredFeedCanBeTriedAgain)
{
    model().m_selectedCard = giveCard(kEmberMonk);
    model().m_materialCards = {giveCard(kCinderImp)};
    send(Notify::SHOW_BEFORE_LAYER);
    tap("onConsolidataClick");
    run(3.5f);
    ASSERT_TRUE(shows("did not answer"));
    find<PopupLayer>()->onBackKey();
    run(1);
    tap("onConsolidataClick");
    EXPECT_EQ(sent<qv_proto::CardComposeReq>().size(), 2u);
}

TEST_F(Cards, TheFilterNarrowsTheListToOneProfession)
{
    giveCard(kPageBoy);
    giveCard(kCinderImp);
    send(Notify::SHOW_CARDLIST);
    send(Notify::FILTER_CARD_LIST, quorvel::MO);
    EXPECT_TRUE(shows("Cinder Imp"));
    EXPECT_FALSE(shows("Page Boy"));
    send(Notify::FILTER_CARD_LIST, quorvel::YAO);
    EXPECT_TRUE(find<CardListLayer>()->cards().empty());
}

TEST_F(Cards, AListChecksNoMoreThanItsMaximumAndKeepsToItsPages)
{
    for (int i = 0; i < 11; ++i)
        giveCard(kCinderImp);
    const auto list = CardListLayer::createPicker(VIEW_TYPE_FEED_MATERIAL, CARD_LIST_TITLE_FEED_MATERIAL, 3);
    list->setCardData(proxy<PlayerProxy>().cards(), 7);
    EXPECT_EQ(list->getCurrentPage(), 2);
    list->setCurrentPageSelected(true);
    list->setCurrentPage(1);
    list->setCurrentPageSelected(true);
    EXPECT_THAT(list->getCheckIndexs(), ElementsAre(0, 1, 10));
}

TEST_F(Cards, TheRewardWindowAndTheTeamHeadShowTheirCards)
{
    const auto head = readLayout<EquipCardComponent>("equip_card_component.ccbi");
    head->setCardData(giveCard(kPageBoy), false, true);
    scene->addChild(head);
    const auto window = WindowRewardLayer::create();
    window->setCards(std::array{kEmberMonk, kCinderImp});
    window->open();
    run(0.5f);
    saveShot("reward_window.png");
    EXPECT_TRUE(shows("Ember Monk") && shows("3 stars"));
    tap(Vec2{384, 512});
    EXPECT_FALSE(shows("Ember Monk"));
}

class PagedList : public GameTest {
protected:
    struct Cell : ItemRender {
        void initUI() override {}
        void refreshUI() override {}
    };

    /// A hundred items, in pages of six by four cells.
    PagedList()
    {
        std::vector<Ref<Object>> items(100);
        std::ranges::generate(items, make<Object>);
        list->m_multiSelect = true;
        list->m_maxSelection = 2;
        list->setDateProvider(items);
        scene->addChild(list);
    }

    Ref<ListContainer<Object>> list =
        make<ListContainer<Object>>(Size{600, 400}, Size{100, 100}, Size{}, LayoutType::Grid, make<Cell>);
};

TEST_F(PagedList, KeepsThreePagesOfCellsAroundTheCurrentOne)
{
    drag({300, 200}, {190, 200});
    run(0.5f);
    EXPECT_EQ(list->currentPage(), 1);
    drag({300, 200}, {170, 200});
    run(0.5f);
    EXPECT_EQ(list->currentPage(), 2);

    list->scrollToPage(9, false);
    EXPECT_EQ(list->container()->children().size(), 72u);
    EXPECT_EQ(list->renderAt(27), nullptr);
    ASSERT_NE(list->renderAt(99), nullptr);
    EXPECT_EQ(list->renderAt(99)->position(), Vec2(2700, 300));
    EXPECT_EQ(std::ranges::count_if(list->container()->children(), &Node::isVisible), 4);
}

TEST_F(PagedList, SelectsUpToItsLimit)
{
    std::vector<int> selected;
    list->selected.connect(list.get(), [&](int index) { selected.push_back(index); });
    for (const float x : {50, 150, 250, 50, 250})
        tap(Vec2{x, 350});
    EXPECT_THAT(selected, ElementsAre(0, 1, 2));
    EXPECT_FALSE(list->renderAt(0)->isSelected());
}

} // namespace
