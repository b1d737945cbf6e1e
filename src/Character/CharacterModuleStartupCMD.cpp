/*
 * Registers the parts of the character module at startup. The mediator and the proxy belong to the
 * module's own facade, while the commands for server replies and request timeouts go on the core
 * facade, under the names of the network notifications. A reply whose command is not registered
 * here never reaches the handlers in CharacterReplies.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Character/Controller/CharacterReplies.h"
#include "Character/View/CharacterMediator.h"
#include "Main/NetNotifications.h"

void CharacterModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& character = mvc::facade(ModuleNames::CHARACTER);
    character.addMediator<CharacterMediator>();
    character.addProxy<CharacterProxy>();

    mvc::Facade& core = mvc::core();
    core.addCommand<CrossKalpaAckCMD>(NetNotifications::CROSS_KALPA_ACK);
    core.addCommand<TrainingACKCMD>(NetNotifications::NEW_TRAINING_ACK);
    core.addCommand<QueryCrossKalpaInfoAckCMD>(NetNotifications::QUERY_CROSS_KALPA_INFO_ACK);
    core.addCommand<QueryTrainingInfoAckCMD>(NetNotifications::QUERY_NEW_TRAINING_INFO_ACK);
    core.addCommand<GetLeaderSkillListAckCMD>(NetNotifications::GET_LEADER_SKILL_LIST_ACK);
    core.addCommand<BuySkillAckCMD>(NetNotifications::BUY_LEADER_SKILL_ACK);
    core.addCommand<QueryActorInfoAckCMD>(NetNotifications::NEW_QUERY_ACTOR_INFO_ACK);
    core.addCommand<GetOutfitAckCMD>(NetNotifications::GET_OUTFIT_LIST_ACK);
    core.addCommand<ChangeOutfitAckCMD>(NetNotifications::CHANGE_OUTFIT_ACK);
    core.addCommand<ActorResetCDAckCMD>(NetNotifications::ACTOR_RESET_CD_ACK);
    core.addCommand<QueryKalpaAckCMD>(NetNotifications::QUERY_ELEMENT_KALPA_INFO_ACK);
    core.addCommand<UpKalpaAckCMD>(NetNotifications::UP_ELEMENT_KALPA_ACK);
    core.addCommand<ConfirmKalpaAckCMD>(NetNotifications::CONFIRM_UP_ELEMENT_KALPA_ACK);

    // One command class serves three requests. The extra argument is the page whose step got no
    // answer; the command passes it to finishStep, so a wrong pairing would settle the wrong page.
    core.addCommand<StepTimeOutCMD>(timeOutOf<qv_proto::BuyLeaderSkillReq>(), CHARACTER_TAB_SKILL);
    core.addCommand<StepTimeOutCMD>(timeOutOf<qv_proto::CrossKalpaReq>(), CHARACTER_TAB_CROSS);
    core.addCommand<StepTimeOutCMD>(timeOutOf<qv_proto::NewTrainingReq>(), CHARACTER_TAB_IMPROVE);

    engine::logInfo("Character module inited.");
}
