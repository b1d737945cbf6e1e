/*
 * Applies the server's answers about team, cheer squad, dominance and reinforcement to
 * TacticProxy, then tells the views. What was asked for waits in the proxy, such as the pending
 * kind of request, the picked slot and card, or the leader sent, and becomes the real state on
 * success. After changes to the team, CALC_CARD_ADDTION works out the talent bonuses again, and it
 * is sent before the notification that shows the cards. Team requests finish through
 * endTeamRequest, which releases the lock.
 */
#include "Tactic/Controller/TacticCommands.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/Util/Find.h"
#include "Common/Util/Saturate.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"
#include "Tactic/View/TacticMediators.h"
#include "engine/base/Clock.h"
#include "net/service/NetRequest.h"

using namespace engine;
using Request = TacticProxy::TeamRequest;

namespace {

void tell(const char* notification, mvc::Body body = {})
{
    mvc::send(ModuleNames::TACTIC, notification, body);
}

/// What a talent raises, by its `param`.
struct TalentTarget {
    int CardVO::*base;
    CardVO::Bonus CardVO::*bonus;
    bool CardVO::*isOn;
};
// The position is the talent's `param`: 0 attack, 1 defence, 2 hp, 3 speed. Another order would
// credit talents to the wrong value.
constexpr std::array kTalentTargets{
    TalentTarget{&CardVO::m_attack, &CardVO::m_attackBonus, &CardVO::m_attackTalentOn},
    TalentTarget{&CardVO::m_defence, &CardVO::m_defenceBonus, &CardVO::m_defenceTalentOn},
    TalentTarget{&CardVO::m_hp, &CardVO::m_hpBonus, &CardVO::m_hpTalentOn},
    TalentTarget{&CardVO::m_speed, &CardVO::m_speedBonus, &CardVO::m_speedTalentOn},
};
using TalentRates = std::array<float, kTalentTargets.size()>;

/// All 0 if one of the card's talents is unknown.
TalentRates activeRatesOf(const CardVO& card)
{
    TalentRates rates{};
    for (const int talentId : card.m_inborn) {
        if (talentId == 0)
            continue;
        const auto* talent = configRow<qv_res::Inborn>(talentId);
        if (!talent)
            return {};
        // Rates of one kind add up: active talents of 0.1 and 0.05 for attack give 0.15. A `param`
        // without a target is passed over.
        if (float* rate = elementAt(rates, talent->param); rate && proxy<TacticProxy>().isInbornActive(*talent, &card))
            *rate += talent->value;
    }
    return rates;
}

void calcInbornAddition(CardVO& card)
{
    // The server reckons in thousandths, and so must we to round as it does.
    constexpr float kPerMille = 1000;
    const TalentRates rates = activeRatesOf(card);
    for (std::size_t kind = 0; kind < rates.size(); ++kind) {
        const auto& [base, bonus, isOn] = kTalentTargets[kind];
        // The rate is multiplied by 1000 first, and the fraction is cut off below. A base of 250
        // at 0.12 gives 250 * 120 / 1000 = 30. Shortening the formula could shift a result across
        // a whole number and so change the bonus by 1.
        const float added = static_cast<float>(card.*base) * (rates[kind] * kPerMille) / kPerMille;
        // A sum of 0 or less switches the talent off and sets its bonus to 0, which also wipes the
        // bonus of an earlier call.
        card.*isOn = rates[kind] > 0;
        (card.*bonus).talent = card.*isOn ? saturate(static_cast<std::int64_t>(added)) : 0;
    }
}

/// Gives the picked card its slot and the equipment worn there. The result is the card that has left, or null.
CardVO* seatPickedCard(std::uint64_t leaderCardId)
{
    auto& tactic = proxy<TacticProxy>();
    // Read before addTeamCard fills the slot. An empty slot gives null, and then no equipment or
    // reinforcement has to move.
    CardVO* outgoing = tactic.getTeamCardVO(tactic.m_pickedSlot);
    if (outgoing) {
        if (outgoing->m_reinforcement)
            tactic.removeReinforcement();
        outgoing->m_isInTeam = false;
        proxy<EquipmentProxy>().exchangeArmInfo(outgoing->m_cardId, tactic.m_pickedCardId);
    }
    tactic.m_leaderCardId = leaderCardId;
    tactic.addTeamCard(tactic.m_pickedSlot, tactic.m_pickedCardId);
    return outgoing;
}

void swapSlots()
{
    auto& tactic = proxy<TacticProxy>();
    const auto [first, second] = tactic.m_exchangeSlots;
    // A copy, since the first addTeamCard already overwrites one of the two ids.
    const TacticProxy::TeamIds before = tactic.m_teamCardIds;
    tactic.addTeamCard(first, before[second]);
    tactic.addTeamCard(second, before[first]);
}

void endTeamRequest()
{
    auto& tactic = proxy<TacticProxy>();
    tactic.m_teamReplyDueMs = 0;
    // Released before the notification, so a listener finds the team open for the next change.
    tactic.TEAM_CHANGE_LOCK = false;
    tell(TacticNotifications::TACTIC_RECIEVE_TEAMSET);
}

// The change goes into the text with its sign; no change says nothing.
void announceGearScore(int change)
{
    if (change < 0)
        floatMessage(tr("gearScoreDecreased", "tactic", change), Notifications::SHOW_FLOAT_MESSAGE_RED_BIG);
    else if (change > 0)
        floatMessage(tr("gearScoreIncreased", "tactic", change), Notifications::SHOW_FLOAT_MESSAGE_BIG);
}

} // namespace

void CalcCardAddtionCMD::execute(const mvc::Notification&)
{
    const auto& tactic = proxy<TacticProxy>();
    for (CardVO* card : tactic.fightingCards())
        calcInbornAddition(*card);
    for (CardVO* card : tactic.m_cheerCards) {
        // Cheer slots may be empty, unlike the entries of fightingCards, which are used without a
        // test.
        if (card)
            calcInbornAddition(*card);
    }
    if (tactic.m_changingTeam)
        NetRequest::sendGetKalpaInfoReq();
    NetRequest::sendQueryTrainingInfoReq();
}

void TeamSetResponseCMD::onSuccess(const qv_proto::DungeonTeamsetAck& ack)
{
    switch (proxy<TacticProxy>().m_exchangePending) {
    case Request::Swap: swapSlots(); break;
    case Request::Pick:
        // The bonuses are worked out after the card has its seat and before the screen shows it.
        // The card that left gets no new place here, unlike in FullFormationSetAckCMD.
        seatPickedCard(ack.card_leader_rid);
        tell(TacticNotifications::CALC_CARD_ADDTION);
        endTeamRequest();
        tell(TacticNotifications::TACTIC_SHOW, proxy<TacticProxy>().m_pickedCardId);
        // The request has already ended above, before TACTIC_SHOW, so it must not end a second
        // time below.
        return;
    case Request::Restore: break;
    }
    endTeamRequest();
}

void TeamSetResponseCMD::onFailure(const qv_proto::DungeonTeamsetAck& ack)
{
    showServerError(ack.result);
    // Slots are swapped only on success, so after a failed swap the refresh goes out with the old
    // order still in the proxy.
    if (proxy<TacticProxy>().m_exchangePending != Request::Pick)
        tell(TacticNotifications::TACTIC_REFRESH);
    endTeamRequest();
}

void TeamSetTimeOutCMD::execute(const mvc::Notification&)
{
    proxy<TacticProxy>().restoreTeam(m_withCheer);
}

void FullFormationSetAckCMD::onReply(const qv_proto::SetFullFormationAck&)
{
    endTeamRequest();
}

void FullFormationSetAckCMD::onSuccess(const qv_proto::SetFullFormationAck&)
{
    auto& tactic = proxy<TacticProxy>();
    if (tactic.m_exchangePending == Request::Restore)
        return;
    // Looked up before the seating, while the picked card still counts as a cheer card. The two
    // trade places: if cheer card C from cheer slot 4 replaces fighter F in slot 2, F goes to
    // cheer slot 4. If slot 2 was empty, null goes there.
    const int cheerSlot = tactic.getFurnaceIndex(tactic.m_pickedCardId);
    tactic.addFurnaceCard(cheerSlot, seatPickedCard(tactic.m_leaderToSend));
    tell(TacticNotifications::CALC_CARD_ADDTION);
    tell(TacticNotifications::TACTIC_SHOW, tactic.m_pickedCardId);
}

void ReinforceLeaderSetAckCMD::onSuccess(const qv_proto::SetCardLeaderAck&)
{
    auto& tactic = proxy<TacticProxy>();
    tactic.m_leaderCardId = tactic.m_leaderToSend;
    tell(TacticNotifications::TACTIC_REFRESH, tactic.m_selectedSlot);
}

void GetActorGSAckCMD::onSuccess(const qv_proto::GetActorGSAck& ack)
{
    auto& tactic = proxy<TacticProxy>();
    // Taken before the new score is stored. 0 means that there was nothing to compare with, so the
    // first score is not announced; from 5000 to 5200 announces 200.
    const int before = tactic.getTeamForce();
    tactic.m_gearScore = ack;
    if (before != 0)
        announceGearScore(saturate(std::int64_t{ack.gear_score} - before));
    tell(TacticNotifications::TACTIC_REFRESH, tactic.m_selectedSlot);
}

void FurnaceListResponseCMD::onReply(const qv_proto::GetCheerSquadListAck& ack)
{
    auto& tactic = proxy<TacticProxy>();
    auto& player = proxy<PlayerProxy>();
    for (int entry = 0; entry < ack.squad_count; ++entry) {
        const qv_proto::CardMiniInfo& listed = ack.squads[entry];
        if (listed.card_rid == 0)
            continue;
        // A listed card that the player's cards lack is added from the list's own data; if that
        // gives no card, the entry is skipped. The slot comes from `pos`, not from the entry's
        // index.
        CardVO* owned = player.getCardVO(listed.card_rid);
        if (CardVO* card = owned ? owned : player.pushCard(listed))
            tactic.addFurnaceCard(ack.pos[entry], card);
    }
    tactic.m_cheerLoaded = true;
    tell(TacticNotifications::CALC_CARD_ADDTION);
}

void FurnaceSetResponseCMD::onSuccess(const qv_proto::SetCheerCardAck&)
{
    auto& tactic = proxy<TacticProxy>();
    tactic.addFurnaceCard(tactic.m_cheerSlot, proxy<PlayerProxy>().getCardVO(tactic.m_cheerCandidateId));
    tell(TacticNotifications::CALC_CARD_ADDTION);
    // The answer reaches GetActorGSAckCMD, which announces the difference.
    NetRequest::sendGetActorGSReq();
    tell(TacticNotifications::FURNACE_SHOW, tactic.m_cheerSlot);
}

void DominanceSetResponseCMD::onReply(const qv_proto::SetActiveLeaderSkillAck&)
{
    proxy<TacticProxy>().m_dominanceReplyDueMs = 0;
}

void DominanceSetResponseCMD::onSuccess(const qv_proto::SetActiveLeaderSkillAck&)
{
    auto& tactic = proxy<TacticProxy>();
    // The choice becomes active only now, so a refusal leaves the former one in force.
    tactic.m_activeDominance = tactic.m_pendingDominance;
    tell(TacticNotifications::DOMINANCE_REFRESH);
}

void DominanceSetTimeOutCMD::execute(const mvc::Notification&)
{
    floatErrorText(ErrorRow::kNoAnswer);
    // Without an answer it is unknown whether the change was made, so the list is asked for again.
    NetRequest::sendGetLeaderSkillListReq();
}

void ReinforceLeaderListCMD::onSuccess(const qv_proto::QueryAllCardLeadersAck& ack)
{
    auto& offers = proxy<TacticProxy>().m_reinforcements;
    offers.clear();
    for (const qv_proto::CardLeaderInfo& leader : ack.each_card_leaders()) {
        const qv_proto::CardMiniInfo& lent = leader.card;
        if (lent.ptt_id == 0)
            continue;
        if (const auto card = PlayerProxy::createCardVo(lent.ptt_id, lent.card_rid, lent.level, lent.grow)) {
            // The remaining wait is turned into an end time: 600 left at 10000 ends at 10600. A
            // negative wait counts as 0.
            offers.push_back({card, leader.card_owner_id, std::string(ombrel_kbr::textOf(leader.card_owner_name)),
                              Clock::instance().now() + std::max(+leader.cd, 0)});
        }
    }
    // Stable, so offers that compare equal keep the order in which the server listed them.
    std::ranges::stable_sort(offers, TacticProxy::sortReinforcementListFun);
    tell(TacticNotifications::REINFORCEMENT_DATA_REFRESH);
}

void ReinforceLeaderListCMD::onFailure(const qv_proto::QueryAllCardLeadersAck&)
{
    logError("get leads error!");
}

void ReinforcementSetAckCMD::onSuccess(const qv_proto::SetReinforcementAck&)
{
    auto& tactic = proxy<TacticProxy>();
    tactic.setReinforcement(tactic.m_reinforcementChoice, tactic.m_cardToReinforce);
    const CardVO* reinforced = tactic.reinforcedCard();
    // No reinforced card after the change means that the reinforcement was taken away.
    if (!reinforced)
        tell(TacticNotifications::DEL_REINFORCE_SUCCESS);
    tell(TacticNotifications::CALC_CARD_ADDTION);
    // With the team page closed, a new reinforcement opens it at that card; otherwise the page is
    // only refreshed.
    if (reinforced && !mediator<TacticUIMediator>().isOpen())
        tell(TacticNotifications::TACTIC_SHOW, reinforced->m_cardId);
    else
        tell(TacticNotifications::TACTIC_REFRESH, tactic.m_selectedSlot);
}

void ReinforcementResetCDAck::onSuccess(const qv_proto::ReinforcementResetCDAck& ack)
{
    proxy<PlayerProxy>().player().m_gold = ack.curr_gold;
    for (ReinforcementVO& offer : proxy<TacticProxy>().m_reinforcements) {
        // One owner may have several offers, so the loop goes on after a match. An end time of 0
        // has long passed, which makes the offer ready.
        if (offer.ownerRid == ack.friend_rid)
            offer.cdEnd = 0;
    }
    tell(TacticNotifications::REINFORCEMENT_RESET, +ack.friend_rid);
}
