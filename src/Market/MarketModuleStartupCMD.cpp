/*
 * Wires the lottery into the program: the reply and timeout commands go on the core facade, the
 * mediator on the market one. Those commands look the mediator up when they run, so it has to be
 * registered before the first reply.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Main/NetNotifications.h"
#include "Market/Controller/MarketCommands.h"
#include "Market/View/MarketMediator.h"

void MarketModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& core = mvc::core();
    core.addCommand<BazarRollAckCMD>(NetNotifications::BAZAR_ROLL_ACK);
    core.addCommand<BazarGetRewardAckCMD>(NetNotifications::BAZAR_GET_REWARD_ACK);
    core.addCommand<QueryBazarInfoAckCMD>(NetNotifications::QUERY_BAZAR_INFO_ACK);
    core.addCommand<BazarRollReqTimeoutCMD>(NetNotifications::BAZAR_ROLL_REQ_TIMEOUT);
    core.addCommand<BazarGetRewardReqTimeoutCMD>(NetNotifications::BAZAR_GET_REWARD_REQ_TIMEOUT);
    mvc::facade(ModuleNames::MARKET).addMediator<MarketMediator>();
}
