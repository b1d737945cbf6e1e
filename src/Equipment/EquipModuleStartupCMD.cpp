/*
 * Connects the equipment module to the two facades it works with. The proxy, the mediators and the
 * commands for the module's own notifications go on the "equip" facade, and the handlers for
 * network answers go on the core facade. Both halves meet in EquipmentProxy, which keeps the lists
 * and the notes on requests in flight.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Equipment/Controller/ArmInfoCommands.h"
#include "Equipment/Controller/EquipCommands.h"
#include "Equipment/Controller/RobberyCommands.h"
#include "Equipment/Controller/WearCommands.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Equipment/View/EquipEvolutionUIMediator.h"
#include "Equipment/View/EquipListMediators.h"
#include "Equipment/View/Set/EquipSetUIMediator.h"
#include "Main/NetNotifications.h"

void EquipModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& equip = mvc::facade(ModuleNames::EQUIP);
    // Registered ahead of the mediators, so that the model exists before any view that may ask for
    // it.
    equip.addProxy<EquipmentProxy>();
    equip.addMediator<EquipmentUIMediator>();
    equip.addMediator<SelectEquipForArmUIMediator>();
    equip.addMediator<SelectEquipForProtectMediator>();
    equip.addMediator<SelectEquipForExchangeMediator>();
    equip.addMediator<EquipEvolutionUIMediator>();
    equip.addMediator<EquipSetUIMediator>();
    equip.addCommand<PlayBackRobFightCMD>(EquipNotifications::PLAY_BACK_ROBBERY_FIGHT);
    // This command reads its body as a team slot, the next one as an equipment id. Both are plain
    // numbers, so the compiler would not notice if the two names were swapped.
    equip.addCommand<AutoSetEquipmentsCMD>(EquipNotifications::AUTO_SET_EQUIPMENT);
    equip.addCommand<TakeOffEquipmentCMD>(EquipNotifications::TAKE_OFF_EQUIPMENT);

    mvc::Facade& core = mvc::core();
    core.addCommand<GetAllEquipAckCMD>(NetNotifications::GET_ALL_EQUIP_ACK);
    core.addCommand<GetTeamEquipAckCMD>(NetNotifications::GET_TEAM_CARD_EQUIPMENTS_ACK);
    // Counterpart of the request that askToWear sends. The wanted set waits in m_pendingArmIds and
    // m_pendingArmCardId meanwhile.
    core.addCommand<ChangeArmedEquipAckCMD>(NetNotifications::CHANGE_ARMED_EQUIP_ACK);
    core.addCommand<EquipUpgradeAckCMD>(NetNotifications::UPGRADE_EQUIP_ACK);
    core.addCommand<SellEquipmentAckCMD>(NetNotifications::SELL_EQUIP_ACK);
    // The sale is the one request here with a handler for its time-out as well as for its answer.
    // Its key is derived from the request type, not taken from NetNotifications.
    core.addCommand<SellEquipmentTimeOutCMD>(timeOutOf<qv_proto::SellEquipReq>());
    core.addCommand<GetScrollListAckCMD>(NetNotifications::LIST_SCROLLS_ACK);
    core.addCommand<EquipEvolutionAckCMD>(NetNotifications::EQUIP_EVOLUTION_ACK);
    core.addCommand<SynthesisScrollAckCMD>(NetNotifications::SCROLL_SYNTHESIS_ACK);
    core.addCommand<ScrollRobberyAckCMD>(NetNotifications::SCROLL_ROBBERY_ACK);
    core.addCommand<ScrollRobberyQueryAckCMD>(NetNotifications::SCROLL_ROBBERY_QUERY_ACK);
    core.addCommand<ScrollRobberyRevengeQueryAckCMD>(NetNotifications::ROBBERY_REVENGE_QUERY_ACK);
    core.addCommand<ScrollRobberyRevengeAckCMD>(NetNotifications::ROBBERY_REVENGE_ACK);
    core.addCommand<ScrollRobberyTokenQueryAckCMD>(NetNotifications::ROBBERY_TOKEN_QUERY_ACK);
    core.addCommand<ScrollRobberyPurchaseAckCMD>(NetNotifications::ROBBERY_TOKEN_PURCHASE_ACK);
    core.addCommand<EquipAdvanceAckCMD>(NetNotifications::EQUIP_ADVANCE_ACK);
    core.addCommand<GetSynthesisScrollsListAckCMD>(NetNotifications::LIST_SYNTHESIZING_SCROLLS_ACK);
    core.addCommand<GatherSynthesisScrollAckCMD>(NetNotifications::GATHER_SYNTHESIZED_SCROLL_ACK);
    core.addCommand<ScrollRobberyNotifyAckCMD>(NetNotifications::SCROLL_ROBBERY_NOTIFY_ACK);
    core.addCommand<GetEquipFragmentListAckCMD>(NetNotifications::GET_EQUIP_FRAGMENT_LIST_ACK);
    core.addCommand<EquipFragmentSynthesisAckCMD>(NetNotifications::EQUIP_FRAGMENT_SYNTHESIS_ACK);
    core.addCommand<ScrollRobCDResetAckCMD>(NetNotifications::RESET_ROBBERY_CD_ACK);
    core.addCommand<GetActorArmInfoAckCMD>(NetNotifications::GET_ACTOR_ARM_INFO_ACK);
}
