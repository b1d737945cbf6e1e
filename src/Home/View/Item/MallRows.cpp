/*
 * Fills the rows of the mall and the panel with the month card's gold. GiftsListTab keeps pointers
 * to the listed offers and fills each row with setData, then with setMCStatus if a status is
 * known. Within a row, setData sets the buy button first and the later steps may only turn it off;
 * for a month card, setMCStatus then decides. A tap on the button sends a notification to the home
 * module, in some cases after a refusal or a question.
 */
#include "Home/View/Item/MallRows.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/GoodsDetailLayers.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/Layouts.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Home/Model/Mall.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "System/Model/VIPProxy.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"

using namespace engine;
using namespace qv_proto;

namespace {

enum Tag { kNew = 1, kHot = 2 };
// These numbers are compared with limitBuyType of the table and must agree with it. The value 4
// has no name here, so isSoldOut treats it as unlimited.
enum LimitType { kNoLimit, kDaily, kDailyInSale, kWholeSale, kOnceOnly = 5 };
/// The only change of a running card is from the middle one to the best.
enum MonthCard { kPlainCard = 1, kMiddleCard, kBestCard };

constexpr Color kListedPrice{25, 243, 73};
constexpr Color kReducedPrice{107, 213, 246};
constexpr std::size_t kDateLength = 10;

// With a limit of 3, the third purchase sells the offer out. A limit of 0 is sold out from the
// start, except for kOnceOnly, which ignores the limit and looks only for an earlier purchase.
bool isSoldOut(int limitType, int bought, int limit)
{
    switch (limitType) {
    case kDaily:
    case kDailyInSale:
    case kWholeSale: return bought >= limit;
    case kOnceOnly: return bought > 0;
    default: return false;
    }
}

void offerToBuy(const qv_res::GoodsMall& row)
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_ITEM_BUY, row);
}

} // namespace

void GiftsLayer::bind(Binder& layout)
{
    layout.member("buyBtn", m_buyBtn);
    layout.member("icon", m_icon);
    layout.member("nameLabel", m_nameLabel);
    m_desc.bind(layout, "descLabel");
    layout.member("newIcon", m_newIcon);
    layout.member("hotIcon", m_hotIcon);
    layout.member("coinType", m_coinType);
    layout.member("priceLabel", m_priceLabel);
    layout.member("oldPriceLabel", m_oldPriceLabel);
    layout.member("slash", m_slash);
    layout.member("halfIcon", m_halfIcon);
    layout.member("discountRatioLabel", m_discountRatioLabel);
    layout.member("dayBuyTimesWord", m_dayBuyTimesWord);
    layout.member("buyTimesLabel", m_buyTimesLabel);
    layout.member("stopWord", m_stopWord);
    layout.member("limitTimeLabel", m_limitTimeLabel);
    layout.member("lbMcStatusTips", m_mcStatusTips);
    layout.member("topUpLine", m_topUpLine);
    layout.member("topUpToday", m_topUpToday);
    layout.member("requireNum", m_requireNum);
    layout.selector("onBuyClick", &GiftsLayer::_onBuyClick);
    layout.selector("onIconDetailClick", &GiftsLayer::_onIconDetailClick);
}

// A layer can be given one row after another, so whatever the last offer changed has to be set
// again here. The order matters: the button is switched on before showTopUpInfo and
// _showLimitTime, which only ever switch it off. Done later, it would undo their refusals.
void GiftsLayer::setData(const qv_res::GoodsMall& row)
{
    m_row = &row;
    m_buyBtn->setEnabled(row.goods_type != GOODS_KIND_MONTH_CARD);
    m_mcStatusTips->setVisible(false);
    showLook();
    showPrice();
    showTopUpInfo();
    _showLimitTime();
}

void GiftsLayer::showLook()
{
    // If the offer has no look, an empty one stands in, so the row is still filled.
    const GoodsLook look = GoodsLook::ofOffer(m_row->goods_type, m_row->ptt_id).value_or(GoodsLook{});
    look.show(m_nameLabel, m_icon);
    m_desc.show(m_row->goods_type == GOODS_KIND_OUTFIT ? tr("oneDress", "goods", look.name) : look.desc);
    m_newIcon->setVisible(m_row->tag == kNew);
    m_hotIcon->setVisible(m_row->tag == kHot);
}

void GiftsLayer::showPrice()
{
    // The rename fee comes from the player's data, not from the table.
    const std::int64_t listed =
        m_row->goods_type == GOODS_KIND_FUNC ? std::int64_t{proxy<PlayerProxy>().m_renameFee} : m_row->money_value;
    const bool isReduced = GoodsProxy::isInDiscoutTime(*m_row);
    const double percent = m_row->discountRatio;

    GoodsLook::showIcon(m_coinType, GoodsLook::moneyIcon(m_row->money_type));
    for (Node* mark : std::initializer_list<Node*>{m_oldPriceLabel, m_slash, m_halfIcon})
        mark->setVisible(isReduced);
    m_discountRatioLabel->setText(fmt::format("{:.0f}", std::trunc(percent)));
    m_oldPriceLabel->setText(std::to_string(listed));
    // The reduced price is cut down to a whole number: 50 percent of 99 is 49.5 and shows as 49.
    // Without trunc the format would round it to 50.
    m_priceLabel->setText(isReduced ? fmt::format("{:.0f}", std::trunc(percent * listed / 100))
                                    : std::to_string(listed));
    m_priceLabel->setColor(isReduced ? kReducedPrice : kListedPrice);
    // A reduced price stands behind the slash. Otherwise it takes the position of the old price,
    // which is hidden then.
    m_priceLabel->setPositionX(isReduced ? m_slash->position().x + m_slash->contentSize().width
                                         : m_oldPriceLabel->position().x);
}

void GiftsLayer::showTopUpInfo()
{
    const bool isTransfer = Mall::isServerTransfer(*m_row);
    // Filling the row also stores the price of a server transfer, which SelectServerYueguang later
    // checks against the player's gold.
    if (isTransfer)
        proxy<PlayerProxy>().m_serverTransferPrice = m_row->money_value;
    // With a price of 500 and 200 of unspent top-up, the line appears and the button goes off. At
    // exactly 500 the offer can be bought. For other goods the labels are filled too, but the line
    // stays hidden.
    const bool lacksTopUp = isTransfer && Mall::unspentTopUp() < m_row->money_value;
    m_topUpLine->setVisible(lacksTopUp);
    m_topUpToday->setText(std::to_string(Mall::unspentTopUp()));
    m_requireNum->setText(std::to_string(m_row->money_value));
    if (lacksTopUp)
        m_buyBtn->setEnabled(false);
}

void GiftsLayer::_showLimitTime()
{
    // The limit depends on the VIP level, so the same offer can allow a different number of
    // purchases as the level changes.
    const int limit = GoodsProxy::getBuyLimit(*m_row, proxy<VIPProxy>().m_vipLevel);
    const int bought = proxy<GoodsProxy>().getGoodsLimitBuy(m_row->id);
    m_dayBuyTimesWord->setVisible(m_row->limitBuyType != kNoLimit);
    m_buyTimesLabel->setVisible(m_row->limitBuyType != kNoLimit);
    m_buyTimesLabel->setText(fmt::format("{}/{}", bought, limit));
    if (isSoldOut(m_row->limitBuyType, bought, limit))
        m_buyBtn->setEnabled(false);

    const bool isOnSale = GoodsProxy::isInLimitTime(*m_row);
    const std::string_view end = ombrel_kbr::textOf(m_row->limitBuyTimeEnd);
    m_stopWord->setVisible(isOnSale);
    m_limitTimeLabel->setVisible(isOnSale);
    // Keeps what stands before the first space, but at most 10 characters. If there is no space,
    // find gives npos and the 10 applies; a shorter or empty text stays whole.
    m_limitTimeLabel->setText(end.substr(0, std::min(end.find(' '), kDateLength)));
}

// Has to follow setData, which sets m_row and would hide the tip and switch a month card's button
// off again. The status is kept even if the row is no month card. When the card has no terms in
// the table, the button stays as setData left it, which is off.
void GiftsLayer::setMCStatus(const MonthCardStatus& status)
{
    m_status = status;
    if (!m_row || m_row->goods_type != GOODS_KIND_MONTH_CARD)
        return;
    const auto* terms = configRow<qv_res::MonthCardDiscountConfig>(m_row->ptt_id);
    if (!terms)
        return;
    const bool hasToppedUp = status.recharge_in_24_hours >= terms->goldThreshold;
    // A running card of type 2 allows buying type 3, but neither type 2 again nor type 1. The
    // top-up threshold has to be met for an upgrade as well.
    const bool isUpgrade = status.mc_type == kMiddleCard && m_row->ptt_id == kBestCard;
    m_buyBtn->setEnabled(hasToppedUp && (!status.is_buy || isUpgrade));

    // The running card's own row tells the days left and the sum of drawn and gathered gold.
    // Without a card, a row tells how much top-up is still short of the threshold. In other cases
    // the tip stays hidden.
    if (status.is_buy && status.mc_type == m_row->ptt_id)
        showStatusTips(
            tr("MonthCardDiscountStatus", "MonthCard", +status.days_left, status.gold_draw + status.gold_pool));
    else if (!status.is_buy && !hasToppedUp)
        showStatusTips(tr("MonthCardRechargeStatus", "MonthCard", +status.recharge_in_24_hours, +terms->goldThreshold));
}

void GiftsLayer::showStatusTips(std::string_view text)
{
    m_mcStatusTips->setText(text);
    m_mcStatusTips->setVisible(true);
}

// The order of the tests decides. Gold that is still in the pool refuses any month card, even an
// upgrade; only with an empty pool does a running card lead to the question.
void GiftsLayer::_onBuyClick()
{
    const bool isMonthCard = m_row->goods_type == GOODS_KIND_MONTH_CARD;
    if (m_row->goods_type == GOODS_KIND_FUNC)
        mvc::send(ModuleNames::HOME, HomeNotifications::CHANGE_NAME_ITEM_CLICK);
    else if (isMonthCard && m_status.gold_pool != 0)
        floatRefusal(tr("MonthCardUnDrawGoldWarning", "MonthCard"));
    else if (isMonthCard && m_status.is_buy) // By the time of the answer, this layer may show another row.
        askYesNo(tr("MonthCardOverlapWarning", "MonthCard"), this, [row = m_row] { offerToBuy(*row); });
    else
        offerToBuy(*m_row);
}

void GiftsLayer::_onIconDetailClick()
{
    if (m_row->goods_type == GOODS_KIND_MONTH_CARD)
        CommonGoodsDetailLayer::showMonthCardDetail(m_row->ptt_id);
    else
        CommonGoodsDetailLayer::showGoodsDetail(m_row->goods_type, m_row->ptt_id);
}

GiftsListTab::GiftsListTab(Size rowSize)
    : RowList(rowSize, "item_list_gifts.ccbi", [this](GiftsLayer& row, int index) { fill(row, index); })
{}

void GiftsListTab::refreshUI(const std::optional<MonthCardStatus>& status)
{
    m_status = status;
    // The offers must be replaced before showRows, as fill uses the row's index in this vector
    // without a check.
    m_offers = Mall::listedOffers();
    showRows(m_offers.size());
}

void GiftsListTab::fill(GiftsLayer& row, int index) const
{
    row.setData(*m_offers[index]);
    if (m_status)
        row.setMCStatus(*m_status);
}

void PropMallDiscountLayer::bind(Binder& layout)
{
    layout.member("btnUse", m_btnUse);
    layout.member("lbName", m_name);
    layout.member("lbNum", m_num);
    layout.selector("onBtnClick_Use", [this] {
        m_drawing.send<DrawMonthCardPoolReq, DrawMonthCardPoolAck>(NetRequest::sendDrawMcDiscountReq);
    });
}

void PropMallDiscountLayer::setData(const MonthCardStatus& status)
{
    // A player without a running card sees the name of the plain card, whatever type the status
    // holds.
    m_name->setText(getMcName(status.is_buy ? +status.mc_type : kPlainCard));
    m_num->setText(std::to_string(status.gold_pool));
    m_btnUse->setEnabled(status.gold_pool != 0);
}

// An unknown type is logged and gives an empty name, so the label goes blank and the rest of the
// panel still works.
std::string PropMallDiscountLayer::getMcName(int type)
{
    if (const auto* row = configTable<qv_res::MonthCardDiscountConfig>().find(type))
        return std::string(ombrel_kbr::textOf(row->name));
    logError("Month Card id Error {}", type);
    return {};
}
