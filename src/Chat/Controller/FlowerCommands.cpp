/*
 * Takes the server's flower replies into the proxies and then tells the chat's views to redraw.
 * Statistics and ranking go to TopFlowerProxy, while the result of a gift updates goods and gold.
 * The timeout commands stand in for replies that did not come.
 */
#include "Chat/Controller/FlowerCommands.h"

#include "Chat/ChatNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Model/PlayerProxy.h"

#include <algorithm>

using namespace qv_proto;

void GetFlowerStatAckCMD::onSuccess(const GetFlowerStatAck& ack)
{
    proxy<TopFlowerProxy>().updateData(ack.got_flower, ack.rank);
    mvc::send(ModuleNames::CHAT, ChatNotifications::REFRESH_TOP_FLOWER_LAYER);
}

void GetFlowerTopTenAckCMD::onSuccess(const GetFlowerTopTenAck& ack)
{
    auto& ranking = proxy<TopFlowerProxy>();
    // Set before the redraw is asked for, as is the list, so the ranking shows both from the same
    // reply.
    ranking.seasonEndTime = static_cast<std::uint32_t>(ack.season_end_time);
    ranking.updateTopData(ack.each_list());
    mvc::send(ModuleNames::CHAT, ChatNotifications::REFRESH_TOP_FLOWER_LAYER);
}

void SendFlowerAckCMD::onSuccess(const SendFlowerAck& ack)
{
    // The reply carries the flowers left, not the number spent, so the count is replaced rather
    // than reduced.
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kFlower, ack.my_flower_count);
    // A negative amount is stored as 0.
    proxy<PlayerProxy>().player().m_gold = std::max<std::int64_t>(ack.gold_count, 0);
    mvc::send(ModuleNames::CHAT, ChatNotifications::SEND_FLOWER_ACK);
}

void GetFlowerReqTimeoutCMD::execute(const mvc::Notification&)
{
    const std::string text = errorText(ErrorRow::kNoAnswer);
    if (text.empty())
        return;
    floatRefusal(text);
    mvc::send(ModuleNames::CHAT, ChatNotifications::REFRESH_TOP_FLOWER_LAYER);
}

void SendFlowerReqTimeoutCMD::execute(const mvc::Notification&)
{
    // Even without its text, so that the window does not stay locked.
    mvc::send(ModuleNames::CHAT, ChatNotifications::SEND_FLOWER_ACK, errorText(ErrorRow::kNoAnswer));
}
