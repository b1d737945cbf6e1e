/*
 * Turns the server's answers during a campaign level into battle state and tells the screens about
 * it. A wave's reply goes through loadCombat, which fills RoundProxy by way of parseCombat, and
 * then through playCombat, which announces the wave or leads the player out if it brought no
 * skills. The reply to a resume takes the same path and moves the wave counter back in between.
 * Revive and chest replies work on the state the waves have left, where m_isPaused and
 * m_isChestOpened decide how much a late or repeated answer may still change.
 */
#include "Fight/Controller/FightReplies.h"

#include "Cinematic/Model/CinematicFightGuideData.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Fight/Controller/BattleFiller.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Login/LoginNotifications.h"
#include "Main/Model/Gains.h"
#include "Main/Model/PlayerProxy.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/QuestNotifications.h"
#include "QuestElite/Model/EliteQuestProxy.h"
#include "System/Model/PrizeProxy.h"
#include "System/SystemNotifications.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"

using namespace engine;
using namespace qv_proto;

namespace {

/// A combat that the tutorial takes over while its level is the furthest that the player has reached.
struct GuidedCombat {
    int combatId;
    int level;

    // Combat 101011 matches while m_curLevel is 10101; once that has moved on, say to 10102, the
    // same combat is played as the server tells it.
    bool matches(const DungeonCombatAck& ack) const
    {
        return ack.combat_id == combatId && proxy<QuestProxy>().m_curLevel == level;
    }
};
constexpr GuidedCombat kFirstCombat{101011, 10101};
constexpr int kFirstCombatSkillAction = 142, kFirstCombatSpeaker = 3;
constexpr GuidedCombat kScriptedCombat{101042, 10104};
constexpr int kScriptedCombatTrigger = 12;

// The BattleKind tells fillBattle how to read the reply. It gets the lent card as a bare pointer,
// so the reference in RoundProxy has to outlive the call.
void parserPlayer(const DungeonCombatAck& ack)
{
    proxy<PlayerProxy>().setEnergy(ack.energy);
    BattleKind kind =
        BattleKind::ofPlayer(EliteQuestProxy::isEliteLevel(ack.stage_id) ? FightType::Elite : FightType::Story);
    kind.won = ack.att_won == 1;
    // A card of the player's side that the player does not own is the one lent for the level.
    kind.lentCard = proxy<RoundProxy>().m_lentCard.get();
    kind.inWaves = true;
    // Without its leader the defending side is not set up, and no card of either side stands.
    kind.placesCards = kind.nameMonsterDefender(ack.def_player.leader_id);
    fillBattle(CombatRecord::inlineOf(ack), kind);
}

// Each borrowed card counts by itself: two of them add 2 to the daily activity and ask for two
// reward checks.
void countBorrowedCards()
{
    for (const CardVO* card : proxy<RoundProxy>().m_selfCards) {
        if (!card->m_isReinforcement)
            continue;
        proxy<PrizeProxy>().updateActiveData(DailyActivity::Reinforcements, 1);
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::CHECK_REWARD_REACH);
    }
}

void parseRound()
{
    // Counting at the first wave alone keeps a level of three waves from counting the same card
    // three times.
    if (proxy<RoundProxy>().m_currentWave == 1)
        countBorrowedCards();
}

/// The very first fight opens with a step of the tutorial.
void insertCinematicRound(const DungeonCombatAck& ack)
{
    auto& rounds = proxy<RoundProxy>().m_roundList;
    // An empty list has to stay empty, because playCombat takes it as the sign that no wave came;
    // an inserted step would hide that.
    if (!kFirstCombat.matches(ack) || rounds.empty())
        return;
    RoundVO opening;
    opening.m_attackerId = PlayerProxy::ACTOR_ID;
    opening.m_skillActionId = kFirstCombatSkillAction;
    opening.m_casterPos = kFirstCombatSpeaker;
    opening.m_nextAttackPos = opening.m_nextDefendPos = -1;
    // At the front, so that the playback reaches it before the first skill from the server.
    rounds.insert(rounds.begin(), opening);
}

void parseFD(const DungeonCombatAck& ack)
{
    auto& round = proxy<RoundProxy>();
    round.m_isFirstClear = ack.is_fd != 0;
    // The card list is left alone here; RoundProxy::clearPlayerData is what empties it.
    if (!round.m_isFirstClear)
        return;
    for (const Card& record : ack.each_fd_reward_cards())
        round.m_firstClearCards.push_back(Gains::takeNewCard(record));
}

void parseCombat(const DungeonCombatAck& ack)
{
    // A wave that is still playing gives way: the server has gone on to this one.
    parserPlayer(ack);
    parseRound();
    auto& round = proxy<RoundProxy>();
    round.m_star = ack.star;
    round.m_reviveCostGold = ack.revive_cost_gold;
    round.m_alreadyFullStar = ack.already_full_star != 0;
    insertCinematicRound(ack);
    parseFD(ack);
}

void loadCombat(const DungeonCombatAck& ack)
{
    // Progress moves with a won combat only if it is the last of its elite level; an earlier wave
    // changes nothing here.
    if (EliteQuestProxy::isEliteLevel(ack.stage_id) && EliteQuestProxy::isLastCombat(ack.stage_id, ack.combat_id) &&
        ack.att_won)
        proxy<EliteQuestProxy>().updateDongeonProgess(EliteQuestProxy::getSerialNumByLevelId(ack.stage_id));
    if (kScriptedCombat.matches(ack)) {
        proxy<CinematicProxy>().directSetCurTrigger(kScriptedCombatTrigger);
        const auto scripted = std::make_unique<DungeonCombatAck>();
        // When the simulation reports false, the server's own reply is parsed below instead.
        if (CinematicFightGuideData::simulateDungonAck(ack, *scripted))
            return parseCombat(*scripted);
    }
    parseCombat(ack);
}

/// A reinforcement serves for one fight.
void dismissReinforcement()
{
    auto& round = proxy<RoundProxy>();
    // m_lentCard stays set although the formation loses the card, because reviveTeam still passes
    // it to refillOwnCards.
    round.m_reinforceUsed = round.m_lentCard != nullptr;
    proxy<TacticProxy>().removeReinforcement();
    mvc::send(ModuleNames::TACTIC, TacticNotifications::CALC_CARD_ADDTION);
}

/// Leads the player out of a level whose next wave will not come.
void abandonLevel()
{
    auto& round = proxy<RoundProxy>();
    // Reading the flag also lowers it, so one resume opens the home screen once. Outside a resume
    // the refusal is announced only while m_roundList is empty; if it still holds skills, this
    // function does nothing.
    if (std::exchange(round.m_isResume, false))
        mvc::send(ModuleNames::LOGIN, LoginNotifications::OPEN_HOME);
    else if (round.m_roundList.empty())
        mvc::send(ModuleNames::FIGHT, FightNotifications::WAVE_REFUSED);
}

void playCombat()
{
    auto& round = proxy<RoundProxy>();
    if (round.m_roundList.empty())
        return abandonLevel();
    // Lowered only after the check above, since abandonLevel needs the flag to tell a resume from
    // a fight under way.
    round.m_isResume = false;
    dismissReinforcement();
    mvc::send(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
}

void refuseCombat(int code)
{
    // The way out is taken first, so the error message comes after the change of screen has been
    // requested.
    abandonLevel();
    showServerError(code);
}

// The order matters: countSurvivors goes by m_curHp and so needs the refilled cards, and
// REVIVE_CARD goes out last so that its receivers find hit points, count and ids up to date.
void reviveTeam(const DungeonCombatReviveAck& ack)
{
    auto& round = proxy<RoundProxy>();
    BattleKind kind;
    kind.lentCard = round.m_lentCard.get();
    refillOwnCards(ack.cards, kind);
    round.countSurvivors();
    round.m_revivedCardIds.clear();
    for (int i = 0; i < ack.revive_count; ++i)
        round.m_revivedCardIds.push_back(+ack.revive_cards[i]);
    // The ids of an earlier revive are gone by now, so m_revivedCardIds names only the cards of
    // this reply.
    mvc::send(ModuleNames::FIGHT, FightNotifications::REVIVE_CARD);
}

void collectCards(const DungeonRewardAck& ack)
{
    for (const Card& record : ack.each_cards())
        proxy<PlayerProxy>().pushCard(CardVO::fromServer(record));
    for (const CardFragment& fragment : ack.each_card_fragments())
        Gains::add(GOODS_KIND_CARD_FRAGMENT, fragment.ptt_id, fragment.count);
}

void collectEquipment(const DungeonRewardAck& ack)
{
    auto& equipment = proxy<EquipmentProxy>();
    // A piece whose ptt_id has no row in the equipment table is passed over, while fragments and
    // scrolls are added without such a check.
    for (const Equipment& record : ack.each_equipments())
        if (configRow<qv_res::EquipData>(record.ptt_id))
            Gains::takeEquipment(record);
    for (const EquipFragment& fragment : ack.each_equip_fragments())
        equipment.addEquipFragment(fragment);
    for (const Scroll& scroll : ack.each_scrolls())
        equipment.addScroll(scroll.ptt_id, scroll.count);
}

// These are totals and not gains: they replace the old values, so a reward must not be added to
// them a second time.
void adoptTotals(const DungeonRewardAck& ack)
{
    PlayerVO& player = proxy<PlayerProxy>().player();
    player.setLv(ack.curr_level);
    proxy<PlayerProxy>().setEnergy(ack.curr_energy);
    player.m_energyMax = ack.curr_energy_max;
    player.m_exp = ack.curr_exp;
    player.m_silver = ack.curr_silver;
    player.m_stone = ack.curr_stone;
    player.m_gold = ack.curr_gold;
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kGoldKey, ack.gold_key_count);
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kAgateKey, ack.agate_key_count);
}

} // namespace

void FightRoundResponseCMD::onSuccess(const DungeonCombatAck& ack)
{
    loadCombat(ack);
    // Relies on loadCombat having stored the star of this reply. A star of 0 leaves the quest's
    // grade as it was.
    if (const auto& round = proxy<RoundProxy>(); round.m_fightType == FightType::Story && round.m_star != 0)
        proxy<QuestProxy>().updateCurLevelStar(round.m_star);
    playCombat();
}

void FightRoundResponseCMD::onFailure(const DungeonCombatAck& ack)
{
    refuseCombat(ack.result);
}

void LastFightRoundResponseCMD::onSuccess(const GetLastDungeonCombatAckAck& ack)
{
    const DungeonCombatAck& combat = ack.last_dungeon_combat_ack;
    // The reply carries a code of its own inside the outer one, and a refused combat must not
    // reach the model.
    if (combat.result != 0) {
        refuseCombat(combat.result);
        return;
    }
    loadCombat(combat);
    // A resumed fight sets out for the wave after the last one fought.
    auto& round = proxy<RoundProxy>();
    round.m_combatId = combat.combat_id;
    // A counter of 3 becomes 2, and one of 0 stays 0 instead of turning negative.
    round.m_currentWave = std::max(round.m_currentWave - 1, 0);
    playCombat();
}

/// The outer code counts only if no wave has come with it.
void LastFightRoundResponseCMD::onFailure(const GetLastDungeonCombatAckAck& ack)
{
    const DungeonCombatAck& combat = ack.last_dungeon_combat_ack;
    // With an inner result of 7 the call goes to onSuccess, which refuses with that 7 and not with
    // the outer code. With a result of 0 and four skills, the wave is played.
    if (combat.result == 0 && combat.results_count == 0)
        refuseCombat(ack.ret);
    else
        onSuccess(ack);
}

void DungeonCombatReviveAckCMD::onSuccess(const DungeonCombatReviveAck& ack)
{
    if (ack.type == ReviveChoice::kAccept)
        return;
    auto& round = proxy<RoundProxy>();
    // Taken over before the pause check, so the balance is right even for an answer that comes
    // late.
    proxy<PlayerProxy>().player().m_gold = ack.gold;
    // This too must precede the pause check, or the "improve" answer would return without raising
    // the grade to 3.
    if (round.isLastWave())
        round.m_star = RoundProxy::kFullStars;
    // The answer to "improve" finds the results on screen, and so may one that comes late.
    if (!round.m_isPaused)
        return;

    reviveTeam(ack);
    const bool enemiesStand = std::ranges::any_of(round.m_enemyCards, [](CardVO* card) { return card->m_curHp > 0; });
    // After a won wave with no enemy left standing, REVIVE_CARD is all that is sent. A lost wave
    // goes on in either case.
    if (enemiesStand || !round.m_isWin)
        mvc::send(ModuleNames::FIGHT, FightNotifications::DRAG_COMPLETE);
}

void DungeonCombatReviveAckCMD::onFailure(const DungeonCombatReviveAck& ack)
{
    showServerError(ack.ret);
    // A lost last wave has no other way on, so the offer is made again; in any other state the
    // error message is enough.
    if (proxy<RoundProxy>().hangsOnRevive())
        mvc::send(ModuleNames::FIGHT, FightNotifications::LAST_REVIVE);
}

void GetDungeonRewardCMD::onSuccess(const DungeonRewardAck& ack)
{
    auto& round = proxy<RoundProxy>();
    auto& quest = proxy<QuestProxy>();
    // Cards, fragments and scrolls are added to what the player has, so a second success would
    // grant them twice. The flag is raised before anything is handed out.
    if (std::exchange(round.m_isChestOpened, true))
        return;
    collectCards(ack);
    collectEquipment(ack);
    // Must be read before adoptTotals overwrites m_exp, or the experience from before the chest is
    // lost.
    round.m_expBefore = proxy<PlayerProxy>().player().m_exp;
    round.m_star = ack.star;
    adoptTotals(ack);
    // Sent once the totals are in place, so receivers can set m_expBefore against the new
    // experience.
    mvc::send(ModuleNames::FIGHT, FightNotifications::SHOW_BOX_RESULT, ack);

    if (round.m_fightType == FightType::Story)
        quest.clearSelectedLevel(ack.star);
    if (!quest.isFinishGuideDramaRecently())
        mvc::send(ModuleNames::QUEST, QuestNotifications::UPDATE_QUEST_STATE);
    if (FeatureUnlockCheck::checkUnlockIn(FeatureKey::RewardCentre))
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::CHECK_REWARD_REACH);
}

void GetDungeonRewardCMD::onFailure(const DungeonRewardAck& ack)
{
    // A failure that follows a success is dropped, so it does not pull the player away from the
    // results to the home screen.
    if (proxy<RoundProxy>().m_isChestOpened)
        return;
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
    showServerError(ack.result);
}
