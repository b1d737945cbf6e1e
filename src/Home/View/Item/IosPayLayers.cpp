/*
 * Shows a scrolling list of gold offers and, over it, a layer that waits for a payment. The rows
 * are filled from the IosPayConfig table, and each keeps a pointer to its offer for the later tap.
 * The layers do not open or close one another: taps and the timeout only send notifications to the
 * home module, which has to act on them. On the Xiaomi platform the amounts are worked out
 * differently and a tap goes straight to that platform's payment call.
 */
#include "Home/View/Item/IosPayLayers.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Layouts.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "engine/io/Numbers.h"
#include "platform/PlatformAPI.h"
#include "platform/StoreChannels.h"

using namespace engine;
using ombrel_kbr::textOf;

namespace {

constexpr int kStoreGoldPerUnit = 10;
constexpr float kLongestWaitSeconds = 80;

bool isXiaomiStore()
{
    return PlatformAPI::instance().platformType() == PlatformType::Xiaomi;
}

// Both bounds are inclusive: 60 gold shows 1 coin, 61 and 330 show 3, and 331 shows 6.
int coinsPictured(std::int64_t gold)
{
    constexpr int kHandful = 60, kPurse = 330;
    return gold <= kHandful ? 1 : gold <= kPurse ? 3 : 6;
}

void tellHome(std::string_view name)
{
    mvc::send(ModuleNames::HOME, name);
}

} // namespace

Ref<IosGoodLayer> IosGoodLayer::createIosGoodLayer()
{
    return readLayout<IosGoodLayer>("pay_ios_good.ccbi");
}

void IosGoodLayer::bind(Binder& layout)
{
    layout.member("spGoodImage", m_goodImage);
    layout.member("ndGoldMiddle", m_goldMiddle);
    layout.member("lbGoldMiddle", m_goldMiddleLabel);
    layout.member("ndGoldTop", m_goldTop);
    layout.member("lbGoldTop", m_goldTopLabel);
    layout.member("ndDonate", m_donate);
    layout.member("lbDonate", m_donateLabel);
    layout.member("lbLongPrice", m_longPrice);
    layout.members("spPrice{}", m_priceDigits);
    layout.selector("onClick_btnPay", &IosGoodLayer::_onClick_btnPay);
}

void IosGoodLayer::setData(const qv_res::IosPayConfig& offer)
{
    m_offer = &offer;
    // For Xiaomi the gold follows from the price, so a price of 30 gives 300, and the bonus is 0.
    // The price is widened first so that the product cannot overflow an int.
    const std::int64_t gold = isXiaomiStore() ? std::int64_t{offer.itemPrice} * kStoreGoldPerUnit : offer.gainNum;
    // The table holds the bonus as a fraction in text. The cast drops what is left of a percent:
    // "0.125" becomes 12.
    const int bonus = isXiaomiStore() ? 0 : static_cast<int>(toFloat(textOf(offer.donatePercent)) * 100);

    m_goodImage->setImage(fmt::format("UI/common/tubiao_{}zijing.png", coinsPictured(gold)));
    m_goldTop->setVisible(bonus > 0);
    m_donate->setVisible(bonus > 0);
    m_goldMiddle->setVisible(bonus <= 0);
    m_goldTopLabel->setText(fmt::format("x{}", gold));
    m_goldMiddleLabel->setText(m_goldTopLabel->text());
    m_donateLabel->setText(fmt::format("{}%", bonus));
    showPrice(offer.itemPrice);
}

// Prices of up to four digits are drawn with sprites aligned to the right: 648 fills places 1 to 3
// and 30 fills places 2 and 3, while 6 stands alone in place 2. A negative or longer price, such
// as 12345, goes to the text label instead.
void IosGoodLayer::showPrice(int price)
{
    const std::string digits = std::to_string(price);
    const bool fits = price >= 0 && digits.size() <= m_priceDigits.size();
    m_longPrice->setText(fits ? "" : digits);
    for (Sprite* place : m_priceDigits)
        place->setVisible(false);
    if (!fits)
        return;
    // A single digit stands where the tens would.
    std::size_t place = m_priceDigits.size() - std::max<std::size_t>(digits.size(), 2);
    for (const char digit : digits) {
        Sprite* sprite = m_priceDigits[place++];
        // A place stays hidden if its digit's picture cannot be set.
        sprite->setVisible(sprite->setImage(fmt::format("UI/all_string/hei_{}.png", digit)));
    }
}

void IosGoodLayer::_onClick_btnPay()
{
    if (!m_offer)
        return;
    if (isXiaomiStore())
        return MiAPI::instance().pay(m_offer->itemPrice);
    logDebug("key : {}, itemId : {}, itemPrice : {}, priceUnit : {}", +m_offer->id, textOf(m_offer->mallItemId),
             +m_offer->itemPrice, textOf(m_offer->priceUnit));
    tellHome(HomeNotifications::IOS_PAY_WAIT_BEGIN);
}

Ref<IosPayLayer> IosPayLayer::createIosPayLayer()
{
    return readLayout<IosPayLayer>("pay_ios_main.ccbi");
}

void IosPayLayer::bind(Binder& layout)
{
    layout.member("ndGoodContainer", m_goodContainer);
    layout.member("sblGoodScrollBar", m_scrollBar);
    layout.selector("onClick_btnClose", [] { tellHome(HomeNotifications::IOS_PAY_END); });
}

void IosPayLayer::onLoaded()
{
    closeOnBackKey();
    // This row is loaded only to measure it. If its layout fails, no list is built.
    const auto sample = IosGoodLayer::createIosGoodLayer();
    if (!sample)
        return;
    // Each row keeps a pointer into this table, so it must stay a reference: a local copy would
    // leave the rows with dangling pointers.
    const auto& offers = configTable<qv_res::IosPayConfig>();
    const auto list = make<RowList<IosGoodLayer>>(
        sample->contentSize(), IosGoodLayer::createIosGoodLayer,
        [&offers](IosGoodLayer& row, int index) { row.setData(*std::next(offers.begin(), index)); });
    list->placeIn(m_goodContainer, m_scrollBar);
    list->showRows(offers.size());
}

void IosPayLayer::onEnter()
{
    PopupLayer::onEnter();
    dropIn();
}

Ref<IosPayWaitLayer> IosPayWaitLayer::createIosPayWaitLayer()
{
    return readLayout<IosPayWaitLayer>("pay_ios_wait.ccbi");
}

void IosPayWaitLayer::onLoaded()
{
    // After 80 seconds this only sends the notification; the layer does not close itself here.
    after(kLongestWaitSeconds, [] { tellHome(HomeNotifications::IOS_PAY_WAIT_END); });
}
