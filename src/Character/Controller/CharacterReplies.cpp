/*
 * Handles the server's replies about the character's development and outfits. Replies to queries
 * are stored in CharacterProxy before a notification goes out, so that receivers find the new data
 * there. Replies to a step on the cross, skill or training page settle that page and, except for a
 * refused training, ask for fresh figures. Outfit changes run through two commands, which share
 * m_outfitBeforeChange and m_outfitInDoubt in the proxy.
 */
#include "Character/Controller/CharacterReplies.h"

#include "Character/CharacterNotifications.h"
#include "Character/Model/Development.h"
#include "Common/KbrResLoader/Config.h"
#include "Home/Model/HelperProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Rank/RankNotifications.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"
#include "engine/base/Clock.h"
#include "net/service/NetRequest.h"

namespace {

// Repeats after the first request, so four empty replies in a row end the attempt.
constexpr int kMostActorRepeats = 3;

// The step's reply is not used for new figures, so the character's attributes and the page's own
// information are both asked for again, even after a refusal.
void finishStep(CharacterTabType page, bool refused)
{
    Development::settle(page, refused);
    NetRequest::sendQueryActorInfoReq();
    Development::askForInformation(page);
}

/// Each fighting profession has a line of training of its own.
const qv_res::Training* trainingOf(quorvel::Profession profession)
{
    const auto& character = proxy<CharacterProxy>();
    switch (profession) {
    case quorvel::MO: return character.getCurrentTrainingByType(2);
    case quorvel::YAO: return character.getCurrentTrainingByType(3);
    case quorvel::XIAN: return character.getCurrentTrainingByType(4);
    case quorvel::LING: return character.getCurrentTrainingByType(5);
    // Other professions have no line of training; the caller then leaves the card's bonuses as
    // they are.
    default: return nullptr;
    }
}

void restoreOutfit(int outfitId)
{
    // The avatar is set before the notification, so that whoever redraws on it reads the restored
    // outfit.
    proxy<PlayerProxy>().player().m_avatar = outfitId;
    mvc::send(ModuleNames::CHARACTER, CharacterNotifications::OUTFIT_RESTORED);
}

} // namespace

void QueryTrainingInfoAckCMD::onSuccess(const qv_proto::QueryNewTrainingInfoAck& ack)
{
    auto& character = proxy<CharacterProxy>();
    // The time of arrival is kept along with the reply.
    character.m_trainingTime = engine::Clock::instance().nowMs();
    character.m_trainingInfo = ack;
    proxy<HelperProxy>().updateImproveHelperDataVo(ack.upgrade_training_finish_time);
    mvc::send(ModuleNames::CHARACTER, CharacterNotifications::TRAINING_DATA_UPDATED);

    for (CardVO* card : proxy<TacticProxy>().teamCards()) {
        if (const auto* training = trainingOf(card->m_profession)) {
            // The training share is assigned and not added, so a repeated reply does not raise the
            // bonuses twice.
            card->m_hpBonus.training = training->blood_num;
            card->m_attackBonus.training = training->att_num;
            card->m_defenceBonus.training = training->deff_num;
            card->m_speedBonus.training = training->speed_num;
        }
    }
}

void GetLeaderSkillListAckCMD::onSuccess(const qv_proto::GetLeaderSkillListAck& ack)
{
    auto& character = proxy<CharacterProxy>();
    character.m_skillTime = engine::Clock::instance().nowMs();
    character.m_leaderSkillInfo = ack;
    proxy<HelperProxy>().updateSkillHelperDataVo(ack.upgrade_leader_skill_finish_time);
    mvc::send(ModuleNames::CHARACTER, CharacterNotifications::SKILL_DATA_UPDATED);

    auto& tactic = proxy<TacticProxy>();
    // The loop below appends, so the old list has to go first, or each reply would add the skills
    // again.
    tactic.clearDominance();
    for (const int skillId : ack.each_leader_skill_list()) {
        // A 0 in the list is a slot without a skill.
        if (skillId != 0)
            tactic.m_dominanceSkills.push_back({skillId, configRow<qv_res::DominanceSkill>(skillId)});
    }
    tactic.m_activeDominance = ack.curr_leader_skill;
    mvc::send(ModuleNames::TACTIC, TacticNotifications::DOMINANCE_REFRESH);
}

void QueryKalpaAckCMD::onSuccess(const qv_proto::QueryElementKalpaInfoAck& ack)
{
    auto& character = proxy<CharacterProxy>();
    character.m_elementKalpaInfo = ack;
    // The copy checks no bounds: m_pendingChange must have room for every value in the reply.
    std::ranges::copy(ack.each_element_kalpa_change_value(), character.m_pendingChange.begin());
    // A single value other than 0 counts as a pending change: 0, 0, 3 gives true, all zeros give
    // false.
    character.m_hasPendingChange = std::ranges::any_of(character.m_pendingChange, std::identity{});
    // The checks are independent of one another: every screen whose flag is set gets its own
    // notification, and several may be set at once.
    if (character.m_dujieShown)
        mvc::send(ModuleNames::CHARACTER, CharacterNotifications::SHOW_ELEMENT_KALPA_DATA);
    if (character.m_furnaceShown)
        mvc::send(ModuleNames::TACTIC, TacticNotifications::SHOW_FIRE_WOOD_WATER_ATTRIBUTE);
    if (character.m_rankShown)
        mvc::send(ModuleNames::RANK, RankNotifications::SHOW_SHAQI);
    if (character.m_tacticShown)
        mvc::send(ModuleNames::TACTIC, TacticNotifications::GET_FIRE_WOOD_WATER_ATTRIBUTE);
    if (proxy<TacticProxy>().m_changingTeam)
        mvc::send(ModuleNames::TACTIC, TacticNotifications::SWITCH_HERO_ATTRIBUTE);
}

void QueryCrossKalpaInfoAckCMD::onSuccess(const qv_proto::QueryCrossKalpaInfoAck& ack)
{
    auto& character = proxy<CharacterProxy>();
    character.m_crossKalpaTime = engine::Clock::instance().nowMs();
    character.m_crossKalpaInfo = ack;
    proxy<HelperProxy>().updateCrossHelperDataVo(ack.upgrade_kalpa_finish_time);
    mvc::send(ModuleNames::CHARACTER, CharacterNotifications::KALPA_DATA_UPDATED);
}

// An answer without hit points is taken as not ready and asked for again. The counter stands at 0,
// 1 and 2 for the three repeats; the fourth empty reply finds 3, resets it and gives up with a
// warning, keeping the attributes stored earlier. The reset also gives the next query its full
// number of repeats.
void QueryActorInfoAckCMD::onSuccess(const qv_proto::NewQueryActorInfoAck& ack)
{
    if (ack.hp <= 0 && m_repeats++ < kMostActorRepeats) {
        NetRequest::sendQueryActorInfoReq();
        return;
    }
    m_repeats = 0;
    if (ack.hp <= 0)
        return engine::logWarning("The server has no attributes for the character");
    proxy<CharacterProxy>().m_actorInfo = ack;
    mvc::send(ModuleNames::CHARACTER, CharacterNotifications::ACTOR_DATA_UPDATED);
}

void CrossKalpaAckCMD::onReply(const qv_proto::CrossKalpaAck& ack)
{
    finishStep(CHARACTER_TAB_CROSS, ack.result != 0);
}

void BuySkillAckCMD::onReply(const qv_proto::BuyLeaderSkillAck& ack)
{
    finishStep(CHARACTER_TAB_SKILL, ack.result != 0);
}

void TrainingACKCMD::onSuccess(const qv_proto::NewTrainingAck&)
{
    finishStep(CHARACTER_TAB_IMPROVE, false);
}

void TrainingACKCMD::onFailure(const qv_proto::NewTrainingAck& ack)
{
    // A refused training asks the server for nothing. The page is settled and told to redraw from
    // the data already held, and then the error is shown.
    Development::settle(CHARACTER_TAB_IMPROVE, true);
    mvc::send(ModuleNames::CHARACTER, CharacterNotifications::TRAINING_DATA_UPDATED);
    showServerError(ack.ret);
}

// Silence does not tell whether the server took the step, so it is not settled as refused; the
// data is asked for anew to find out.
void StepTimeOutCMD::execute(const mvc::Notification&)
{
    NetRequest::sendSyncDataRequest();
    finishStep(m_page, false);
}

void ActorResetCDAckCMD::onSuccess(const qv_proto::ActorResetCDAck& ack)
{
    proxy<PlayerProxy>().player().m_gold = ack.curr_gold;
    // Only the information that aura_type names is asked for again; any other value just updates
    // the gold.
    switch (ack.aura_type) {
    case qv_proto::ACTOR_AURA_KALPA: NetRequest::sendQueryCrossKalpaInfoReq(); break;
    case qv_proto::ACTOR_AURA_TRAINING: NetRequest::sendQueryTrainingInfoReq(); break;
    case qv_proto::ACTOR_AURA_LEADER_SKILL: NetRequest::sendGetLeaderSkillListReq(); break;
    }
}

void GetOutfitAckCMD::onSuccess(const qv_proto::GetOutfitListAck& ack)
{
    auto& character = proxy<CharacterProxy>();
    character.updateDressList(ack);
    // The doubt is cleared in any case, but the server's outfit is put back only if no newer
    // change is waiting for its reply.
    if (std::exchange(character.m_outfitInDoubt, false) && !character.m_outfitBeforeChange)
        restoreOutfit(ack.curr_outfit);
}

void ChangeOutfitAckCMD::onReply(const qv_proto::ChangeOutfitAck& ack)
{
    auto& character = proxy<CharacterProxy>();
    // Taking the remembered outfit out means that it serves one reply only. If there was none, the
    // result alone cannot tell what to go back to, so the list is requested and GetOutfitAckCMD
    // restores from it. Otherwise a refusal goes back to the remembered outfit.
    const auto before = std::exchange(character.m_outfitBeforeChange, {});
    if (!before) {
        character.m_outfitInDoubt = true;
        NetRequest::sendGetOutfitListReq();
    } else if (ack.result != 0) {
        restoreOutfit(*before);
    }
}

void ChangeOutfitAckCMD::onSuccess(const qv_proto::ChangeOutfitAck&)
{
    floatMessage(tr("changeSuccess", "dress"));
}

void UpKalpaAckCMD::onSuccess(const qv_proto::UpElementKalpaAck& ack)
{
    auto& character = proxy<CharacterProxy>();
    character.m_upKalpaInfo = ack;
    // Set without looking at the values, unlike in QueryKalpaAckCMD, so a result of all zeros
    // still counts as pending here.
    character.m_hasPendingChange = true;
    std::ranges::copy(ack.each_element_kalpa_change_value(), character.m_pendingChange.begin());
    proxy<PlayerProxy>().player().m_gold = ack.gold;
    mvc::send(ModuleNames::CHARACTER, CharacterNotifications::SHOW_UP_KALPA_DATA);
}

void UpKalpaAckCMD::onFailure(const qv_proto::UpElementKalpaAck& ack)
{
    // The page is waiting for a result.
    mvc::send(ModuleNames::CHARACTER, CharacterNotifications::SHOW_ELEMENT_KALPA_DATA);
    showServerError(ack.ret);
}

void ConfirmKalpaAckCMD::onReply(const qv_proto::ConfirmUpElementKalpaAck&)
{
    // Asked for whatever the result was; the pending change in the proxy is not touched by this
    // command.
    NetRequest::sendGetKalpaInfoReq();
}

void ConfirmKalpaAckCMD::onSuccess(const qv_proto::ConfirmUpElementKalpaAck& ack)
{
    proxy<CharacterProxy>().m_confirmKalpaInfo = ack;
    mvc::send(ModuleNames::CHARACTER, CharacterNotifications::SHOW_CONFIRM_KALPA_DATA);
}
