/*
 * Applies the guild shop's replies to the player's goods and coins, then opens or redraws the
 * shop's layers. The status reply fills the bought counts that a purchase later raises. Balances
 * come as new totals and overwrite the old ones, while bought goods come as an increase that
 * `deliver` adds according to their kind.
 */
#include "Guild/Controller/GuildShopReplies.h"

#include "Character/Model/CharacterProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/Util/Saturate.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "proto/Codes.h"

using namespace qv_proto;

namespace {

enum ExchangeKind : int { kCardFragments = 0, kFerociousMien = 1 };

void post(const char* name, mvc::Body body = {})
{
    mvc::send(ModuleNames::GUILD, name, body);
}

void deliver(const qv_res::GuildShop& row, int count)
{
    switch (row.type) {
    case GOODS_KIND_ITEM: {
        auto& goods = proxy<GoodsProxy>();
        // `updateGoodsInfo` is given the new total, not the increase: 5 held and 3 bought pass 8.
        // The sum is made in 64 bits, so that it does not overflow before `saturate` takes it.
        goods.updateGoodsInfo(row.ptt_id, saturate(std::int64_t{goods.getGoodsCountByID(row.ptt_id)} + count));
        break;
    }
    case GOODS_KIND_CARD_FRAGMENT: {
        auto& player = proxy<PlayerProxy>();
        player.pushCardDebris({.cardId = row.ptt_id, .count = count});
        player.sortDebrs();
        break;
    }
    case GOODS_KIND_EQUIP_FRAGMENT:
        proxy<EquipmentProxy>().addEquipFragment(static_cast<std::uint16_t>(row.ptt_id), count);
        break;
    // Another kind adds nothing, yet the caller still counts the purchase and takes the balances.
    default: break;
    }
}

} // namespace

void GuildMallStatusAckCMD::onSuccess(const GuildMallStatusV2Ack& ack)
{
    if (ack.open == 0) {
        floatRefusal(tr("MallNoOpenTips", "Guild"));
        return;
    }
    const auto bought = ack.each_buyed_count();
    proxy<GuildProxy>().mallBoughtCounts.assign(bought.begin(), bought.end());
    proxy<PlayerProxy>().player().m_guildCoin = ack.guild_coin;
    post(GuildNotifications::CMD_SHOW_SHOP);
}

void GuildMallBuyAckCMD::onSuccess(const GuildMallBuyAck& ack)
{
    if (const auto* row = configTable<qv_res::GuildShop>().find(static_cast<std::int32_t>(ack.mall_id)))
        deliver(*row, ack.inc_count);
    auto& bought = proxy<GuildProxy>().mallBoughtCounts;
    // Shop ids count from 1: id 4 raises element 3. An id of 0 or one past the list, as when no
    // status has filled it, is skipped.
    if (ack.mall_id >= 1 && ack.mall_id <= bought.size())
        bought[ack.mall_id - 1] += ack.inc_count;
    PlayerVO& player = proxy<PlayerProxy>().player();
    player.m_gold = ack.gold;
    player.m_guildCoin = ack.guild_coin;
    post(GuildNotifications::CMD_SHOW_SHOP_BUY_SUCC_LAYER, ack);
    post(GuildNotifications::CMD_UPDATE_SHOP_ITEM_DATA);
    post(GuildNotifications::CMD_UPDATE_CARD_FRAGMENT_DATA);
}

void GuildCoinExchangeAckCMD::onSuccess(const GuildCoinExchangeAck& ack)
{
    proxy<PlayerProxy>().player().m_guildCoin = ack.guild_coin;
    // `type` tells which member of `ctx` to read. Another type reads neither, but the coins are
    // still updated and the tip still floats.
    if (ack.type == kCardFragments)
        proxy<PlayerProxy>().removeDebris(ack.ctx.card_fragment_ptt_id);
    else if (ack.type == kFerociousMien)
        proxy<CharacterProxy>().m_elementKalpaInfo.ferocious_mien = ack.ctx.ferociouns_mien_count;
    if (const std::string& format = tr("ExchangeTips", "Guild"); !format.empty())
        floatMessage(engine::formatText(format, ack.guild_coin_add));
    post(GuildNotifications::CMD_UPDATE_CARD_FRAGMENT_DATA);
}
