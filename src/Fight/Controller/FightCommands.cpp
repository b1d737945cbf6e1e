#include "Fight/Controller/FightCommands.h"

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/Util/FilterUtil.h"
#include "Fight/Action/UseSkillAction.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Fight/View/CardComponent.h"
#include "Fight/View/FightUIMediator.h"
#include "Login/LoginNotifications.h"
#include "Main/Controller/ReplyCommand.h"
#include "Main/Model/PlayerProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/action/Scheduler.h"
#include "net/service/NetRequest.h"
#include "proto/dungeon.h"

using namespace engine;

namespace {

constexpr int kNotEnoughPkError = 60;
constexpr int kLeastPkForBaal = 2;

/// The server still holds the reply of a last wave on which the player has not decided.
bool isLastWaveUndecided()
{
    const int state = proxy<PlayerProxy>().player().m_dungeonState;
    return state == DungeonState::kWinUndecided || state == DungeonState::kLossUndecided;
}

/// Lets the last blow be seen, and ends the wave. It is the last step of the playback, so it goes with that.
class WaveEndAction : public BaseAction {
    static constexpr float kPause = 1;

    void excute() override
    {
        after(kPause, [] { mvc::send(ModuleNames::FIGHT, FightNotifications::FIGHT_COMPLETED); });
    }
};

} // namespace

void CheckFightCMD::execute(const mvc::Notification&)
{
    const PlayerVO& player = proxy<PlayerProxy>().player();
    const auto* plot = player.m_dungeonId && player.m_combatId ? configRow<qv_res::Plot>(player.m_stageId) : nullptr;
    // A combat that is no wave of the level has nothing to resume.
    const bool isWaveOfLevel = plot && plot->startID <= player.m_combatId && player.m_combatId <= plot->endID;
    if (!isWaveOfLevel || (player.m_combatId == plot->endID && !isLastWaveUndecided())) {
        mvc::send(ModuleNames::LOGIN, LoginNotifications::OPEN_HOME);
        return;
    }
    proxy<RoundProxy>().m_isResume = true;
    sendNotification(
        FightNotifications::START_FIGHT,
        FightVO{.m_dungeonId = player.m_dungeonId, .m_stageId = player.m_stageId, .m_combatId = player.m_combatId + 1});
}

void FightStartupCMD::execute(const mvc::Notification& notification)
{
    const auto* fight = notification.body<FightVO>();
    if (!fight)
        return;
    FilterUtil::preCompileShader(FilterUtil::kBlurKey);

    auto& round = proxy<RoundProxy>();
    round.m_levelIndex = fight->m_levelIndex;
    round.m_dungeonId = fight->m_dungeonId;
    round.m_stageId = fight->m_stageId;
    round.m_combatId = fight->m_combatId;
    round.m_baalId = fight->m_baalId;
    round.m_baalTemplateId = fight->m_baalTemplateId;

    if (round.m_baalId != 0) {
        if (proxy<PlayerProxy>().player().m_pkValue < kLeastPkForBaal) {
            showServerError(kNotEnoughPkError);
            return;
        }
        round.m_currentWave = 0;
    } else {
        const auto* plot = configRow<qv_res::Plot>(round.m_stageId);
        if (!plot)
            return;
        if (round.m_combatId == 0)
            round.m_combatId = plot->startID;
        round.m_waveCount = plot->endID - plot->startID + 1;
        round.m_currentWave = round.m_combatId - plot->startID + 1;
    }
    round.m_selfCards.clear();
    round.m_reinforceUsed = false;
    const CardVO* reinforced = proxy<TacticProxy>().reinforcedCard();
    round.m_lentCard = reinforced ? reinforced->m_reinforcement.get() : nullptr;
    sendNotification(FightNotifications::QUEST_FIGHT_ROUND);
}

void RequestFightRoundCMD::execute(const mvc::Notification&)
{
    auto& round = proxy<RoundProxy>();
    if (round.m_baalId != 0) {
        round.m_baalRequestQueued = NetRequest::sendBaalCombarReq(round.m_baalId);
    } else if (isLastWaveUndecided()) {
        // It is asked for once: whatever the answer, or without one, the next fight is a new one.
        proxy<PlayerProxy>().player().m_dungeonState = DungeonState::kNone;
        NetRequest::sendGetLastDungeonCombatAckReq();
    } else {
        qv_proto::DungeonCombatReq request{};
        request.dungeon_id = round.m_dungeonId;
        request.stage_id = round.m_stageId;
        request.combat_id = round.m_combatId;
        for (const std::uint64_t cardId : proxy<TacticProxy>().m_teamCardIds)
            request.team_cards[request.team_cards_count++] = cardId;
        NetRequest::sendDungeonCombatReq(request);
    }
}

void CombatReqTimeOutCMD::execute(const mvc::Notification&)
{
    logDebug("CombatReqTimeOutCMD::execute");
    Scheduler::instance().setTimeScale(1);
    if (std::exchange(proxy<RoundProxy>().m_isResume, false))
        mvc::send(ModuleNames::LOGIN, LoginNotifications::OPEN_HOME);
    else if (proxy<RoundProxy>().m_roundList.empty())
        mvc::send(ModuleNames::FIGHT, FightNotifications::WAVE_UNANSWERED);
}

void RoundFlowCMD::execute(const mvc::Notification& notification)
{
    auto& round = proxy<RoundProxy>();
    round.m_baalSkip = false;
    round.m_isReplay = notification.number<bool>();
    // A wave starts at its speed level itself; only the speed button goes by a table.
    Scheduler::instance().setTimeScale(static_cast<float>(round.getCurrentFrameSpeed()));
    sendNotification(FightNotifications::SHOW_FIGHT);

    if (round.m_fightType == FightType::TeamFightRecord) {
        mvc::send(ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::NFF_DISABLE_SKIP);
        if (round.m_currentWave == 1) {
            mvc::send(ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::NFF_SHOW_FIGHT_BEGIN_ANIM);
            return;
        }
    }
    sendNotification(FightNotifications::INIT_LEADER);
    sendNotification(FightNotifications::ENTER_ARENA);
}

void StartRoundFightCMD::execute(const mvc::Notification&)
{
    auto& round = proxy<RoundProxy>();
    const auto playback = make<SequenceActionQueue>();
    for (const RoundVO& skill : round.m_roundList)
        playback->addAction(make<UseSkillAction>(skill));
    playback->addAction(make<WaveEndAction>());
    round.m_currentActionQueue = playback;

    if (round.m_fightType == FightType::TeamFightRecord)
        mvc::send(ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::NFF_ENABLE_SKIP);
    playback->excute();
}

void FightCompleteCMD::execute(const mvc::Notification&)
{
    auto& round = proxy<RoundProxy>();
    round.countSurvivors();
    round.m_isPaused = true;
    if (round.m_isWin && round.m_currentWave < round.m_waveCount)
        prepareNextWave();
    else if (round.isLastWave() && round.offersRevive() && round.m_star != RoundProxy::kFullStars)
        sendNotification(round.m_isWin ? FightNotifications::IMPROVE_JUDGE : FightNotifications::LAST_REVIVE);
    else
        sendNotification(FightNotifications::LEVEL_COMPLETED);
}

void FightCompleteCMD::prepareNextWave()
{
    auto& round = proxy<RoundProxy>();
    if (round.m_fightType == FightType::TeamFightRecord) {
        // The server fought the whole team fight: nobody arranges a team between its records, the next one follows.
        sendNotification(FightNotifications::FIGHT_CLEAR_ROUND);
        mvc::send(ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::CHECK_COMBAT_RECORD);
        return;
    }
    sendNotification(FightNotifications::ENTER_SET_TACTIC);
    ++round.m_currentWave;
    ++round.m_combatId;
    if (round.isAutomatic())
        sendNotification(FightNotifications::DRAG_COMPLETE);
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::CHECK_TRIGGER,
              CinematicVO(CinematicEvent::FightEnded, SceneId::Fight));
}

void ClearRoundCMD::execute(const mvc::Notification&)
{
    auto& round = proxy<RoundProxy>();
    if (const auto playback = std::move(round.m_currentActionQueue)) {
        logDebug("cancel currentActionQueue");
        playback->cancel();
    }
    round.clearRoundList();
    round.clearPlayerData();
}

void CheckYaoCardCMD::execute(const mvc::Notification&)
{
    logDebug("CheckYaoCardCMD::execute");
    for (const int first : {0, BattlePos::kFirstEnemyCard}) {
        std::vector<CardComponent*> side;
        for (int pos = first; pos < first + BattlePos::kCardsPerSide; ++pos)
            if (CardComponent* view = mediator<FightUIMediator>().getCardComponent(pos); view && view->card())
                side.push_back(view);
        const bool hasAura = std::ranges::any_of(side, [](const CardComponent* view) {
            return view->card()->m_profession == quorvel::YAO && view->card()->m_curHp > 0;
        });
        for (CardComponent* view : side)
            hasAura ? view->showYaoCardBuff() : view->hideYaoCardBuff();
    }
}
