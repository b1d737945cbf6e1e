/*
 * Turns the notifications of the bag, the month card, the top-up, renaming and the server transfer
 * into windows and requests. The constructor registers them in groups; openOnce or a test with
 * isOpen keeps a second window of a kind from opening, and forward hands a notification on to a
 * window. The windows are held by weak references, so a reference must be tested before it is
 * used. Some windows switch off touch on the item list while they lie over it, and
 * ITEM_ENABLE_TOUCH switches it on again.
 */
#include "Home/View/ItemUIMediator.h"

#include "Home/HomeNotifications.h"
#include "Home/View/Item/AmountWindows.h"
#include "Home/View/Item/GoodsBuySuccess.h"
#include "Home/View/Item/IosPayLayers.h"
#include "Home/View/Item/ItemListLayer.h"
#include "Home/View/Item/SelectServerYueguang.h"
#include "Home/View/Item/WindowChangeName.h"
#include "Home/View/Item/WindowsEnergy.h"
#include "Main/Controller/ReplyCommand.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/NetNotifications.h"
#include "System/Model/GoodsAddInfo.h"
#include "System/SystemNotifications.h"
#include "engine/action/Actions.h"
#include "net/service/NetRequest.h"
#include "platform/PlatformAPI.h"

using namespace engine;
using namespace qv_proto;
using Notify = HomeNotifications;

namespace {

/// Time to read the message that says why the window comes.
constexpr float kEnergyWindowDelay = 1.5f;
constexpr int kTopUpArrived = 23006;
constexpr auto kMallHint = "mallNew";

// A window that has left the scene can still be alive if something else holds it, so the parent is
// tested as well as the reference.
template <class Window>
bool isOpen(const Weak<Window>& window)
{
    return window && window->parent();
}

// Serves purchases and gifts alike; the type of the body decides how the window is filled in.
// Without a body no window is made.
void showPurchase(const mvc::Notification& notification)
{
    const auto window = notification.hasBody() ? GoodsBuySuccess::Create() : nullptr;
    if (!window)
        return;
    if (notification.carries<GoodsBuyAck>())
        window->setData(*notification.body<GoodsBuyAck>());
    else if (const auto* gift = notification.body<GoodsAddInfo>())
        window->showGoodsAdd(*gift);
    window->open();
}

/// A month card that has been bought or drawn from: the reply names the gold that the player now holds.
template <class Ack>
void takeMonthCardGold(const mvc::Notification& notification)
{
    const auto* ack = notification.body<Ack>();
    if (!ack)
        return;
    // The reply holds the new total, so the gold is replaced and not added to. The query that
    // follows brings the state of the card, which onMonthCardStatus takes.
    proxy<PlayerProxy>().player().m_gold = static_cast<std::int64_t>(ack->curr_gold);
    NetRequest::sendQueryMcStatusReq();
}

/// Gives whether the payment went through.
bool endPayment(const mvc::Notification& notification)
{
    // Sent for success and failure alike, so that the waiting window does not outlast the payment.
    mvc::send(ModuleNames::HOME, Notify::IOS_PAY_WAIT_END);
    // Numbers below zero are raised to 0 and count as no error: -1 becomes 0, while 5 stays 5.
    const int error = std::max(notification.number(), 0);
    showServerError(error);
    return error == 0;
}

} // namespace

ItemUIMediator::ItemUIMediator()
{
    listenForBag();
    listenForMonthCard();
    listenForTopUp();
    listenForRenaming();
    listenForTransfer();
}

void ItemUIMediator::listenForBag()
{
    on(Notify::SHOW_ITEMlIST, &ItemUIMediator::_showListLayer);
    on(Notify::SHOW_ITEM_BUY, &ItemUIMediator::_showItemBuy);
    on(Notify::SHOW_WINDOW_ENERGY, &ItemUIMediator::_showEnergyWindow);
    on(Notify::SHOW_WINDOW_PK, &ItemUIMediator::_showEnergyWindow);
    on(Notify::SHOW_WINDOW_EXP, [this](const auto&) { openOnce(m_expWindow, WindowExpLayer::Create); });
    // The body names the list that is leaving. It is compared with the one held, so that a late
    // notice from an old list does not drop a newer one.
    on(Notify::ITEMLIST_EXIT, [this](const mvc::Notification& notification) {
        if (notification.body<ItemListLayer>() == m_itemList)
            m_itemList.reset();
    });
    forward(Notify::ITEMLIST_UI_UPDATE, m_itemList, &ItemListLayer::refreshUI);
    on(Notify::ITEM_ENABLE_TOUCH, [this](const auto&) { setListTouchEnabled(true); });
    on(Notify::ITEM_BUY_SUCCESS, showPurchase);
    on(Notify::GIFT_BUY_SUCCESS, showPurchase);
}

void ItemUIMediator::listenForMonthCard()
{
    on(Notify::UPDATE_MONTH_CARD_STATUS, [](const auto&) { NetRequest::sendQueryMcStatusReq(); });
    on(NetNotifications::QUERY_MONTH_CARD_INFO_ACK, &ItemUIMediator::onMonthCardStatus);
    on(NetNotifications::BUY_MONTH_CARD_ACK, takeMonthCardGold<BuyMonthCardAck>);
    on(NetNotifications::DRAW_MONTH_CARD_POOL_ACK, takeMonthCardGold<DrawMonthCardPoolAck>);
}

void ItemUIMediator::listenForTopUp()
{
    on(Notify::IOS_PAY_BEGIN, [this](const auto&) {
        if (PlatformAPI::instance().isAvailable(FunctionType::TopUp))
            openOnce(m_payLayer, IosPayLayer::createIosPayLayer);
    });
    forward(Notify::IOS_PAY_END, m_payLayer, &PopupLayer::close);
    on(Notify::IOS_PAY_WAIT_BEGIN,
       [this](const auto&) { openOnce(m_payWaitLayer, IosPayWaitLayer::createIosPayWaitLayer); });
    forward(Notify::IOS_PAY_WAIT_END, m_payWaitLayer, &PopupLayer::close);
    on(Notify::IOS_PAY_SUCCESS, &ItemUIMediator::onPaid);
    on(Notify::IOS_PAY_FAILED, endPayment);
    forward(SystemNotifications::BALANCE_REFRESHED, m_itemList, &ItemListLayer::refreshUI);
}

void ItemUIMediator::listenForRenaming()
{
    // popWinow both creates and opens the window, so the test for an open one is made here and not
    // by openOnce.
    on(Notify::CHANGE_NAME_ITEM_CLICK, [this](const auto&) {
        if (!isOpen(m_renameWindow))
            m_renameWindow = WindowChangeName::popWinow();
    });
    forward(Notify::CHANGE_NAME_SUCCESS, m_renameWindow, [](WindowChangeName& window) {
        window.close();
        floatMessage(tr("changeNameSuccess", "common"));
    });
    forward(Notify::REFRESH_GOODS_CHANGE_NAME_STAT, m_itemList, &ItemListLayer::refreshUI);
}

void ItemUIMediator::listenForTransfer()
{
    on(Notify::SELECT_SERVER_YUEGUANG, [this](const auto&) {
        if (!isOpen(m_transferPicker))
            m_transferPicker = SelectServerYueguang::popSelectServerYueguang();
        // Done even if the picker was open already. In this class only ITEM_ENABLE_TOUCH gives the
        // touch back.
        setListTouchEnabled(false);
    });
    forward(Notify::SET_YUEGUANG_SERVER_IDS, m_transferPicker, &SelectServerYueguang::getServerIds);
    forward(Notify::DISABLE_SELECT_SERVER_YUEGUANG, m_transferPicker, &SelectServerYueguang::disableButton);
    forward(Notify::ENABLE_SELECT_SERVER_YUEGUANG, m_transferPicker, &SelectServerYueguang::enableButton);
}

void ItemUIMediator::refreshScreens()
{
    if (m_itemList)
        m_itemList->refreshUI();
    if (m_energyWindow)
        m_energyWindow->refreshUI();
}

void ItemUIMediator::_showListLayer()
{
    NetRequest::sendQueryMcStatusReq();
    NetRequest::sendActorLimitDataReq();
    // The local reference keeps the list alive until the scene has taken it over; m_itemList is
    // weak and would not.
    const auto list = ItemListLayer::create();
    m_itemList = list;
    changeScene(list, ItemListLayer::kLayoutFile);
}

void ItemUIMediator::_showItemBuy(const mvc::Notification& notification)
{
    const auto* row = notification.body<qv_res::GoodsMall>();
    // Without a row of goods no window is made. A null from openOnce ends it here, so a window
    // that is already open keeps its goods.
    if (GoodsBuyLayer* window = row ? openOnce(m_buyWindow, GoodsBuyLayer::Create) : nullptr) {
        window->setData(*row);
        setListTouchEnabled(false);
    }
}

void ItemUIMediator::_showEnergyWindow(const mvc::Notification& notification)
{
    // The window brings its own shade, which must not show before it does.
    WindowsEnergy* window = openOnce(m_energyWindow, WindowsEnergy::Create, false);
    if (!window)
        return;
    const bool isForEnergy = notification.name() == Notify::SHOW_WINDOW_ENERGY;
    // Only the energy page shows how many restores are left, so the limits are asked for only
    // here.
    if (isForEnergy)
        NetRequest::sendActorLimitDataReq();
    window->setType(isForEnergy ? WindowsEnergy::Type::Energy : WindowsEnergy::Type::PK);
    // A true number asks for the delay. The window is filled in at once and is open all that time,
    // merely hidden, so a second request meanwhile opens no other.
    if (notification.number<bool>()) {
        window->setVisible(false);
        window->runAction(act::sequence({act::delay(kEnergyWindowDelay), act::show()}));
    }
}

void ItemUIMediator::setListTouchEnabled(bool enabled)
{
    if (m_itemList)
        m_itemList->setTouchEnabled(enabled);
}

void ItemUIMediator::onMonthCardStatus(const mvc::Notification& notification)
{
    const auto* status = notification.body<QueryMonthCardInfoAck>();
    if (!status)
        return;
    // The list may be closed; the hint below is brought up to date all the same.
    if (m_itemList)
        m_itemList->setMcStatus(*status);
    auto& hints = proxy<HintProxy>();
    const int count = hints.getHintCount(kMallHint);
    // While the pool holds gold the mall has at least one hint: 0 becomes 1 and 3 stays 3, so
    // repeated replies do not add up.
    hints.updateHint(kMallHint, status->gold_pool != 0 ? std::max(count, 1) : count - 1);
}

void ItemUIMediator::onPaid(const mvc::Notification& notification)
{
    if (!endPayment(notification))
        return;
    // Good news takes the same way as an error; only the row of the text differs.
    showServerError(kTopUpArrived);
    // The notification brings no amounts that are used here, so the balance, the player's data and
    // the month card are all asked for anew.
    NetRequest::sendBalanceQueryReq();
    NetRequest::sendSyncDataRequest();
    NetRequest::sendQueryMcStatusReq();
}
