/*
 * Connects the home module at startup by binding notification names to commands and registering
 * the mediators and proxies that those commands look up. Two facades are involved: the module's
 * own facade carries its internal notifications, while the core facade carries the replies from
 * the network.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Home/Controller/AccountCommands.h"
#include "Home/Controller/GoodsCommands.h"
#include "Home/Controller/HomeCommands.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Home/Model/HelperProxy.h"
#include "Home/View/HomeUIMediator.h"
#include "Home/View/ItemUIMediator.h"
#include "Main/NetNotifications.h"
#include "Main/View/Mediators.h"
#include "Main/View/MessageBoxMediator.h"

void MainMenuModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& home = mvc::facade(ModuleNames::HOME);
    // Binding does not run the command. ShowHomeSceneCMD looks up HomeUIMediator and GoodsProxy,
    // which are registered further down, so SHOW_HOME must not be sent before those registrations
    // are done.
    home.addCommand<ShowHomeSceneCMD>(HomeNotifications::SHOW_HOME);
    home.addMediator<HomeUIMediator>();
    home.addMediator<ItemUIMediator>();
    home.addProxy<GoodsProxy>();
    home.addProxy<HelperProxy>();
    home.addCommand<UpdateHelperCMD>(HomeNotifications::GEN_HOME_HELPER_DATA);

    mvc::Facade& core = mvc::core();
    core.addMediator<SoundMediator>();
    core.addMediator<MessageBoxMediator>();
    core.addMediator<NavigationMediator>();
    // Bound on the home facade, unlike its neighbours, because its name belongs to
    // HomeNotifications.
    home.addCommand<UpdateGoodsItemInfoCMD>(HomeNotifications::UPDATE_GOODS_ITEM_INFO);
    core.addCommand<GMAckCMD>(NetNotifications::GMCOMMAND_ACK);
    core.addCommand<GoodsBuyAckCMD>(NetNotifications::GOODS_BUY_ACK);
    core.addCommand<GoodsUseAckCMD>(NetNotifications::GOODS_USE_ACK);
    core.addCommand<ActorLimitDataAckCMD>(NetNotifications::ACTOR_LIMIT_DATA_ACK);
    core.addCommand<ActorFuncAckCMD>(NetNotifications::ACTOR_FUNC_ACK);
    core.addCommand<QueryMonthCardInfoAckCmd>(NetNotifications::QUERY_MONTH_CARD_INFO_ACK);
    core.addCommand<BuyMonthCardAckCmd>(NetNotifications::BUY_MONTH_CARD_ACK);
    core.addCommand<DrawMonthCardAckCmd>(NetNotifications::DRAW_MONTH_CARD_POOL_ACK);
    core.addCommand<ChangeNameAckCMD>(NetNotifications::CHANGE_NAME_ACK);
    core.addCommand<QueryChangeNameStatAckCMD>(NetNotifications::QUERY_CHANGE_NAME_STAT_ACK);
    // Bound to the timeout of the request, so a change of name that gets no reply has a command of
    // its own beside ChangeNameAckCMD.
    core.addCommand<ChangeNameTimeOutCMD>(NetNotifications::CHANGE_NAME_REQ_TIMEOUT);
    core.addCommand<QueryTopUpTodayInfoAckCMD>(NetNotifications::QUERY_TOPUP_TODAY_INFO_ACK);

    engine::logInfo("home module startup");
}
