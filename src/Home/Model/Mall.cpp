/*
 * Sends payments for paid functions and selects what the mall and the list of goods show. An offer
 * has to pass a chain of tests on its predecessor, the VIP level, its limit and its dates, for
 * which GoodsProxy supplies the answers. The lists hold pointers to rows of the configuration
 * tables, not copies.
 */
#include "Home/Model/Mall.h"

#include "Common/KbrResLoader/Config.h"
#include "Home/Model/GoodsProxy.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Game.h"
#include "net/service/NetRequest.h"
#include "platform/PlatformAPI.h"
#include "proto/Codes.h"

using namespace qv_proto;

namespace {

bool offersServerTransfer()
{
    return proxy<LoginProxy>().m_payPlatform == static_cast<int>(PlatformType::Android);
}

/// A row that follows another has its turn once that is sold out.
bool hasItsTurn(const qv_res::GoodsMall& row, const GoodsProxy& goods)
{
    // The VIP test matters because a predecessor the player may not buy yet is not sold out, so
    // its successor has to wait.
    return !GoodsProxy::hasPrefix(row.id) || (goods.hasBuyAbility(row.prefix) && !goods.isCanBuy(row.prefix));
}

// Below the required VIP level the row's own flag decides. Otherwise a sold-out row stays visible
// if it is marked so and no successor takes its place.
bool isOnShow(const qv_res::GoodsMall& row, const GoodsProxy& goods)
{
    if (!goods.hasBuyAbility(row.id))
        return row.visible_has_no_ability;
    return goods.isCanBuy(row.id) || (row.limitVisible && !GoodsProxy::hasSucc(row.id));
}

bool isInSeason(const qv_res::GoodsMall& row)
{
    // A row that lacks either date is always in season. The test is needed here because
    // isInLimitTime is false for an empty begin.
    return !*row.limitBuyTimeBegin || !*row.limitBuyTimeEnd || GoodsProxy::isInLimitTime(row);
}

} // namespace

bool Mall::payWithGold(int funcId, std::int64_t price)
{
    return NetRequest::sendActorFuncReq(funcId, GOODS_KIND_MONEY, MONEY_GOLD, price, 0);
}

bool Mall::payWithItems(int funcId, int goodsId, int count)
{
    return NetRequest::sendActorFuncReq(funcId, GOODS_KIND_ITEM, goodsId, count, 0);
}

bool Mall::isServerTransfer(const qv_res::GoodsMall& row)
{
    return row.goods_type == GOODS_KIND_ITEM && row.ptt_id == GoodsId::kTransferBox;
}

std::int64_t Mall::unspentTopUp()
{
    const auto& goods = proxy<GoodsProxy>();
    // Widening the first operand makes the subtraction 64-bit, so it cannot overflow an int.
    return std::int64_t{goods.m_topupToday} - goods.m_topupConsumeToday;
}

std::vector<const qv_res::GoodsMall*> Mall::listedOffers()
{
    const auto& goods = proxy<GoodsProxy>();
    std::vector<const qv_res::GoodsMall*> offers;
    for (const auto& row : configTable<qv_res::GoodsMall>())
        if (row.can_buy && hasItsTurn(row, goods) && isOnShow(row, goods) && isInSeason(row) &&
            (!isServerTransfer(row) || offersServerTransfer()))
            offers.push_back(&row);
    // Highest order first; the stable sort leaves rows of equal order as they stand in the table.
    std::ranges::stable_sort(offers, std::greater(), [](const auto* row) { return +row->order; });
    return offers;
}

std::vector<const qv_res::Goods*> Mall::listedGoods()
{
    std::vector<const qv_res::Goods*> goods;
    for (const auto& row : configTable<qv_res::Goods>())
        if (row.id != GoodsId::kTransferBox || offersServerTransfer())
            goods.push_back(&row);
    // Highest quality first, with ties again in table order.
    std::ranges::stable_sort(goods, std::greater(), [](const auto* row) { return +row->quality; });
    return goods;
}
