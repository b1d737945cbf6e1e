#include "Main/Controller/ModulesStartupCMD.h"

void CharacterModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& character = mvc::facade(ModuleNames::CHARACTER);

    engine::logInfo("Character module inited.");
}
