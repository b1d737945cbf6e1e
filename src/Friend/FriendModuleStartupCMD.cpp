#include "Main/Controller/ModulesStartupCMD.h"

#include "Friend/Model/FriendProxy.h"

void FriendModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& friends = mvc::facade(ModuleNames::FRIEND);
    friends.addProxy<FriendProxy>();
}
