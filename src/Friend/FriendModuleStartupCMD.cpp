#include "Main/Controller/ModulesStartupCMD.h"

void FriendModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& friends = mvc::facade(ModuleNames::FRIEND);
}
