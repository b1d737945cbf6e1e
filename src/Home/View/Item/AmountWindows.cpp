/*
 * Runs the popup windows in which an amount is chosen, one for drinking experience potions and one
 * for buying from the mall. The base class owns the slider: dragging it and pressing plus or minus
 * both lead to the derived showAmount, and OK hands the amount to the derived confirm. Each window
 * must call setMostAmount once its limit is known. The potion window does so on loading, the
 * buying window in setData, which its creator calls after Create.
 */
#include "Home/View/Item/AmountWindows.h"

#include "Common/UI/Amounts.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/Layouts.h"
#include "DailySign/DailySignNotifications.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Home/Model/Mall.h"
#include "Main/Game.h"
#include "Main/Model/Purse.h"
#include "System/Model/VIPProxy.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"

using namespace engine;
using namespace qv_proto;

namespace {

/// The slider's value is a float, which holds every whole number up to here.
constexpr int kLongestSlider = 1 << 24;

} // namespace

void AmountWindow::bind(Binder& layout)
{
    layout.member("slider", m_slider);
    layout.selector("onAddClick", [this] { step(1); });
    layout.selector("onSubClick", [this] { step(-1); });
    layout.selector("onOKClick", &AmountWindow::onOKClick);
    layout.selector("onCancelClick", &PopupLayer::close);
}

void AmountWindow::onLoaded()
{
    closeOnBackKey();
    m_slider->valueChanged.connect(this, [this](Control*) { showAmount(amount()); });
}

int AmountWindow::amount() const
{
    // The cast drops the fraction, so 3.7 counts as 3. A slider whose range starts at 0 can stand
    // below 1, which is lifted to 1.
    return std::max(static_cast<int>(m_slider->value()), 1);
}

// A most of 8 gives the range 1 to 8. A most of 1 or less gives 0 to 1, with the value 1 at its
// end.
void AmountWindow::setMostAmount(int most)
{
    // With nothing to choose, the slider shows as full.
    m_slider->setRange(most > 1 ? 1 : 0, std::clamp(most, 1, kLongestSlider));
    m_slider->setValue(1);
}

void AmountWindow::step(int by)
{
    // The outer max wins over the limit, so even a countingLimit of 0 leaves 1.
    const int counted = std::max(std::min(amount() + by, countingLimit()), 1);
    m_slider->setValue(counted);
    // Called after setValue so that the counted number has the last word over the slider's own
    // change handler. With a slider ending at 5 and a limit of 20, plus at 5 shows 6.
    showAmount(counted);
}

void AmountWindow::onOKClick()
{
    // Closing may drop the last other reference, and the members are still needed for amount and
    // confirm.
    const Ref<AmountWindow> self = this;
    close();
    confirm(amount());
}

Ref<WindowExpLayer> WindowExpLayer::Create()
{
    return readLayout<WindowExpLayer>("window_exp.ccbi");
}

void WindowExpLayer::bind(Binder& layout)
{
    AmountWindow::bind(layout);
    layout.member("nameLabel", m_nameLabel);
    layout.member("icon", m_icon);
    layout.member("useNumber", m_useNumber);
    layout.member("hasNumber", m_hasNumber);
}

void WindowExpLayer::onLoaded()
{
    // The base connects the slider to showAmount, so it goes before the range is set.
    AmountWindow::onLoaded();
    if (const auto look = GoodsLook::of(GOODS_KIND_ITEM, GoodsId::kExpPotion))
        look->show(m_nameLabel, m_icon);
    m_held = proxy<GoodsProxy>().getGoodsCountByID(GoodsId::kExpPotion);
    m_hasNumber->setText(std::to_string(m_held));
    setMostAmount(m_held);
}

void WindowExpLayer::showAmount(int amount)
{
    m_useNumber->setText(std::to_string(amount));
}

void WindowExpLayer::confirm(int amount)
{
    Mall::payWithItems(PaidFunc::kDrinkExpPotions, GoodsId::kExpPotion, amount);
}

Ref<GoodsBuyLayer> GoodsBuyLayer::Create()
{
    return readLayout<GoodsBuyLayer>("window_buy.ccbi");
}

void GoodsBuyLayer::bind(Binder& layout)
{
    AmountWindow::bind(layout);
    layout.member("nameLabel", m_nameLabel);
    layout.member("icon", m_icon);
    layout.member("coinType", m_coinType);
    layout.member("totalPriceLabel", m_totalPriceLabel);
    layout.member("buyNumInput", m_buyNumInput);
}

void GoodsBuyLayer::setData(const qv_res::GoodsMall& row)
{
    // Stored first, because the price, and through it every count below, is read from m_row.
    m_row = row;
    if (const auto look = GoodsLook::ofOffer(row.goods_type, row.ptt_id))
        look->show(m_nameLabel, m_icon);
    GoodsLook::showIcon(m_coinType, GoodsLook::moneyIcon(row.money_type));

    if (row.limitBuyType != 0) {
        const std::int64_t limit = GoodsProxy::getBuyLimit(row, proxy<VIPProxy>().m_vipLevel);
        // With a limit of 30 and 25 bought, 5 remain; with 30 bought, 0. The clamp works in 64
        // bits before the result is narrowed.
        m_buyCap = std::clamp<std::int64_t>(limit - proxy<GoodsProxy>().getGoodsLimitBuy(row.id), 0, kMostAtOnce);
    }
    if (row.goods_type == GOODS_KIND_MONTH_CARD) {
        hideSlider();
        setMostAmount(1);
    } else {
        const int affordable = Mall::isServerTransfer(row) ? countFor(Mall::unspentTopUp()) : _getMaxBuyNum();
        setMostAmount(std::min(affordable, m_buyCap));
    }
}

int GoodsBuyLayer::countFor(std::int64_t money) const
{
    // A free row would divide by zero, so it gets the full count. Otherwise 1000 at a price of 300
    // buys 3.
    return m_row.money_value == 0 ? kMostAtOnce : std::clamp<std::int64_t>(money / priceOf(1), 0, kMostAtOnce);
}

int GoodsBuyLayer::_getMaxBuyNum() const
{
    const std::int64_t* money = Purse::of(m_row.money_type);
    return money ? countFor(*money) : 0;
}

void GoodsBuyLayer::showAmount(int amount)
{
    m_buyNumInput->setText(std::to_string(amount));
    showCost(m_totalPriceLabel, priceOf(amount), Purse::canAfford(m_row.money_type, priceOf(amount)));
}

void GoodsBuyLayer::confirm(int amount)
{
    // The plus button can count past what the purse holds, so the price is tested here too. On
    // failure nothing is sent, and the window is already closed.
    if (!Purse::checkAffordable(m_row.money_type, priceOf(amount)))
        return;
    if (m_row.goods_type == GOODS_KIND_MONTH_CARD)
        NetRequest::sendBuyMcReq(m_row.ptt_id);
    else
        NetRequest::sendGoodsBuyReq(m_row.id, amount);
}

// Cancel is bound to the virtual PopupLayer::close, so both it and OK arrive here and send the two
// notifications.
void GoodsBuyLayer::close()
{
    PopupLayer::close();
    mvc::send(ModuleNames::HOME, HomeNotifications::ITEM_ENABLE_TOUCH);
    mvc::send(ModuleNames::DAILY_SIGN, DailySignNotifications::SHOW_CHARACTER);
}
