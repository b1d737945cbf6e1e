#include "Main/Controller/ModulesStartupCMD.h"

void EquipModuleStartupCMD::execute(const mvc::Notification&)
{
    [[maybe_unused]] mvc::Facade& equip = mvc::facade(ModuleNames::EQUIP);
}
