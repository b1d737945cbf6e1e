/*
 * Plays the card screens as a player would: a test sets up the model, opens a screen by a
 * notification, taps named controls, feeds in server replies, and then reads the model, the
 * requests sent and the texts shown. Time moves as far as the test steps it, so waits and
 * animations can be stopped halfway. Counts of decoded and cached pictures tell in which frame the
 * work was done. Further tests drive a paged list with empty cells, and lay one screen out in
 * several window shapes. Cards given in a test are numbered from 1 in the order of giving, which
 * several expectations rely on.
 */
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/Cards/EquipCardLayer.h"
#include "Common/UI/ListContainer.h"
#include "Common/UI/SwipePager.h"
#include "Common/UI/WindowRewardLayer.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/View/CardInfoLayer.h"
#include "Consolidate/View/CardListLayer.h"
#include "Consolidate/View/ConsolidataPlaceLayer.h"
#include "Consolidate/View/UpgradeSelectLayer.h"
#include "Equipment/View/EquipCardComponent.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Model/NetProxy.h"
#include "Main/Model/PageStackManager.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/QuestNotifications.h"
#include "engine/base/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "proto/card.h"
#include "support/GameTest.h"

namespace {

using namespace engine;
using Notify = ConsolidataNotifications;
using testing::ElementsAre;

// One star, and 100 experience as food; the first ten levels take 100, 200, 300... experience.
constexpr int kPageBoy = 1001, kCinderImp = 2001, kFieldMouse = 3001, kPondFrog = 3002;
constexpr int kEmberMonk = 1010; // Three stars.

class Cards : public GameTest {
protected:
    static ConsolidataProxy& model() { return proxy<ConsolidataProxy>(); }
    // Looks the card up by its id, so the pointer must still be alive even when the player no
    // longer has the card. Tests that ask about a consumed card therefore hold a Ref to it.
    static bool owns(const CardVO* card) { return proxy<PlayerProxy>().getCardVO(card->m_cardId) != nullptr; }
    void send(std::string_view name, mvc::Body body = {}) { notify(ModuleNames::CONSOLIDATA, name, body); }
};

TEST_F(Cards, ACardsPageIsMadeOnPicturesDecodedAsItsScreenOpened)
{
    CardVO* card = giveCard(kPageBoy);
    model().m_browseCards = {card};
    model().m_selectedCard = card;
    mvc::send(ModuleNames::CONSOLIDATA, Notify::SHOW_CARDINFO);
    // The frames are stepped one by one and the loop stops at the first that has the screen. A
    // longer run could pass the frames in which the screen stands without its page.
    for (int frame = 0; frame < 60 && !find<CardInfoLayer>(); ++frame)
        settle(1.f / 60);
    ASSERT_NE(find<CardInfoLayer>(), nullptr);
    ASSERT_EQ(find<CardInfoDataLayer>(), nullptr) << "the page comes a few frames after the screen";
    // A reference to the running counter, so later reads see its new value, while the copy in the
    // next line keeps the old one.
    const int& decodedHere = TextureCache::instance().statistics().decodedHere;
    const int before = decodedHere;
    for (int frame = 0; frame < 60 && !find<CardInfoDataLayer>(); ++frame)
        settle(1.f / 60);
    ASSERT_NE(find<CardInfoDataLayer>(), nullptr);
    EXPECT_EQ(decodedHere, before) << "the page's making reads none of its pictures";
}

TEST_F(Cards, FeedingCarriesExperienceOverAndLosesItAtTheTop)
{
    // Level 3 costs 100 + 200 = 300, so 350 leaves 50. Level 9 costs 3600, so 4499 leaves 899, one
    // short of the 900 for the next level. At 4500 the top is reached, and whatever lies beyond is
    // dropped, so 9000 ends at level 10 with 0.
    const std::array<std::array<int, 3>, 4> cases{{{99, 1, 99}, {350, 3, 50}, {4499, 9, 899}, {9000, 10, 0}}};
    for (const auto& [exp, level, left] : cases) {
        // A copy, so the growth does not touch the card that the player owns.
        CardVO card = *giveCard(kPageBoy);
        CardRules::gainExp(card, exp);
        EXPECT_EQ(std::pair(card.m_level, card.m_exp), std::pair(level, left)) << exp;
    }
}

TEST_F(Cards, ThePreviewAddsWhatEachMaterialGivesAtItsLevel)
{
    // A material gives 100 experience, and 20 more for each level above the first.
    struct Case {
        int level, exp;
        std::vector<int> materialLevels;
        int levelAfter, expAfter;
    };
    // A level 3 material gives 100 + 2 * 20 = 140, which pays the first 100 and leaves 40. One at
    // level 11 gives 300, exactly two levels. At level 9 with 800, another 100 reaches the top,
    // while 799 stops at 899. With no materials the preview equals the card.
    const Case cases[] = {{1, 0, {3}, 2, 40},    {1, 0, {1, 5}, 2, 180},  {1, 0, {11}, 3, 0}, {9, 800, {1}, 10, 0},
                          {9, 799, {1}, 9, 899}, {9, 850, {1, 1}, 10, 0}, {4, 30, {}, 4, 30}};
    for (const Case& c : cases) {
        CardVO* main = model().m_selectedCard = giveCard(kPageBoy, c.level);
        main->m_exp = c.exp;
        // The model keeps the materials of the previous row, which would otherwise be counted
        // again.
        model().m_materialCards.clear();
        for (const int level : c.materialLevels)
            model().m_materialCards.push_back(giveCard(kCinderImp, level));
        send(Notify::CONSOLIDATA_PRE_CALC);
        EXPECT_EQ(std::pair(model().m_feedAfter->m_level, model().m_feedAfter->m_exp),
                  std::pair(c.levelAfter, c.expAfter))
            << c.level << " " << c.exp;
        // The state before feeding is kept beside the preview, so the result must not be written
        // over it.
        EXPECT_EQ(model().m_feedBefore->m_level, c.level);
    }
}

// The main card needs 900 - 700 = 200 for the top, which two materials of 100 each supply. The ids
// are 1 for the main card, 2 for the three-star one, 3 for the protected one and 4 to 6 for the
// spare ones, so 4 and 5 are taken and 6 is left.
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

TEST_F(Cards, TheCardsThatTheAutomaticChoiceWouldTakeAreReadAheadOfItsTapOneAFrame)
{
    model().m_selectedCard = giveCard(kPageBoy);
    std::vector<std::string> pictures;
    // At level 1 the main card is far from the top, so the automatic choice has room for all three
    // of these and each picture will be needed.
    for (const int templateId : {kCinderImp, kFieldMouse, kPondFrog}) {
        giveCard(templateId);
        pictures.push_back(CardResourceUtil::cardArtPath(templateId));
    }
    auto& cache = TextureCache::instance();
    send(Notify::SHOW_BEFORE_LAYER);
    // Reading all three in one frame would also fill the cache, so the most made in a single frame
    // is checked apart from the total.
    EXPECT_EQ(mostMadeInAFrame(pictures, 20), 1);
    EXPECT_EQ(cachedOf(pictures), 3);
    const int& decodedHere = cache.statistics().decodedHere;
    const int before = decodedHere;
    tap("onAutoComposeClick");
    EXPECT_EQ(model().m_materialCards.size(), 3u);
    EXPECT_EQ(decodedHere, before) << "the tap shows the chosen cards' pictures without reading one";
}

TEST_F(Cards, TheFeedingsLargePicturesGoAsItIsLeftUnlessTheScreenAfterShowsThem)
{
    model().m_selectedCard = giveCard(kPageBoy);
    const std::string fed = CardResourceUtil::cardArtPath(kPageBoy);
    std::vector<std::string> pictures;
    for (const int templateId : {kCinderImp, kFieldMouse, kPondFrog}) {
        giveCard(templateId);
        pictures.push_back(CardResourceUtil::cardArtPath(templateId));
    }
    auto& cache = TextureCache::instance();
    send(Notify::SHOW_BEFORE_LAYER);
    settle();
    ASSERT_EQ(cachedOf(pictures), 3) << "read ahead of the automatic choice's tap";
    ASSERT_NE(cache.find(fed), nullptr);

    // The new scene's sprite is made while the feeding is still up, so that the first picture has
    // a user when the old screen goes. The other two and the fed card's have none, and must leave
    // the cache.
    const auto map = make<Layer>();
    map->addChild(Sprite::create(pictures[0]));
    changeScene(map);
    run(0.1f);
    EXPECT_EQ(cache.find(fed), nullptr) << "not kept unused through the screen after";
    EXPECT_EQ(cache.find(pictures[1]), nullptr);
    EXPECT_EQ(cache.find(pictures[2]), nullptr);
    EXPECT_NE(cache.find(pictures[0]), nullptr) << "shown by the screen after";
}

TEST_F(Cards, AnAutomaticChoiceWaitsForTheLastPageOfCards)
{
    proxy<NetProxy>().m_loggedIn = true;
    model().m_selectedCard = giveCard(kPageBoy, 9);
    // Leaves a page of the card list outstanding. Until it comes the tap can neither choose cards
    // nor truthfully say that there are none, so both are checked to be absent.
    proxy<PlayerProxy>().askForCards(0);
    send(Notify::SHOW_BEFORE_LAYER);
    tap("onAutoComposeClick");
    run(1);
    EXPECT_TRUE(model().m_materialCards.empty());
    EXPECT_FALSE(shows("no spare cards"));

    const CardVO& main = *model().m_selectedCard;
    // The total equals the count, so this one page completes the list. The main card is in it
    // under its own id, and card 7 is the only spare one. The choice is then made without a second
    // tap.
    reply(qv_proto::GetAllCardsAck{
        .total_cards_count = 2,
        .cards_count = 2,
        .cards = {{.id = static_cast<std::uint32_t>(main.m_cardId), .ptt_id = kPageBoy, .level = 9},
                  {.id = 7, .ptt_id = kCinderImp, .level = 1}}});
    run(0.2f);
    EXPECT_THAT(CardRules::idsOf(model().m_materialCards), ElementsAre(7));

    // A page that never comes is waited for as long as a reply, and no longer.
    model().m_materialCards.clear();
    proxy<PlayerProxy>().removeCard(7);
    proxy<PlayerProxy>().askForCards(1);
    send(Notify::SHOW_BEFORE_LAYER);
    tap("onAutoComposeClick");
    // The message is still absent after 7 seconds and has come 1.5 seconds later, which brackets
    // the length of the wait without fixing it exactly.
    run(7);
    EXPECT_FALSE(shows("no spare cards"));
    run(1.5f);
    EXPECT_TRUE(shows("no spare cards"));
}

TEST_F(Cards, ALateReplyTakesTheCardsThatWereSentAndOffersEvolutionOnce)
{
    setLevel(30);
    model().m_selectedCard = giveCard(kPageBoy, 9);
    Ref<CardVO> sentCard = giveCard(kCinderImp);
    const Ref<CardVO> chosenSince = giveCard(kCinderImp);
    model().m_materialCards = {sentCard};
    send(Notify::SHOW_BEFORE_LAYER);
    tap("onConsolidataClick");
    ASSERT_EQ(sent<qv_proto::CardComposeReq>().size(), 1u);

    // The choice changes between the request and its reply. The reply does not list the materials,
    // so the cards to remove must be those remembered from the request and not those chosen now.
    model().m_materialCards = {chosenSince};
    // The new level equals the highest one, which brings up the offer to evolve. Cancelling it
    // must not uncover a second one.
    reply(qv_proto::CardComposeAck{.new_card = {.id = 1, .ptt_id = kPageBoy, .level = 10, .level_max = 10}});
    EXPECT_FALSE(owns(sentCard));
    EXPECT_TRUE(owns(chosenSince));

    const Weak<CardVO> consumed = sentCard;
    // The test's own reference has to go first, or the weak one could never become empty. The 5
    // seconds let the feeding's show end and drop what it holds.
    sentCard = nullptr;
    run(5);
    EXPECT_FALSE(consumed);
    tap("onCancelClick");
    EXPECT_FALSE(shows("Ready to evolve"));
}

TEST_F(Cards, TheFeedsStormShowsItsFirstPictureDecodedAsTheScreenOpened)
{
    CardVO* fed = giveCard(kPageBoy);
    model().m_selectedCard = fed;
    model().m_materialCards = {giveCard(kCinderImp)};
    send(Notify::SHOW_BEFORE_LAYER);
    run(1);
    tap("onConsolidataClick");
    // Read after the tap, so that only what the reply sets off is measured.
    const int& decodedHere = TextureCache::instance().statistics().decodedHere;
    const int before = decodedHere;
    qv_proto::CardComposeAck fedUp{.new_card = {.ptt_id = kPageBoy, .level = 2, .level_max = 10}};
    fedUp.new_card.id = static_cast<std::uint32_t>(fed->m_cardId);
    reply(fedUp);
    // Without this the equal counts below would also hold if the storm had never been shown.
    ASSERT_NE(TextureCache::instance().find("effects/Compose_storm/PIC_00.png"), nullptr) << "the storm shows";
    EXPECT_EQ(decodedHere, before) << "the reply's frame decodes none of its pictures";
}

// Two sales are outstanding and one bare confirmation arrives, which may belong to cards 1 and 2
// or to card 3. No card is removed on a guess, so the selected card 2 stays, and the whole list is
// asked for from index 0. That list lacks card 3, which settles which sale went through.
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
    // The unary plus passes a plain value instead of the field itself, as the comparison takes its
    // arguments by reference.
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
    // Still the one request from before: with a single sale outstanding the confirmation is clear,
    // and card 4 is removed without asking for the list.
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
    // The popup has to be closed before the button beneath it can be tapped again. The materials
    // chosen are still in the model, so the second tap can send the same feed.
    find<PopupLayer>()->onBackKey();
    run(1);
    tap("onConsolidataClick");
    EXPECT_EQ(sent<qv_proto::CardComposeReq>().size(), 2u);
}

TEST_F(Cards, ASwipeTurnsTheRingByWholePlaces)
{
    model().m_selectedCard = giveCard(kEmberMonk);
    send(Notify::SHOW_BEFORE_LAYER);
    const Node* place = find<ConsolidataCardComponent>();
    const auto angle = [&] {
        // The ring is drawn as an ellipse of 250 by 74 around this centre. Dividing each distance
        // by its half-axis makes a circle of it, so that equal places give equal angles of 45
        // degrees.
        const Vec2 fromCentre = place->position() - Vec2{384, 462};
        return toDegrees(std::atan2(fromCentre.y / 74, fromCentre.x / 250));
    };
    // The ring's radius is 250, so a swipe of 62.5 points is worth one place.
    for (const auto& [swipe, turn] : {std::pair{69.f, 45.f}, {82.f, 90.f}, {-69.f, -45.f}}) {
        const float before = angle();
        drag({300, 400}, {300 + swipe, 400});
        run(1);
        // The angle jumps from 180 to -180 on its way round. The remainder brings the difference
        // back into that range: from 170 to -145 is -315, which becomes 45.
        EXPECT_NEAR(std::remainder(angle() - before, 360.f), turn, 0.5f) << swipe;
    }
}

TEST_F(Cards, AnEvolutionTopsUpItsCardsWithChipsAndTakesOnlyWhatWasSent)
{
    setLevel(30);
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kSoulChip, 4);
    // The third step of a one-star card costs 30 chips, or three cards.
    const Ref<CardVO> main = model().m_selectedCard = giveCard(kPageBoy, 30, 2);
    // Weak references, so that the test itself does not keep the materials alive and can see them
    // freed.
    const Weak<CardVO> first = giveCard(kPageBoy), second = giveCard(kPageBoy);
    send(Notify::SHOW_UPGRADE_SELECT);
    tap("onCardTabClick");
    saveShot("evolve_mixed.png");
    tap("onConfirmUpgradeClick");
    ASSERT_EQ(sent<qv_proto::CardEvolutionReq>().size(), 1u);
    const auto request = sent<qv_proto::CardEvolutionReq>()[0];
    // Two cards stand for 20 of the 30 chips and 10 are missing. Only 4 are owned, so all 4 are
    // sent, and the evolution will not complete.
    EXPECT_EQ(std::tuple(+request.type, +request.material_cards_count, +request.soul_chip_count), std::tuple(1, 2, 4));

    // A card of the same kind as the materials arrives before the reply. Removing by kind or by
    // the present choice could take it, so only the cards sent may go.
    const CardVO* wonSince = giveCard(kPageBoy);
    reply(qv_proto::CardEvolutionAck{
        .silver = 7, .new_card = {.id = 1, .ptt_id = kPageBoy, .level = 30, .grow = 2, .sc_count = 24}});
    EXPECT_TRUE(owns(wonSince));
    run(4);
    EXPECT_FALSE(first || second);
    // The card now holds 2 * 10 + 4 = 24 chips, while the player's own chips and silver are set to
    // the reply's totals, 0 and 7.
    EXPECT_EQ(std::tuple(main->m_soulChip, player().m_silver, proxy<GoodsProxy>().getSoulChipCount()),
              std::tuple(24u, 7, 0));
}

TEST_F(Cards, AnEvolutionReplyForACardThatIsGoneOnlySettlesTheAccounts)
{
    const int& evolved = count(ModuleNames::CONSOLIDATA, Notify::SHOW_UPGRADE_SCENE);
    // With no card selected there is nothing to evolve, so no request may leave.
    send(Notify::UPGRADE_CLICK, qv_proto::EVOLUTION_BY_CARDS);
    EXPECT_TRUE(sent<qv_proto::CardEvolutionReq>().empty());

    model().m_selectedCard = giveCard(kPageBoy, 10);
    // Nobody owns card 999. The silver and chips are still taken over, but no upgrade scene is
    // opened for it.
    reply(qv_proto::CardEvolutionAck{.silver = 55, .soul_chip = 3, .new_card = {.id = 999, .ptt_id = kPageBoy}});
    EXPECT_EQ(std::tuple(player().m_silver, proxy<GoodsProxy>().getSoulChipCount(), evolved), std::tuple(55, 3, 0));
}

TEST_F(Cards, AnEvolutionThatOpensOnSoulChipsPreviewsWhatTheyBuy)
{
    setLevel(30);
    // The first step of a one-star card costs 10 chips, and raises its highest level from 10 to 25.
    model().m_selectedCard = giveCard(kPageBoy, 10);
    // The repeated 10 checks that a preview which fell short leaves nothing behind for the next
    // opening.
    for (const auto& [chips, completes] : {std::pair{10, true}, {9, false}, {10, true}}) {
        proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kSoulChip, chips);
        send(Notify::SHOW_UPGRADE_SELECT);
        EXPECT_EQ(shows("25"), completes) << chips;
    }
}

TEST_F(Cards, ASoldCardIsFreedOnceItsSaleIsConfirmed)
{
    const Weak<CardVO> card = giveCard(kCinderImp);
    send(Notify::SHOW_CARDLIST);
    tap("onSellButtonClick");
    run(1);
    tap("onSelectAllButtonClick");
    tap("onOkButtonClick");
    // The card must outlive the request and go only after the confirmation; otherwise the last
    // check would pass too early.
    ASSERT_TRUE(card);
    reply(qv_proto::CardSellAck{});
    // The list's views may still refer to the card, so the screen is left before the card is
    // expected to be gone.
    leaveScreen();
    EXPECT_FALSE(card);
}

TEST_F(Cards, IdsBeyond32BitsAreSentAndRememberedWhole)
{
    // Bits 31 and 32 are both set, so cutting the id to 32 bits, signed or unsigned, gives a
    // different number.
    constexpr std::uint64_t kWide = 0x1'8000'0001;
    CardVO* card = model().m_selectedCard = giveCard(kEmberMonk);
    card->m_cardId = kWide;
    model().m_materialCards = {giveCard(kCinderImp)};
    send(Notify::SHOW_BEFORE_LAYER);
    tap("onConsolidataClick");
    EXPECT_EQ(+sent<qv_proto::CardComposeReq>().at(0).main_card, kWide);

    // Clears the selection, so that the card can only come back through the id remembered from the
    // feed.
    model().clearSelectedCardVo();
    send(Notify::SELECT_LAST_COMPOSE_CARD);
    EXPECT_EQ(model().m_selectedCard, card);

    card->m_level = card->m_maxLevel;
    send(Notify::UPGRADE_CLICK, qv_proto::EVOLUTION_BY_SOUL_CHIPS);
    EXPECT_EQ(+sent<qv_proto::CardEvolutionReq>().at(0).main_card, kWide);
}

TEST_F(Cards, TheWayBackFromACardsSourceLeadsToItsSummaryEvenIfNobodyHoldsIt)
{
    const auto& levels = configTable<qv_res::Plot>();
    const auto* source = levels.findFirst([](const auto& level) { return level.card1 != 0; });
    proxy<QuestProxy>().m_curLevel = source->id;
    const int& opened = count(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST);
    auto card = PlayerProxy::createCardVo(source->card1);
    // The name is copied first, since the card is given away in the next line and cannot be read
    // afterwards.
    const std::string name = card->m_name;
    // The exchange hands over the test's only reference and leaves it null, so the way back cannot
    // count on the test to keep the card alive.
    send(Notify::SHOW_SIMPLE_CARD_INFO, std::exchange(card, nullptr));
    saveShot("source.png");
    tap("openQuest");
    EXPECT_EQ(opened, 1);

    changeScene(make<Layer>());
    run(0.1f);
    PageStackManager::instance().popPage();
    run(0.1f);
    EXPECT_TRUE(shows(name));
    // The full page would offer feeding, so its absence tells that the summary came back.
    EXPECT_FALSE(shows("Feed"));
}

TEST_F(Cards, FragmentsAndEquipmentShowTheirMarksOnlyWhileTheyApply)
{
    const auto put = [&](Node* node, Vec2 place, float scale) {
        node->setPosition(place);
        node->setScale(scale);
        scene->addChild(node);
    };
    // A copy, so the marks set here do not reach the owned card. It lives to the end of the test,
    // as setData is given a pointer to it.
    CardVO fragment = *giveCard(kEmberMonk);
    fragment.m_isFragment = fragment.m_isFree = true;
    fragment.m_rewardCount = 17;
    const auto card = CardLayer::createWithLoader();
    card->setData(&fragment);
    put(card, {200, 760}, 0.6f);

    const auto& item = *configTable<qv_res::EquipData>().begin();
    const auto& scroll = *configTable<qv_res::ScrollData>().begin();
    qv_proto::EquipFragment piece{};
    piece.ptt_id = item.ptt_id;
    qv_proto::Scroll scrollRecord{};
    scrollRecord.ptt_id = scroll.ptt_id;
    const auto equipCard = EquipCardLayer::create();
    equipCard->setEquipFragmentData(piece);
    put(equipCard, {560, 760}, 0.8f);
    const auto icon = EquipIconInfoLayer::createEquipIconInfoLayer();
    icon->setEquipFragmentData(piece);
    put(icon, {384, 400}, 1);
    run(0.1f);
    saveShot("marks.png");
    EXPECT_TRUE(shows("17") && shows("Free") && shows(item.name));

    // The same nodes are filled again, so the count and the "Free" mark must be taken away, not
    // merely left unset. The icon keeps its fragment, so the item's name may have stood only on
    // the card.
    card->setData(giveCard(kPageBoy));
    equipCard->setScrollData(scrollRecord);
    saveShot("scroll.png");
    EXPECT_FALSE(shows("17") || shows("Free") || shows(item.name));
    EXPECT_TRUE(shows(scroll.name));
}

TEST_F(Cards, TheCollectionIsFilledAsItOpensWhateverTheFrameRate)
{
    giveCard(kPageBoy);
    mvc::send(ModuleNames::CONSOLIDATA, Notify::SHOW_CARDLIST);
    // Two steps of 1/120 second are about 17 milliseconds in all. A list that filled itself after
    // a fixed time instead of at opening could still be empty here.
    for (int frame = 0; frame < 2; ++frame) {
        Clock::instance().advance(1.0 / 120);
        director.step(Clock::instance().beginFrame());
    }
    EXPECT_TRUE(shows("Page Boy"));
}

// Drawn from their own textures in its first frame, the rows' heads, frames and marks had cost it a call each.
TEST_F(Cards, TheListsFirstFrameDrawsItsRowsAsFewCallsAsTheFramesAfter)
{
    for (const int hero : {kPageBoy, kCinderImp, kEmberMonk})
        giveCard(hero);
    shot();
    send(Notify::SHOW_CARDLIST);
    run(0.5f);
    const int first = drawCallsOfAShot();
    // The second shot's count is dropped, and the first is compared with the third.
    drawCallsOfAShot();
    EXPECT_EQ(first, drawCallsOfAShot());
}

TEST_F(Cards, TheFilterNarrowsTheListToOneProfession)
{
    giveCard(kPageBoy);
    giveCard(kCinderImp);
    send(Notify::SHOW_CARDLIST);
    send(Notify::FILTER_CARD_LIST, quorvel::MO);
    EXPECT_TRUE(shows("Cinder Imp"));
    EXPECT_FALSE(shows("Page Boy"));
    // The new filter replaces the former one, and neither card belongs to this school, so an empty
    // list is a valid result.
    send(Notify::FILTER_CARD_LIST, quorvel::YAO);
    EXPECT_TRUE(find<CardListLayer>()->cards().empty());
}

// The arrows beside the page counter turn the pages as a swipe does, round and round.
TEST_F(Cards, TheCountersArrowsTurnThePagesOnATap)
{
    // A page holds ten cards, so eleven make two pages, the fewest on which turning and wrapping
    // can be seen.
    for (int i = 0; i < 11; ++i)
        giveCard(kCinderImp);
    send(Notify::SHOW_CARDLIST);
    run(0.5f);
    Node* counter = named(*find<CardListLayer>(), "pageCountNode");
    ASSERT_TRUE(counter);
    Node* previous = counter->childByTag(SwipePager::kPreviousArrowTag);
    Node* next = counter->childByTag(SwipePager::kNextArrowTag);
    ASSERT_TRUE(previous && next);
    ASSERT_EQ(textOf("pageCountTxt"), "1/2");
    // The second tap on each arrow goes past an end: next leads from 2 to 1, and previous from 1
    // to 2.
    for (const auto& [arrow, page] : {std::pair{next, "2/2"}, {next, "1/2"}, {previous, "2/2"}, {previous, "1/2"}}) {
        tap(arrow);
        run(0.5f);
        EXPECT_EQ(textOf("pageCountTxt"), page);
    }
    tap(counter); // the number between the arrows
    run(0.5f);
    EXPECT_EQ(textOf("pageCountTxt"), "1/2");
}

TEST_F(Cards, AListChecksNoMoreThanItsMaximumAndKeepsToItsPages)
{
    for (int i = 0; i < 11; ++i)
        giveCard(kCinderImp);
    const auto list = CardListLayer::createPicker(VIEW_TYPE_FEED_MATERIAL, CARD_LIST_TITLE_FEED_MATERIAL, 3);
    // Page 7 is asked for, but there are only two, so the list stays on the last. Pages count from
    // 1.
    list->setCardData(proxy<PlayerProxy>().cards(), 7);
    EXPECT_EQ(list->getCurrentPage(), 2);
    list->setCurrentPageSelected(true);
    list->setCurrentPage(1);
    list->setCurrentPageSelected(true);
    // Page 2 holds only card 10, which leaves two of the three checks. Selecting page 1 then stops
    // after cards 0 and 1, and the result comes in ascending order, not in the order of checking.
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
    EXPECT_TRUE(shows("Ember Monk") && shows("3-star"));
    tap(Vec2{384, 512});
    EXPECT_FALSE(shows("Ember Monk"));
}

class PagedList : public GameTest {
protected:
    // Empty cells, so that only the list's own placing, reuse and selection are tested.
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

    // Built before the constructor's body runs, even though it is declared below it, so the body
    // can fill it.
    Ref<ListContainer<Object>> list =
        make<ListContainer<Object>>(Size{600, 400}, Size{100, 100}, Size{}, LayoutType::Grid, make<Cell>);
};

TEST_F(PagedList, KeepsThreePagesOfCellsAroundTheCurrentOne)
{
    // A drag of 110 points springs back to page 1, while one of 130 turns the page, so the
    // threshold of the 600 wide view lies between them.
    drag({300, 200}, {190, 200});
    run(0.5f);
    EXPECT_EQ(list->currentPage(), 1);
    drag({300, 200}, {170, 200});
    run(0.5f);
    EXPECT_EQ(list->currentPage(), 2);

    // A hundred items at 24 a page make five pages, so 9 becomes 5. The 72 cells are three pages'
    // worth, which is why item 27 on page 2 has none. Item 99 is fourth in the fifth page's top
    // row: 4 * 600 + 300 = 2700. Only the four cells of the current page are visible.
    list->scrollToPage(9, false);
    EXPECT_EQ(list->container()->children().size(), 72u);
    EXPECT_EQ(list->renderAt(27), nullptr);
    ASSERT_NE(list->renderAt(99), nullptr);
    EXPECT_EQ(list->renderAt(99)->position(), Vec2(2700, 300));
    EXPECT_EQ(std::ranges::count_if(list->container()->children(), &Node::isVisible), 4);
}

TEST_F(PagedList, LazyCellsAreBuiltInSightFirstAndInReadingOrder)
{
    list = make<ListContainer<Object>>(Size{200, 200}, Size{100, 100}, Size{}, LayoutType::Grid, make<Cell>);
    // Set before the items are given, so that the cells made for them are already lazy.
    list->m_lazyUI = true;
    std::vector<Ref<Object>> items(40);
    std::ranges::generate(items, make<Object>);
    list->setDateProvider(items);
    list->scrollToPage(4, false);
    scene->addChild(list);

    std::vector<int> built;
    for (int frame = 0; frame < 60; ++frame) {
        run(1.f / 60);
        // Items 8 to 19 fill pages 3 to 5, the three around page 4 that have cells; any other
        // index could give null. Cells ready in the same frame are noted in ascending order, so 12
        // before 8 proves that the page in sight came first.
        for (int index = 8; index < 20; ++index)
            if (list->renderAt(index)->isUIReady() && std::ranges::count(built, index) == 0)
                built.push_back(index);
    }
    EXPECT_THAT(built, ElementsAre(12, 13, 14, 15, 8, 9, 10, 11, 16, 17, 18, 19));
}

TEST_F(PagedList, ItsCaptureShowsTheCurrentPage)
{
    list->scrollToPage(2, false);
    // Item 24 is the first on page 2, so its cell is the top left one and covers the point (50,
    // 350).
    list->renderAt(24)->addChild(make<ColorLayer>(colors::Red, Size{100, 100}));
    ASSERT_THAT(pixelAt(50, 350), IsColor(colors::Red));
    const auto picture = list->getRenderCapture();
    // Hides the list, so that the red can only come from the captured picture. The black beside it
    // shows that the neighbouring cell stayed empty.
    list->setVisible(false);
    picture->setPosition(300, 200);
    scene->addChild(picture);
    EXPECT_THAT(pixelAt(50, 350), IsColor(colors::Red));
    EXPECT_THAT(pixelAt(150, 350), IsColor(colors::Black));
}

TEST_F(PagedList, SelectsUpToItsLimit)
{
    struct Listener : Object, SelectDelegate {
        void selectHandler(int index) override { heard += fmt::format("+{}", index); }
        void unSelectHandler(int index) override { heard += fmt::format("-{}", index); }
        std::string heard;
    };
    const auto listener = make<Listener>();
    list->m_selectDelegate = listener.get();
    // The taps fall on items 0, 1, 2, 0 and 2. The third exceeds the limit of two and is ignored
    // without a call. Tapping 0 again frees a place, and only then is 2 accepted.
    for (const float x : {50, 150, 250, 50, 250})
        tap(Vec2{x, 350});
    EXPECT_EQ(listener->heard, "+0+1-0+2");
    EXPECT_FALSE(list->renderAt(0)->isSelected());
}

TEST_F(PagedList, CellsLargerThanTheViewTakeAPageEach)
{
    // No whole cell of 100 fits into a view of 50, but a page must still count at least one, or
    // the number of pages could not be worked out.
    list = make<ListContainer<Object>>(Size{50, 50}, Size{100, 100}, Size{}, LayoutType::Grid, make<Cell>);
    std::vector<Ref<Object>> items(3);
    std::ranges::generate(items, make<Object>);
    list->setDateProvider(items);
    list->scrollToPage(3, false);
    EXPECT_EQ(list->pageCount(), 3);
    EXPECT_EQ(list->currentPage(), 3);
    // An empty list has no pages at all, rather than one blank page.
    list->setDateProvider({});
    EXPECT_EQ(list->pageCount(), 0);
}

struct EvolveWindows : GameTest, testing::WithParamInterface<Size> {
    // The window's size is needed to build the base. GetParam is static in GoogleTest, so it can
    // be called before the bases exist.
    EvolveWindows() : GameTest(GetParam()) {}
};

// The band behind the soul chips held ends with the panel below it, within the window's sides.
TEST_P(EvolveWindows, TheSoulChipsBandStandsWithinTheWindow)
{
    notify(ModuleNames::CONSOLIDATA, Notify::SHOW_UPGRADE_SELECT);
    settle(0.1f);
    auto* screen = find<UpgradeSelectLayer>();
    ASSERT_TRUE(screen);
    const Node* held = named(*screen, "scOwnLabel");
    ASSERT_TRUE(held && held->parent());
    const Node* band = nullptr;
    // The band is known only by its texture and by lying behind the label's centre, as other
    // sprites beside it may use the same picture. If several match, the last child wins.
    for (const auto& child : held->parent()->children())
        if (const auto* sprite = dynamic_cast<const Sprite*>(child.get());
            sprite && sprite->texture() && sprite->texture()->file() == "theme/shade.png" &&
            sprite->worldBox().contains(held->worldBox().center()))
            band = sprite;
    ASSERT_TRUE(band) << "no band behind the soul chips";
    expectWithinWindowSides("the soul chips' band", band->worldBox());
}

// Runs the test once for each window shape, named after it.
INSTANTIATE_TEST_SUITE_P(Windows, EvolveWindows, windowShapes(), windowShapeName);

} // namespace
