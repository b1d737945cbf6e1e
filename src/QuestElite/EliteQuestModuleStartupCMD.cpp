/*
 * Sets up the elite campaign's facade with its model, its commands and its mediator, so that
 * notifications sent there find a receiver.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Main/NetNotifications.h"
#include "QuestElite/Controller/EliteCommands.h"
#include "QuestElite/EliteQuestNotifications.h"
#include "QuestElite/Model/EliteQuestProxy.h"
#include "QuestElite/View/EliteQuestMediator.h"

void EliteQuestModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& eliteQuest = mvc::facade(ModuleNames::ELITE_QUEST);
    eliteQuest.addProxy<EliteQuestProxy>();
    eliteQuest.addCommand<GetEliteDungeonFightCountCMD>(EliteQuestNotifications::SYNC_ELITE_FIGHT_COUNT);
    eliteQuest.addCommand<ShowEliteQuestMapCMD>(EliteQuestNotifications::SHOW_ELITE_QUEST);
    eliteQuest.addMediator<EliteQuestMediator>();
    // The reply is registered on the core facade under its net notification, unlike the commands
    // above, which belong to the module's own.
    mvc::core().addCommand<GetEliteDungeonFightCountAck>(NetNotifications::GET_ELITE_DUNGEON_FIGHT_COUNT_ACK);

    engine::logInfo("EliteQuest module inited.");
}
