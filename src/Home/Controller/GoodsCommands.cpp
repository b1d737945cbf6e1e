/*
 * Applies replies about goods to the proxies and then tells the screens. Uses and paid functions
 * set the held count, credit the gains, store the player's points, refresh the item screens and
 * only then announce what was obtained. They share applyPoints, whose record becomes the body of
 * that announcement. Purchases instead take their price from a configuration row and charge the
 * purse themselves.
 */
#include "Home/Controller/GoodsCommands.h"

#include "Baal/BaalNotifications.h"
#include "Cinematic/CinematicNotifications.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "DailySign/DailySignNotifications.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Fight/FightNotifications.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Home/View/ItemUIMediator.h"
#include "Main/Model/Gains.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/Model/Purse.h"
#include "Quest/QuestNotifications.h"
#include "Rank/Model/RankProxy.h"
#include "Rank/RankNotifications.h"
#include "System/Model/GoodsAddInfo.h"
#include "System/SystemNotifications.h"
#include "engine/base/Clock.h"
#include "engine/io/NotificationCenter.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"

using namespace engine;
using namespace qv_proto;

namespace {

constexpr int kChallengesBought = 21005;
constexpr int kUsedAsBoughtGift = 1;

/// The server may send any number: the sum wraps round rather than overflows.
template <class Integer>
void addTo(Integer& total, std::int64_t amount)
{
    // A negative amount subtracts: 100 plus -30 is computed as 100 + (2^64 - 30), which wraps to
    // 70.
    total = static_cast<Integer>(static_cast<std::uint64_t>(total) + static_cast<std::uint64_t>(amount));
}

// Energy and pk value arrive as new totals and are stored as they are. The matching increments go
// only into the returned record, for display; adding them to the player as well would count them
// twice.
GoodsAddInfo applyPoints(const GoodsAdd& gains, const PropertyChange& change)
{
    proxy<PlayerProxy>().setEnergy(change.energy);
    proxy<PlayerProxy>().setPKValue(change.pkvalue);
    return {.goods = gains, .energyAdd = change.energy_add, .pkAdd = change.pkvalue_add};
}

// Call this after applyPoints: the notifications carry no body, so listeners have to find the new
// values in the model. The energy notifications go out even when nothing was gained, but a
// floating message needs a gain above zero.
void announcePoints(const PropertyChange& change)
{
    mvc::send(ModuleNames::QUEST, QuestNotifications::UPDATE_SWEEP_ENERGY);
    mvc::send(ModuleNames::QUEST, Notifications::UPDATE_ENERGY);
    mvc::send(ModuleNames::ELITE_QUEST, Notifications::UPDATE_ENERGY);
    if (change.pkvalue_add > 0)
        mvc::send(ModuleNames::BAAL, BaalNotifications::UPDATA_PK_INFO);

    const auto announce = [](std::string_view key, int gained) {
        if (gained > 0)
            floatMessage(tr(key, "goods", gained));
    };
    announce("energyRestore", change.energy_add);
    announce("pkValueRestore", change.pkvalue_add);
    announce("expInc", change.exp_add);
}

void endChallengePurchase(bool failed)
{
    // Success and failure post the same event, told apart only by its value, which is true for a
    // failure.
    NotificationCenter::instance().post(CenterNotifictions::BUY_RANK_PVP_COMPLETED, {.value = failed});
}

// Handles the functions that have an effect beyond goods and points; an id without a case does
// nothing here.
void applyFunction(int funcId, const PropertyChange& change)
{
    switch (funcId) {
    case PaidFunc::kArenaChallenges:
        // This is the remaining total, so it replaces the old count, whereas the protection times
        // below are increments.
        proxy<RankProxy>().remainChallengeCount = change.arena_remain_count;
        floatSuccessText(kChallengesBought);
        mvc::send(ModuleNames::RANK, RankNotifications::ARENA_REMAIN_COUNT_REFRESH);
        return endChallengePurchase(false);
    case PaidFunc::kRestorePK: return mvc::send(ModuleNames::RANK, RankNotifications::ARENA_PK_VALUE_RESTORE);
    case PaidFunc::kRobberyProtection: {
        // A protection bought while none runs starts now, not at the end of the last one.
        auto& end = proxy<EquipmentProxy>().m_protectEndTime;
        // With now at 5000 and 3600 bought, an end of 1000 becomes 8600, while an end of 6000
        // becomes 9600.
        end = std::max(end, Clock::instance().now());
        addTo(end, change.rob_protection_time_inc);
    }
        return mvc::send(ModuleNames::EQUIP, EquipNotifications::ROBBERY_PROTECT_COUNT_DOWN_REFRESH);
    case PaidFunc::kArenaProtection: {
        // As for the robbery: a protection bought while none runs starts now.
        auto& end = proxy<RankProxy>().protectEndTime;
        // This end time is unsigned. A negative clock value is raised to 0 before the cast, since
        // it would otherwise turn into a huge number and win the comparison.
        end =
            std::max<std::uint64_t>(end, static_cast<std::uint64_t>(std::max<std::time_t>(Clock::instance().now(), 0)));
        addTo(end, change.arena_protection_time_inc);
    }
        return mvc::send(ModuleNames::RANK, RankNotifications::PROTECT_COUNT_DOWN_REFRESH);
    }
}

/// Some items are counted by the screens that spend them.
void announceItem(int goodsId, int total)
{
    switch (goodsId) {
    case GoodsId::kAgateKey:
    case GoodsId::kGoldKey: return mvc::send(ModuleNames::FIGHT, FightNotifications::GOODS_REFRESH);
    case GoodsId::kDie: return mvc::send(ModuleNames::DAILY_SIGN, DailySignNotifications::REFRESH_DAILY_SIGN_LAYER);
    case GoodsId::kRobberyToken:
        proxy<EquipmentProxy>().m_robTokenItems = total;
        return mvc::send(ModuleNames::EQUIP, EquipNotifications::ROBBERY_TOKEN_DATA);
    }
}

} // namespace

void ActorFuncAckCMD::onSuccess(const ActorFuncAck& ack)
{
    // The held count is set before the gains are credited; the other way round, it would overwrite
    // a gain of the same item.
    Gains::setHeld(ack.result_param1, ack.result_param2, ack.result_param4);
    Gains::creditBagAndCards(ack.goods);
    // A restore of energy was counted when it was asked for.
    if (ack.func_id != PaidFunc::kRestoreEnergy)
        proxy<GoodsProxy>().updateFuncLimit(ack.func_id, ack.result_param3);

    const GoodsAddInfo obtained = applyPoints(ack.goods, ack.property);
    proxy<PlayerProxy>().player().setLv(ack.property.curr_level);
    proxy<PlayerProxy>().player().m_exp = ack.property.exp;
    mediator<ItemUIMediator>().refreshScreens();
    announcePoints(ack.property);
    applyFunction(ack.func_id, ack.property);

    // Points alone do not count here: a reply that brings only energy or protection has been
    // announced above and sends no list of goods.
    const GoodsAdd& gains = ack.goods;
    if (gains.money_add_count + gains.item_add_count + gains.chest_add_count + gains.card_add_count > 0)
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::GOODS_ADD_INFO, obtained);
}

void ActorFuncAckCMD::onFailure(const ActorFuncAck& ack)
{
    // Energy was counted at the time of the request, so a refusal takes that one back with -1. A
    // refused challenge purchase must still post its end for whoever waits on it.
    if (ack.func_id == PaidFunc::kRestoreEnergy)
        proxy<GoodsProxy>().updateFuncLimit(PaidFunc::kRestoreEnergy, -1);
    else if (ack.func_id == PaidFunc::kArenaChallenges)
        endChallengePurchase(true);
    showServerError(ack.result);
}

void GoodsUseAckCMD::onSuccess(const GoodsUseAck& ack)
{
    // The lookup gives null for other kinds, and the held count is then left alone though the
    // gains are still credited.
    const auto& bag = proxy<GoodsProxy>();
    const Goods* used = ack.type == GOODS_KIND_ITEM    ? bag.getGoodsInfoByID(ack.ptt_id)
                        : ack.type == GOODS_KIND_CHEST ? bag.getChestInfoByID(ack.ptt_id)
                                                       : nullptr;
    // The reply tells how many were used, not how many remain: 10 held less 3 used gives 7. The
    // old count has to be read before crediting changes the bag.
    if (used)
        Gains::setHeld(ack.type, ack.ptt_id, std::int64_t{used->count} - ack.use_count);
    Gains::creditBagAndCards(ack.goods);
    Gains::creditFragmentsAndEquipment(ack.goods);

    GoodsAddInfo obtained = applyPoints(ack.goods, ack.property);
    // Outfits are copied into the record to be shown; if an id occurs twice, the last count stays.
    for (const Goods& outfit : ack.goods.each_outfits())
        obtained.outfits[+outfit.ptt_id] = outfit.count;
    mediator<ItemUIMediator>().refreshScreens();

    if (obtained.gains().empty())
        return;
    if (ack.use_reason == kUsedAsBoughtGift)
        mvc::send(ModuleNames::HOME, HomeNotifications::GIFT_BUY_SUCCESS, obtained);
    else
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::GOODS_ADD_INFO, obtained);
}

void GoodsBuyAckCMD::onReply(const GoodsBuyAck&)
{
    // Today's top-up and spending figures come back through QueryTopUpTodayInfoAckCMD.
    NetRequest::sendTopUpTodayInfoReq();
}

void GoodsBuyAckCMD::onSuccess(const GoodsBuyAck& ack)
{
    proxy<GoodsProxy>().updateBuyLimit(ack.mall_id, ack.inc_count);
    if (ack.type != GOODS_KIND_MONEY)
        Gains::setHeld(ack.type, ack.ptt_id, ack.cur_count);
    // The row supplies the price and the kind of goods. Without it nothing is charged or
    // announced, though the limit and held count above have already changed.
    const auto* row = configRow<qv_res::GoodsMall>(ack.mall_id);
    if (!row)
        return;
    // Widening before the minus sign keeps the negation and the product in signed 64 bits: 3
    // bought at 50 adds -150.
    Purse::add(row->money_type, -std::int64_t{ack.inc_count} * row->money_value);

    mvc::send(ModuleNames::HOME, HomeNotifications::ITEMLIST_UI_UPDATE);
    // The server opens a gift at once, and reports what it held as a use.
    if (row->goods_type != GOODS_KIND_GIFT)
        mvc::send(ModuleNames::HOME, HomeNotifications::ITEM_BUY_SUCCESS, ack);
    if (ack.type == GOODS_KIND_ITEM)
        announceItem(ack.ptt_id, ack.cur_count);
}

void GoodsBuyAckCMD::onFailure(const GoodsBuyAck& ack)
{
    floatErrorText(ack.result);
}

void ActorLimitDataAckCMD::onSuccess(const ActorLimitDataAck& ack)
{
    proxy<GoodsProxy>().updateGoodsLimitData(ack);
    mediator<ItemUIMediator>().refreshScreens();
}

void QueryTopUpTodayInfoAckCMD::onSuccess(const QueryTopupTodayInfoAck& ack)
{
    auto& goods = proxy<GoodsProxy>();
    // Both figures replace the old ones, so repeated queries do not add up.
    goods.m_topupToday = ack.topup_today;
    goods.m_topupConsumeToday = ack.topup_consume_today;
    mediator<ItemUIMediator>().refreshScreens();
}

void UpdateGoodsItemInfoCMD::execute(const mvc::Notification& notification)
{
    // The count is a new total, not a gain. A notification without a Goods body is ignored, and no
    // screen is refreshed from here.
    if (const auto* item = notification.body<Goods>())
        Gains::setHeld(GOODS_KIND_ITEM, item->ptt_id, item->count);
}
