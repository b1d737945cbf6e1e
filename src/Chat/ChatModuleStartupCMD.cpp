#include "Main/Controller/ModulesStartupCMD.h"

void ChatModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& chat = mvc::facade(ModuleNames::CHAT);

    engine::logInfo("chat module startup");
}
