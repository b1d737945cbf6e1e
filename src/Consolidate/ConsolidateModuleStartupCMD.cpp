/*
 * Connects the consolidation module to the rest of the game in a single command. On the module's
 * own facade it ties notification names to command classes and adds the mediators and the proxy.
 * On the core facade it ties network replies and time-outs to the commands that handle them. A
 * command whose line is left out here is not bound by this module, and its notification then
 * passes it by.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Controller/CardCommands.h"
#include "Consolidate/Controller/MixCommands.h"
#include "Consolidate/Controller/SummonCommands.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/View/CardListMediators.h"
#include "Consolidate/View/CardMediators.h"
#include "Consolidate/View/MixMediators.h"
#include "Consolidate/View/SummonMediator.h"
#include "Main/NetNotifications.h"

// The notification is not read, so it makes no difference what is sent along with it. The class is
// declared in the header at the top, whose name differs from this file's.
void ConsolidateModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& consolidata = mvc::facade(ModuleNames::CONSOLIDATA);
    consolidata.addCommand<PreConsolidataCalcCMD>(ConsolidataNotifications::CONSOLIDATA_PRE_CALC);
    consolidata.addCommand<PreUpgradeCalcCMD>(ConsolidataNotifications::PER_CALCULATE_UPGRADE);
    consolidata.addCommand<ShowSummonCMD>(ConsolidataNotifications::SHOW_SUMMON);
    consolidata.addCommand<ShowSummonResultCMD>(ConsolidataNotifications::SHOW_SUMMON_RESULT);
    consolidata.addCommand<FilterCardListCMD>(ConsolidataNotifications::FILTER_CARD_LIST);
    consolidata.addCommand<AutoConsolidataCMD>(ConsolidataNotifications::AUTO_CONSOLIDATA);
    consolidata.addCommand<AutoSelectLastComposeCard>(ConsolidataNotifications::SELECT_LAST_COMPOSE_CARD);
    // A name from MixNotifications, bound on the same facade as the ones above.
    consolidata.addCommand<AutoMixFeteCMD>(MixNotifications::AUTO_MIX_FETE);

    // Mediators are added by type alone; unlike the commands, they get no notification name here.
    consolidata.addMediator<ConsolidataUIMediator>();
    consolidata.addMediator<CardListUIMediator>();
    consolidata.addMediator<UpgradeUIMediator>();
    consolidata.addMediator<SelectMainCardUIMediator>();
    consolidata.addMediator<SelectComposeMaterialUIMediator>();
    consolidata.addMediator<SelectCardForSellUIMediator>();
    consolidata.addMediator<SummonMediator>();
    consolidata.addMediator<MixCardUIMediator>();
    consolidata.addMediator<SelectMixMaterialUIMediator>();
    consolidata.addMediator<SimpleCardInfoUIMediator>();
    consolidata.addMediator<SelectCardForProtectUIMediator>();
    // Added after the mediators, so code that runs while a mediator is being added cannot count on
    // finding this proxy yet.
    consolidata.addProxy<ConsolidataProxy>();

    mvc::Facade& core = mvc::core();
    core.addCommand<GetActorLotteryAckCMD>(NetNotifications::ACTORLOTTERY_ACK);
    // Three requests have a time-out bound beside their reply: this one, CARDRANDOMSYNTHETIZE and
    // GENERIC_FORMULA_SYNTHETIZE. For the other replies this command binds none.
    core.addCommand<ActorLotteryTimeoutCMD>(NetNotifications::ACTORLOTTERY_REQ_TIMEOUT);
    core.addCommand<ConsolidataResponseCMD>(NetNotifications::CARDCOMPOSE_ACK);
    core.addCommand<UpgradeResponseCMD>(NetNotifications::CARDEVOLUTION_ACK);
    core.addCommand<SellCardResponseCMD>(NetNotifications::CARDSELL_ACK);
    core.addCommand<MixFeteResponseCMD>(NetNotifications::CARDRANDOMSYNTHETIZE_ACK);
    core.addCommand<MixFeteTimeoutCMD>(NetNotifications::CARDRANDOMSYNTHETIZE_REQ_TIMEOUT);
    core.addCommand<MixEvolutionResponseCMD>(NetNotifications::GENERIC_FORMULA_SYNTHETIZE_ACK);
    core.addCommand<MixEvolutionTimeoutCMD>(NetNotifications::GENERIC_FORMULA_SYNTHETIZE_REQ_TIMEOUT);
    core.addCommand<LotteryConfigAckCMD>(NetNotifications::LOTTERY_CONFIG_ACK);
    // This class and the next are commands like the rest, though their names lack the CMD ending.
    core.addCommand<GetFragmentListAck>(NetNotifications::GET_CARD_FRAGMENT_LIST_ACK);
    core.addCommand<CardFragmentSynthetizeAck>(NetNotifications::CARD_FRAGMENT_SYNTHETIZE_ACK);
    core.addCommand<CardFragmentToSoulChipAckCMD>(NetNotifications::CARD_FRAGMENT_TO_SOUL_CHIP_ACK);

    engine::logInfo("consolidata module startup");
}
