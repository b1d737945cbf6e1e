/*
 * Puts a yes/no box in front of locked VIP functions and gold purchases; the texts come from
 * config rows and the chosen action runs only on a yes.
 */
#include "System/VIPFuncGuide.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/MessageBoxConf.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "System/SystemNotifications.h"
#include "platform/PlatformAPI.h"

namespace {

enum class Question { OpensAtVipLevel = 21001, ConfirmPrice = 21004, TopUpFirst = 21006 };

// Without a config row no box appears and `onYes` is dropped unused.
void ask(Question question, int number, std::function<void()> onYes)
{
    if (const auto* row = configRow<qv_res::ErrorConfig>(question))
        askYesNo(engine::formatText(row->desc, number), &proxy<VIPProxy>(), std::move(onYes));
}

} // namespace

bool VIPFuncGuide::checkVipOpen(VipFunc function)
{
    if (proxy<VIPProxy>().isVipOpenFunc(function))
        return true;
    ask(Question::OpensAtVipLevel, VIPProxy::getVipOpenLvl(function),
        [] { mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_VIP_LAYER); });
    return false;
}

void VIPFuncGuide::showConfirmBox(Purchase kind, std::function<void()> onConfirmed, int price)
{
    // Replaced before the gold is compared, so the check and the box use the same price.
    if (kind == Purchase::ClearReinforcementCd)
        price = kReinforcementCdPrice;
    if (proxy<PlayerProxy>().player().m_gold < price)
        ask(Question::TopUpFirst, price, [] { PlatformAPI::instance().pay(); });
    else
        ask(Question::ConfirmPrice, price, std::move(onConfirmed));
}
