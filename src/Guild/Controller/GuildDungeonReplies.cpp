/*
 * Stores the server's guild dungeon replies in `GuildProxy`, then posts the notices that open or
 * redraw its layers. Status and combat replies take their request's flag in `onReply`, and the
 * handler of the outcome then reads the member that keeps it. A failed or unanswered settlement,
 * like a fight refused from a result, leads to `returnToGuildDungeonMap`, which asks for the
 * stages anew. A fight's data goes through `fillBattle` before the battle is told that its rounds
 * are ready.
 */
#include "Guild/Controller/GuildDungeonReplies.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Fight/Controller/BattleFiller.h"
#include "Fight/FightNotifications.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "net/service/NetRequest.h"

#include <algorithm>

using namespace qv_proto;

namespace {

constexpr const char* kDungeonHint = "GUILD_DUNGEON";

void showGuildTip(std::string_view key)
{
    // A key whose text is empty floats nothing.
    if (const std::string& text = tr(key, "Guild"); !text.empty())
        floatMessage(text);
}

void post(const char* name)
{
    mvc::send(ModuleNames::GUILD, name);
}

} // namespace

void returnToGuildDungeonMap()
{
    // `GuildDungeonStatusAckCMD` takes this true flag as `m_opensMap`, so the answer opens the map
    // rather than redrawing it.
    proxy<GuildProxy>().sendFlagged(GuildDungeonStatusReq::kMsgId, true, NetRequest::sendGuildDungeonStatusReq);
}

void GuildDungeonStatusAckCMD::onReply(const GuildDungeonStatusAck&)
{
    m_opensMap = proxy<GuildProxy>().getReqFlag(GuildDungeonStatusReq::kMsgId);
}

void GuildDungeonStatusAckCMD::onSuccess(const GuildDungeonStatusAck& ack)
{
    auto& guild = proxy<GuildProxy>();
    guild.dungeonRemainCount = ack.remain_count;
    // The copy checks no bounds, so `dungeonStageStatus` must be at least as long as the message's
    // array.
    std::ranges::copy(ack.stage_status, guild.dungeonStageStatus.begin());
    proxy<HintProxy>().updateHint(kDungeonHint, ack.remain_count);
    post(m_opensMap ? GuildNotifications::CMD_SHOW_GUILD_DUNGEON_LAYER : GuildNotifications::CMD_DATA_UPDATED);
}

void GuildDungeonOpenAckCMD::onSuccess(const GuildDungeonOpenAck&)
{
    constexpr std::uint8_t kOpened = 1;
    showGuildTip("DungeonOpenTips");
    auto& guild = proxy<GuildProxy>();
    // The stage is the one that the panel asked for; none is chosen after a log-out.
    const int stage = guild.dungeonSelectedStage;
    // Stages count from 1 and the array from 0: stage 3 marks element 2. The OR sets the opened
    // bit and keeps the status's other bits.
    if (stage >= 1 && stage <= std::ssize(guild.dungeonStageStatus))
        guild.dungeonStageStatus[stage - 1] |= kOpened;
    post(GuildNotifications::CMD_UPDATE_GUILD_DUNGEON_LAYER);
}

void GuildDungeonCombatAckCMD::onReply(const GuildDungeonCombatAck&)
{
    m_askedFromResult = proxy<GuildProxy>().getReqFlag(GuildDungeonCombatReq::kMsgId);
}

void GuildDungeonCombatAckCMD::onFailure(const GuildDungeonCombatAck& ack)
{
    showServerError(ack.ret);
    if (m_askedFromResult)
        returnToGuildDungeonMap();
}

void GuildDungeonCombatAckCMD::onSuccess(const GuildDungeonCombatAck& ack)
{
    proxy<GuildProxy>().dungeonStageId = ack.stage_id;
    BattleKind kind = BattleKind::guildDungeon(ack.def_player);
    kind.won = ack.att_won != 0;
    fillBattle(CombatRecord::inlineOf(ack), kind);
    proxy<RoundProxy>().m_isFirstClear = false;
    mvc::send(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
}

void GuildCombatSettleAckCMD::onSuccess(const GuildCombatSettleAck& ack)
{
    auto& guild = proxy<GuildProxy>();
    guild.settleMobHpMax = ack.mob_hp_max;
    guild.settleMobHpNow = ack.mob_hp_now;
    guild.settleDamage = ack.damage;
    guild.settleSilverAdd = ack.silver_add;
    // `silver` is the new balance and replaces the old one; `silver_add` is kept for the result
    // layer, and adding it here would count the gain twice.
    proxy<PlayerProxy>().player().m_silver = ack.silver;
    post(GuildNotifications::CMD_SHOW_DUNGEON_FIGHT_RESULT_LAYER);
}

void GuildCombatSettleAckCMD::onFailure(const GuildCombatSettleAck& ack)
{
    showServerError(ack.ret);
    returnToGuildDungeonMap();
}

void GuildCombatSettleTimeOutCMD::execute(const mvc::Notification&)
{
    returnToGuildDungeonMap();
}

void GuildBidStatusAckCMD::onSuccess(const GuildBidStatusAck& ack)
{
    auto& guild = proxy<GuildProxy>();
    guild.dungeonStageId = ack.stage_id;
    guild.wishMyIndex = ack.my_index;
    guild.wishRewardTime = ack.reward_time;
    std::ranges::copy(ack.spoils_count, guild.wishSpoilsCount.begin());
    std::ranges::copy(ack.bid_count, guild.wishBidCount.begin());
    post(GuildNotifications::CMD_SHOW_WISH_LAYER);
}

void GuildBidAckCMD::onSuccess(const GuildBidAck& ack)
{
    showGuildTip("DungeonWishSuccTips");
    // The wish is not added to the stored counts here: the status reply brings the new ones and
    // shows the wish layer.
    NetRequest::sendGuildDungeonBidStatusReq(ack.stage_id);
}

void GuildBidRankAckCMD::onSuccess(const GuildBidRankAck& ack)
{
    auto& guild = proxy<GuildProxy>();
    // Cleared before the check, so that a spoil nobody wishes for leaves no earlier queue behind;
    // it floats a refusal and opens no layer.
    guild.wishQueue.clear();
    const auto biders = ack.each_bider();
    if (biders.empty()) {
        floatRefusal(tr("NoWisherDetailTips", "Guild"));
        return;
    }
    guild.wishQueue.assign(biders.begin(), biders.end());
    guild.wishQueueBidIndex = ack.bid_index;
    guild.wishQueueMyPos = ack.my_pos;
    post(GuildNotifications::CMD_SHOW_WISH_QUEUE_LAYER);
}
