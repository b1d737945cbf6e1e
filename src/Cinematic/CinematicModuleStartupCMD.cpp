/*
 * Sets up the cinematic facade with its proxy, its mediator and a command for each of seven
 * notifications, so that sending one of those names there runs the matching command. Script steps
 * send EXECUTE on this same facade to go on, so this has to run before the first script starts.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Controller/CinematicCommands.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Cinematic/View/CinematicMediator.h"

void CinematicModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& cinematic = mvc::facade(ModuleNames::CINEMATIC);
    cinematic.addProxy<CinematicProxy>();
    cinematic.addMediator<CinematicMediator>();
    cinematic.addCommand<CheckTriggerCMD>(CinematicNotifications::CHECK_TRIGGER);
    cinematic.addCommand<CheckAssitTriggerCMD>(CinematicNotifications::CHECK_ASSIT_TRIGGER);
    cinematic.addCommand<CinematicExecuteCMD>(CinematicNotifications::EXECUTE);
    cinematic.addCommand<CinematicExitCMD>(CinematicNotifications::EXIT);
    cinematic.addCommand<CheckCinematicActionCMD>(CinematicNotifications::CHECK_ACTION);
    cinematic.addCommand<SkipGuideTipActionsCMD>(CinematicNotifications::SKIP_GUIDE_TIP_ACTIONS);
    cinematic.addCommand<CheckGuideHelperTrigger>(CinematicNotifications::CHECK_HELPER_TRIGGER);
}
