/*
 * Packs and unpacks a whole packet: a head, then the body member that the head's `msg_id` picks.
 * Packing works out the version and both lengths itself, whatever the caller's head says.
 * Unpacking takes the version from the packet and checks it before decoding head and body.
 */
#include "proto/qvpkg.h"

#include "proto/kbr/Wire.h"

#include <limits>

using namespace ombrel_kbr;

namespace qv_proto {
namespace {

int packPacket(const void* self, KbrWriteBuf& buf, unsigned cutVer)
{
    const auto& packet = *static_cast<const qvpkg*>(self);
    const std::size_t start = buf.position();

    qvpkg_head head = packet.head;
    head.version = wire::clampVersion(cutVer, qvpkg::CURRVERSION);
    head.head_length = sizeof head;
    KBR_TRY(head.pack(buf));
    KBR_TRY(packet.body.pack(head.msg_id, buf, head.version));

    // Right only while the head packs into exactly `sizeof head` bytes.
    const std::size_t bodyLength = buf.position() - start - sizeof head;
    if (bodyLength > std::numeric_limits<decltype(head.body_length)>::max())
        return KbrError::NoRoom;
    // The length is known only now, so it is patched into the head already written.
    return buf.writeAt<std::uint16_t>(bodyLength, start + offsetof(qvpkg_head, body_length));
}

int unpackPacket(void* self, KbrReadBuf& buf, unsigned)
{
    auto& packet = *static_cast<qvpkg*>(self);

    // Looks ahead on a copy, so that `buf` still stands at the start when the whole head is
    // unpacked.
    KbrReadBuf ahead = buf;
    std::uint16_t version = 0;
    KBR_TRY(ahead.readUInt16(version));
    if (version < qvpkg::BASEVERSION || version > qvpkg::CURRVERSION)
        return KbrError::BadPacketVersion;
    std::uint8_t headLength = 0;
    KBR_TRY(ahead.readUInt8(headLength));
    if (headLength > buf.remaining())
        return KbrError::ShortData;

    KBR_TRY(packet.head.unpack(buf));
    if (packet.head.body_length > buf.remaining())
        return KbrError::ShortData;

    KbrReadBuf body = buf.window(packet.head.body_length);
    const int result = packet.body.unpack(packet.head.msg_id, body, version);
    // Moves on by what the body used, even after a failure, so that the caller can tell where
    // decoding stopped.
    buf.skip(body.position());
    return result;
}

// The offset counts from the packet, not the head, because a selector is read from the owner of
// the union.
constexpr FieldInfo kMsgIdField{.label = "[msg_id]",
                                .type = FieldType::U16,
                                .offset = offsetof(qvpkg, head.msg_id),
                                .elementSize = sizeof(qvpkg_head::msg_id)};

constexpr FieldInfo kFields[] = {
    {.label = "[head]",
     .type = FieldType::Record,
     .offset = offsetof(qvpkg, head),
     .elementSize = sizeof(qvpkg_head),
     .record = &qvpkg_head::kInfo},
    {.label = "[body]",
     .type = FieldType::Union,
     .offset = offsetof(qvpkg, body),
     .elementSize = sizeof(qvpkg_body),
     .selector = &kMsgIdField,
     .choice = &qvpkg_body::kInfo},
};

} // namespace

static_assert(sizeof(qvpkg) == 135'436);

constinit const RecordInfo qvpkg::kInfo = {
    {"qvpkg", sizeof(qvpkg), BASEVERSION, CURRVERSION, kFields}, packPacket, unpackPacket};

std::unique_ptr<qvpkg> qvpkg::create()
{
    // Left uninitialised here because `construct` zeroes the whole packet anyway.
    auto packet = std::make_unique_for_overwrite<qvpkg>();
    packet->construct();
    return packet;
}

// Null if no body member has this id.
const RecordInfo* qvpkg::messageInfo(std::uint16_t msgId)
{
    const auto* member = qvpkg_body::kInfo.member(msgId);
    return member ? member->record : nullptr;
}

} // namespace qv_proto
