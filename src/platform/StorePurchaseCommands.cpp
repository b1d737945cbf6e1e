#include "platform/StorePurchaseCommands.h"

#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "engine/io/UserDefaults.h"
#include "net/service/NetRequest.h"

void PayIOSCompleteCMD::execute(const mvc::Notification& notification)
{
    const auto* purchase = notification.body<StorePurchaseResult>();
    if (!purchase)
        return;
    if (purchase->state == StorePurchaseResult::kFailed) {
        mvc::send(ModuleNames::HOME, HomeNotifications::IOS_PAY_FAILED, purchase->errorCode);
        return;
    }
    if (!engine::UserDefaults::instance().getBool(settledOrderKey(purchase->key)))
        NetRequest::sendBalanceQueryReq(purchase->receipt, purchase->payState, purchase->key);
    mvc::send(ModuleNames::HOME, HomeNotifications::IOS_PAY_WAIT_END);
}
