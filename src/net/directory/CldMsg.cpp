/*
 * Writes, reads and prints directory messages, each a head followed by a body. The command in the
 * fixed part of the head decides how its extension is read, and the message ID in that extension
 * decides which body follows. Packing therefore runs from front to back and fills in the version
 * and lengths last, while unpacking looks ahead at them before it decodes anything. Every step
 * stops at the first error and returns its code.
 */
#include "net/directory/CldMsg.h"

#include "net/base/Bytes.h"
#include "proto/kbr/KbrBufUtil.h"

using namespace ombrel_kbr;

namespace hlox_cs {

// Byte offsets from the start of a message: one byte of version, one of head length, then four of
// body length.
constexpr std::size_t kVersionAt = 1, kHeadLenAt = 3, kBodyLenAt = 4;

int CldMsgHead::pack(KbrWriteBuf& buffer, unsigned cutVer) const
{
    KBR_TRY(base.pack(buffer, cutVer));
    return ext.pack(base.cmd, buffer, cutVer);
}

int CldMsgHead::unpack(KbrReadBuf& buffer, unsigned cutVer)
{
    KBR_TRY(base.unpack(buffer, cutVer));
    // Only now is base.cmd known, so the base must be read before the extension.
    return ext.unpack(base.cmd, buffer, cutVer);
}

int CldMsgHead::visualize(KbrWriteBuf& buffer, int indent, char separator) const
{
    KBR_TRY(KbrBufUtil::printVariable(buffer, indent, separator, "[base]", true));
    KBR_TRY(base.visualize(buffer, indent + 1, separator));
    KBR_TRY(KbrBufUtil::printVariable(buffer, indent, separator, "[ext]", true));
    return ext.visualize(base.cmd, buffer, indent + 1, separator);
}

void CldMsg::construct(std::uint32_t msgID)
{
    head.base.construct();
    head.base.version = CURRVERSION;
    head.base.cmd = kDirectoryCommand;
    head.base.serviceId = kServiceId;
    head.ext.construct(kDirectoryCommand);
    head.ext.dirHead.msgID = msgID;
    head.ext.dirHead.seq = 1;
    body.construct(msgID);
}

int CldMsg::pack(KbrWriteBuf& buffer, unsigned cutVer) const
{
    // Zero or a version newer than CURRVERSION selects CURRVERSION; an older one is kept, so the
    // message is cut to it.
    const auto version = static_cast<std::uint8_t>(cutVer == 0 || cutVer > CURRVERSION ? CURRVERSION : cutVer);
    const std::size_t start = buffer.position();
    KBR_TRY(head.pack(buffer, version));
    const std::size_t bodyStart = buffer.position();
    KBR_TRY(body.pack(head.msgID(), buffer, version));
    // The lengths are known only after writing, so they replace what the head wrote. The head's
    // field is a single byte, so a head must stay within 255 bytes.
    KBR_TRY(buffer.writeAt(static_cast<std::uint8_t>(bodyStart - start), start + kHeadLenAt));
    KBR_TRY(buffer.writeAt(static_cast<std::uint32_t>(buffer.position() - bodyStart), start + kBodyLenAt));
    return buffer.writeAt(version, start + kVersionAt);
}

int CldMsg::unpack(KbrReadBuf& buffer)
{
    std::uint8_t version = 0, headLen = 0;
    // Read ahead without moving the position, because decoding the head already needs the version.
    KBR_TRY(buffer.readAt(version, buffer.position() + kVersionAt));
    if (version == 0 || version > CURRVERSION)
        return KbrError::BadPacketVersion;
    KBR_TRY(buffer.readAt(headLen, buffer.position() + kHeadLenAt));
    if (headLen > buffer.remaining())
        return KbrError::ShortData;
    KBR_TRY(head.unpack(buffer, version));
    // The head is consumed by now, so what remains is compared with the body alone.
    if (head.base.bodyLen > buffer.remaining())
        return KbrError::ShortData;
    return body.unpack(head.msgID(), buffer, version);
}

int CldMsg::visualize(KbrWriteBuf& buffer, int indent, char separator) const
{
    KBR_TRY(KbrBufUtil::printVariable(buffer, indent, separator, "[head]", true));
    KBR_TRY(head.visualize(buffer, indent + 1, separator));
    KBR_TRY(KbrBufUtil::printVariable(buffer, indent, separator, "[body]", true));
    return body.visualize(head.msgID(), buffer, indent + 1, separator);
}

// Needs the first 8 bytes. A head length of 40 and a body length of 1000 give a frame of 1040
// bytes.
std::optional<std::size_t> CldMsg::frameLength(std::span<const std::uint8_t> start)
{
    if (start.size() < kBodyLenAt + sizeof(std::uint32_t))
        return std::nullopt;
    return std::size_t{start[kHeadLenAt]} + net::readBigEndian<std::uint32_t>(start.subspan(kBodyLenAt));
}

} // namespace hlox_cs
