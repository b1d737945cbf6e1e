/*
 * Registers the ranking's mediator and model on its own facade, while the commands for its two
 * server replies go on the core facade, under the names in NetNotifications.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "DailyRank/Controller/DailyRankCommands.h"
#include "DailyRank/Model/DailyRankProxy.h"
#include "DailyRank/View/DailyRankUIMediator.h"
#include "Main/NetNotifications.h"

void DailyRankModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& dailyRank = mvc::facade(ModuleNames::DAILY_RANK);
    dailyRank.addMediator<DailyRankUIMediator>();
    dailyRank.addProxy<DailyRankProxy>();

    mvc::Facade& core = mvc::core();
    core.addCommand<DailyRankListAckCMD>(NetNotifications::DAILY_RANK_LIST_ACK);
    core.addCommand<DailyRankViewerOpAckCMD>(NetNotifications::DAILY_RANK_VIEWER_OP_ACK);
}
