#include "Main/Controller/ModulesStartupCMD.h"

#include "Guild/Model/GuildProxy.h"

void GuildModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& guild = mvc::facade(ModuleNames::GUILD);
    guild.addProxy<GuildProxy>();

    engine::logInfo("Guild module inited.");
}
