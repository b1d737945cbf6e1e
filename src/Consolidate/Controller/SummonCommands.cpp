/*
 * Opens the summon screens and turns the reply to a draw into pearls, cards, equipment and a list
 * of results to show. The order within a reply matters: the purse is updated first, the results
 * are gathered next, a free draw is postponed, and the results move to ConsolidataProxy before the
 * next screen is announced. SummonMediator remembers which kind was drawn and whether it was free.
 * The free times assumed here last until LotteryConfigAckCMD stores the server's own.
 */
#include "Consolidate/Controller/SummonCommands.h"

#include "Common/Util/Saturate.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/View/SummonLayer.h"
#include "Consolidate/View/SummonMediator.h"
#include "Consolidate/View/SummonResultLayer.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Model/Gains.h"
#include "Main/Model/PlayerProxy.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"

using namespace engine;
using qv_proto::ActorLotteryAck;

namespace {

using Results = std::vector<Ref<SummonVO>>;

// What is assumed after a free draw, until the server has told the true times.
constexpr int kSpiritFreeSeconds = 300;
// One day; the spirit draw above waits five minutes.
constexpr int kLandFreeSeconds = 86'400;

SummonVO& add(Results& results, SummonVO::Kind kind)
{
    // The reference is to the SummonVO itself and not to the vector's slot, so it stays good when
    // the vector grows.
    return *results.emplace_back(make<SummonVO>(kind));
}

void updatePurse(const ActorLotteryAck& ack, LotteryType type)
{
    auto& goods = proxy<GoodsProxy>();
    // The reply holds totals, so the sky pearls that a land draw brought are the difference from
    // the old count: 12 now and 10 before make 2. This has to come before updateGoodsInfo() below,
    // which replaces the old count.
    if (type == LotteryType::Land)
        proxy<ConsolidataProxy>().m_skyPearlGain =
            saturate(std::int64_t{ack.sky_pearl} - goods.getGoodsCountByID(pearlOf(LotteryType::Sky)));

    PlayerVO& player = proxy<PlayerProxy>().player();
    player.m_spiritPearl = ack.spirit_pearl;
    player.m_landPearl = ack.land_pearl;
    player.m_skyPearl = ack.sky_pearl;
    player.m_gold = ack.gold;
    player.m_silver = ack.silver;
    // The pearl totals are kept both in the player's data and among the goods, so a change to one
    // must be made to the other.
    goods.updateGoodsInfo(pearlOf(LotteryType::Spirit), ack.spirit_pearl);
    goods.updateGoodsInfo(pearlOf(LotteryType::Land), ack.land_pearl);
    goods.updateGoodsInfo(pearlOf(LotteryType::Sky), ack.sky_pearl);
}

void takeCards(const ActorLotteryAck& ack, bool fragmentsAreFree, Results& results)
{
    for (const qv_proto::Card& record : ack.each_cards())
        add(results, SummonVO::Kind::Card).m_card = Gains::takeNewCard(record);
    for (int i = 0; i < ack.card_fragment_count; ++i) {
        const auto card = make<CardVO>();
        // A fragment that cannot be shown as a card is passed over entirely: it gets no result and
        // is not reported to Gains.
        if (!PlayerProxy::initCardVoWithFragment(*card, ack.card_fragments[i]))
            continue;
        card->m_isFree = fragmentsAreFree;
        add(results, SummonVO::Kind::Card).m_card = card;
        // card_fragments_inc runs parallel to card_fragments by index and holds what this draw
        // added.
        Gains::add(qv_proto::GOODS_KIND_CARD_FRAGMENT, ack.card_fragments[i].ptt_id, ack.card_fragments_inc[i]);
    }
}

void takeEquipment(const ActorLotteryAck& ack, bool fragmentsAreFree, Results& results)
{
    auto& equipment = proxy<EquipmentProxy>();
    for (int i = 0; i < ack.equip_count; ++i) {
        Gains::takeEquipment(ack.equipments[i]);
        add(results, SummonVO::Kind::Equipment).m_equipment = ack.equipments[i];
    }

    for (int i = 0; i < ack.equip_fragment_count; ++i) {
        equipment.addEquipFragment(ack.equip_fragments[i]);
        SummonVO& result = add(results, SummonVO::Kind::EquipFragment);
        // The stock takes the record as it was sent, but the player is shown only the increase
        // from this draw.
        result.m_equipFragment = {.ptt_id = ack.equip_fragments[i].ptt_id, .count = ack.equip_fragments_inc[i]};
        result.m_isFree = fragmentsAreFree;
    }
    for (int i = 0; i < ack.scroll_count; ++i) {
        equipment.addScroll(ack.scrolls[i].ptt_id, ack.scrolls[i].count);
        add(results, SummonVO::Kind::Scroll).m_scroll = ack.scrolls[i];
    }
}

void postponeFreeDraw(LotteryType type)
{
    auto& model = proxy<ConsolidataProxy>();
    if (type == LotteryType::Spirit)
        model.m_spiritFreeTime += kSpiritFreeSeconds;
    else if (type == LotteryType::Land)
        model.m_landFreeTime += kLandFreeSeconds;
    // Asked for after a free draw of any kind, so that the assumed times are soon replaced.
    NetRequest::sendLotteryConfigReq();
}

} // namespace

void ShowSummonCMD::execute(const mvc::Notification& notification)
{
    const auto screen = mediator<SummonMediator>().loadSummonLayer();
    // The page is chosen before the scene changes, so the screen opens on the right tab.
    if (screen)
        screen->changePage(notification.number());
    changeScene(screen, SummonLayer::kLayout);
}

void ShowSummonResultCMD::execute(const mvc::Notification&)
{
    changeScene(SummonResultLayer::create(), SummonResultLayer::kLayout);
}

void GetActorLotteryAckCMD::onReply(const ActorLotteryAck&)
{
    // Cleared without looking at the result, so a refused draw does not block the next one.
    mediator<SummonMediator>().m_isSummoning = false;
}

void GetActorLotteryAckCMD::onSuccess(const ActorLotteryAck& ack)
{
    auto& summon = mediator<SummonMediator>();
    // The reply is taken to belong to the kind that was drawn, whatever m_lotteryType held until
    // now.
    const LotteryType type = summon.m_lotteryType = summon.m_drawnType;
    updatePurse(ack, type);
    Results results;
    // Fragments are marked as free for a sky draw only; this has nothing to do with
    // m_isFreeSummon.
    takeCards(ack, type == LotteryType::Sky, results);
    takeEquipment(ack, type == LotteryType::Sky, results);
    if (summon.m_isFreeSummon)
        postponeFreeDraw(type);

    // With nothing to show, the summon screen tells what the draw has cost.
    const bool broughtNothing = results.empty();
    // The list is moved away here, which is why its emptiness was noted first.
    proxy<ConsolidataProxy>().m_summonResults = std::move(results);
    mvc::send(ModuleNames::CONSOLIDATA,
              broughtNothing ? ConsolidataNotifications::SHOW_SUMMON : ConsolidataNotifications::SHOW_SUMMON_RESULT);
}

void ActorLotteryTimeoutCMD::execute(const mvc::Notification&)
{
    mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SUMMON_STOP);
}

void LotteryConfigAckCMD::onSuccess(const qv_proto::LotteryConfigAck& ack)
{
    auto& summon = mediator<SummonMediator>();
    summon.m_skyPearlCost = ack.sky_pearl_cost;
    summon.m_landPearlCost = ack.land_pearl_cost;
    summon.m_spiritPearlCost = ack.spirit_pearl_cost;
    // The costs are stored in any case; the layer is refreshed only if there is one, as the reply
    // may come while another screen is shown.
    if (summon.m_summonLayer)
        summon.m_summonLayer->updatePriceAndRemain();

    auto& model = proxy<ConsolidataProxy>();
    model.m_spiritFreeRemain = ack.spirit_remain;
    model.m_spiritFreeTime = ack.spirit_ts;
    model.m_landFreeTime = ack.land_ts;
    // Both notices follow the new times, so the countdowns worked out from the proxy are already
    // right.
    mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SUMMON_FREE_UPDATE);
    mvc::send(ModuleNames::HOME, HomeNotifications::UPDATE_FREE_SUMMON_STATUS);
}

void LotteryConfigAckCMD::onFailure(const qv_proto::LotteryConfigAck& ack)
{
    logInfo("the prices of summons were refused with code {}", +ack.result);
}
