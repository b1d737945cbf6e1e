/*
 * Decides what happens when the player asks for a draw. A paid draw passes the check for room in
 * the bag, then compares the pearls held with the price, and ends in a request, an offer of gold
 * or a message about missing pearls. Paid and free requests both go out through send(), which
 * notes the type asked for. SUMMON_STOP ends the wait that blocks a second paid draw.
 */
#include "Consolidate/View/SummonMediator.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/Saturate.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/View/SummonLayer.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr int kNoSpiritPearlsRow = 32;
constexpr int kNoSkyPearlsRow = 34;
/// Ten land summons cost as much as this many.
constexpr int kLandDrawsPaidOfTen = 9;

/// Tells the player if there is no room.
bool _checkCardsCount()
{
    const bool isFull = proxy<PlayerProxy>().isCardBagFull();
    if (isFull)
        floatErrorText(ErrorRow::kCardBagFull);
    return !isFull;
}

} // namespace

SummonMediator::SummonMediator()
{
    on(ConsolidataNotifications::SUMMON_STOP, [this](const mvc::Notification&) { m_isSummoning = false; });
    forward(ConsolidataNotifications::SUMMON_FREE_UPDATE, m_summonLayer, &SummonLayer::updateFreeSummon);
}

Ref<SummonLayer> SummonMediator::loadSummonLayer()
{
    const auto screen = readLayout<SummonLayer>(SummonLayer::kLayout);
    m_summonLayer = screen;
    return screen;
}

int SummonMediator::costOf(LotteryType type) const
{
    return type == LotteryType::Sky ? m_skyPearlCost : type == LotteryType::Land ? m_landPearlCost : m_spiritPearlCost;
}

bool SummonMediator::draw(int count)
{
    if (!_checkCardsCount())
        return false;
    const bool isLand = m_lotteryType == LotteryType::Land;
    // At 100 pearls a draw, ten land summons cost 9 * 100 = 900, while ten of another type cost
    // 1000.
    const int price = costOf(m_lotteryType) * (isLand && count == kManyDraws ? kLandDrawsPaidOfTen : count);
    const int held = proxy<GoodsProxy>().getGoodsCountByID(pearlOf(m_lotteryType));
    if (held >= price)
        _sendSummon(count);
    else if (isLand)
        offerGold(count, held, saturate(std::int64_t{price} - held));
    else
        _goodsNotEnough();
    // With 850 of 900 land pearls held, the alert shows 850 and 50, and the result is false. Short
    // of another pearl, the player sees a message and the result is still true.
    return held >= price || !isLand;
}

void SummonMediator::drawFree()
{
    // A free draw skips the price and neither checks nor sets m_isSummoning.
    if (_checkCardsCount())
        send(1, true);
}

void SummonMediator::offerGold(int count, int held, int lacking)
{
    const auto alert = readLayout<SummonAlertLayer>("card_summon_alert.ccbi");
    if (!alert)
        return;
    alert->setConsume(held, lacking);
    alert->m_buttonSignal.connect(this, [this, count](MessageBoxButton button) {
        if (button == MB_BUTTON_YES)
            _sendSummon(count);
    });
    alert->open();
}

void SummonMediator::_sendSummon(int count)
{
    // A draw that was not queued has no reply to end the wait.
    if (!m_isSummoning)
        m_isSummoning = send(count, false);
}

bool SummonMediator::send(int count, bool isFree)
{
    // Noted before the request leaves, since m_lotteryType follows the tabs and may differ by the
    // time of the reply.
    m_drawnType = m_lotteryType;
    m_isFreeSummon = isFree;
    return NetRequest::sendActorLotteryReq(static_cast<std::uint8_t>(m_lotteryType), count, isFree);
}

void SummonMediator::_goodsNotEnough()
{
    m_isSummoning = false;
    showErrorText(m_lotteryType == LotteryType::Sky ? kNoSkyPearlsRow : kNoSpiritPearlsRow);
}
