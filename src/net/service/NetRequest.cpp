#include "net/service/NetRequest.h"

#include "Main/Notifications.h"
#include "mvc/Facade.h"
#include "net/base/Message.h"
#include "net/service/requests/Post.h"
#include "proto/qvpkg.h"

namespace NetRequest {

proto::Message msgWrapper;

void send(proto::Message* message)
{
    message->m_head.m_reqId = message->packet<qv_proto::qvpkg>().head.msg_id;
    mvc::core().sendNotification(Notifications::SERVER_REQ, message);
}

void postRecord(std::uint16_t msgId, std::span<const std::byte> record, Reply reply)
{
    msgWrapper.reset();
    auto& packet = msgWrapper.packet<qv_proto::qvpkg>();
    packet.head.msg_id = msgId;
    std::memcpy(packet.body.storage, record.data(), record.size());

    proto::MessageHead& head = msgWrapper.m_head;
    head.m_needAck = reply.msgId != 0;
    head.m_ackId = reply.msgId;
    head.m_timeout = static_cast<std::int32_t>(reply.timeout.count());
    send(&msgWrapper);
}

std::uint16_t setCountedText(std::span<std::uint8_t> field, std::string_view text)
{
    const std::span characters(reinterpret_cast<char*>(field.data()), field.size());
    setText(characters, text);
    return static_cast<std::uint16_t>(ombrel_kbr::textOf(characters).size() + 1);
}

} // namespace NetRequest
