/*
 * Puts the mediator that answers help notifications on the help facade.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Help/View/HelpUIMediator.h"

void HelpModulesStartupCMD::execute(const mvc::Notification&)
{
    mvc::facade(ModuleNames::HELP).addMediator<HelpUIMediator>();
}
