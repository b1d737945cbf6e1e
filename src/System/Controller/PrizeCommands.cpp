/*
 * Applies the replies and events about rewards to the prize model, the player's goods and the hint
 * counts, and shows the result on the reward centre if it is open. A daily or growth claim runs in
 * a fixed order: the reward is marked as taken, a recount of the hints is asked for, the stored
 * list is worked out again and the screen is refreshed, with the goods announced last. The stored
 * status allows a list to be worked out again without a request to the server. Sign-in keeps its
 * own counts and touches neither list.
 */
#include "System/Controller/PrizeCommands.h"

#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Fight/Model/RoundProxy.h"
#include "Home/HomeNotifications.h"
#include "Main/Model/Gains.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/Model/Purse.h"
#include "Main/NetNotifications.h"
#include "System/Model/GoodsAddInfo.h"
#include "System/Model/PrizeProxy.h"
#include "System/Model/VIPProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/PrizeLayer.h"
#include "proto/Codes.h"

using namespace qv_proto;

namespace {

constexpr int kEnergy = 1, kPkPoints = 2;

// A count of 0 stays there, so a claim whose hint was not raised can't take it below zero.
void lowerHint(std::string_view name)
{
    auto& hints = proxy<HintProxy>();
    if (const int count = hints.getHintCount(name); count > 0)
        hints.updateHint(name, count - 1);
}

void raiseHint(std::string_view name)
{
    auto& hints = proxy<HintProxy>();
    hints.updateHint(name, hints.getHintCount(name) + 1);
}

void floatTextIfAny(std::string_view key, std::string_view table, int amount)
{
    if (StringSetting::instance().hasString(key, table))
        floatMessage(tr(key, table, amount));
}

/// Credits a claimed reward of money (of the types in `moneyTypes`), an item, a chest or cards, and answers what the
/// obtained-goods popup is to show of it. A card whose template the table lacks is left out of both, with a log.
GoodsAddInfo creditCounted(const GoodsMiniInfo& reward, int highestMoneyType)
{
    GoodsAddInfo obtained;
    if (reward.goods_type == REWARD_CARD) {
        for (const CardMiniInfo& info : reward.goods_union.card.each_card())
            if (CardVO* card = proxy<PlayerProxy>().pushCard(info)) {
                card->setIsNew(true);
                obtained.goods.add_cards()->ptt_id = info.ptt_id;
            }
        return obtained;
    }
    if (reward.goods_type != REWARD_NORMAL)
        return obtained;
    const normal_goods& counted = reward.goods_union.normal;
    // The last money type accepted is the caller's choice: guild coin for a daily reward, gold for
    // a sign-in. Money outside the range is neither credited nor shown.
    const bool isMoney = counted.item_type == GOODS_KIND_MONEY && counted.item_ptt_id >= MONEY_SILVER &&
                         counted.item_ptt_id <= highestMoneyType;
    if (isMoney || counted.item_type == GOODS_KIND_ITEM || counted.item_type == GOODS_KIND_CHEST) {
        Gains::add(counted.item_type, counted.item_ptt_id, counted.item_count);
        obtained = GoodsAddInfo::of(reward);
    }
    return obtained;
}

/// The open reward centre shows the model again.
void refreshOpenScreen()
{
    if (PrizeLayer* screen = mediator<PrizeUIMediator>().layer())
        screen->refreshUI();
}

void announce(const GoodsAddInfo& obtained)
{
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::GOODS_ADD_INFO, obtained);
}

} // namespace

void CheckRewardReachCMD::execute(const mvc::Notification&)
{
    auto& prizes = proxy<PrizeProxy>();
    prizes.checkGrowthReward();
    prizes.checkActiveReward();
}

void CardCollectionChangedCMD::execute(const mvc::Notification&)
{
    auto& prizes = proxy<PrizeProxy>();
    // The stored reply goes through the same update as one fresh from the server, so the list
    // follows the new cards without a request.
    if (PrizeProxy::g_getGrowthPrizeData) {
        const qv_proto::GetGrowthRewardListAck stored = prizes.m_growthStatus;
        prizes.updateGrowthPrizeData(stored);
    }
    // Only the growth list changes: another tab is left alone, so that no row is made anew under a finger.
    if (PrizeLayer* screen = mediator<PrizeUIMediator>().layer(); screen && screen->curTab() == PrizeLayer::kGrowth)
        screen->refreshUI();
}

void UpdateDayActiveCountCMD::execute(const mvc::Notification&)
{
    const auto& round = proxy<RoundProxy>();
    auto& prizes = proxy<PrizeProxy>();
    // A Baal fight counts whether won or lost; an arena fight, like the other kinds, counts only
    // when won.
    if (round.m_fightType == FightType::Baal)
        prizes.addBaalCombatCount();
    else if (round.m_fightType == FightType::Arena) {
        if (round.m_isWin)
            prizes.addRankCombatCount();
    } else if (round.m_isWin)
        prizes.addPveCombatCount();
    prizes.checkActiveReward();
}

void GetEverydayActivityRewardListAckCMD::onFailure(const GetEverydayActivityRewardListAck& ack)
{
    if (FeatureUnlockCheck::checkUnlockIn(FeatureKey::RewardCentre))
        showServerError(ack.result);
}

void GetEverydayActivityRewardListAckCMD::onSuccess(const GetEverydayActivityRewardListAck& ack)
{
    if (!FeatureUnlockCheck::checkUnlockIn(FeatureKey::RewardCentre))
        return;
    proxy<PrizeProxy>().updataEveryDayPrizeData(ack);
    refreshOpenScreen();
    mvc::send(ModuleNames::HOME, HomeNotifications::GEN_HOME_HELPER_DATA);
}

void GetEverydayActivityRewardAckCMD::onSuccess(const GetEverydayActivityRewardAck& ack)
{
    lowerHint("prizeActiveNew");
    auto& prizes = proxy<PrizeProxy>();
    // Marked before the recount is asked for, so that the recount doesn't take this reward for one
    // still to be claimed.
    prizes.gettedOneEveryDayPrize(ack.reward_id);
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::CHECK_REWARD_REACH);
    prizes.updataEveryDayPrizeData(prizes.m_activityStatus);
    refreshOpenScreen();

    // Only the goods are left to handle from here on. The hint, the mark and the list are already
    // up to date, whether or not the table knows the id.
    if (!configTable<qv_res::ActivityReward>().find(ack.reward_id))
        return;
    const GoodsMiniInfo& reward = ack.goods;
    if (reward.goods_type == REWARD_SPECIAL) {
        const special_goods& points = reward.goods_union.special;
        // The credit is made in the same way for each special reward; the id tested below only
        // picks the text, which gives the amount really received.
        Gains::addGoosMiniInfo(reward);
        if (points.item_ptt_id == kEnergy)
            floatTextIfAny("PullLoginRewardTips", "share", points.real_get_count);
        else if (points.item_ptt_id == kPkPoints)
            floatTextIfAny("pullPkValueTips", "ActivityReward", points.real_get_count);
        return;
    }
    if (const GoodsAddInfo obtained = creditCounted(reward, MONEY_GUILD_COIN); !obtained.gains().empty())
        announce(obtained);
}

void GetEverydayActivityRewardAckCMD::onFailure(const GetEverydayActivityRewardAck& ack)
{
    showServerError(ack.result);
    refreshOpenScreen();
}

void GetGrowthRewardAckCMD::onFailure(const GetGrowthRewardAck& ack)
{
    showServerError(ack.result);
    refreshOpenScreen();
}

void GetGrowthRewardListAckCMD::onSuccess(const GetGrowthRewardListAck& ack)
{
    proxy<PrizeProxy>().updateGrowthPrizeData(ack);
    proxy<VIPProxy>().m_payTotal = ack.recharge_count;
    refreshOpenScreen();
}

void GetGrowthRewardAckCMD::onSuccess(const GetGrowthRewardAck& ack)
{
    lowerHint("prizeGrowthNew");
    Gains::creditBagAndCards(ack.goods);

    GoodsAddInfo obtained{.goods = ack.goods};
    constexpr int kOutfit = 6;
    // The outfit is taken from the table's row, not from the goods of the reply: a row whose goods
    // type is 6 names the outfit by its template id.
    if (const auto* row = configTable<qv_res::GrowthReward>().find(ack.reward_id);
        row && row->reward_goods_type == kOutfit)
        obtained.outfits[row->reward_goods_ptt_id] = 1;

    auto& prizes = proxy<PrizeProxy>();
    prizes.gettedOneGorwthReward(static_cast<int>(ack.reward_id));
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::CHECK_REWARD_REACH);
    prizes.updateGrowthPrizeData(prizes.m_growthStatus);
    refreshOpenScreen();

    const GoodsAdd& goods = ack.goods;
    const bool hasGoods = !goods.each_cards().empty() || !goods.each_items().empty() || !goods.each_chests().empty() ||
                          !goods.each_moneys().empty();
    // An outfit alone is enough to open the popup, since it stands in none of the four lists
    // checked above.
    if (hasGoods || !obtained.outfits.empty())
        announce(obtained);
}

void GetSignInRewardListAckCMD::onSuccess(const GetSignInRewardListAck& ack)
{
    proxy<PrizeProxy>().updateSignInData(ack);
    constexpr int kLastHintedSignIn = 19;
    // The flag lets the hint go up only once, however often the list is fetched while it is set.
    // After 19 sign-ins the hint still goes up; after 20 the flag is set but the hint stays as it
    // is.
    if (FeatureUnlockCheck::checkUnlockIn(FeatureKey::SignIn) && ack.today_count == 0 && !PrizeProxy::g_getSignList) {
        PrizeProxy::g_getSignList = true;
        if (ack.count <= kLastHintedSignIn)
            raiseHint("prizeNew");
    }
}

void GetSignInRewardAckCMD::onSuccess(const GetSignInRewardAck& ack)
{
    // The hint belongs to the first sign-in of the day; further ones come with a count of 2 or
    // more and leave it alone.
    if (ack.today_count == 1)
        lowerHint("prizeNew");
    auto& status = proxy<PrizeProxy>().m_signInStatus;
    status.count = ack.count;
    status.today_count = ack.today_count;
    if (ack.today_count > 1) {
        // The server has taken the price of a further sign-in; the purse shown must not go below nothing.
        std::int64_t& gold = *Purse::of(MONEY_GOLD);
        gold = gold > PrizeProxy::kRepeatSignInPrice ? gold - PrizeProxy::kRepeatSignInPrice : 0;
    }
    // The price has to come off before the reward goes in. Say the price were 20, the purse held 5
    // gold and the reward were 10 gold: this order ends at 10, while the other way round 15 would
    // fall to 0.
    GoodsAddInfo obtained = creditCounted(ack.goods, MONEY_GOLD);
    announce(obtained);
}

void NewRewardNotificationAckCMD::onSuccess(const NewRewardNotificationAck& ack)
{
    constexpr int kGrowth = 1;
    // Type 1 stands for the growth list; every other type raises the hint of the daily list.
    raiseHint(ack.reward_type == kGrowth ? "prizeGrowthNew" : "prizeActiveNew");
}
