/*
 * Carries the server's replies about a sweep into the models and, while it is open, into the sweep
 * panel. Reports of one round or of all rounds so far arrive in GetCleanUpStatAckCMD, which books
 * counters, player values, cards and equipment, lists the rounds and then shows them. The sweep's
 * state lives in QuestProxy, so the handlers also work with the panel closed and test what
 * openPanel() gives before using it.
 */
#include "Quest/Controller/SweepCommands.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Home/HomeNotifications.h"
#include "Main/Model/Gains.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/Model/Purse.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/View/QuestMediator.h"
#include "Quest/View/SweepsLayer.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"

using namespace engine;

namespace {

SweepsLayer* openPanel()
{
    return mediator<QuestMediator>().sweepsLayer();
}

void endSweep()
{
    proxy<QuestProxy>().endSweep();
    if (SweepsLayer* panel = openPanel())
        panel->stopSweeps();
}

void hintAtStop()
{
    proxy<HintProxy>().updateHint(SweepsLayer::kStopHint, 1);
}

void updateCounters(const Sweep::Report& report)
{
    auto& quest = proxy<QuestProxy>();
    quest.m_sweepTotal = report.total_round;
    quest.m_sweepDone = report.curr_round;
    quest.m_sweepTimeLeft = report.next_combat_sec;
    // The current round has `next_combat_sec` to go and the others take their full time. With 5
    // rounds, 2 done and 120 seconds to go, 3 are left: 120 + 2 * 300 = 720. The total and the
    // done count must be set first, as sweepRoundsLeft() reads them. With no round left the term
    // is -300, and setSweepTime() raises a negative sum to 0.
    quest.setSweepTime(report.next_combat_sec + (std::int64_t{quest.sweepRoundsLeft()} - 1) * Sweep::kSeconds);
    if (SweepsLayer* panel = openPanel()) {
        panel->updateRemainTime();
        panel->setLotteryType(report.lottery_type);
    }
}

void updatePlayer(const Sweep::Report& report)
{
    PlayerVO& player = proxy<PlayerProxy>().player();
    // These values are set to the balances in the report, whereas gold is counted down by a price,
    // which a full report must not do for rounds booked before.
    proxy<PlayerProxy>().setEnergy(report.curr_energy);
    player.m_energyMax = report.curr_energy_max;
    player.m_exp = report.curr_exp;
    player.setLv(report.curr_level);
    player.m_stone = report.curr_stone;
    player.m_silver = report.curr_silver;
    // The round that stops for a full bag costs no gold.
    const bool isOneRound = report.stat_type != Sweep::kFullReport;
    if (isOneRound && report.lottery_type == Sweep::kGold && report.stop_reason != ErrorRow::kCardBagFull)
        Purse::add(qv_proto::MONEY_GOLD, -Sweep::kGoldPrice);
}

void takeCards(const Sweep::Report& report)
{
    auto& model = proxy<PlayerProxy>();
    for (const qv_proto::TinyCard& won : report.each_card_ids()) {
        if (won.rid == 0) {
            logError("error: sweep card is is 0, card ptt_id is {}", +won.ptt_id);
        } else if (won.round > report.gather_card_round && !model.getCardVO(won.rid)) {
            if (const auto card = PlayerProxy::createCardVo(won.ptt_id, won.rid); card && model.pushCard(card))
                card->setIsNew(true);
        }
    }
}

void takeEquipment(const Sweep::Report& report)
{
    for (const qv_proto::TinyEquipment& won : report.each_equip_ids()) {
        qv_proto::Equipment record{};
        record.id = static_cast<decltype(record.id)>(won.rid);
        record.ptt_id = static_cast<decltype(record.ptt_id)>(won.ptt_id);
        record.level = 1;
        // Skips a piece that the player already holds, as when a full report repeats it, and one
        // whose template has no configuration row.
        if (!proxy<EquipmentProxy>().getEquipVoById(record.id) && configRow<qv_res::EquipData>(record.ptt_id))
            Gains::takeEquipment(record);
    }
    // Fragments and scrolls are not added here; their whole lists are fetched again instead.
    if (report.equip_fragment_count != 0)
        NetRequest::sendGetEquipFragmentListReq();
    if (report.scroll_count != 0)
        NetRequest::sendGetScrollListReq();
}

void listRounds(const Sweep::Report& report)
{
    auto& quest = proxy<QuestProxy>();
    // A full report covers the earlier rounds as well, so it replaces the list; appending it would
    // show them twice.
    if (report.stat_type == Sweep::kFullReport)
        quest.m_sweepResults = Sweep::splitIntoRounds(report, quest.m_sweepLevel);
    else
        quest.m_sweepResults.push_back(report);
}

void showProgress(const Sweep::Report& report)
{
    SweepsLayer* panel = openPanel();
    if (!panel) {
        if (report.stop_reason != 0)
            hintAtStop();
        return;
    }
    // Comes before the table is shown: endSweep() zeroes the counters, so the panel is then given
    // 0 rounds left.
    if (!report.is_running || report.curr_round >= report.total_round || report.stop_reason != 0)
        endSweep();
    panel->showResultTable(proxy<QuestProxy>().sweepRoundsLeft());
    showServerError(report.stop_reason);
}

} // namespace

void CheckCleanUPStateCMD::execute(const mvc::Notification&)
{
    if (proxy<QuestProxy>().m_isSweeping)
        Sweep::requestFullReport();
}

void CleanUpAckCMD::onSuccess(const qv_proto::CleanUpAck&)
{
    auto& quest = proxy<QuestProxy>();
    // With 0 here the next countSweepDown() only notes the time, so the wait for the server's
    // consent is not taken off the sweep.
    quest.g_lastUpdateTime = 0;
    quest.m_sweepResults.clear();
    quest.m_isSweeping = true;
    if (SweepsLayer* panel = openPanel())
        panel->hideResultTable();
}

void CleanUpAckCMD::onFailure(const qv_proto::CleanUpAck& ack)
{
    endSweep();
    NetRequest::sendSyncDataRequest();
    showServerError(ack.result);
}

void GetCleanUpStatAckCMD::onSuccess(const Sweep::Report& report)
{
    updateCounters(report);
    // No round has been fought yet, so there is nothing to book or list; the counters above are
    // still brought up to date.
    if (report.curr_round == 0) {
        proxy<QuestProxy>().m_sweepResults.clear();
        if (!report.is_running)
            endSweep();
        return;
    }
    updatePlayer(report);
    takeCards(report);
    takeEquipment(report);
    listRounds(report);
    showProgress(report);
    mvc::send(ModuleNames::HOME, HomeNotifications::UPDATE_HOME_DATA);
}

void GetCleanUpStatAckCMD::onFailure(const Sweep::Report& report)
{
    // With the panel closed the sweep is not ended here, only hinted at, and `m_isSweeping` stays
    // as it was.
    if (!openPanel())
        return hintAtStop();
    endSweep();
    showErrorText(report.result);
}

void StopCleanUpAckCMD::onSuccess(const qv_proto::StopCleanUpAck&)
{
    endSweep();
}

// A refusal leaves the model alone. The panel goes back to running only if no report has ended the
// sweep in the meantime.
void StopCleanUpAckCMD::onFailure(const qv_proto::StopCleanUpAck& ack)
{
    // The panel has shown the sweep as stopped since the request.
    if (SweepsLayer* panel = openPanel(); panel && proxy<QuestProxy>().m_isSweeping)
        panel->showRunning();
    showServerError(ack.result);
}

void CleanUpBoostAckCMD::onSuccess(const qv_proto::CleanUpBoostAck&)
{
    auto& quest = proxy<QuestProxy>();
    Purse::add(qv_proto::MONEY_GOLD, -quest.m_sweepBoostCost);
    // Makes sweepRoundsLeft() give 0 until the next report sets both again. `m_isSweeping` stays
    // true, since that report is still to come.
    quest.m_sweepTotal = quest.m_sweepDone = 0;
    quest.g_lastUpdateTime = 0;
    NetRequest::sendSyncDataRequest();
}
