#include "Market/Controller/MarketCommands.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/LocalTime.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/Gains.h"
#include "Main/Model/PlayerProxy.h"
#include "Market/View/MarketMediator.h"
#include "proto/Codes.h"

using namespace engine;
using namespace qv_proto;

namespace {

struct Prize {
    int kind;
    int id;
    int count;
};

/// By box.
std::vector<Prize> prizesOf(const qv_res::Market& row)
{
    return {{row.r1_item_type, row.r1_item_id, row.r1_item_num}, {row.r2_item_type, row.r2_item_id, row.r2_item_num},
            {row.r3_item_type, row.r3_item_id, row.r3_item_num}, {row.r4_item_type, row.r4_item_id, row.r4_item_num},
            {row.r5_item_type, row.r5_item_id, row.r5_item_num}, {row.r6_item_type, row.r6_item_id, row.r6_item_num},
            {row.r7_item_type, row.r7_item_id, row.r7_item_num}, {row.r8_item_type, row.r8_item_id, row.r8_item_num},
            {row.r9_item_type, row.r9_item_id, row.r9_item_num}};
}

const qv_res::Market* rowOfTheDay(int groupId, std::time_t serverTime)
{
    constexpr int kDaysPerWeek = 7;
    const int weekday = localTime(serverTime).tm_wday;
    return configTable<qv_res::Market>().findFirst(
        [&](const auto& row) { return row.group == groupId && row.weekday % kDaysPerWeek == weekday; });
}

/// Each of the reply's cards serves one prize, so that two prizes of one template are two cards.
void creditCard(int templateId, const BazarGetRewardAck& ack)
{
    const CardInfo* info = proxy<ConfigProxy>().cardInfo(templateId);
    if (!info)
        return logError("The lottery's prize, card {}, is not in the table", templateId);
    auto& player = proxy<PlayerProxy>();
    for (const RewardCard& made : ack.each_reward_card()) {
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

/// The group, if there is such a one.
MarketMediator::BoxGroup* noteState(int groupId, int brokenBoxes, int serverTime)
{
    auto& lottery = mediator<MarketMediator>();
    lottery.m_serverTime = serverTime;
    MarketMediator::BoxGroup* group = lottery.group(groupId);
    if (group)
        group->brokenBoxes = brokenBoxes;
    return group;
}

} // namespace

void QueryBazarInfoAckCMD::onSuccess(const QueryBazarInfoAck& ack)
{
    if (auto* group = noteState(ack.group_id, ack.pass_round, ack.server_time))
        group->hasArrived = true;
}

void BazarRollAckCMD::onSuccess(const BazarRollAck& ack)
{
    noteState(ack.group_id, ack.curr_round, ack.server_time);
}

void BazarGetRewardAckCMD::onSuccess(const BazarGetRewardAck& ack)
{
    noteState(ack.group_id, 0, ack.server_time);
    const qv_res::Market* row = rowOfTheDay(ack.group_id, ack.server_time);
    if (!row)
        return;
    int box = 0;
    for (const Prize& prize : prizesOf(*row)) {
        if (++box > ack.curr_round)
            break;
        if (prize.kind == GOODS_KIND_ITEM)
            Gains::add(prize.kind, prize.id, prize.count);
        else if (prize.kind == GOODS_KIND_CARD)
            creditCard(prize.id, ack);
    }
}
