/*
 * Turns the module's notifications into screens: the popup for obtained goods, the steps of
 * sharing a card, and gift details. CHECK_SHARE picks a card from the summon results and sends
 * SHOW_SHARE, which opens a share screen; ON_SHARE_RESULT later carries the answer to whichever
 * screen m_share points at. The invitation path opens its share screen first, then the chooser,
 * whose confirming button opens a new share screen with the chosen card. The pointers to the
 * screens are weak, so they keep no screen alive and must be tested before use.
 */
#include "System/View/SystemMediators.h"

#include "Common/UI/GoodsDetailLayers.h"
#include "Common/Util/Saturate.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/Model/SummonVO.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "System/Model/GoodsAddInfo.h"
#include "System/Model/ShareProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/GetItemInfoLayer.h"
#include "System/View/ShareLayers.h"
#include "engine/scene/Director.h"
#include "platform/PlatformAPI.h"
#include "platform/SdkResults.h"

using namespace engine;

namespace {

// A summoned card is offered for sharing from this many stars up.
constexpr int kSharedStars = 5;
constexpr int kFirstShareGold = 300, kSilverPerLevel = 1000;
constexpr int kSilver = 1, kGold = 3;

// Without a running scene nothing is added, and the layer is left without a parent.
void addToRunningScene(Node* layer)
{
    if (Scene* scene = Director::instance().runningScene())
        scene->addChild(layer);
}

} // namespace

SystemUIMediator::SystemUIMediator()
{
    on(SystemNotifications::SHOW_GET_ITEM_INFO, &SystemUIMediator::showGetItemInfo);
    on(SystemNotifications::SHOW_SHARE, &SystemUIMediator::showShare);
    on(SystemNotifications::CHECK_SHARE, [this](const mvc::Notification&) { checkShare(); });
    on(SystemNotifications::SHARE_EXIT, [this](const mvc::Notification& notification) {
        // An older screen that leaves must not take the newer one with it.
        if (notification.body<ShareLayer>() == m_share.get())
            m_share.reset();
    });
    on(SystemNotifications::ON_SHARE_RESULT, &SystemUIMediator::onShareResult);
    on(SystemNotifications::SHARE_SUCCESS, [this](const mvc::Notification&) { showShareSuccess(); });
    on(SystemNotifications::RECOMMEND_SHARE, [this](const mvc::Notification&) { showInvitationShare(); });
    on(SystemNotifications::SHARE_SELECTCARD, [this](const mvc::Notification&) { showShareSelectCard(); });
}

void SystemUIMediator::showGetItemInfo(const mvc::Notification& notification)
{
    const auto* info = notification.body<GoodsAddInfo>();
    if (!info)
        return;
    engine::logDebug("show getItemInfo 2");
    openOnce(m_getItemInfo, GetItemInfoLayer::create, !Global::g_isCinematicRunning);
    if (m_getItemInfo)
        m_getItemInfo->setData(*info);
}

void SystemUIMediator::checkShare()
{
    if (!PlatformAPI::instance().isAvailable(FunctionType::Share))
        return;
    const CardVO* best = nullptr;
    for (const auto& result : proxy<ConsolidataProxy>().m_summonResults) {
        const CardVO* card = result->m_kind == SummonVO::Kind::Card ? result->m_card.get() : nullptr;
        // The strict comparison keeps the first of equals: with 5, 6 and 6 stars the first card of
        // 6 wins. Fragments never count.
        if (card && !card->m_isFragment && card->m_star >= kSharedStars && (!best || card->m_star > best->m_star))
            best = card;
    }
    if (best)
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_SHARE, *best);
}

void SystemUIMediator::showShare(const mvc::Notification& notification)
{
    const auto* card = notification.body<CardVO>();
    // While one share screen is alive, a further card is dropped instead of stacking a second
    // screen.
    if (m_share || !card)
        return;
    const auto layer = ShareLayer::Create();
    if (!layer)
        return;
    m_share = layer;
    addToRunningScene(layer);
    layer->setCardData(card);
}

void SystemUIMediator::onShareResult(const mvc::Notification& notification)
{
    const auto* result = notification.body<ShareRet>();
    // An answer that comes after the screen has gone has nobody to go to and is dropped.
    if (!result || !m_share)
        return;
    // Flag 0 is success; any other value is handed on as the error code.
    if (result->flag != 0)
        m_share->showShareErr(result->flag);
    else
        m_share->showShareSuccess();
}

void SystemUIMediator::showShareSuccess()
{
    const auto popup = ShareSuccessLayer::Create();
    if (!popup)
        return;
    popup->open();
    const auto& share = proxy<ShareProxy>();
    // A further share on the same day shows no amount, the first of a later day shows silver, and
    // the very first shows gold. At level 30 the silver is 30 * 1000 = 30000, multiplied in 64
    // bits and then clamped. The counts are read as they stand now, so raising them earlier would
    // change the amount shown.
    if (share.m_todayShareCount != 0)
        popup->hideMoney();
    else if (share.m_totalShareCount != 0)
        popup->setMoney(kSilver, saturate(std::int64_t{proxy<PlayerProxy>().player().getLv()} * kSilverPerLevel));
    else
        popup->setMoney(kGold, kFirstShareGold);
}

void SystemUIMediator::showInvitationShare()
{
    const auto layer = ShareLayer::Create();
    if (!layer)
        return;
    // Replaces the pointer even if an older share screen is still open; the check in the
    // SHARE_EXIT handler then keeps the older one's exit from clearing this one.
    m_share = layer;
    addToRunningScene(layer);
    layer->showSelectCard();
}

void SystemUIMediator::showShareSelectCard()
{
    const auto chooser = ShareSelectCardLayer::Create();
    if (!chooser)
        return;
    m_shareSelect = chooser;
    chooser->initUI(CARD_LIST_MODE_SELECT);
    chooser->setViewType(VIEW_TYPE_BROWSE);
    chooser->setCanCheck(true);
    // One card at most, which is why onChooserButton may simply take the front of the checked
    // cards.
    chooser->m_maxCheck = 1;
    chooser->setCardData(proxy<PlayerProxy>().cards());
    chooser->m_buttonSignal.connect(this, &SystemUIMediator::onChooserButton);
    changeScene(chooser, ShareSelectCardLayer::kLayout);
}

// Back and Home leave the chooser; every other button confirms the choice. Without a checked card
// the confirmation does nothing and the chooser stays.
void SystemUIMediator::onChooserButton(std::string_view button)
{
    if (button == CardListButton::kBack) {
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_RECOMMEND_LAYER);
        return;
    }
    if (button == CardListButton::kHome) {
        mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
        return;
    }
    if (!m_shareSelect)
        return;
    const auto chosen = m_shareSelect->checkedCards();
    if (chosen.empty())
        return;
    const auto layer = ShareLayer::Create();
    if (!layer)
        return;
    // Held, so that the service's answer reaches it.
    m_share = layer;
    layer->setCardData(chosen.front());
    layer->hideSelectCard();
    changeScene(layer, ShareLayer::kLayout);
}

GiftDetailUIMeditor::GiftDetailUIMeditor()
{
    // The notification's number is the id of the gift package.
    on(SystemNotifications::SHOW_GIFT_PAKAGE_DETAIL,
       [](const mvc::Notification& notification) { CommonGoodsDetailLayer::showGiftDetail(notification.number()); });
}
