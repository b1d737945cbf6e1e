/*
 * Puts the daily sign module to work at startup. The model, the mediator and the commands for its
 * pages and requests go on the module's own facade, while the two commands for server replies go
 * on the core facade under the net notification names, so an answer enters through the core.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "DailySign/Controller/DailySignCommands.h"
#include "DailySign/DailySignNotifications.h"
#include "DailySign/Model/DailySignProxy.h"
#include "DailySign/View/DailySignLayer.h"
#include "Main/NetNotifications.h"

void DailySignModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& dailySign = mvc::facade(ModuleNames::DAILY_SIGN);
    mvc::Facade& core = mvc::core();
    dailySign.addProxy<DailySignProxy>();
    dailySign.addMediator<DailySignUIMediator>();
    dailySign.addCommand<ShowDailySignPageCMD>(DailySignNotifications::SHOW_DAILY_SIGN_PAGE);
    dailySign.addCommand<DecodeDailySignPageAheadCMD>(DailySignNotifications::DECODE_DAILY_SIGN_PAGE_AHEAD);
    dailySign.addCommand<RequireSignInStateCMD>(DailySignNotifications::REQUIRE_SIGN_IN_STATE);
    dailySign.addCommand<RequirePlayDiceResultCMD>(DailySignNotifications::REQUIRE_PLAY_DICE_RESULT);
    core.addCommand<ReceiveSignInStateCMD>(NetNotifications::GET_SIGN_IN_STAT_ACK);
    core.addCommand<ReceivePlayDiceResultCMD>(NetNotifications::PLAY_DICE_ACK);
}
