#include "net/service/KBRProtoCodec.h"

#include <cstring>

using qv_proto::MsgId;
using qv_proto::qvpkg;

namespace proto {

constexpr std::size_t kRequestDumpSize = 16384, kReplyDumpSize = 102400;

bool isLoginMessage(std::uint16_t msgId)
{
    switch (msgId) {
    case MsgId::ActorLoginReq:
    case MsgId::ZaphAccountLoginReq:
    case MsgId::ActorQuickLoginReq:
    case MsgId::P91LoginReq:
    case MsgId::P91QuickLoginReq:
    case MsgId::iToolsLoginReq:
    case MsgId::iToolsQuickLoginReq:
    case MsgId::ActorPingAck: return true;
    default: return false;
    }
}

MessagePtr KBRProtoEncoder::encodedCopy(const Message& request)
{
    const qvpkg& packet = request.packet<qvpkg>();
    const ombrel_kbr::RecordInfo* record = qvpkg::messageInfo(packet.head.msg_id);
    MessagePtr copy = takeUncleared();
    copy->m_head = request.m_head;
    copy->write(0, request.data().first(sizeof packet.head + (record ? record->size : 0)));
    if (Encode(*copy) != kCodecOk) {
        recycle(std::move(copy));
        return nullptr;
    }
    moveStreamTo(*copy);
    return copy;
}

void KBRProtoEncoder::EncodeHead(qvpkg& packet)
{
    packet.head.version = qvpkg::CURRVERSION;
    packet.head.actor_id = actor_id;
    // Logins carry tokens and session ids, and the balance query a store's receipt.
    const bool secret = isLoginMessage(packet.head.msg_id) || packet.head.msg_id == MsgId::ActorBalanceQueryReq;
    if (!secret && net::packetTextsRead())
        net::log("send request : {}", net::dumpOf(packet, kRequestDumpSize));
}

CodecResult KBRProtoDecoder::Parse(std::map<int, int>& ackToRequest, const std::set<int>& waitingAcks,
                                   const Deliver& deliver)
{
    std::vector<MessagePtr> messages;
    const CodecResult result = Parse(messages);
    // The connection hands over whole packets, so what is left will never become one.
    ConsumeBuffer();

    for (MessagePtr& message : messages) {
        const qvpkg& packet = message->packet<qvpkg>();
        const int id = packet.head.msg_id;
        if (const auto pairing = ackToRequest.find(id); pairing != ackToRequest.end() && !waitingAcks.contains(id)) {
            net::log("Drop Ack Message(req = {},ack = {}),Because it is Timeout,Removing From Ack2Req Queue",
                     pairing->second, id);
            ackToRequest.erase(pairing);
        } else {
            if (id != MsgId::ActorPingReq && net::packetTextsRead())
                net::log("{}", net::dumpOf(packet, kReplyDumpSize));
            deliver(packet);
        }
        recycle(std::move(message));
    }
    return result;
}

void KBRProtoDecoder::clearBody(const qv_proto::qvpkg_head& head, qvpkg& packet) const
{
    if (const ombrel_kbr::RecordInfo* record = qvpkg::messageInfo(head.msg_id))
        record->construct(packet.body.storage);
}

} // namespace proto
