#pragma once

#include "Main/Game.h"
#include "Main/NetNotifications.h"

/// Wires every feature module, once. The login module comes last, since it begins the road to the login screen.
class ModulesStartupCMD : public mvc::MacroCommand {
public:
    ModulesStartupCMD();
};

// Each is defined at the top of its feature's folder. It registers the module's mediators, proxies and local commands
// on the module's facade, and its commands for replies and time-outs on the core facade.

class CinematicModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class MainMenuModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class SystemModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class TacticModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class FightModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class ConsolidateModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class ChatModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class QuestModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class BaalModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class FriendModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class CharacterModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class MarketModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class NationModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class NationFightModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class RankModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class SettingsModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class EliteQuestModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class ActiveModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class BossModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class LoginRewardModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class DailySignModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class NeedForFightModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class UpdatModuleStartup : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class GuildModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class EquipModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class DailyRankModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class HelpModulesStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

class LoginModuleStartupCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};
