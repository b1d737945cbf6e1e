/*
 * Gives reply commands the record inside a packet and passes failure codes to the shared handler.
 */
#include "Main/Controller/ReplyCommand.h"

#include "Main/Controller/DefaultErrorCMD.h"
#include "proto/qvpkg.h"

const void* replyRecord(const mvc::Notification& notification, std::uint16_t msgId)
{
    const auto* packet = notification.body<qv_proto::qvpkg>();
    // The caller casts the untyped storage to its record type, so the id has to match first.
    if (packet && packet->head.msg_id == msgId)
        return packet->body.storage;
    engine::logDefect("\"{}\" does not carry message {}", notification.name(), msgId);
    return nullptr;
}

void showServerError(int code)
{
    DefaultErrorCMD::defaultErrorExecute(code);
}
