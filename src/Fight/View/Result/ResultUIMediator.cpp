/*
 * Leads from the end of a fight to the screen that follows it, one notification at a time. A Story
 * or Elite fight gets a win or lose layer first, while the other types that come this far go
 * straight to onVerdictShown(), which picks the next step by first clear, fight type and outcome.
 * The chest and the result list follow for a win that no other feature takes over, and each
 * layer's closing notification starts the next step. RoundProxy carries the state that the steps
 * share, and the reward reply stays in m_rewardAck because both the chest and the list are filled
 * from it.
 */
#include "Fight/View/Result/ResultUIMediator.h"

#include "Baal/BaalNotifications.h"
#include "Baal/Model/BaalProxy.h"
#include "Boss/BossNotifications.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/Util/Layouts.h"
#include "Equipment/EquipNotifications.h"
#include "Fight/FightNotifications.h"
#include "Fight/FightSounds.h"
#include "Fight/Model/RoundProxy.h"
#include "Fight/View/CardDragging.h"
#include "Fight/View/FightLayer.h"
#include "Fight/View/FightPictures.h"
#include "Fight/View/FightUIMediator.h"
#include "Fight/View/Result/QuestResultFirstLayer.h"
#include "Fight/View/Result/QuestResultOpenRewardLayer.h"
#include "Fight/View/Result/ResultListLayer.h"
#include "Fight/View/Result/VerdictLayers.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Home/HomeNotifications.h"
#include "Login/LoginNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/QuestNotifications.h"
#include "QuestElite/EliteQuestNotifications.h"
#include "Rank/RankNotifications.h"
#include "System/SystemNotifications.h"
#include "engine/action/Scheduler.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/TextureCache.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr int kResultZOrder = 101;
constexpr const char* kResultListLayout = "quest_result_list.ccbi";

FightLayer* fightScreen()
{
    return mediator<FightUIMediator>().getFightLayer();
}

// Reads the fight type and stage from RoundProxy, so both must be set before a call. They must
// also stay the same between decodeChestAhead() and showChest(), or the pictures decoded would
// belong to another layout than the one shown.
const char* chestLayout()
{
    const auto& round = proxy<RoundProxy>();
    if (round.m_fightType != FightType::Elite)
        return "quest_result_open_reward.ccbi";
    const auto* plot = configRow<qv_res::Plot>(round.m_stageId);
    // A stage without a Plot row gets the elite layout without a key.
    return plot && plot->isKeyOpen ? "quest_result_open_reward_elite_key.ccbi" : "quest_result_open_reward_elite.ccbi";
}

} // namespace

ResultUIMediator::ResultUIMediator()
{
    on(FightNotifications::LEVEL_COMPLETED, &ResultUIMediator::onLevelCompleted);
    on(FightNotifications::CHECK_PLAYER_STATE, &ResultUIMediator::resumeWonLevel);
    on(FightNotifications::SHOW_BOX_RESULT, &ResultUIMediator::onChestReply);
    on(FightNotifications::SHOW_RESULT_WIN, &ResultUIMediator::showWin);
    on(FightNotifications::SHOW_RESULT_LOST, &ResultUIMediator::showLost);
    on(FightNotifications::SHOW_RESULT_COMPLETE, &ResultUIMediator::onVerdictShown);
    on(FightNotifications::SHOW_RESULT_FRIST_COMPLETE, &ResultUIMediator::showChest);
    on(FightNotifications::SHOW_RESULT_OPEN_BOX_COMPLETE, &ResultUIMediator::showResultList);
    on(FightNotifications::SHOW_RESULT_LIST_COMPLETE, &ResultUIMediator::onResultListClosed);
    on(FightNotifications::BACK_TO_QUEST, &ResultUIMediator::backToQuest);
    on(FightNotifications::WAVE_REFUSED, &ResultUIMediator::leaveFight);
    // A fight left before its chest shows, or one whose result goes to another feature, takes no chest: what was
    // decoded for it goes at the change of scene that leaves the fight, rather than waiting for the next chest.
    on(FightNotifications::FIGHT_LAYER_EXIT, [this](const mvc::Notification&) { m_chestPictures = nullptr; });
    forward(FightNotifications::GOODS_REFRESH, m_chestLayer, &QuestResultOpenRewardLayer::refreshGoldAgateKey);
}

void ResultUIMediator::onLevelCompleted()
{
    stopMusic();
    // The scheduler is one shared instance, so a time scale left over from the fight would also
    // drive whatever runs after it.
    Scheduler::instance().setTimeScale(1);
    auto& round = proxy<RoundProxy>();
    round.m_isPaused = false;
    // These three types have their own ending and return before the fight's controls are hidden,
    // so they reach neither a verdict nor a chest.
    switch (round.m_fightType) {
    case FightType::GuildDungeon: NetRequest::sendGuildCombatSettleReq(proxy<GuildProxy>().dungeonStageId); return;
    case FightType::TeamFightRecord: return onTeamFightRecordEnded();
    case FightType::WorldBoss: return mvc::send(ModuleNames::BOSS, BossNotifications::SHOW_BOSS_RESULT);
    default: break;
    }
    if (FightLayer* screen = fightScreen()) {
        screen->hideFightUI();
        screen->setReviveRectInvisible();
    }
    if (round.m_isWin)
        decodeChestAhead();
    // The win and lose layers send SHOW_RESULT_COMPLETE themselves once they are done. The other
    // types have no such layer and send it here, so both ways meet in onVerdictShown().
    if (round.m_fightType == FightType::Story || round.m_fightType == FightType::Elite)
        round.m_isWin ? showWin() : showLost();
    else
        sendNotification(FightNotifications::SHOW_RESULT_COMPLETE);
}

void ResultUIMediator::onTeamFightRecordEnded()
{
    mvc::send(ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::NFF_DISABLE_SKIP);
    if (auto& teamFight = proxy<NeedForFightProxy>(); teamFight.skipPlayback) {
        // When playback is skipped, only the last record is asked for: with a combat_num of 3 that
        // is record_ids[2]. The result is not shown in this call then. Without records the index
        // would be -1, so that case resets the round and falls through to the result.
        if (const int records = teamFight.status.combat_num; records > 0) {
            NetRequest::sendGetTeamCombatRecordReq(teamFight.status.record_ids[records - 1]);
            return;
        }
        teamFight.combatRound = 0;
    }
    mvc::send(ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::NFF_SHOW_FIGHT_RESULT);
}

void ResultUIMediator::resumeWonLevel()
{
    PlayerVO& player = proxy<PlayerProxy>().player();
    // Decided afresh at each CHECK_PLAYER_STATE and nowhere else in this class, so the value still
    // holds when onResultListClosed() reads it several screens later.
    m_backToQuest = player.m_dungeonState != DungeonState::kChestWaits;
    if (m_backToQuest)
        return;
    // Cleared as the chest is taken up, so that the next check does not resume the same level
    // again.
    player.m_dungeonState = DungeonState::kNone;

    auto& round = proxy<RoundProxy>();
    // No fight has just set the outcome here, yet onVerdictShown() tests it before it goes on to
    // the chest.
    round.m_isWin = true;
    // Other levels take their ids from the selection in QuestProxy, while an Elite round keeps
    // those already in RoundProxy.
    if (round.m_fightType != FightType::Elite) {
        round.m_dungeonId = proxy<QuestProxy>().m_selectedDrama;
        round.m_stageId = proxy<QuestProxy>().m_selectedLevel;
    }
    stopMusic();
    if (FightLayer* screen = fightScreen())
        screen->hideFightUI();
    decodeChestAhead();
    showWin();
}

void ResultUIMediator::onVerdictShown()
{
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::UPDATE_DAY_ACTIVE);
    const auto& round = proxy<RoundProxy>();
    // Comes before the choice by type, so a first clear with a card shows that card whatever the
    // fight was. The chest then follows through SHOW_RESULT_FRIST_COMPLETE, not through a second
    // pass here.
    if (round.m_isFirstClear && !round.m_firstClearCards.empty())
        return showFirstClear();

    switch (round.m_fightType) {
    case FightType::Arena:
    case FightType::FriendDuel:
    case FightType::ArenaRevenge: return mvc::send(ModuleNames::RANK, RankNotifications::SHOW_PVP_RESULT);
    case FightType::Baal:
        // Only a queued request has a reply to wait for.
        proxy<BaalProxy>().m_fightResultPending = NetRequest::sendQueryBaalListByIDReq(round.m_baalId, true);
        return;
    case FightType::Robbery:
    case FightType::RobberyRevenge: return mvc::send(ModuleNames::EQUIP, EquipNotifications::SHOW_ROB_SCROLL_RESULT);
    case FightType::GuildFight: return mvc::send(ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_FIGHT_RESULT);
    // A lost fight skips the chest and the list and goes on as if the list had just been closed.
    default: return round.m_isWin ? showChest() : sendNotification(FightNotifications::SHOW_RESULT_LIST_COMPLETE);
    }
}

void ResultUIMediator::onChestReply(const mvc::Notification& notification)
{
    const auto* ack = notification.body<qv_proto::DungeonRewardAck>();
    if (!ack)
        return;
    // Copied even when no chest layer is there to take it, since showResultList() reads it later.
    // A notification without a body leaves the earlier reply in place.
    m_rewardAck = *ack;
    if (m_chestLayer)
        m_chestLayer->setData(m_rewardAck);
}

void ResultUIMediator::onResultListClosed()
{
    // The exchange clears the flag while testing it, so a new Baal is announced once. The
    // announcement takes the place of both ways out below.
    if (auto& baals = proxy<BaalProxy>(); std::exchange(baals.m_hasNewBaal, false))
        mvc::send(ModuleNames::BAAL, BaalNotifications::SHOW_NEW_BAAL, baals.m_newBaal);
    else if (m_backToQuest)
        sendNotification(FightNotifications::BACK_TO_QUEST);
    else
        mvc::send(ModuleNames::LOGIN, LoginNotifications::OPEN_HOME);
}

void ResultUIMediator::leaveFight()
{
    // A refusal that arrives after the fight screen has gone is ignored, so it does not pull the
    // player out of another screen.
    if (fightScreen())
        sendNotification(FightNotifications::BACK_TO_QUEST);
}

void ResultUIMediator::backToQuest()
{
    if (proxy<RoundProxy>().m_fightType == FightType::Elite)
        mvc::send(ModuleNames::ELITE_QUEST, EliteQuestNotifications::SHOW_ELITE_QUEST);
    else
        mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST);
}

// The chest comes after the verdict, read in the frame that shows it: its pictures took 1 ms of that frame. The verdict
// leaves the worker the time to decode them; what the chest does not show is let go of as it shows.
void ResultUIMediator::decodeChestAhead()
{
    // The object serves only as an owner for the decoded pictures. A further call replaces it and
    // so gives up the hold of the one before.
    m_chestPictures = make<Object>();
    TextureCache::instance().decodeAhead(layoutPictureFiles(chestLayout()), m_chestPictures.get());
}

void ResultUIMediator::showWin()
{
    if (present(readLayout<QuestResultWinLayer>(FightPictures::kWinLayout)))
        playSound(FightSounds::kVictory);
}

void ResultUIMediator::showLost()
{
    if (!present(readLayout<QuestResultLoseLayer>(FightPictures::kLostLayout)))
        return;
    playSound(FightSounds::kDefeat);
    playSound(FightSounds::kLament);
}

// Needs at least one entry in m_firstClearCards, which onVerdictShown() checks; only the first
// card is shown.
void ResultUIMediator::showFirstClear()
{
    const auto layer = readLayout<QuestResultFirstLayer, CardLayer>("quest_result_first.ccbi");
    if (present(layer))
        layer->setCardData(*proxy<RoundProxy>().m_firstClearCards.front());
}

void ResultUIMediator::showChest()
{
    const auto layer = readLayout<QuestResultOpenRewardLayer, FightJianTouLayer>(chestLayout());
    // Must come after the layout is read: until then this owner is what keeps the decoded
    // pictures, and dropping it sooner would waste the work done ahead.
    m_chestPictures = nullptr;
    m_chestLayer = layer;
    proxy<RoundProxy>().m_isChestOpened = false;
    present(layer);
}

void ResultUIMediator::showResultList()
{
    const auto list = readLayout<ResultListLayer>(kResultListLayout);
    // The fight screen is tested before present(), because present() would go home without it.
    // Here a missing screen or layout counts as a closed list instead, so the chain still reaches
    // onResultListClosed().
    if (list && fightScreen() && present(list))
        list->setData(m_rewardAck);
    else
        sendNotification(FightNotifications::SHOW_RESULT_LIST_COMPLETE);
}

// A null layer, as from a layout that could not be read, is handled like a missing fight screen.
// The way home has already been sent when this gives false, so callers only have to leave the
// layer alone.
bool ResultUIMediator::present(Node* layer)
{
    FightLayer* screen = fightScreen();
    if (!screen || !layer) {
        logError("error, ResultUIMediator::_resultFatalHandler fightLayer is Null");
        mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
        return false;
    }
    screen->addChild(layer, kResultZOrder);
    return true;
}
