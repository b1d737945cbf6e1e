/*
 * Applies the robbery replies to the equipment model and turns their fights into battles. A
 * robbery or revenge reply is kept whole, its scroll and tokens are booked, and its combat flow is
 * parsed into rounds before the FIGHT module is told to play them; a replay parses the kept flow
 * again. The opponent's name and picture come from m_robOpponent, which must be set before a fight
 * is parsed. Durations that arrive as seconds left are stored as end times on the device's clock.
 */
#include "Equipment/Controller/RobberyCommands.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/Util/Saturate.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Fight/Controller/BattleFiller.h"
#include "Fight/FightNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/base/Clock.h"
#include "net/service/NetRequest.h"
#include "res/equipment.h"

using namespace qv_proto;
using Notify = EquipNotifications;

namespace {

constexpr const char* kTokenHint = "equipCount";
constexpr int kTokensBought = 21005;

EquipmentProxy& equipment()
{
    return proxy<EquipmentProxy>();
}

void tell(std::string_view name, mvc::Body body = {})
{
    mvc::send(ModuleNames::EQUIP, name, body);
}

std::time_t now()
{
    return engine::Clock::instance().now();
}

/// Seconds from now, as the server counts them, on the device's clock. Widened first, so that no sum wraps.
std::time_t fromNow(std::uint64_t seconds)
{
    std::int64_t end = now();
    // The cap comes before the cast, since an unsigned value above INT64_MAX would turn negative
    // and put the end in the past.
    addSaturating(end, static_cast<std::int64_t>(std::min<std::uint64_t>(seconds, INT64_MAX)));
    return static_cast<std::time_t>(end);
}

void setNextRobTime(std::uint32_t secondsLeft)
{
    engine::logDebug("setRobLeftTime {}", secondsLeft);
    equipment().m_nextRobTime = fromNow(secondsLeft);
}

// Keeps token items and free tokens apart; the hint shows the free ones alone. With 3 items and 2
// free tokens it shows 2.
void countTokens(int items, int free)
{
    auto& model = equipment();
    model.m_robTokenItems = items;
    model.m_robTokens = free;
    proxy<HintProxy>().updateHint(kTokenHint, free);
}

/// The fight of a robbery or a revenge, against the current opponent, into the battle.
void parseFight(const CombatFlow& flow, FightType type, bool won)
{
    // The flow is not asked who the opponent is. A revenge sets this from its own reply, while for
    // a robbery it has to be in the model already.
    const ActorRankInfo& opponent = equipment().m_robOpponent;
    BattleKind kind = BattleKind::ofPlayer(type);
    kind.defender.m_name = ombrel_kbr::textOf(opponent.name);
    kind.defender.m_avatar = opponent.avatar;
    kind.won = won;
    fillBattle(CombatRecord::of(flow), kind);
}

/// A new fight is kept for its replay in the battle reports; one without rounds is not played.
void startPlayback()
{
    auto& round = proxy<RoundProxy>();
    if (round.m_roundList.empty())
        return;
    round.saveFightRecord();
    mvc::send(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
}

} // namespace

void ScrollRobberyAckCMD::onSuccess(const ScrollRobberyAck& ack)
{
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kRobberyToken, ack.item_token_count);
    auto& model = equipment();
    model.m_selfCultivation = ack.self_cultivation;
    model.m_lastRobbery = ack;
    // A scroll is gained only if the robbery's result is 0 and the fight was won; a lost fight
    // still updates tokens and cool-down.
    if (ack.rob_result == 0 && ack.won != 0)
        model.addScroll(ack.robbed_scroll.ptt_id, ack.robbed_scroll.count);
    countTokens(ack.item_token_count, ack.token_count);
    parseFight(ack.combat_flow, FightType::Robbery, ack.won != 0);
    setNextRobTime(ack.next_robable_time);
    // The full list that comes back replaces the local scrolls, the one just added included, and
    // renews the protection time.
    NetRequest::sendGetScrollListReq();
    // Has to follow parseFight, because it checks and saves the rounds of the fight just parsed.
    startPlayback();
}

void ScrollRobberyRevengeAckCMD::onSuccess(const RobberyRevengeAck& ack)
{
    auto& model = equipment();
    // Must come before parseFight below, which would otherwise show the previous opponent.
    model.m_robOpponent = ack.oppo;
    model.m_lastRevenge = ack;
    if (ack.rev_result == 0 && ack.won != 0)
        model.addScroll(ack.rev_scroll.ptt_id, ack.rev_scroll.count);
    countTokens(ack.item_token_count, ack.token_count);
    parseFight(ack.combat_flow, FightType::RobberyRevenge, ack.won != 0);
    startPlayback();
}

void ScrollRobberyQueryAckCMD::onSuccess(const ScrollRobberyQueryAck& ack)
{
    // The cool-down comes with the list, which the page shows with it.
    setNextRobTime(ack.next_robable_time);
    tell(Notify::SCROLL_ROBBERY_LIST_DATA, ack);
}

void ScrollRobberyTokenQueryAckCMD::onSuccess(const RobberyTokenQueryAck& ack)
{
    auto& model = equipment();
    model.m_robTokenBuyable = ack.buyable_token;
    model.m_cdResetCost = saturate(ack.next_cd_reset_cost);
    countTokens(ack.item_token_count, ack.count);
    tell(Notify::ROBBERY_TOKEN_DATA);
}

void ScrollRobberyPurchaseAckCMD::onSuccess(const RobberyTokenPurchaseAck& ack)
{
    auto& model = equipment();
    model.m_robTokenItems = ack.count;
    model.m_robTokenBuyable = ack.buyable_token;
    proxy<HintProxy>().updateHint(kTokenHint, ack.count);
    // Capped before the cast, so that a balance beyond the signed range does not become negative.
    proxy<PlayerProxy>().player().m_gold = static_cast<std::int64_t>(std::min<std::uint64_t>(ack.gold, INT64_MAX));
    tell(Notify::ROBBERY_TOKEN_DATA);
    // The message is floated only if the error table has a row for it.
    if (configTable<qv_res::ErrorConfig>().find(kTokensBought))
        floatSuccessText(kTokensBought);
}

void ScrollRobCDResetAckCMD::onSuccess(const ResetRobberyCDAck& ack)
{
    proxy<PlayerProxy>().player().m_gold = static_cast<std::int64_t>(std::min<std::uint64_t>(ack.gold, INT64_MAX));
    // Zero seconds left puts the end at the present moment, so the cool-down is over.
    setNextRobTime(0);
    equipment().m_cdResetCost = saturate(ack.next_cd_reset_cost);
    tell(Notify::RESET_ROB_CD_SUCCESS);
}

void ScrollRobberyNotifyAckCMD::onSuccess(const ScrollRobberyNotifyAck& ack)
{
    auto& model = equipment();
    const Scroll& robbed = ack.robbed_scroll;
    // Without a config row for the scroll there is neither a message nor a removal; the syntheses
    // and the protection time below are still updated.
    if (const auto* row = configTable<qv_res::ScrollData>().find(robbed.ptt_id)) {
        // The second text is for a robbery that also broke a synthesis: a count of 0 picks the
        // first, 1 or more the second.
        const char* key = ack.failed_synth_count > 0 ? "scrollRobbedNotifyTips2" : "scrollRobbedNotifyTips1";
        floatMessage(tr(key, "Equip", std::string(ombrel_kbr::textOf(row->name))));
        model.removeScroll(robbed.ptt_id, robbed.count);
    }
    for (const ScrollSynthesisInfo& broken : ack.each_failed_synth_info())
        model.removeScrollSynthesisInfo(broken.recipe_id);
    model.m_protectEndTime = fromNow(ack.robbery_protection_time_left);
    tell(Notify::SYNTHESIS_SCROLL_REFRESH);
}

void ScrollRobberyRevengeQueryAckCMD::onSuccess(const RobberyRevengeQueryAck& ack)
{
    tell(Notify::SCROLL_ROBBERY_REVENGE_LIST_DATA, ack);
}

void PlayBackRobFightCMD::execute(const mvc::Notification&)
{
    const auto& model = equipment();
    // The type of the fight last loaded decides which of the two kept replies is parsed again.
    switch (proxy<RoundProxy>().m_fightType) {
    case FightType::Robbery:
        parseFight(model.m_lastRobbery.combat_flow, FightType::Robbery, model.m_lastRobbery.won != 0);
        break;
    case FightType::RobberyRevenge:
        parseFight(model.m_lastRevenge.combat_flow, FightType::RobberyRevenge, model.m_lastRevenge.won != 0);
        break;
    // Returns instead of breaking, so that no battle is announced for a fight that was not parsed
    // here.
    default: return;
    }
    // Sent directly and not through startPlayback, so a replay is not saved as a new record. The
    // body true sets it apart from a first playing, which sends none.
    mvc::send(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY, true);
}
