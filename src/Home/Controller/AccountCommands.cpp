/*
 * Turns replies about the account into model changes, home notifications and floating messages.
 * Values that belong in a proxy are stored before the notification goes out, so that listeners
 * read the new ones, while accepted month card replies travel whole as the notification's body. A
 * rename relies on two replies: the fee query stores the fee that a later success deducts.
 */
#include "Home/Controller/AccountCommands.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Home/View/GMPlaneLayer.h"
#include "Home/View/HomeUIMediator.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/NetNotifications.h"
#include "net/service/NetRequest.h"

using namespace qv_proto;

namespace {

void tellHome(std::string_view name, mvc::Body body = {})
{
    mvc::send(ModuleNames::HOME, name, body);
}

} // namespace

void QueryMonthCardInfoAckCmd::onSuccess(const QueryMonthCardInfoAck& ack)
{
    tellHome(NetNotifications::QUERY_MONTH_CARD_INFO_ACK, ack);
}

void BuyMonthCardAckCmd::onSuccess(const BuyMonthCardAck& ack)
{
    tellHome(NetNotifications::BUY_MONTH_CARD_ACK, ack);
    floatMessage(tr("MonthCardBuySuccess", "MonthCard"));
}

void BuyMonthCardAckCmd::onFailure(const BuyMonthCardAck&)
{
    floatRefusal(tr("MonthCardBuyFail", "MonthCard"));
}

void DrawMonthCardAckCmd::onSuccess(const DrawMonthCardPoolAck& ack)
{
    tellHome(NetNotifications::DRAW_MONTH_CARD_POOL_ACK, ack);
    floatMessage(tr("DrawMonthCardSuccess", "MonthCard", +ack.gold_draw));
}

void DrawMonthCardAckCmd::onFailure(const DrawMonthCardPoolAck& ack)
{
    engine::logInfo("Draw Month Card Fail");
    floatRefusal(tr("DrawMonthCardFail", "MonthCard", +ack.result));
}

void QueryChangeNameStatAckCMD::onSuccess(const QueryChangeNameStatAck& ack)
{
    proxy<PlayerProxy>().m_renameFee = ack.change_name_fee;
    tellHome(HomeNotifications::REFRESH_GOODS_CHANGE_NAME_STAT);
}

void ChangeNameAckCMD::onSuccess(const ChangeNameAck&)
{
    auto& model = proxy<PlayerProxy>();
    // The reply is not read, so m_pendingName must still hold the name that was asked for.
    model.player().m_name = model.m_pendingName;
    // Raising the gold to at least the fee before subtracting stops the result at zero: 80 gold
    // with a fee of 50 leaves 30, and 30 gold leaves 0. Deduct before another fee reply replaces
    // m_renameFee.
    model.player().m_gold = std::max<std::int64_t>(model.player().m_gold, model.m_renameFee) - model.m_renameFee;
    NetRequest::sendQueryChangeStatReq();
    tellHome(HomeNotifications::CHANGE_NAME_SUCCESS);
    tellHome(HomeNotifications::ITEMLIST_UI_UPDATE);
}

void GetTransferableServerListAckCMD::onSuccess(const GetTransferableServerListAck& ack)
{
    proxy<GoodsProxy>().m_transferableServers = ack;
    tellHome(HomeNotifications::SET_YUEGUANG_SERVER_IDS);
}

void ChangeServerAckCMD::onSuccess(const ChangeServerAck&)
{
    floatMessage(tr("changeServer", "goods"));
}

void ChangeServerAckCMD::onFailure(const ChangeServerAck&)
{
    floatRefusal(tr("changeServerFail", "goods"));
}

void GMAckCMD::onReply(const GmCommandAck& ack)
{
    // The console may be gone when the reply arrives; the result is then dropped.
    if (GMPlaneLayer* console = mediator<HomeUIMediator>().gmPlane())
        console->addResult(ack.result);
}
