/*
 * Asks the server for the elite fight counts and, when the reply succeeds, stores the counts and
 * both key totals before it sends the refresh, so that whoever handles the refresh finds the
 * models up to date.
 */
#include "QuestElite/Controller/FightCountCommands.h"

#include "Home/Model/GoodsProxy.h"
#include "QuestElite/EliteQuestNotifications.h"
#include "QuestElite/Model/EliteQuestProxy.h"
#include "net/service/NetRequest.h"

void GetEliteDungeonFightCountCMD::execute(const mvc::Notification&)
{
    NetRequest::sendGetDungeonFightCountReq();
}

void GetEliteDungeonFightCountAck::onSuccess(const qv_proto::GetEliteDungeonFightCountAck& ack)
{
    proxy<EliteQuestProxy>().updateFightCounts(ack);
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kAgateKey, ack.agate_key_count);
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kGoldKey, ack.gold_key_count);
    mvc::send(ModuleNames::ELITE_QUEST, EliteQuestNotifications::ELITE_FIGHT_COUNT_REFRESH);
}
