/*
 * Runs once the quest module is to start and wires it to the two facades it works with. Commands
 * that the quest screens ask for, the mediator and the proxy go on the module's own facade, while
 * handlers of network acknowledgements go on the core facade.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Main/NetNotifications.h"
#include "Quest/Controller/QuestCommands.h"
#include "Quest/Controller/SweepCommands.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/QuestNotifications.h"
#include "Quest/View/QuestMediator.h"

void QuestModuleStartupCMD::execute(const mvc::Notification&)
{
    // A notification sent on one facade has to find its command there, so a new request belongs
    // with this group and a new network reply with the group below.
    mvc::Facade& quest = mvc::facade(ModuleNames::QUEST);
    quest.addCommand<ShowQuestListCMD>(QuestNotifications::SHOW_QUEST_LIST);
    quest.addCommand<ShowQuestMapCMD>(QuestNotifications::SHOW_QUEST_MAP);
    quest.addCommand<UpdateQuestStateCMD>(QuestNotifications::UPDATE_QUEST_STATE);
    quest.addCommand<CheckCleanUPStateCMD>(QuestNotifications::CHECK_CLEAN_UP_STATE);
    quest.addMediator<QuestMediator>();
    quest.addProxy<QuestProxy>();

    mvc::Facade& core = mvc::core();
    core.addCommand<CleanUpAckCMD>(NetNotifications::CLEAN_UP_ACK);
    core.addCommand<GetCleanUpStatAckCMD>(NetNotifications::GET_CLEAN_UP_STAT_ACK);
    core.addCommand<StopCleanUpAckCMD>(NetNotifications::STOP_CLEAN_UP_ACK);
    core.addCommand<CleanUpBoostAckCMD>(NetNotifications::CLEAN_UP_BOOST_ACK);
    core.addCommand<GetDungeonInfoAckCMD>(NetNotifications::GET_DUNGEON_INFO_ACK);
    core.addCommand<RealDungeonRewardAckCMD>(NetNotifications::REAL_DUNGEON_REWARD_ACK);

    engine::logInfo("quest module startup");
}
