/*
 * Checks that gains are added to what the player holds and that a price is compared with the
 * currency it names.
 */
#include "Main/Model/Gains.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Model/Purse.h"
#include "proto/Codes.h"
#include "support/GameTest.h"

using namespace qv_proto;

namespace {

using Credit = GameTest;

TEST_F(Credit, ADifferenceAddsToWhatIsHeldAndStopsAtTheEndOfItsRange)
{
    constexpr int kMost = std::numeric_limits<int>::max(), kHero = 1030, kChest = 1;
    const auto& bag = proxy<GoodsProxy>();
    player().m_stone = 5;
    Gains::setHeld(GOODS_KIND_ITEM, GoodsId::kHorn, kMost - 1);
    // The second turn tells adding from setting: stones go 5, 15, 25 and fragments 4, 8. The horn
    // starts one below the limit, reaches it in the first turn and must stay there in the second
    // instead of overflowing.
    for (int turn = 0; turn < 2; ++turn) {
        Gains::add(GOODS_KIND_MONEY, MONEY_STONE, 10);
        Gains::add(GOODS_KIND_ITEM, GoodsId::kHorn, 10);
        Gains::add(GOODS_KIND_CHEST, kChest, 3);
        Gains::add(GOODS_KIND_CARD_FRAGMENT, kHero, 4);
    }

    EXPECT_EQ(player().m_stone, 25);
    EXPECT_EQ(bag.getGoodsCountByID(GoodsId::kHorn), kMost);
    EXPECT_EQ(+bag.getChestInfoByID(kChest)->count, 6);
    EXPECT_EQ(proxy<PlayerProxy>().getDebrisCount(kHero), 8);
}

TEST_F(Credit, APriceIsCheckedAgainstItsOwnCurrencyAndOnlyALackIsTold)
{
    const int& messages = count(mvc::Facade::kCoreKey, Notifications::SHOW_FLOAT_MESSAGE);
    player().m_silver = 100;
    player().m_gold = 99;

    // Holding exactly the price is enough.
    EXPECT_TRUE(Purse::checkAffordable(MONEY_SILVER, 100));
    EXPECT_TRUE(Purse::checkAffordable(MONEY_GUILD_COIN, 100));
    EXPECT_EQ(messages, 0);
    // The 100 silver does not make up for 99 gold.
    EXPECT_FALSE(Purse::checkAffordable(MONEY_GOLD, 100));
    EXPECT_EQ(messages, 1);
}

} // namespace
