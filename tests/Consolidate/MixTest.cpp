/*
 * Checks what mixing costs and yields: formulas that use up cards, equipment, fragments, silver
 * and soul chips, fetes that turn cards into chips or new cards, and the combining of card
 * fragments. The fixture holds level 30, 1000 silver and 8 soul chips, enough for one payment of
 * formula(), so a test adds just the cards and fragments it is about. Replies are fed in by hand,
 * and their effect is read from the proxies or from the screen. giveCard numbers the cards from 1
 * in the order given, which the expected id lists rest on.
 */
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/View/MixDebrisLayer.h"
#include "Consolidate/View/MixFeteLayer.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Home/Model/GoodsProxy.h"
#include "Tactic/Model/TacticProxy.h"
#include "proto/card.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using testing::ElementsAre;

constexpr int kEmberMonk = 1010, kStoneWarden = 1018, kFrostMage = 1014, kPeachSprite = 5001, kSilverWolf = 3011;
constexpr int kRefused = 1;

class Mix : public GameTest {
protected:
    Mix()
    {
        setLevel(30);
        player().m_silver = 1000;
        proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kSoulChip, 8);
    }

    static PlayerProxy& owner() { return proxy<PlayerProxy>(); }
    static ConsolidataProxy& model() { return proxy<ConsolidataProxy>(); }
    static std::vector<std::uint64_t> ownedIds() { return CardRules::idsOf(owner().cards()); }
    /// Two monks, three fragments of the wolf, 600 silver and 5 soul chips.
    static qv_res::EvolutionFormula formula()
    {
        return {.material = {{.id = kEmberMonk, .count = 2, .type = qv_proto::GOODS_KIND_CARD},
                             {.id = kSilverWolf, .count = 3, .type = qv_proto::GOODS_KIND_CARD_FRAGMENT}},
                .material4type = 1,
                .material4id = 1,
                .material4count = 600,
                .material5type = 2,
                .material5id = 4,
                .material5count = 5};
    }
    static qv_proto::CardRandomSynthetizeAck feteThatWins(std::initializer_list<int> templateIds)
    {
        qv_proto::CardRandomSynthetizeAck ack{.synth_result = 2};
        for (const int templateId : templateIds) {
            auto& card = ack.new_cards[ack.new_cards_count++];
            card.id = ack.new_cards_count;
            card.ptt_id = templateId;
            card.level = 1;
        }
        return ack;
    }
    void send(const char* notification) { notify(ModuleNames::CONSOLIDATA, notification); }
};

TEST_F(Mix, AFormulaTakesTheHighestSpareCardsAndNeedsAllThatItNames)
{
    // Ids 1 to 7; the protected, the team's and the cheering monks are not to be had.
    for (const int level : {3, 9, 5, 7, 8, 10, 6})
        giveCard(kEmberMonk, level);
    // Levels 9, 8 and 10 fall away with ids 2, 5 and 6. Ids 1, 3, 4 and 7 are left at levels 3, 5,
    // 7 and 6, so four are held and the two highest are 4 and 7.
    owner().getCardVO(2)->setIsProtected(true);
    proxy<TacticProxy>().addTeamCard(0, 5);
    proxy<TacticProxy>().addFurnaceCard(0, owner().getCardVO(6));
    owner().pushCardDebris({.cardId = kSilverWolf, .count = 2});

    const auto order = FormulaOrder::of(formula());
    EXPECT_EQ(order.slots[0].held, 4);
    EXPECT_THAT(order.cardIds(), ElementsAre(4, 7));
    EXPECT_FALSE(order.isAffordable()) << "a fragment is lacking";

    owner().pushCardDebris({.cardId = kSilverWolf, .count = 1});
    EXPECT_TRUE(FormulaOrder::of(formula()).isAffordable());
    player().m_silver = 599;
    EXPECT_FALSE(FormulaOrder::of(formula()).isAffordable());
}

TEST_F(Mix, AFormulaIsPaidForOnlyWhenItSucceeds)
{
    for (const int level : {1, 2, 3})
        giveCard(kEmberMonk, level);
    owner().pushCardDebris({.cardId = kSilverWolf, .count = 4});
    model().m_formula = FormulaOrder::of(formula());

    // The test notes the paid ids itself because no request goes out here; the reply names no
    // cards, so these are the ones a success removes.
    model().m_formulaCards.remember(model().m_formula.cardIds());
    reply(qv_proto::GenericFormulaSynthetizeAck{.result = kRefused});
    EXPECT_EQ(player().m_silver, 1000);
    EXPECT_THAT(ownedIds(), ElementsAre(1, 2, 3));

    model().m_formulaCards.remember(model().m_formula.cardIds());
    reply(qv_proto::GenericFormulaSynthetizeAck{});
    // 1000 - 600 silver, 8 - 5 chips and 4 - 3 fragments are left; the monks of levels 2 and 3 are
    // gone.
    EXPECT_EQ(player().m_silver, 400);
    EXPECT_EQ(proxy<GoodsProxy>().getSoulChipCount(), 3);
    EXPECT_EQ(owner().getDebrisCount(kSilverWolf), 1);
    EXPECT_THAT(ownedIds(), ElementsAre(1));
}

TEST_F(Mix, AFormulaSparesWornEquipmentAndUsesUpTheRestWithItsFragments)
{
    constexpr std::uint16_t kMaterial = 1301, kProduct = 1401, kFragmented = 2401;
    auto& equipment = proxy<EquipmentProxy>();
    // The worn piece has the highest level, so a choice by level alone would take it. With it
    // spared, id 3 at level 4 pays, and id 2 stays beside the product with id 4.
    const qv_proto::Equipment worn{.id = 1, .ptt_id = kMaterial, .level = 9};
    for (const qv_proto::Equipment& record :
         {worn, {.id = 2, .ptt_id = kMaterial, .level = 1}, {.id = 3, .ptt_id = kMaterial, .level = 4}})
        equipment.m_equips.emplace_back().initWithEquipment(record);
    equipment.m_armedInfos.push_back({.card_rid = giveCard(kEmberMonk)->m_cardId, .count = 1, .equipments = {worn}});
    equipment.addEquipFragment(kFragmented, 6);

    auto recipe = formula();
    recipe.material[0] = {.id = kMaterial, .count = 1, .type = qv_proto::GOODS_KIND_EQUIP};
    recipe.material[1] = {.id = kFragmented, .count = 4, .type = qv_proto::GOODS_KIND_EQUIP_FRAGMENT};
    model().m_formula = FormulaOrder::of(recipe);
    ASSERT_TRUE(model().m_formula.isAffordable());

    qv_proto::GenericFormulaSynthetizeAck ack{.type = qv_proto::PRODUCT_EQUIPS};
    ack.product.equips = {.count = 1, .equips = {{.id = 4, .ptt_id = kProduct, .level = 1}}};
    reply(ack);
    const auto hasId = [](unsigned id) { return testing::Field(&EquipVO::id, id); };
    EXPECT_THAT(equipment.m_equips, testing::UnorderedElementsAre(hasId(1), hasId(2), hasId(4)));
    EXPECT_EQ(FormulaOrder::of(recipe).slots[1].held, 2);
}

TEST_F(Mix, AFeteTakesTheCardsThatWereSentAndNotThoseChosenSince)
{
    giveCard(kFrostMage);
    giveCard(kPeachSprite);
    giveCard(kEmberMonk, 9);
    // These three get ids 4, 5 and 6, which the automatic choice takes; it passes over the first
    // three.
    for (const int templateId : {kStoneWarden, kEmberMonk, kSilverWolf})
        giveCard(templateId);
    send(MixNotifications::AUTO_MIX_FETE);
    tap("onFeteClick");
    ASSERT_EQ(sent<qv_proto::CardRandomSynthetizeReq>().size(), 1u);

    // The choice changes while the request is under way. Were the reply to take the present
    // choice, card 1 would go and 4, 5 and 6 would stay.
    model().m_materialCards = {owner().getCardVO(1)};
    reply(qv_proto::CardRandomSynthetizeAck{.get_soul_chip = 12, .soul_chip = 340});
    EXPECT_THAT(ownedIds(), ElementsAre(1, 2, 3));
    // The reply's soul_chip is the new total, so the count is 340 and not 8 + 12.
    EXPECT_EQ(proxy<GoodsProxy>().getSoulChipCount(), 340);
}

TEST_F(Mix, AFeteThatWinsNoCardCanStillBeTouchedAway)
{
    send(MixNotifications::SHOW_MIX_FETE);
    reply(qv_proto::CardRandomSynthetizeAck{.synth_result = 2});
    // Even with no card to show, the prompt comes up twice, so it takes two touches to be rid of
    // it.
    for (int touch = 0; touch < 2; ++touch) {
        run(2.5f);
        EXPECT_TRUE(shows("Tap to go on"));
        tap(engine::Vec2{384, 300});
    }
    EXPECT_FALSE(shows("Tap to go on"));
}

TEST_F(Mix, TheFiveCardsOfTheBestFeteAllFitATallPhone)
{
    send(MixNotifications::SHOW_MIX_FETE);
    reply(feteThatWins({kEmberMonk, kStoneWarden, kFrostMage, kPeachSprite, kSilverWolf}));
    run(3);
    saveShot("five_cards.png");

    std::vector<float> places;
    for (engine::Node* child : find<MixFeteLayer>()->children())
        if (dynamic_cast<CardLayer*>(child)) {
            const engine::Rect box = child->boundingBox();
            EXPECT_GE(box.origin.x, 63.5f);
            EXPECT_LE(box.origin.x + box.size.width, 704.5f);
            places.push_back(box.origin.x);
        }
    // A set drops equal places, so five entries mean five different left edges; cards laid on one
    // another would give fewer.
    EXPECT_EQ(std::set(places.begin(), places.end()).size(), 5u);
}

TEST_F(Mix, TheMixScreenPagesThroughTheCardsOfTheLastFete)
{
    send(MixNotifications::SHOW_MIX_DEBRIS);
    // The reply comes while the debris screen is up, so the result screen opened next must page
    // through what was kept of it.
    reply(feteThatWins({kEmberMonk, kStoneWarden}));
    send(MixNotifications::SHOW_MIX_FETE_RESULT);
    run(1);
    saveShot("fete_results.png");
    ASSERT_TRUE(shows("Ember Monk"));

    drag({600, 600}, {150, 600});
    run(1);
    saveShot("fete_results_turned.png");
    EXPECT_TRUE(shows("Stone Warden"));

    tap("onDebrisTabClick");
    EXPECT_TRUE(find<MixDebrisLayer>());
    EXPECT_FALSE(shows("Stone Warden"));
}

TEST_F(Mix, CombiningChangesTheFragmentsOfTheCardThatTheReplyNames)
{
    // A card takes 15 fragments. Taken from the wolf, they leave the monk at 16/15; taken from the
    // monk, 15/15 would still show.
    owner().pushCardDebris({.cardId = kSilverWolf, .count = 15});
    owner().pushCardDebris({.cardId = kEmberMonk, .count = 16});
    send(MixNotifications::SHOW_MIX_DEBRIS);
    reply(qv_proto::CardFragmentSynthetizeAck{.card = {.card_rid = 9, .ptt_id = kSilverWolf, .level = 1}});
    EXPECT_TRUE(find<MixDebrisResultLayer>());
    EXPECT_FALSE(shows("15/15"));
    EXPECT_TRUE(shows("16/15"));
    EXPECT_THAT(ownedIds(), ElementsAre(9));
}

} // namespace
