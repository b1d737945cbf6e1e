#include "Main/Controller/ModulesStartupCMD.h"

ModulesStartupCMD::ModulesStartupCMD()
{
    addSubCommands<CinematicModuleStartupCMD, MainMenuModuleStartupCMD, SystemModuleStartupCMD, TacticModuleStartupCMD,
                   FightModuleStartupCMD, ConsolidateModuleStartupCMD, ChatModuleStartupCMD, QuestModuleStartupCMD,
                   BaalModuleStartupCMD, FriendModuleStartupCMD, CharacterModuleStartupCMD, MarketModuleStartupCMD,
                   NationModuleStartupCMD, NationFightModuleStartupCMD, RankModuleStartupCMD, SettingsModuleStartupCMD,
                   EliteQuestModuleStartupCMD, ActiveModuleStartupCMD, BossModuleStartupCMD,
                   LoginRewardModuleStartupCMD, DailySignModuleStartupCMD, NeedForFightModuleStartupCMD,
                   UpdatModuleStartup, GuildModuleStartupCMD, EquipModuleStartupCMD, DailyRankModuleStartupCMD,
                   HelpModulesStartupCMD, LoginModuleStartupCMD>();
}
