#include "Main/Controller/ModulesStartupCMD.h"

void UpdatModuleStartup::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& update = mvc::facade(ModuleNames::UPDATE);
}
