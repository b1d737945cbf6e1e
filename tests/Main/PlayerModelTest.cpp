/*
 * Tests the rules of the player model: recovery countdowns, levels, card growth and statistics,
 * owning cards and counting fragments. The countdown runs on a stepped clock that the test
 * advances itself. The Player tests read the sample's config rows and overwrite a few, so that the
 * expected numbers follow from values set here.
 */
#include "Common/KbrResLoader/Config.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Main/Model/ConfigProxy.h"
#include "engine/base/Clock.h"
#include "proto/common.h"
#include "support/GameTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

constexpr int kHero = 1030;

TEST(Recovery, CountsDownFromTheStampAndBeginsAgainWhenTheServerIsLate)
{
    Clock::instance().setStepped(1'000'000);
    RecoveryCountdown energy;
    energy.restart(50);
    // Elapsed time counts in whole seconds: 50 - 20 leaves 30 for the next point, and three
    // missing points take 30 + 2 * 300 = 630. Nothing missing, or no interval, gives 0.
    Clock::instance().advance(20.9);
    EXPECT_EQ(energy.fullTime(1, 300), 30);
    EXPECT_EQ(energy.fullTime(3, 300), 630);
    EXPECT_EQ(energy.oneTime(3, 300), 30);
    EXPECT_EQ(energy.oneTime(0, 300), 0);
    EXPECT_EQ(energy.oneTime(3, 0), 0);

    // By now 90.9 seconds have passed and the 50 are over, so a full interval is counted anew: 5 *
    // 360 = 1800.
    Clock::instance().advance(70);
    EXPECT_EQ(energy.fullTime(5, 360), 1800);
    EXPECT_EQ(energy.oneTime(5, 360), 360);
}

class Player : public GameTest {
protected:
    /// The first sample card with this star.
    static const CardInfo& cardWithStar(int star)
    {
        // The loop has no upper end, so the star must exist among the sample's cards.
        for (int id = 1;; ++id)
            if (const CardInfo* info = proxy<ConfigProxy>().cardInfo(id); info && info->star == star)
                return *info;
    }

    template <class Row>
    static Row& editableRow(int key)
    {
        return const_cast<Row&>(*configRow<Row>(key));
    }

    PlayerProxy& model = proxy<PlayerProxy>();
};

TEST_F(Player, OnlyARiseOfTheRealRecordIsALevelUpAndItRefreshesTheLevelRow)
{
    const int& levelUps = count(mvc::Facade::kCoreKey, Notifications::LEVEL_UP);
    // A copy of the record may rise without a notification; the count concerns the record that
    // player() returns.
    PlayerVO inBattle = player();
    inBattle.setLv(9);
    player().setLv(-7);
    EXPECT_EQ(levelUps, 0);

    player().setLv(5);
    player().setLv(3);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(player().m_levelRow, configRow<qv_res::Character>(3));
}

TEST_F(Player, GrowthRaisesTheMaximumLevelAndTheShownStar)
{
    const struct {
        // Growth stops counting at a limit: 200 steps give the same level 110 and star 7 as 4 do.
        int star, growth, maxLevel, shownStar;
    } cases[] = {{3, 0, 30, 3}, {4, 0, 50, 4}, {2, 3, 45, 3}, {5, 2, 90, 6}, {5, 4, 110, 7}, {5, 200, 110, 7}};
    for (const auto& each : cases) {
        const auto card = PlayerProxy::createCardVo(cardWithStar(each.star).id, 1, 1, each.growth);
        EXPECT_EQ(card->m_maxLevel, each.maxLevel) << each.star << " stars, growth " << each.growth;
        EXPECT_EQ(card->m_star, each.shownStar);
    }
}

TEST_F(Player, StatisticsAddGrowthAndAShareOfTheNextStepForSoulChips)
{
    CardVO& card = *giveCard(kHero, 2, 1);
    editableRow<qv_res::CardProperty>(card.m_propertyId + 1).base_att = 300;
    editableRow<qv_res::CardPropertyBuff>(card.m_growBuffId).buff_att = 100;
    editableRow<qv_res::CardPropertyBuff>(card.m_growBuffId + 1).buff_att = 180;
    // 300 from the property row plus 100 from the growth row. Half of the needed chips later add
    // half of the step to the next growth row: (180 - 100) / 2 = 40.
    card.updateBaseValue();
    EXPECT_EQ(card.m_attack, 400);

    const int needed = proxy<ConsolidataProxy>().getUpgradeSoulChip(&card);
    ASSERT_TRUE(needed > 0 && needed % 2 == 0);
    card.m_soulChip = needed / 2;
    card.updateBaseValue();
    EXPECT_EQ(card.m_attack, 440);

    // Without card info the share for chips falls away and 400 remains; without a property row the
    // old value stays.
    CardVO undefined = card;
    undefined.m_cardInfo = nullptr;
    undefined.updateBaseValue();
    EXPECT_EQ(undefined.m_attack, 400);

    card.m_propertyId = -1000;
    card.updateBaseValue();
    EXPECT_EQ(card.m_attack, 440);
}

TEST_F(Player, ABaalsStrengthDependsOnItsProfession)
{
    CardVO baal;
    baal.m_hp = 1000;
    baal.m_attack = 300;
    baal.m_defence = 600;
    std::vector<int> strengths;
    for (const auto profession : {quorvel::XIAN, quorvel::MO, quorvel::YAO, quorvel::LING, quorvel::JING}) {
        baal.m_profession = profession;
        baal.updateBaalCardBaseValue(-1000);
        strengths.push_back(baal.m_power);
    }
    EXPECT_THAT(strengths, ElementsAre(4200, 4100, 4300, 4000, 3700));
}

TEST_F(Player, ACardIsOwnedOnceAndItsMarksComeBackWithIt)
{
    giveCard(kHero)->setIsProtected(true);
    qv_proto::Card record{};
    record.id = 1;
    record.ptt_id = kHero;
    record.level = 1;
    const auto again = CardVO::fromServer(record);

    EXPECT_TRUE(again->m_isProtected);
    EXPECT_FALSE(again->m_isNew);
    EXPECT_FALSE(model.pushCard(again));
    EXPECT_FALSE(model.pushCard(PlayerProxy::createCardVo(kHero)));
    EXPECT_EQ(model.cards().size(), 1u);
}

TEST_F(Player, FragmentsAddUpAndSortCompleteSetsFirstAndUnknownCardsLast)
{
    constexpr int kUnknown = 64000;
    const CardInfo& common = cardWithStar(3);
    const CardInfo& rare = cardWithStar(5);
    model.pushCardDebris({kUnknown, 999});
    model.pushCardDebris({rare.id, 1});
    // One short of a set plus one makes a complete set in a single entry, so it goes ahead of the
    // rarer card; 999 fragments do not help a card without a config row.
    model.pushCardDebris({common.id, common.debrisCount - 1});
    model.pushCardDebris({common.id, 1});

    model.sortDebrs();
    const auto of = [](int cardId) { return testing::Field(&CardDebrisVO::cardId, cardId); };
    EXPECT_THAT(model.cardDebris(), ElementsAre(of(common.id), of(rare.id), of(kUnknown)));
    // Taking 5 from the 1 held drops the entry.
    model.removeDebris(rare.id, 5);
    EXPECT_EQ(model.cardDebris().size(), 2u);
}

} // namespace
