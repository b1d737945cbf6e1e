#include "Main/Controller/ModulesStartupCMD.h"

#include "Equipment/Controller/WearCommands.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"

void EquipModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& equip = mvc::facade(ModuleNames::EQUIP);
    equip.addProxy<EquipmentProxy>();
    equip.addCommand<AutoSetEquipmentsCMD>(EquipNotifications::AUTO_SET_EQUIPMENT);
    equip.addCommand<TakeOffEquipmentCMD>(EquipNotifications::TAKE_OFF_EQUIPMENT);
}
