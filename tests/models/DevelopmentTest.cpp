// The rules of cards, talents, equipment and the character.

#include "Character/Model/CharacterProxy.h"
#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Model/CardInbornProxy.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/base/Clock.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

constexpr int kPageBoy = 1001; // One star.

using Cards = GameTest;

TEST_F(Cards, OnlySpareCopiesAreMaterialsAndChipsMakeUpForTheRest)
{
    // The price of the step from growth 2 to 3 for a one-star card; the card below stands at
    // growth 2.
    addRows<qv_res::SoulChipEvolution>({{.id = 0, .grow = 3, .star = 1, .soulChip = 10}});
    CardVO* card = giveCard(kPageBoy, 30, 2);
    // The copies in the team, in the furnace and under protection are each barred from use as
    // material, which leaves strong as the only spare one.
    proxy<TacticProxy>().addTeamCard(0, giveCard(kPageBoy)->m_cardId);
    proxy<TacticProxy>().addFurnaceCard(0, giveCard(kPageBoy));
    giveCard(kPageBoy)->setIsProtected(true);
    CardVO* strong = giveCard(kPageBoy, 5);

    int chips = 0;
    // The second argument is an output: it is filled in even though the answer is no.
    EXPECT_FALSE(ConsolidataProxy::canUpgradeByMixType(card, chips));
    EXPECT_EQ(chips, 6);
    EXPECT_FALSE(ConsolidataProxy::canUpgrade(card));
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kSoulChip, 1);
    EXPECT_TRUE(ConsolidataProxy::canUpgrade(card));
    EXPECT_FALSE(ConsolidataProxy::canUpgrade(strong)) << "it is below its maximum level";

    // The copy at level 9 is not offered as material, while the one at level 5 still is. The
    // middling card arrives before the weak one, so the expected order can only come from their
    // levels.
    giveCard(kPageBoy, 9);
    CardVO* middling = giveCard(kPageBoy, 3);
    CardVO* weak = giveCard(kPageBoy, 1);
    EXPECT_THAT(ConsolidataProxy::getMaterialCardsByCardVO(card), ElementsAre(weak, middling, strong));
}

TEST_F(Cards, TheExperienceToTheCapCountsFromWhatTheCardHas)
{
    // At level 8 with 25 points the card lacks 70 - 25 = 45 for the next level, and level 9 takes
    // another 200, which makes 245. The sum ends there, at the card's cap.
    addRows<qv_res::CardLevel>({{.level = 8, .exp = 70}, {.level = 9, .exp = 200}});
    auto& development = proxy<ConsolidataProxy>();
    development.m_selectedCard = giveCard(kPageBoy, 8);
    development.m_selectedCard->m_exp = 25;
    EXPECT_EQ(development.getConsolidataExpForMaxLevel(), 245);
}

TEST_F(Cards, ATalentNamesItsLinksWithCommasOnlyBetweenThem)
{
    qv_res::Inborn talent{.id = 9, .value = 0.155f, .linkId = {kPageBoy, 0, 1050}};
    // The text "0" marks an unused link. Its placeholder has to vanish together with the comma
    // beside it, or the description would show gaps such as ", ,".
    for (auto* unused : {&talent.link2, &talent.link4, &talent.link5})
        ombrel_kbr::setText(*unused, "0");
    // The last letter takes two bytes in UTF-8, which tells positions counted in characters from
    // positions counted in bytes.
    ombrel_kbr::setText(talent.link1, "Zoë");
    ombrel_kbr::setText(talent.link3, "Ann");
    ombrel_kbr::setText(talent.paramString, "Speed");
    ombrel_kbr::setText(talent.msg, "{$link1}, {$link2}, {$link3}, {$link4}, {$link5}: {$param} {$value}");
    addRows<qv_res::Inborn>({talent});

    auto& talents = proxy<CardInbornProxy>();
    // The value 0.155 is shown as 15%, so the fraction of a percent is cut off and not rounded up.
    EXPECT_EQ(talents.getInbornDesc(9), "Zoë, Ann: Speed 15%");
    std::vector<std::tuple<int, int, unsigned>> ranges;
    for (const FontDefination& range : talents.getInbornFontDefination(9))
        ranges.emplace_back(range.start, range.end, range.color);
    // Both ends of a range are included and count characters. Zoë covers 0 to 2, Ann 5 to 7 and
    // 15% 16 to 18; counted in bytes, the last two would each start one later.
    EXPECT_EQ(ranges, (decltype(ranges){{0, 2, 0xE8DAC8}, {5, 7, 0xF92C79}, {16, 18, 0x00FF00}}));
}

TEST_F(Cards, ALevelUpUnlocksTheLastTalentThatItPasses)
{
    constexpr int kNewcomer = 7777;
    // The ids and the levels run in different orders on purpose: 902 needs level 30, but 903 only
    // 20.
    addRows<qv_res::Inborn>({{.id = 901, .card = kNewcomer, .level = 10},
                             {.id = 902, .card = kNewcomer, .level = 30},
                             {.id = 903, .card = kNewcomer, .level = 20}});
    auto& talents = proxy<CardInbornProxy>();
    // Called after addRows, so that the new rows are in the table when the map is built.
    talents.initInbornMap();
    // Turns the null pointer for no talent into 0, an id that none of the rows has.
    const auto idOf = [](const qv_res::Inborn* talent) { return talent ? +talent->id : 0; };

    std::vector<int> atTwenty;
    std::ranges::transform(talents.getCardInborn(kNewcomer, 20), std::back_inserter(atTwenty), idOf);
    EXPECT_THAT(atTwenty, ElementsAre(901, 903));
    EXPECT_EQ(idOf(talents.getCardInbornByLevel(kNewcomer, 9, 35)), 903) << "the last by id, not by level";
    // The level the card starts from does not count: the talent of level 10 was unlocked before,
    // and 19 falls short of the next.
    EXPECT_EQ(idOf(talents.getCardInbornByLevel(kNewcomer, 10, 19)), 0);
    // The level reached does count, so arriving at exactly 30 unlocks 902.
    EXPECT_EQ(idOf(talents.getCardInbornByLevel(kNewcomer, 20, 30)), 902);
    EXPECT_TRUE(talents.getCardInborn(kNewcomer + 1, 99).empty());
}

/// A sword and a coat, both made for the page boy: +7 attack and +10% attack each.
struct Equipment : GameTest {
    static constexpr std::uint16_t kSword = 9001, kCoat = 9002;

    // Links each item to its numbers through ids: 900010 holds the sword's base values, 910010 the
    // coat's, and 9001000 the sword's growth. Both items share activation 90, whose att_ratio of
    // 1000 means 10 percent, so ratios are in ten-thousandths.
    Equipment()
    {
        addRows<qv_res::EquipData>({{.ptt_id = kSword,
                                     .equip_type = 1,
                                     .prop_id = 90000,
                                     .activate_card_id = {kPageBoy},
                                     .card_activate_prop_id = 90},
                                    {.ptt_id = kCoat,
                                     .equip_type = 2,
                                     .prop_id = 91000,
                                     .activate_card_id = {kPageBoy},
                                     .card_activate_prop_id = 90}});
        addRows<qv_res::EquipProperty>({{.id = 900010, .att = 100}, {.id = 910010, .att = 50, .def = 30}});
        addRows<qv_res::EquipGrowth>({{.id = 9001000, .att = 5}});
        addRows<qv_res::EquipActivation>({{.prop_id = 90, .att = 7, .att_ratio = 1000}});
    }

    static qv_proto::Equipment item(std::uint32_t id, std::uint16_t templateId, std::uint8_t level = 1)
    {
        return {.id = id, .ptt_id = templateId, .level = level};
    }
    // Puts the item in the player's store only; whether a card wears it is decided by
    // m_armedInfos, which a test fills separately.
    void own(const qv_proto::Equipment& record)
    {
        EquipVO equip;
        equip.initWithEquipment(record);
        equipment.addEquipVo(equip);
    }

    EquipmentProxy& equipment = proxy<EquipmentProxy>();
};

TEST_F(Equipment, PercentagesAreOfTheItemsSoFarButOfTheBaseForAnotherPlayer)
{
    CardVO* card = giveCard(kPageBoy);
    equipment.m_armedInfos = {
        {.card_rid = card->m_cardId, .count = 2, .equipments = {item(1, kSword), item(2, kCoat)}}};
    equipment.calcEquipBuff(card);
    // The sword gives 100 and 5 from its growth, the coat 50.
    EXPECT_EQ(card->m_attackBonus.equip, 155);
    // Each item adds 7 and 10 percent of the attack gathered up to and including it: 10 of 105
    // after the sword, 15 of 155 after the coat, both rounded down. The order of the items
    // therefore changes the sum.
    EXPECT_EQ(card->m_attackBonus.equipSet, 7 + 10 + 7 + 15);
    EXPECT_EQ(card->m_defenceBonus.equip, 30);

    card->m_attack = 2000;
    // Equipment passed in directly takes the place of the player's own records, as for a card that
    // belongs to somebody else.
    const qv_proto::ArmedMiniCardInfo armed{.count = 1, .equipments = {{.ptt_id = kSword, .level = 1}}};
    EquipmentProxy::calcEquipBuff(card, &armed);
    // Now the 10 percent are taken from the card's attack of 2000, which gives 200 and the fixed
    // 7.
    EXPECT_EQ(card->m_attackBonus.equipSet, 207);
    // The 30 from the coat are gone, so a calculation replaces the earlier bonuses instead of
    // adding to them.
    EXPECT_EQ(card->m_defenceBonus.equip, 0);

    // Defence comes first and carries the flag, although the coat gives more attack.
    EXPECT_THAT(
        EquipmentProxy::getEquipBuff(kCoat, 1, 0, 0),
        ElementsAre(EquipBuff{EquipBuff::Defence, true, false, 30}, EquipBuff{EquipBuff::Attack, false, false, 50}));
}

TEST_F(Equipment, FeedingPassesLevelsUpToTheMaximum)
{
    addRows<qv_res::EquipUpgradeCost>({{.level = 1, .blue_stone_cost = 10}, {.level = 2, .blue_stone_cost = 20}});
    // The item starts at level 1 with 4 points and may reach level 3. Adding 5 makes 9, one short
    // of the 10 needed; adding 6 reaches level 2 with nothing over; adding 25 makes 29, which
    // leaves 19 of the 20 for level 3. What 500 brings beyond the maximum is lost. These costs
    // hold for three stars; with two stars a single point already leads to the maximum.
    for (const auto& [star, added, level, exp] :
         {std::tuple{3, 5, 1, 9}, {3, 6, 2, 0}, {3, 25, 2, 19}, {3, 500, 3, 0}, {2, 1, 3, 0}}) {
        const auto result = EquipmentProxy::calcCoposeResult(4, 1, 3, star, added);
        EXPECT_EQ(std::pair(result.level, static_cast<int>(result.exp)), std::pair(level, exp)) << added;
    }
    // Both levels cost 10 + 20, less the 4 points already there.
    EXPECT_EQ(EquipmentProxy::calcReachMaxLevelConsume(4, 1, 3, 3), 26);
}

TEST_F(Equipment, AutomaticEquippingAddsTheBestFreeItemOfEachMissingType)
{
    CardVO* card = giveCard(kPageBoy);
    proxy<TacticProxy>().addTeamCard(0, card->m_cardId);
    // Two swords and four coats whose levels rise with their ids, so the choice shows which of
    // them were passed over.
    for (const auto& owned :
         {item(1, kSword), item(2, kSword, 9), item(3, kCoat), item(4, kCoat, 5), item(5, kCoat, 8), item(6, kCoat, 9)})
        own(owned);
    equipment.setEquipProtected(5, true);
    // The card wears sword 1, and coat 6 belongs to another card.
    equipment.m_armedInfos = {{.card_rid = card->m_cardId, .count = 1, .equipments = {item(1, kSword)}},
                              {.card_rid = 99, .count = 1, .equipments = {item(6, kCoat)}}};

    mvc::send(ModuleNames::EQUIP, EquipNotifications::AUTO_SET_EQUIPMENT, 0);
    // Sword 1 stays although sword 2 is better, because only empty places are filled. Of the
    // coats, 6 is worn elsewhere and 5 is protected, so 4 is the best one left.
    EXPECT_THAT(equipment.m_pendingArmIds, ElementsAre(1, 4));
    mvc::send(ModuleNames::EQUIP, EquipNotifications::TAKE_OFF_EQUIPMENT, 1);
    // Each change starts from what m_armedInfos records and not from the pending list: coat 4 was
    // never confirmed there, so without the sword nothing remains.
    EXPECT_THAT(equipment.m_pendingArmIds, ElementsAre());
    // One request for each of the two commands.
    EXPECT_EQ(sent<qv_proto::ChangeArmedEquipReq>().size(), 2U);
    // A direct change does replace a worn item: sword 2 takes the place of sword 1.
    equipment.changeCardArminfo(card->m_cardId, qv_res::EQUIP_ATTACK, 2);
    EXPECT_THAT(equipment.m_pendingArmIds, ElementsAre(2));
}

TEST_F(Equipment, AScrollIsListedAndCanBeMadeByTheFragmentsHeld)
{
    constexpr std::uint16_t kScroll = 9900, kOther = 9901, kHalf = 9910, kOtherHalf = 9911;
    constexpr int kStar = 9;
    addRows<qv_res::ScrollData>({{.ptt_id = kScroll, .star = kStar, .is_scroll = 1},
                                 {.ptt_id = kOther, .star = kStar, .is_scroll = 1},
                                 {.ptt_id = kHalf},
                                 {.ptt_id = kOtherHalf}});
    // The scroll takes two pieces of one half and one of the other.
    const qv_res::EquipSynthesis recipe{.id = 901,
                                        .prod_id = kScroll,
                                        .synthesisMat = {{.material1_id = kHalf, .material1_count = 2},
                                                         {.material1_id = kOtherHalf, .material1_count = 1}}};
    addRows<qv_res::EquipSynthesis>({recipe});
    // Asks the proxy anew at each call, so it shows the effect of the scrolls added in between.
    const auto listed = [this] {
        std::vector<int> ids;
        for (const auto& scroll : equipment.getScrollFilterFragment(std::array{kStar}))
            ids.push_back(scroll.ptt_id);
        return ids;
    };
    EXPECT_THAT(listed(), ElementsAre());

    equipment.addScroll(kHalf, 2);
    equipment.addScroll(kOther, 1);
    // The second scroll is held whole, the first is listed for its fragments alone. By id the
    // first would lead, so the order shows the rule.
    EXPECT_THAT(listed(), ElementsAre(kOther, kScroll)) << "whole ones come first";
    // Fragments are enough for the list, but making the scroll needs the full count of every
    // material.
    EXPECT_FALSE(equipment.canSynthesis(recipe));
    equipment.addScroll(kOtherHalf, 1);
    EXPECT_TRUE(equipment.canSynthesis(recipe));
    // Removing 5 where 2 are held leaves none, not a negative count, so the one other half is all
    // that is still counted.
    equipment.removeScroll(kHalf, 5);
    EXPECT_EQ(equipment.getScrollFlagCount(kScroll), 1);
}

TEST_F(Equipment, EachTypeAndEachSampleItemHasItsNameAndPictures)
{
    using namespace EquipResourceUtil;
    for (int number = 0; number <= 5; ++number) {
        // Types run from 1 to 4; the numbers on either side must give neither a picture nor a
        // name.
        const bool exists = number >= 1 && number <= 4;
        EXPECT_EQ(getEquipMainPropIcon(qv_res::EquipType{number}) != nullptr, exists) << number;
        EXPECT_EQ(!getEquipTypeName(qv_res::EquipType{number}).empty(), exists) << number;
    }
    for (const auto& row : configTable<qv_res::EquipData>()) {
        // The fixture's own two items are in the table as well, but have no pictures.
        if (row.ptt_id != kSword && row.ptt_id != kCoat) {
            EXPECT_TRUE(getEquipIcon(row.ptt_id) && getEquipFullIcon(row.ptt_id)) << +row.ptt_id;
        }
    }
    for (const auto& row : configTable<qv_res::ScrollData>())
        EXPECT_NE(getScrollIcon(row.ptt_id), nullptr) << +row.ptt_id;
}

using Character = GameTest;

TEST_F(Character, ALineGoesOnFromTheRowThatTheServerNames)
{
    auto& character = proxy<CharacterProxy>();
    addRows<qv_res::Training>({{.id = 90, .type = 4, .next_level_id = 91}, {.id = 91, .type = 4}});
    // Rows of the type exist, but until the server names one of them there is no next step to
    // offer.
    EXPECT_EQ(character.getNextTrainingByType(4), nullptr);

    character.m_trainingInfo = {.new_training_count = 1, .new_training_id = {90}};
    // Compares addresses: the result is the table's own row, the one that next_level_id of row 90
    // points to.
    EXPECT_EQ(character.getNextTrainingByType(4), configRow<qv_res::Training>(91));
}

TEST_F(Character, AnOutfitThatRunsOutGivesWayToTheFirst)
{
    player().m_avatar = 11002;
    proxy<CharacterProxy>().updateDressList(
        {.outfit_count = 1, .outfit_list = {{.outfit_id = 11002, .expire_seconds = 60}}, .start_outfit = 11001});
    // The two steps add up to 60 seconds, the outfit's whole time. At 59.5 it is still worn; at
    // exactly 60 it has run out and start_outfit is put on.
    for (const auto& [seconds, outfit] : {std::pair{59.5, 11002}, {0.5, 11001}}) {
        engine::Clock::instance().advance(seconds);
        // Moving the clock changes nothing by itself in this test; the check is called after each
        // step to compare the time.
        proxy<CharacterProxy>().checkDressTimeout();
        EXPECT_EQ(player().m_avatar, outfit);
    }
}

} // namespace
