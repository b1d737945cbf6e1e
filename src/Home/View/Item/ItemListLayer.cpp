/*
 * Runs a screen of three tabs below the player's money. showTab is the centre: it records the tab,
 * switches buttons, pages and touch, and then has refreshUI fill the page in view. The month card
 * status comes in separately through setMcStatus and is kept, so a tab that is opened later still
 * gets it. onLoaded has to build both lists before the first showTab, which uses them unchecked.
 */
#include "Home/View/Item/ItemListLayer.h"

#include "Common/UI/HintBubble.h"
#include "Common/UI/ScreenLink.h"
#include "Common/Util/Layouts.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Home/View/Item/BagRows.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "System/SystemNotifications.h"
#include "net/service/NetRequest.h"
#include "platform/PlatformAPI.h"

using namespace engine;

Ref<ItemListLayer> ItemListLayer::create()
{
    return readLayout<ItemListLayer, PropMallDiscountLayer>(kLayoutFile);
}

void ItemListLayer::bind(Binder& layout)
{
    layout.member("itemBtn", m_tabButtons[kItems]);
    layout.member("mallBtn", m_tabButtons[kMall]);
    layout.member("btnDiscountTab", m_tabButtons[kDiscount]);
    // Pages are bound by number and shown by Tab value, so their order in the layout must match
    // the enum.
    layout.members("page{}", m_pages);
    // The layout's names for the currencies are not the game's.
    layout.member("goldLabel", m_silverLabel);
    layout.member("stoneLabel", m_stoneLabel);
    layout.member("amethystLabel", m_goldLabel);
    layout.member("itemRect", m_itemRect);
    layout.member("giftRect", m_giftRect);
    layout.member("listCellRect", m_listCellRect);
    layout.member("scrollBar", m_itemScrollBar);
    layout.member("sbMallLayer", m_mallScrollBar);
    layout.member("rechargeBtn", m_rechargeBtn);
    layout.member("topUpTipsLabel", m_topUpTips);
    layout.member("bubbleDiscount", m_bubbleDiscount);
    layout.member("discountPanel", m_discount);
    layout.selector("onItemTabClick", [this] { showTab(kItems); });
    layout.selector("onGiftsTabClick", &ItemListLayer::_onGiftsTabClick);
    layout.selector("onBtnClick_discountTab", [this] { showTab(kDiscount); });
    bindTitleBar(layout);
    layout.selector("onVIPClick", [] {
        if (!ScreenLink::checkOpen(ModuleNames::SYSTEM, SystemNotifications::SHOW_VIP_LAYER))
            return;
        // This screen goes on the page stack before the VIP screen is asked for, so that going
        // back from there can lead here. If the check refuses, the stack is left alone.
        PageStackManager::instance().pushPage({ModuleNames::HOME, HomeNotifications::SHOW_ITEMlIST, {}});
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_VIP_LAYER);
    });
    layout.selector("onRechargeClick", [] { PlatformAPI::instance().pay(); });
}

void ItemListLayer::onLoaded()
{
    m_bubbleDiscount->addHintKeys({"mallNew"});
    // Both lists take their row size from the same rectangle of the layout, whose contents have to
    // be bound by now.
    m_goodsTab = make<GoodsListTab>(m_listCellRect->contentSize());
    m_goodsTab->placeIn(m_itemRect, m_itemScrollBar);
    m_giftsTab = make<GiftsListTab>(m_listCellRect->contentSize());
    m_giftsTab->placeIn(m_giftRect, m_mallScrollBar);
}

void ItemListLayer::onEnter()
{
    GameScreen::onEnter();
    // Each entry starts on the item tab, whichever tab was open before.
    showTab(kItems);
    const bool canTopUp = PlatformAPI::instance().isAvailable(FunctionType::TopUp);
    m_rechargeBtn->setEnabled(canTopUp);
    m_topUpTips->setVisible(!canTopUp);
    proxy<GoodsProxy>().m_needBack = false;
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::BagAndMall);
    NetRequest::sendQueryChangeStatReq();
}

void ItemListLayer::onExit()
{
    GameScreen::onExit();
    mvc::send(ModuleNames::HOME, HomeNotifications::ITEMLIST_EXIT, this);
}

void ItemListLayer::showTab(Tab tab)
{
    m_tab = tab;
    // The Tab values double as indices: for kMall, button 1 is selected and page 1 shown, while 0
    // and 2 are switched off.
    for (int each = kItems; each < kTabCount; ++each) {
        m_tabButtons[each]->setSelected(each == tab);
        m_pages[each]->setVisible(each == tab);
    }
    // Both lists exist all the time, so the one out of view also has its touches turned off. On
    // the discount tab that holds for both.
    m_goodsTab->setTouchEnabled(tab == kItems);
    m_giftsTab->setTouchEnabled(tab == kMall);
    refreshUI();
}

void ItemListLayer::_onGiftsTabClick()
{
    // The tab is filled at once from what is already known, and the request goes out afterwards.
    showTab(kMall);
    NetRequest::sendTopUpTodayInfoReq();
}

// The money is renewed whichever tab is open. Until a status has come, the mall gets an empty
// optional and leaves its month cards off, while the discount page is given a default status.
void ItemListLayer::refreshUI()
{
    refreshMoneyUI();
    // A tab that is hidden catches up when it is shown.
    if (m_tab == kItems)
        m_goodsTab->refreshUI();
    else if (m_tab == kMall)
        m_giftsTab->refreshUI(m_mcStatus);
    else
        m_discount->setData(m_mcStatus.value_or(MonthCardStatus{}));
}

void ItemListLayer::refreshMoneyUI()
{
    const PlayerVO& player = proxy<PlayerProxy>().player();
    m_silverLabel->setText(std::to_string(player.m_silver));
    m_stoneLabel->setText(std::to_string(player.m_stone));
    m_goldLabel->setText(std::to_string(player.m_gold));
}

// The status is stored before the refresh because refreshUI reads it from the member. Only the
// open tab is redrawn now.
void ItemListLayer::setMcStatus(const MonthCardStatus& status)
{
    m_mcStatus = status;
    refreshUI();
}

void ItemListLayer::goBack()
{
    PageStackManager::instance().popPage();
}

// Unlike goBack, this asks for the home screen directly and does not pop the page stack.
void ItemListLayer::navigate()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}
