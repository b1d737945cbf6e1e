#include "NeedForFight/Controller/FightReplies.h"

#include "Active/ActiveNotifications.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/ScreenLink.h"
#include "Common/Util/Find.h"
#include "Common/Util/Saturate.h"
#include "Fight/Controller/BattleFiller.h"
#include "Fight/FightNotifications.h"
#include "Main/Model/Gains.h"
#include "Main/Model/PlayerProxy.h"
#include "NeedForFight/Controller/RoomReplies.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "engine/action/Scheduler.h"
#include "net/service/NetRequest.h"

using Notify = NeedForFightNotifications;

namespace {

constexpr auto kTexts = "TeamFight";
/// The error row shown when a record does not come.
constexpr int kRecordMissingRow = 35002;
/// The server's refusal of a pick when the player has turned both of the round's cards.
constexpr int kNoClaimLeft = 32009;

NeedForFightProxy& teamFight()
{
    return proxy<NeedForFightProxy>();
}

void post(const char* name, mvc::Body body = {})
{
    mvc::send(ModuleNames::NEED_FOR_FIGHT, name, body);
}

/// What the bag gains from a card the player turned: items or card fragments. A card won joins the player's cards.
void creditTurnedCard(const qv_proto::normal_goods& won)
{
    if (won.item_type == qv_proto::GOODS_KIND_ITEM || won.item_type == qv_proto::GOODS_KIND_CARD_FRAGMENT)
        Gains::add(won.item_type, won.item_ptt_id, won.item_count);
}

/// A status asked for after a refused pick holds claims whose reply never came: the server credited them, and so
/// does the phone. A claim whose reply did come is counted already.
void creditClaimsWhoseReplyWasLost(const qv_proto::TeamFightStatusAck& fresh)
{
    bool cardWon = false;
    for (const qv_proto::normal_goods& won : teamFight().ownClaimsNotCounted(fresh)) {
        creditTurnedCard(won);
        cardWon |= won.item_type == qv_proto::GOODS_KIND_CARD;
    }
    // The status names the kind of a card won, not the card that the server made of it, which its list of the
    // player's cards holds. The cards held here already are kept as they are.
    if (cardWon)
        proxy<PlayerProxy>().askForCards(0);
}

void pickFirstUnclaimedRound()
{
    auto& model = teamFight();
    if (const auto round = model.firstUnclaimedRound())
        model.setCurRewardRound(*round);
}

/// The attacker is one of the room; the defender one of the monster tables.
BattleKind teamFightKind(const qv_proto::CombatRecordGetAck& ack)
{
    const qv_proto::CombatFlow& flow = ack.record;
    BattleKind kind;
    kind.type = FightType::TeamFightRecord;
    kind.playerAttacks = false;
    kind.inWaves = true;
    // A fighter whom the room does not hold still fights, under his id, level and hit points.
    if (!teamFight().initPlayeVoByCombatPlayer(flow.atk_player, kind.attacker)) {
        engine::logError("Error, not found combatPlayer in teamMembers {}", flow.atk_player.leader_id);
        kind.attacker.m_name.clear();
        kind.attacker.m_avatar = 0;
    }
    if (!kind.nameMonsterDefender(flow.def_player.leader_id & 0xffffffffU))
        engine::logError("ERROR: can't find config data at {}:{}", __FILE__, __LINE__);
    return kind;
}

int roundOfLastResult(const qv_proto::CombatFlow& flow)
{
    const auto results = flow.each_skill_results();
    return results.empty() ? 0 : results.back().round;
}

/// Back to the entry page, or to the activity hub once the day's fights are used.
void leaveTheFightFlow()
{
    if (teamFight().status.today_times > 1) {
        floatTeamFightTip("OpenTips");
        ScreenLink::open(ModuleNames::ACTIVE, ActiveNotifications::SHOW_NFF_LAYER);
    } else {
        post(Notify::SHOW_NEED_FOR_FIGHT_LAYER);
    }
}

} // namespace

void TeamFightStartAck::onSuccess(const qv_proto::TeamFightStartAck& ack)
{
    auto& model = teamFight();
    auto& status = model.status;
    model.leaveRoom();
    model.setCurPlayProgress(0);
    status.combat_num = 0;
    for (const std::uint64_t id : ack.each_record_ids())
        status.record_ids[status.combat_num++] = id;
    status.reward_rounds = 0;
    for (const qv_proto::TeamFightReward& reward : ack.each_reward_list())
        status.reward_list[status.reward_rounds++] = reward;
    model.setCurRewardRound(status.reward_rounds > 0 ? 0 : -1);
    model.startPending = true;
    NetRequest::sendTeamFightStatusReq();
}

void TeamFightStatusAck::onSuccess(const qv_proto::TeamFightStatusAck& ack)
{
    auto& model = teamFight();
    const bool rewardsAskedAgain = std::exchange(model.rewardsAskedAgain, false);
    if (rewardsAskedAgain)
        creditClaimsWhoseReplyWasLost(ack);
    model.setStatus(ack);
    const bool askedAgain = std::exchange(model.roomAskedAgain, false);
    if (model.isInTeamFight && model.startPending) {
        model.copyTeammatesIntoRoom();
        model.startPending = false;
        post(Notify::CHECK_COMBAT_RECORD);
    } else if (askedAgain) {
        // The room screen shows the room, or says that the player is no longer in it.
        post(Notify::UPDATE_ROOM_INFO);
    }
    if (rewardsAskedAgain) {
        model.copyTeammatesIntoRoom();
        post(Notify::UPDATE_REWARD_OPEN_STATUS);
    }
    post(Notify::UPDATE_NFF_AVAIABLE_COUNT_BUBBLE);
}

void GetCombatRecordAck::onSuccess(const qv_proto::CombatRecordGetAck& ack)
{
    auto& model = teamFight();
    auto& status = model.status;
    // A skip pressed while the next record was on its way meets that record: the result tells the rounds of the
    // last record, so that one is asked for instead. Not from here: until this reply has been handled, its request
    // counts as awaited, and the same request again would be refused.
    if (const int records = status.combat_num;
        model.skipPlayback && records > 0 && ack.record_id != status.record_ids[records - 1]) {
        scheduleOnce(&GetCombatRecordAck::askForTheLastRecord);
        return;
    }
    auto& battle = proxy<RoundProxy>();
    fillBattle(CombatRecord::of(ack.record), teamFightKind(ack));
    model.setCombatRound(roundOfLastResult(ack.record));
    battle.m_waveCount = status.combat_num;
    model.setAtkPlayerIndex(ack.record.atk_player.leader_id);

    if (model.skipPlayback) {
        model.skipPlayback = false;
        battle.m_isWin = false;
        battle.m_currentWave = status.combat_num;
        model.setCurPlayProgress(status.combat_num);
        NetRequest::sendTeamFightRecordPlayedReq(status.combat_num);
        post(Notify::NFF_SHOW_FIGHT_RESULT);
        return;
    }
    battle.m_currentWave = saturate(std::int64_t{model.getCurPlayProgress()} + 1);
    // A record with another after it leads the battle to ask for that one.
    battle.m_isWin = battle.m_currentWave < status.combat_num;
    model.setCurPlayProgress(battle.m_currentWave);
    NetRequest::sendTeamFightRecordPlayedReq(model.getCurPlayProgress());
    mvc::send(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
    mvc::send(ModuleNames::FIGHT, FightNotifications::REFRESH_CURRENT_FIGHTER);
}

void GetCombatRecordAck::askForTheLastRecord()
{
    const auto& status = teamFight().status;
    if (teamFight().skipPlayback && status.combat_num > 0)
        NetRequest::sendGetTeamCombatRecordReq(status.record_ids[status.combat_num - 1]);
}

void TFightGetCombatRecordTimeOutCMD::execute(const mvc::Notification&)
{
    engine::Scheduler::instance().setTimeScale(1);
    floatErrorText(kRecordMissingRow);
    post(Notify::CHECK_TEAMFIGHT_REWARD);
}

void NFFCheckStatusCMD::execute(const mvc::Notification&)
{
    auto& model = teamFight();
    model.isInTeamFight = true;
    const bool fromChat = model.getRoomIdFromChat() != -1;
    const auto refuseTheAdvert = [&](std::string_view tip) {
        model.setRoomIdFromChat(-1);
        floatRefusal(tr(tip, kTexts));
    };
    if (model.hasRecordsLeft() || model.hasUnGotReward()) {
        if (fromChat)
            return refuseTheAdvert("StillPendingTips");
        // A start that reached the player outside the team fight left its mark for the status reply that followed;
        // the fight is taken up here instead, and a later status reply, after a reconnection in a new room, must not
        // play it over again.
        model.startPending = false;
        model.copyTeammatesIntoRoom();
        pickFirstUnclaimedRound();
        post(model.hasRecordsLeft() ? Notify::CHECK_COMBAT_RECORD : Notify::SHOW_TEAM_FIGHT_REWARD_LAYER);
        return;
    }
    if (model.getRoomInfo().room_id == 0) {
        if (model.status.today_times > 1) {
            model.setRoomIdFromChat(-1);
            floatRefusal(tr("ChallengeCountOverTips", kTexts));
            model.isInTeamFight = false;
        } else if (!fromChat) {
            model.setEnterRoomLstFlag(true);
            NetRequest::sendNFFGetFriendRoomReq();
        } else {
            const int room = model.getRoomIdFromChat();
            model.setRoomIdFromChat(-1);
            NetRequest::sendEnterRoomReq(room);
        }
        return;
    }
    if (fromChat)
        return refuseTheAdvert("AlreadyInRoomTips");
    model.setLeaderRoomFlag(model.getActorByIdx(0).actor_rid == PlayerProxy::ACTOR_ID);
    post(model.getLeaderRoomFlag() ? Notify::SHOW_LEADER_ROOM_LAYER : Notify::SHOW_MEMBER_ROOM_LAYER);
}

void CheckCombatRecordCMD::execute(const mvc::Notification&)
{
    auto& model = teamFight();
    if (model.hasRecordsLeft()) {
        NetRequest::sendGetTeamCombatRecordReq(model.status.record_ids[model.getCurPlayProgress()]);
        return;
    }
    engine::Scheduler::instance().setTimeScale(1);
    post(Notify::CHECK_TEAMFIGHT_REWARD);
}

void CheckTeamFightReward::execute(const mvc::Notification&)
{
    auto& model = teamFight();
    if (model.getCurRewardRound() >= 0 && model.hasUnGotReward(model.getCurRewardRound())) {
        post(Notify::SHOW_TEAM_FIGHT_REWARD_LAYER);
        return;
    }
    post(Notify::CLEAR_TEAM_FIGHT_DATA);
    post(Notify::UPDATE_NFF_AVAIABLE_COUNT_BUBBLE);
    leaveTheFightFlow();
}

void ClearTeamFightDataCMD::execute(const mvc::Notification&)
{
    teamFight().clearFightData();
}

void TeamFightRecieveRewardAck::onSuccess(const qv_proto::TeamFightRecieveRewardAck& ack)
{
    using namespace qv_proto;
    auto& model = teamFight();
    const int round = model.getCurRewardRound();
    const TeamFightReward* reward = elementAt(model.status.each_reward_list(), round);
    const normal_goods* goods = reward ? elementAt(reward->reward_all, ack.index) : nullptr;
    if (!goods) {
        engine::logError("A team fight's reward {} of round {} is not there", ack.index, round);
        return;
    }
    const GoodsMiniInfo& info = ack.info;
    if (info.goods_type == REWARD_NORMAL) {
        creditTurnedCard(info.goods_union.normal);
    } else if (info.goods_type == REWARD_CARD) {
        for (const CardMiniInfo& card : info.goods_union.card.each_card())
            proxy<PlayerProxy>().pushCard(card);
    }
    const normal_goods turned = *goods;
    if (model.recordPick(round, PlayerProxy::ACTOR_ID, ack.index))
        post(Notify::CURRENT_REWARD_ROUND_OVER_NOTIFY);
    post(Notify::OPEN_TEAM_FIGHT_REWARD, turned);
}

void TeamFightRecieveRewardAck::onFailure(const qv_proto::TeamFightRecieveRewardAck& ack)
{
    ReplyCommand::onFailure(ack);
    // The server has both of the round's picks where the table still offers one: the reply to the last was lost. Its
    // status tells which cards the player took, and the table is dealt again from it.
    if (replyResult(ack) == kNoClaimLeft) {
        teamFight().rewardsAskedAgain = true;
        NetRequest::sendTeamFightStatusReq();
    }
}

void NFFOtherRewardAckCMD::onSuccess(const qv_proto::TeamFightOtherRewardAck& ack)
{
    auto& model = teamFight();
    model.recordPick(ack.reward_round, ack.actor_rid, ack.reward_index);
    if (ack.reward_round == model.getCurRewardRound())
        post(Notify::UPDATE_REWARD_OPEN_STATUS);
}

void NeedForFightRankAckCMD::onSuccess(const qv_proto::TeamFightRankListAck& ack)
{
    constexpr std::array kUpdates{Notify::UPDATE_RANK_LIST_LOW, Notify::UPDATE_RANK_LIST_MID,
                                  Notify::UPDATE_RANK_LIST_HIGH};
    NFFRankList* list = elementAt(proxy<NeedForFightRankProxy>().lists, ack.type);
    if (!list)
        return;
    if (ack.start_pos == 0)
        list->entries.clear();
    list->entries.insert(list->entries.end(), ack.each_rank().begin(), ack.each_rank().end());
    list->hasMore = false;
    if (ack.type < kUpdates.size())
        post(kUpdates[ack.type]);
}

void NeedForFightSelfRankAckCMD::onSuccess(const qv_proto::TeamFightSelfRankListAck& ack)
{
    NFFRankList& list = proxy<NeedForFightRankProxy>().lists[NFF_RANK_SELF];
    list.entries.assign(ack.each_rank().begin(), ack.each_rank().end());
    list.startPos = ack.start_pos;
    list.hasMore = false;
    post(Notify::UPDATE_RANK_LIST_SELF);
}
