/*
 * Handles the replies about sharing the game and inviting friends: they update the share model,
 * credit what was given, and reach the screens through notifications or, where it is open, the
 * invitation screen directly. Changing the inviter can take two requests: a reset, whose success
 * sends the pending code if a resend is wanted, and then the sending itself; a failure at either
 * step ends the chain. Notices of a new milestone or a gift between inviter and invitee only ask
 * for the list again, and the list's reply does the updating.
 */
#include "System/Controller/ShareCommands.h"

#include "Common/Data/StringSetting.h"
#include "Common/Util/Saturate.h"
#include "Main/Model/Gains.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/Model/Purse.h"
#include "Main/NetNotifications.h"
#include "System/Model/GoodsAddInfo.h"
#include "System/Model/PrizeProxy.h"
#include "System/Model/ShareProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/RecommendRewardLayer.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"
#include "res/reward.h"

using namespace qv_proto;

namespace {

constexpr std::string_view kTexts = "share";
constexpr std::string_view kInviteStatusHint = "SR_INVITE_STATUS";
constexpr std::string_view kLoginRewardHint = "srInviteeLoginReward";
constexpr int kEnergy = 1;
constexpr int kLandPearl = 2, kSkyPearl = 1; ///< Bag goods that the pulled rewards name in their messages.
constexpr int kMostLoginRewards = 2;

ShareProxy& share()
{
    return proxy<ShareProxy>();
}

void tell(const char* name)
{
    mvc::send(ModuleNames::SYSTEM, name);
}

/// The open invitation screen, or null.
RecommendRewardLayer* openScreen()
{
    return mediator<RecommendMediator>().layer();
}

/// Raises energy by `amount` up to the maximum; energy that is above the maximum already stays.
void addEnergy(int amount)
{
    PlayerVO& me = proxy<PlayerProxy>().player();
    // With a maximum of 100, energy of 95 raised by 10 stops at 100. Energy of 120 gives 100 here
    // as well, and the next line then keeps the 120. The 64-bit sum can't overflow.
    const std::int64_t raised = std::min<std::int64_t>(std::int64_t{me.m_energy} + amount, me.m_energyMax);
    me.m_energy = static_cast<int>(std::max<std::int64_t>(me.m_energy, raised));
}

/// Floats a text of the share table, if it has one.
template <class... Args>
void floatIfAny(std::string_view key, const Args&... args)
{
    if (StringSetting::instance().hasString(key, kTexts))
        floatMessage(tr(key, kTexts, args...));
}

std::string nameOf(std::string_view key)
{
    return StringSetting::instance().hasString(key, kTexts) ? tr(key, kTexts) : std::string();
}

/// Credits a milestone reward, and answers what the popup is to show of it.
GoodsAddInfo creditMilestone(const GetMyInviteRewardAck& ack)
{
    GoodsAddInfo obtained;
    // Type 1 is a counted item and type 2 is cards, each read from its own member of
    // `reward_item`. Another type credits nothing and gives an empty answer, for which the caller
    // opens no popup.
    if (ack.reward_item_type == 1) {
        const normal_item_struct& item = ack.reward_item.normal_item;
        const bool isMoney =
            item.item_type == GOODS_KIND_MONEY && item.item_ptt_id >= MONEY_SILVER && item.item_ptt_id <= MONEY_GOLD;
        if (isMoney || item.item_type == GOODS_KIND_ITEM || item.item_type == GOODS_KIND_CHEST) {
            Gains::add(item.item_type, item.item_ptt_id, item.item_count);
            normal_goods shown{
                .item_type = item.item_type, .item_ptt_id = item.item_ptt_id, .item_count = item.item_count};
            // The milestone reply has structures of its own, so the item is copied into a
            // `GoodsMiniInfo`, the form that `GoodsAddInfo::of` takes.
            GoodsMiniInfo reward{.goods_type = REWARD_NORMAL};
            reward.goods_union.normal = shown;
            obtained = GoodsAddInfo::of(reward);
        }
    } else if (ack.reward_item_type == 2) {
        const card_struct& cards = ack.reward_item.card;
        // The ids that came are the cards; a count beyond them names none.
        for (const std::int32_t id : cards.each_item_id()) {
            // Each id becomes one card of the shared template: three ids with template 57 give
            // three cards of level 1, told apart by their rid.
            const CardMiniInfo info{.card_rid = static_cast<std::uint32_t>(id),
                                    .ptt_id = static_cast<std::uint16_t>(cards.item_ptt_id),
                                    .level = 1};
            if (CardVO* card = proxy<PlayerProxy>().pushCard(info)) {
                card->setIsNew(true);
                obtained.goods.add_cards()->ptt_id = info.ptt_id;
            }
        }
    }
    return obtained;
}

bool isEmpty(const GoodsAddInfo& obtained)
{
    return obtained.gains().empty();
}

// Goes with each change to the invitees' rows. The layer and the bubble have separate
// notifications, so sending only one would leave the other showing the old state.
void refreshInviteeLines()
{
    tell(SystemNotifications::CMD_UPDATE_INVITEE_REWARD_LAYER);
    tell(SystemNotifications::CMD_UPDATE_INVITE_REWARD_BUBBLE);
}

void refreshInviterReward()
{
    tell(SystemNotifications::CMD_UPDATE_INVITER_REWARD_LAYER);
    tell(SystemNotifications::CMD_UPDATE_INVITE_REWARD_BUBBLE);
}

} // namespace

// Sharing

void GetShareStatusAckCMD::onSuccess(const GetShareStatusAck& ack)
{
    share().m_todayShareCount = ack.share_count_of_today;
    // The total comes unsigned, so it is capped before the cast: 3000000000 is kept as 2147483647
    // and can't turn negative.
    share().m_totalShareCount = static_cast<int>(std::min<std::uint32_t>(ack.total_share_count, INT32_MAX));
}

void ShareAckCMD::onSuccess(const ShareAck& ack)
{
    if (ack.reward.goods_type == REWARD_NORMAL) {
        const normal_goods& goods = ack.reward.goods_union.normal;
        if (goods.item_ptt_id == MONEY_SILVER || goods.item_ptt_id == MONEY_GOLD)
            Purse::add(goods.item_ptt_id, goods.item_count);
    }
    tell(SystemNotifications::SHARE_SUCCESS);
    // The counts come from the server, and may already be at the end of their range.
    share().m_todayShareCount = saturate(std::int64_t{share().m_todayShareCount} + 1);
    share().m_totalShareCount = saturate(std::int64_t{share().m_totalShareCount} + 1);
}

// The inviter

void SendInviterAckCMD::onSuccess(const SendInviterAck&)
{
    // The reply isn't read for the code, so the one kept as pending becomes the inviter's.
    share().m_inviterCode = share().m_pendingInviterCode;
    floatIfAny("SendInviterOKTips");
    if (RecommendRewardLayer* screen = openScreen())
        screen->inputDisable();
    // The milestone is set before the recount is asked for, so that a growth reward that hangs on
    // it can be found.
    proxy<PrizeProxy>().updateGrowthData(Milestone::Inviter, 1);
    tell(SystemNotifications::CHECK_REWARD_REACH);
    // Ends the chain begun by a reset; left set, the flag would make the next reset send this code
    // again.
    share().m_resendAfterReset = false;
}

void SendInviterAckCMD::onFailure(const SendInviterAck& ack)
{
    showServerError(ack.result);
    share().m_resendAfterReset = false;
}

void ResetInviterAckCMD::onSuccess(const ResetInviterAck& ack)
{
    proxy<PlayerProxy>().player().m_gold = ack.gold_num;
    share().m_resetFee = ack.next_reset_fee;
    share().m_inviterCode = 0;
    if (RecommendRewardLayer* screen = openScreen())
        screen->resetInviter();
    // The old inviter is already cleared at this point, so if this second request is refused the
    // player is left with none. The flag stays set until the reply to it comes.
    if (share().m_resendAfterReset)
        NetRequest::sendInviterReq(share().m_pendingInviterCode);
}

void ResetInviterAckCMD::onFailure(const ResetInviterAck& ack)
{
    showServerError(ack.result);
    // The old inviter stands after a refused reset, and the pending code must not go out with a
    // later one.
    share().m_resendAfterReset = false;
}

// The rewards by milestone

void GetMyInviteListAckCMD::onSuccess(const GetMyInviteListAck& ack)
{
    share().m_myInviteCode = ack.invcode;
    share().m_inviterCode = ack.inviter_code;
    share().m_resetFee = ack.reset_fee;
    int open = 0;
    for (const InviteRewardItem& entry : ack.each_invite_reward_list()) {
        const auto* row = ShareProxy::rewardRowOfEntry(entry.id);
        if (!row)
            continue;
        // Milestones are counted here, not rewards: entries with 2, 0 and 1 left to claim give a
        // hint of 2. An entry for which `claimable` has no answer counts as 0.
        if (ShareProxy::claimable(entry, *row).value_or(0) > 0)
            ++open;
    }
    if (open > 0)
        proxy<HintProxy>().updateHint(kInviteStatusHint, open);
    if (RecommendRewardLayer* screen = openScreen())
        screen->updateData(ack);
}

void GetMyInviteRewardAckCMD::onSuccess(const GetMyInviteRewardAck& ack)
{
    NetRequest::sendGetMyInviteListReq();
    auto& hints = proxy<HintProxy>();
    if (const int count = hints.getHintCount(kInviteStatusHint); count > 0)
        hints.updateHint(kInviteStatusHint, count - 1);
    if (GoodsAddInfo obtained = creditMilestone(ack); !isEmpty(obtained)) {
        obtained.showType = GoodsAddInfo::kShowPopup;
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::GOODS_ADD_INFO, obtained);
    }
}

void NotifiInviteFriendRewardAckCMD::onSuccess(const NotifyInviteFriendRewardAck&)
{
    // The notice itself isn't read; the reply to this request brings the hint and the open screen
    // up to date.
    NetRequest::sendGetMyInviteListReq();
}

// The invitees' login rewards

void GetInviteLoginRewardCountAckCMD::onSuccess(const GetInviteLoginRewardCountAck& ack)
{
    share().m_inviteeLoginRewardCount = ack.count;
    proxy<HintProxy>().updateHint(kLoginRewardHint, ack.count);
}

void GetInviteLoginRewardAckCMD::onSuccess(const GetInviteLoginRewardAck& ack)
{
    ShareProxy& model = share();
    model.m_inviteeLoginRewardCount = std::max(saturate(std::int64_t{model.m_inviteeLoginRewardCount} - 1), 0);
    // The reply isn't read for whose reward it was: the invitee is the one kept as pending.
    model.updateInviteeList(model.m_pendingInviteeLoginReward, false);
    addEnergy(ack.add_energy);
    // The unary plus makes a value of the field, so that the reference parameters of `floatIfAny`
    // don't bind to the field itself.
    floatIfAny("PullLoginRewardTips", +ack.add_energy);
    tell(SystemNotifications::UPDATE_INVITEE_LIST);
}

void GetInviteesListAckCMD::onSuccess(const GetInviteesListAck& ack)
{
    share().setInviteeList(ack);
    tell(SystemNotifications::UPDATE_INVITEE_LIST);
}

void NotifyInviteLoginRewardAckCMD::onSuccess(const NotifyInviteLoginRewardAck& ack)
{
    // A count of 5 is kept as 2, the most login rewards that a notice can leave open.
    share().m_inviteeLoginRewardCount = std::clamp<int>(ack.login_reward_count, 0, kMostLoginRewards);
    share().moveInviteeToFront(ack.invitee_rid);
    if (share().isInviteeExist(ack.invitee_rid))
        tell(SystemNotifications::UPDATE_INVITEE_LIST);
}

// What invitees and inviter leave for each other

void SRGetInviteeRewardListAckCMD::onSuccess(const GetInviteesInfoListAck& ack)
{
    share().setInviteeRewards(ack);
    refreshInviteeLines();
}

void SRGetInviteeRewardCountAckCMD::onSuccess(const GetInviteeRewardCountAck& ack)
{
    share().m_inviteeRewardCount = std::max<int>(ack.count, 0);
    tell(SystemNotifications::CMD_UPDATE_INVITE_REWARD_BUBBLE);
}

void SRPullInviteeRewardAckCMD::onSuccess(const GetInviteeRewardAck& ack)
{
    ShareProxy& model = share();
    // The row is looked up while it still exists. Without one nothing is credited, since its kind
    // is unknown, but the removal and the refresh below still run.
    const int row = model.findInviteeReward(ack.invitee_rid, ack.reward_index);
    if (row >= 0) {
        // The kind is the one that the line showed; the amounts are the server's.
        const GoodsMiniInfo& kept = *model.m_inviteeRows[row].reward;
        if (kept.goods_type == REWARD_SPECIAL && kept.goods_union.special.item_ptt_id == kEnergy) {
            // What was credited is `real_get_count`, as in the other rewards of energy.
            const int gained = ack.rewards.goods_union.special.real_get_count;
            addEnergy(gained);
            floatIfAny("PullInviteeRewardTips", nameOf("EnergyNameTips"), gained);
        } else if (kept.goods_type == REWARD_NORMAL && kept.goods_union.normal.item_type == GOODS_KIND_ITEM) {
            const int id = kept.goods_union.normal.item_ptt_id;
            const int count = ack.rewards.goods_union.normal.item_count;
            Gains::add(GOODS_KIND_ITEM, id, count);
            // Each item is credited, but only this one has a message here.
            if (id == kLandPearl)
                floatIfAny("PullInviteeRewardTips", nameOf("LandPeralNameTips"), count);
        }
    }
    // This drops the row that `kept` referred to, so the credit has to come before it.
    model.removeInviteeRewardFromLst(ack.invitee_rid, ack.reward_index);
    refreshInviteeLines();
}

void SRGetInviterRewardListAckCMD::onSuccess(const GetInviterInfoAck& ack)
{
    share().setInviterRewards(ack.inviter);
    refreshInviterReward();
}

void SRGetInviterRewardCountAckCMD::onSuccess(const GetInviterRewardCountAck& ack)
{
    share().m_inviterRewardCount = std::max<int>(ack.count, 0);
    tell(SystemNotifications::CMD_UPDATE_INVITE_REWARD_BUBBLE);
}

void SRPullInviterRewardAckCMD::onSuccess(const GetInviterRewardAck& ack)
{
    const GoodsMiniInfo& reward = ack.rewards;
    // The kind is taken from the reply itself here; no kept row is consulted, as it is for an
    // invitee's reward.
    if (reward.goods_type == REWARD_NORMAL && reward.goods_union.normal.item_type == GOODS_KIND_ITEM) {
        const normal_goods& goods = reward.goods_union.normal;
        Gains::add(GOODS_KIND_ITEM, goods.item_ptt_id, goods.item_count);
        if (goods.item_ptt_id == kSkyPearl)
            floatIfAny("PullInviteeRewardTips", nameOf("TianPeralNameTips"), goods.item_count);
    }
    share().removeInviterRewardFromLst(ack.reward_index);
    refreshInviterReward();
}

void SRInviteeRewardNotify::onSuccess(const InviteeRewardNotifyAck&)
{
    // The rows and the bubble change only when the list's reply comes.
    NetRequest::sendSRGetInviteeRewardLstReq();
}

void SRInviterRewardNotify::onSuccess(const InviterRewardNotifyAck&)
{
    NetRequest::sendSRGetInviterRewardLstReq();
}
