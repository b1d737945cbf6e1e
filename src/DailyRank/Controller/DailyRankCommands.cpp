#include "DailyRank/Controller/DailyRankCommands.h"

#include "DailyRank/DailyRankNotifications.h"
#include "DailyRank/Model/DailyRankProxy.h"
#include "Home/View/HomePlayerPanel.h"
#include "Main/Model/PlayerProxy.h"

using namespace qv_proto;

void DailyRankListAckCMD::onSuccess(const DailyRankListAck& ack)
{
    auto& model = proxy<DailyRankProxy>();
    if (model.currentType != ack.rank_type) {
        // A late page of the ranking shown before: the page has asked for another since.
        if (DailyRankProxy::isRankType(model.currentType))
            return;
        model.clearCacheRankData();
    }
    model.selfPos = ack.self_pos;
    for (const DailyRankElement& element : ack.each_rank())
        if (element.actor_id != 0)
            model.elements.push_back(element);
    model.hasMorePages =
        ack.count != 0 && std::int64_t{model.pageSize} * (std::int64_t{model.pageIndex} + 1) < ack.total_count;
    mvc::send(ModuleNames::DAILY_RANK, DailyRankNotifications::DAILY_RANK_LIST_DATA, ack.rank_type);
}

void DailyRankViewerOpAckCMD::onSuccess(const DailyRankViewerOpAck& ack)
{
    proxy<DailyRankProxy>().settleOpinion(true);
    proxy<PlayerProxy>().player().m_gold = ack.gold;
}

// The answers come in the order of the requests, and a refusal need not name what it refuses.
void DailyRankViewerOpAckCMD::onFailure(const DailyRankViewerOpAck& ack)
{
    showServerError(ack.ret);
    proxy<DailyRankProxy>().settleOpinion(false);
    // What the row took off the gold shown comes back; the player's own gold was never spent.
    HomePlayerPanel::Gold = proxy<PlayerProxy>().player().m_gold;
    mvc::send(ModuleNames::DAILY_RANK, DailyRankNotifications::DAILY_RANK_OPINION_REFUSED, ack.target_rid);
}
