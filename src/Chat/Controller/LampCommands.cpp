/*
 * Fetches recent system announcements for the notice strip and files them. GetRecentLampCMD asks
 * for what is newer than the last known system message, held back by a throttle in LampProxy that
 * GetRecentLampAckCMD refills with each batch.
 */
#include "Chat/Controller/LampCommands.h"

#include "Chat/Model/ChatProxy.h"
#include "Chat/Model/LampProxy.h"
#include "Chat/Model/SystemMsgParser.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "net/service/NetRequest.h"

using namespace qv_proto;

namespace {

/// How long the strip waits for the next batch after one has come.
constexpr std::int64_t kLampThrottleMs = 3000;
constexpr int kFlowerEvent = 10;

} // namespace

void GetRecentLampCMD::execute(const mvc::Notification&)
{
    NetRequest::sendGetAllNationMiniInfoReq();
    auto& lamps = proxy<LampProxy>();
    const std::int64_t now = engine::Clock::instance().nowMs();
    // The time since the previous call is taken off the throttle: from 3000, a call 1000 ms later
    // leaves 2000 and asks for nothing. The call that brings it to 0 or below does not ask either;
    // the next one does.
    if (lamps.lampThrottle > 0 && lamps.lastLampRequest != 0)
        lamps.lampThrottle -= now - lamps.lastLampRequest;
    else
        NetRequest::sendGetRecentLampReq(proxy<ChatProxy>().getLastMessageId(CHANNEL_SYSTEM));
    lamps.lastLampRequest = now;
}

void GetRecentLampAckCMD::onSuccess(const GetRecentRevolvingLampAck& ack)
{
    // A fetched announcement reaches the world tab less often than a pushed one.
    constexpr int kWorldShareOfTen = 3;
    auto& chat = proxy<ChatProxy>();
    auto& lamps = proxy<LampProxy>();
    lamps.lampThrottle = kLampThrottleMs;
    for (const RevolvingLampMessage& lamp : ack.each_messages()) {
        ChatMessage message{
            .messageId = lamp.message_id, .channel = CHANNEL_SYSTEM, .messageType = CHAT_MESSAGE_LAMP, .isLamp = true};
        // Done before parsing, so the gift counts even without a wording.
        if (lamp.event_type == kFlowerEvent)
            chat.pushFlowerHistory(lamp);
        const auto announcement = SystemMsgParser::parserMsg(lamp);
        if (announcement) {
            message.text = announcement->text;
            // A draw of 0, 1 or 2 lets the announcement into the world tab; from 3 on it stays in
            // the system channel.
            message.showInWorld = announcement->showInWorld && engine::randomInt(0, 9) < kWorldShareOfTen;
        }
        // Noted for unworded lamps too, so the next request starts after them.
        chat.pushMsgId(message);
        if (announcement) {
            chat.pushChatMessage(message);
            lamps.addLampData(message.text);
        }
    }
}
