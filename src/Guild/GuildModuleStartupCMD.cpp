#include "Main/Controller/ModulesStartupCMD.h"

void GuildModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& guild = mvc::facade(ModuleNames::GUILD);

    engine::logInfo("Guild module inited.");
}
