/*
 * Wires the nation module into the mvc framework: its mediator and proxy go on the nation facade,
 * while the commands that handle server replies go on the core facade.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Main/NetNotifications.h"
#include "Nation/Controller/NationReplies.h"
#include "Nation/Model/NationProxy.h"
#include "Nation/View/NationUIMediator.h"

using Net = NetNotifications;

void NationModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& nation = mvc::facade(ModuleNames::NATION);
    nation.addMediator<NationUIMediator>();
    nation.addProxy<NationProxy>();

    mvc::Facade& core = mvc::core();
    // Commands are keyed by the net notification's name, with one command for each of these
    // replies.
    core.addCommand<NationInfoResponseCMD>(Net::NATION_INFO_ACK);
    core.addCommand<SetNoticeResponseCMD>(Net::NATION_NOTICE_SET_ACK);
    core.addCommand<NationQuisleResponseCMD>(Net::NATION_QUISLE_ACK);
    core.addCommand<NationGetWelfareResponseCMD>(Net::NATION_WELFARE_ACK);
    core.addCommand<NationSelectResponseCMD>(Net::NATION_SELECT_ACK);
    core.addCommand<NationPrestigeRankAck>(Net::NATION_PRESTIGE_RANK_ACK);
}
