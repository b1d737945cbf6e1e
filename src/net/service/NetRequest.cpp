/*
 * Every request shares one envelope: postRecord clears it, writes the packet head and the record
 * into it and sets the reply terms, then send announces it through the core facade and returns the
 * handler's answer.
 */
#include "net/service/NetRequest.h"

#include "Main/Notifications.h"
#include "mvc/Facade.h"
#include "net/base/Message.h"
#include "net/service/requests/Post.h"
#include "proto/qvpkg.h"

#include <cstddef>
#include <utility>

namespace NetRequest {

proto::Message msgWrapper;

bool send(proto::Message* message)
{
    // The connection goes by the message head, so the id is copied there from the packet.
    message->m_head.m_reqId = std::as_const(*message).packet<qv_proto::qvpkg_head>().msg_id;
    bool queued = false;
    // Outgoing refers to the local flag, so the handler must answer before this call returns. With
    // no answer the result stays false.
    mvc::core().sendNotification(Notifications::SERVER_REQ, Outgoing{*message, queued});
    return queued;
}

bool postRecord(std::uint16_t msgId, std::span<const std::byte> record, Reply reply)
{
    // The envelope is written only as far as the head and this record, so the next reset clears no more.
    msgWrapper.reset();
    msgWrapper.packet<qv_proto::qvpkg_head>().msg_id = msgId;
    msgWrapper.write(offsetof(qv_proto::qvpkg, body),
                     {reinterpret_cast<const std::uint8_t*>(record.data()), record.size()});

    proto::MessageHead& head = msgWrapper.m_head;
    head.m_needAck = reply.msgId != 0;
    head.m_ackId = reply.msgId;
    head.m_timeout = static_cast<std::int32_t>(reply.timeout.count());
    return send(&msgWrapper);
}

std::uint16_t setCountedText(std::span<std::uint8_t> field, std::string_view text)
{
    const std::span characters(reinterpret_cast<char*>(field.data()), field.size());
    setText(characters, text);
    return static_cast<std::uint16_t>(ombrel_kbr::textOf(characters).size() + 1);
}

} // namespace NetRequest
