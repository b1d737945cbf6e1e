#include "Main/Controller/ModulesStartupCMD.h"

#include "Character/Model/CharacterProxy.h"

void CharacterModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& character = mvc::facade(ModuleNames::CHARACTER);
    character.addProxy<CharacterProxy>();

    engine::logInfo("Character module inited.");
}
