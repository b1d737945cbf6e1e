/*
 * Applies server replies to the player's models and tells the player what has changed. The balance
 * and VIP handlers write into `VIPProxy` and `PlayerProxy` first and send their notifications
 * afterwards, so a listener that reads the models finds the new values. The goods command changes
 * no model: it hands its body on to the popup or turns it into lines of text.
 */
#include "System/Controller/SystemCommands.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/GoodsLook.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "System/Model/GoodsAddInfo.h"
#include "System/Model/VIPProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/VIPUpdateLayer.h"
#include "engine/base/Clock.h"
#include "engine/io/UserDefaults.h"
#include "platform/StorePurchaseCommands.h"
#include "proto/Codes.h"

using namespace engine;
using namespace qv_proto;

namespace {

constexpr int kFeedbackThanks = 20000;

/// One line for each gain.
std::string describeGains(const GoodsAddInfo& info)
{
    std::string lines;
    const auto addLine = [&](std::string_view name, std::int64_t count) {
        lines += fmt::format("{} x {}\n", name, count);
    };
    // An id for which `GoodsLook` has nothing gets no line, so gains made up of such ids alone
    // give an empty text.
    const auto add = [&](int kind, int id, std::int64_t count) {
        if (const auto look = GoodsLook::of(kind, id))
            addLine(look->name, count);
    };
    const auto gains = info.gains();
    // The loops that call this set the order of the lines, not the order within `gains()`. Of
    // money, only the ids from `MONEY_SILVER` to `MONEY_GOLD` are named.
    const auto addAll = [&](GoodsKind kind) {
        for (const auto& gain : gains)
            if (gain.kind == kind && (kind != GOODS_KIND_MONEY || (gain.id >= MONEY_SILVER && gain.id <= MONEY_GOLD)))
                add(kind, gain.id, gain.count);
    };

    for (const GoodsKind kind : {GOODS_KIND_ITEM, GOODS_KIND_CHEST, GOODS_KIND_MONEY})
        addAll(kind);
    // Read from the raw list and not from `gains()`, which merges equal cards: two cards of one
    // template give two lines of "x 1", not one of "x 2".
    for (const Card& card : info.goods.each_cards())
        add(GOODS_KIND_CARD, card.ptt_id, 1);
    if (info.energyAdd > 0)
        addLine(tr("energy", "common"), info.energyAdd);
    if (info.pkAdd > 0)
        addLine(tr("pkValue", "common"), info.pkAdd);
    for (const GoodsKind kind : {GOODS_KIND_EQUIP, GOODS_KIND_EQUIP_FRAGMENT, GOODS_KIND_SCROLL})
        addAll(kind);
    return lines;
}

} // namespace

void GoodsAddInfoCMD::execute(const mvc::Notification& notification)
{
    const auto* info = notification.body<GoodsAddInfo>();
    if (!info)
        return;
    // The text branch stays silent when no line came out, so the heading is not shown alone.
    if (info->showType == GoodsAddInfo::kShowPopup) {
        logDebug("show getItemInfo 1");
        sendNotification(SystemNotifications::SHOW_GET_ITEM_INFO, *info);
    } else if (const std::string lines = describeGains(*info); !lines.empty())
        showMessage(tr("obtain", "goods") + "\n" + lines);
}

void BalanceQueryAckCMD::onSuccess(const ActorBalanceQueryAck& ack)
{
    // The mark is flushed at once, so it does not depend on a later save. A reply that names no
    // order leaves the settings alone.
    if (const auto order = ombrel_kbr::textOf(ack.apple_cos); !order.empty()) {
        UserDefaults::instance().setBool(settledOrderKey(order), true);
        UserDefaults::instance().flush();
    }
    // These are totals and not increases: they replace the old values, so the same reply coming
    // twice does no harm.
    proxy<VIPProxy>().m_payTotal = ack.topup_total;
    proxy<VIPProxy>().setVipLevel(ack.vip_level);
    proxy<PlayerProxy>().player().m_gold = ack.balance;

    mvc::send(ModuleNames::SYSTEM, SystemNotifications::BALANCE_REFRESHED);
    mvc::send(ModuleNames::HOME, SystemNotifications::BALANCE_REFRESHED);
    if (FeatureUnlockCheck::checkUnlockIn(FeatureKey::RewardCentre))
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::CHECK_REWARD_REACH);
}

void VIPChangeAckCMD::onSuccess(const VIPChangeAck& ack)
{
    auto& model = proxy<PlayerProxy>();
    model.player().m_pkValueMax = ack.pkvalue_max;
    model.player().m_energyMax = ack.energy_max;
    model.m_cardBagCapacity = ack.cardbag_capacity;
    model.m_equipBagCapacity = ack.equipbag_capacity;
    // The end, not the seconds left, so that every later look counts down from the push. A time past the range of
    // a second's count is as good as never.
    constexpr std::uint64_t kLatestEnd = std::numeric_limits<std::uint32_t>::max();
    // The cut is made while the number is still unsigned, since one beyond the signed range would
    // turn negative in the cast. An end of 1000000 with an offset of 40 is stored as 999960.
    model.m_vipExperienceEndTime =
        static_cast<std::int64_t>(std::min(ack.exp_vip_end_time, kLatestEnd)) - model.m_serverTimeOffset;

    // An equal or lower level opens no popup, nor does a rise during a cinematic, and that popup
    // is not made up for later here. The home screen is notified in each of these cases.
    if (ack.new_vip_level > ack.old_vip_level && !Global::g_isCinematicRunning) {
        if (const auto popup = VIPUpdateLayer::createVIPUpdateLayer()) {
            popup->setVIPLevel(ack.new_vip_level);
            popup->open();
        }
    }
    mvc::send(ModuleNames::HOME, SystemNotifications::VIP_FUNC_REFESH);
}

void FeedBackAckCMD::onSuccess(const FeedbackAck&)
{
    showErrorText(kFeedbackThanks);
}
