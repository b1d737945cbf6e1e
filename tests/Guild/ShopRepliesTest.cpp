/*
 * Checks what the shop's answers leave behind in the proxies. Each test hands an acknowledgement
 * to reply() and then compares bought counts, goods, fragments and balances, all of them without
 * waiting for a frame. Balances come from the server as new totals, so they are taken over and not
 * added up.
 */
#include "Character/Model/CharacterProxy.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Notifications.h"
#include "engine/text/Label.h"
#include "proto/guild_mall.h"
#include "support/GameTest.h"

#include <limits>

using namespace qv_proto;

namespace {

using Notify = GuildNotifications;

/// Rows of the sample shop: goods 5, limited to 5.
constexpr std::uint32_t kBunRow = 1;
// Row 1 of the sample shop sells kBun. kFragmentCard is the card whose fragments are given up.
constexpr int kBun = 5, kFragmentCard = 2010;

class ShopReplies : public GameTest {
protected:
    static GuildProxy& guild() { return proxy<GuildProxy>(); }

    // Counts stand in the order of the item ids: the first belongs to id 1.
    static GuildMallStatusV2Ack status(std::initializer_list<std::uint8_t> bought)
    {
        GuildMallStatusV2Ack ack{.open = 1, .guild_coin = 300};
        for (const std::uint8_t count : bought)
            ack.add_buyed_count(count);
        return ack;
    }
};

TEST_F(ShopReplies, AClosedShopSaysSoAndAnOpenOneHoldsTheLatestCounts)
{
    // count() gives a reference that goes on counting, so it has to be taken before the replies.
    const int& opens = count(ModuleNames::GUILD, Notify::CMD_SHOW_SHOP);
    const int& tips = count(mvc::Facade::kCoreKey, Notifications::SHOW_FLOAT_MESSAGE);
    reply(status({1, 2, 3, 4}));
    reply(status({0, 5}));
    EXPECT_EQ(guild().mallBoughtCounts, (std::vector<std::uint32_t>{0, 5}));
    EXPECT_EQ(player().m_guildCoin, 300);

    // The counts of 9 must be ignored: a closed shop changes nothing that the last open one left.
    GuildMallStatusV2Ack closed = status({9, 9, 9});
    closed.open = 0;
    reply(closed);
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(tips, 1);
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a refusal floats in the green of a success";
    EXPECT_EQ(guild().mallBoughtCounts, (std::vector<std::uint32_t>{0, 5}));
}

TEST_F(ShopReplies, ABuyDeliversCountsAndPaysEvenForAnArticleBeyondTheList)
{
    reply(status({1, 0}));
    proxy<GoodsProxy>().updateGoodsInfo(kBun, 5);
    const int& successes = count(ModuleNames::GUILD, Notify::CMD_SHOW_SHOP_BUY_SUCC_LAYER);
    reply(GuildMallBuyAck{.mall_id = kBunRow, .inc_count = 3, .gold = 40, .guild_coin = 240});
    // 5 in the bag and 3 bought make 8; the bought count likewise goes from 1 to 4.
    EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(kBun), 8);
    EXPECT_EQ(guild().mallBoughtCounts[0], 4U);
    EXPECT_EQ(player().m_gold, 40);
    EXPECT_EQ(player().m_guildCoin, 240);

    // Id 29 has no entry in a list of two. The list does not grow, but the balances and the
    // success still arrive.
    reply(GuildMallBuyAck{.mall_id = 29, .inc_count = 1, .gold = 30, .guild_coin = 200});
    EXPECT_EQ(guild().mallBoughtCounts, (std::vector<std::uint32_t>{4, 0}));
    EXPECT_EQ(player().m_gold, 30);
    EXPECT_EQ(player().m_guildCoin, 200);
    EXPECT_EQ(successes, 2);

    // A senseless count stops at the most that the bag can hold.
    reply(GuildMallBuyAck{.mall_id = kBunRow, .inc_count = std::numeric_limits<std::int32_t>::max()});
    // 8 plus the largest int would overflow, so the sum is capped.
    EXPECT_EQ(proxy<GoodsProxy>().getGoodsCountByID(kBun), std::numeric_limits<int>::max());
}

TEST_F(ShopReplies, AnExchangeOfFragmentsTakesAllOfThatCardsAndMienIsTheServers)
{
    auto& own = proxy<PlayerProxy>();
    own.pushCardDebris({.cardId = kFragmentCard, .count = 12});
    own.pushCardDebris({.cardId = 2020, .count = 3});
    GuildCoinExchangeAck fragments{.type = 0, .guild_coin_add = 60, .guild_coin = 360};
    // `type` decides which field of ctx counts: the card for 0, the new amount of mien for 1.
    fragments.ctx.card_fragment_ptt_id = kFragmentCard;
    reply(fragments);
    ASSERT_EQ(own.cardDebris().size(), 1U);
    EXPECT_EQ(own.cardDebris()[0].cardId, 2020);
    EXPECT_EQ(player().m_guildCoin, 360);

    GuildCoinExchangeAck mien{.type = 1, .guild_coin_add = 30, .guild_coin = 390};
    mien.ctx.ferociouns_mien_count = 7;
    reply(mien);
    EXPECT_EQ(proxy<CharacterProxy>().m_elementKalpaInfo.ferocious_mien, 7);
    EXPECT_EQ(player().m_guildCoin, 390);
}

} // namespace
