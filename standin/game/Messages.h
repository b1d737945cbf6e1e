#pragma once

#include "net/base/Bytes.h"
#include "proto/qvpkg.h"

/// Handling messages whose types are known only by id or by name.
namespace standin {

using PacketPtr = std::unique_ptr<qv_proto::qvpkg>;

/// The name of the message's record; empty for an id without one.
std::string_view messageName(std::uint16_t id);
std::optional<std::uint16_t> findMessage(std::string_view name);
/// Throws `UsageError` when there is no such message.
std::uint16_t messageId(std::string_view name);
/// The reply that goes with a request by its name, or 0.
std::uint16_t namesakeReply(std::uint16_t requestId);

/// A packet whose record is zeroed.
PacketPtr emptyMessage(std::uint16_t id);
/// That reply with the code as its `result`, or the general error message if it has no such field.
PacketPtr failedReply(std::uint16_t replyId, int code);
/// The field of a reply that holds its error code, or null.
const ombrel_kbr::FieldInfo* resultField(const ombrel_kbr::RecordInfo& reply);

/// Null unless the bytes are exactly one packet of a known message.
PacketPtr decodePacket(net::ByteView bytes);
/// Throws `std::runtime_error` for a packet that does not pack, or that is more than a client takes.
net::Bytes encodePacket(const qv_proto::qvpkg& packet);

} // namespace standin
