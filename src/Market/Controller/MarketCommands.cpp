/*
 * Turns the server's lottery replies and timeouts into changes of the cached group state, the
 * player's gains and the open screen. Successful replies first go through noteState, which updates
 * the mediator's cache, and then reach the screen, whose pointer is checked because it need not be
 * open. Collected prizes are worked out from the day's table row, while the reply supplies the ids
 * of the new cards.
 */
#include "Market/Controller/MarketCommands.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/Gains.h"
#include "Main/Model/PlayerProxy.h"
#include "Market/Model/MarketPrizes.h"
#include "Market/View/MarketLayer.h"
#include "Market/View/MarketMediator.h"
#include "proto/Codes.h"

using namespace engine;
using namespace qv_proto;

namespace {

MarketMediator& lottery()
{
    return mediator<MarketMediator>();
}

/// Each of the reply's cards serves one prize, so that two prizes of one template are two cards.
void creditCard(int templateId, const BazarGetRewardAck& ack)
{
    const CardInfo* info = proxy<ConfigProxy>().cardInfo(templateId);
    if (!info)
        return MarketPrizes::logMissingPrize();
    auto& player = proxy<PlayerProxy>();
    for (const RewardCard& made : ack.each_reward_card()) {
        // A card the player already has is passed over, and that is what pairs prizes with cards.
        // If boxes 2 and 4 both hold template 501 and the reply brings cards 9001 and 9002, the
        // first call pushes 9001; the second finds it owned and takes 9002.
        if (std::cmp_not_equal(+made.card_ptt_id, templateId) || player.getCardVO(made.card_id))
            continue;
        const auto card = make<CardVO>();
        card->m_cardId = made.card_id;
        card->initWithCardInfo(info);
        card->setIsNew(true);
        player.pushCard(card);
        return;
    }
}

/// The group, if there is such a one. The cache follows every reply, whether the screen is open or not.
MarketMediator::BoxGroup* noteState(int groupId, int brokenBoxes, int serverTime)
{
    auto& state = lottery();
    state.m_serverTime = serverTime;
    MarketMediator::BoxGroup* group = state.group(groupId);
    if (group)
        group->brokenBoxes = brokenBoxes;
    return group;
}

void creditPrizes(const qv_res::Market& row, const BazarGetRewardAck& ack)
{
    // Boxes are credited from 1 up to the reply's round, so a round of 3 credits boxes 1, 2 and 3.
    // The cap keeps a larger round within the row's nine prizes.
    for (int box = 1; box <= std::min<int>(ack.curr_round, MarketPrizes::kMostBoxes); ++box) {
        const MarketPrizes::Prize prize = MarketPrizes::prizeOf(row, box);
        if (prize.kind == GOODS_KIND_ITEM)
            Gains::add(prize.kind, prize.id, prize.count);
        else if (prize.kind == GOODS_KIND_CARD)
            creditCard(prize.id, ack);
    }
}

} // namespace

void QueryBazarInfoAckCMD::onSuccess(const QueryBazarInfoAck& ack)
{
    if (auto* group = noteState(ack.group_id, ack.pass_round, ack.server_time))
        group->hasArrived = true;
    if (MarketLayer* screen = lottery().screen())
        screen->setPassround(ack.group_id, ack.pass_round, ack.server_time, false);
}

void BazarRollAckCMD::onFailure(const BazarRollAck& ack)
{
    if (MarketLayer* screen = lottery().screen())
        screen->resetBreak(true);
    showServerError(ack.result);
}

void BazarRollAckCMD::onSuccess(const BazarRollAck& ack)
{
    noteState(ack.group_id, ack.curr_round, ack.server_time);
    MarketLayer* screen = lottery().screen();
    if (!screen)
        return;
    // The board on show may have changed while the roll was out: the price is that of the group rolled.
    screen->subPrice(ack.group_id);
    if (ack.roll_result == 1)
        screen->setPassround(ack.group_id, ack.curr_round, ack.server_time, true);
    else
        screen->lose(ack.group_id);
    // Comes last, because it judges the silver and the broken boxes after the calls above have
    // updated them.
    screen->resetBreak(false);
}

void BazarGetRewardAckCMD::onSuccess(const BazarGetRewardAck& ack)
{
    noteState(ack.group_id, 0, ack.server_time);
    if (const qv_res::Market* row = MarketPrizes::rowOfTheDay(ack.group_id, ack.server_time)) {
        // The window takes its number of lines from the board, so it opens before clearBox reaches
        // that board.
        if (MarketLayer* screen = lottery().screen())
            screen->showRewardWindow(ack.group_id, row);
        creditPrizes(*row, ack);
    }
    if (MarketLayer* screen = lottery().screen())
        screen->clearBox(ack.group_id);
}

void BazarRollReqTimeoutCMD::execute(const mvc::Notification&)
{
    floatErrorText(ErrorRow::kNoAnswer);
    if (MarketLayer* screen = lottery().screen())
        screen->resetBreak(true);
}

// Collecting is sent without the guard that rolls use, so there is nothing to release here.
void BazarGetRewardReqTimeoutCMD::execute(const mvc::Notification&)
{
    floatErrorText(ErrorRow::kNoAnswer);
}
