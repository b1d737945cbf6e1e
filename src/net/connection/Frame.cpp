/*
 * Turns protocol frames into bytes and back, and cuts a received byte stream into whole frames.
 * Packing first writes a head with whatever versions and lengths it holds, then overwrites those
 * fields in place once the real values are known. appendFrame serves the sending side. On the
 * receiving side FrameReader works in the cycle room, received, peek, front, pop, and the body it
 * shows points into its own buffer.
 */
#include "net/connection/Frame.h"

#include "net/base/Records.h"
#include "proto/kbr/KbrBufUtil.h"

using namespace ombrel_kbr;

namespace pnx {

// Byte offsets from the start of a packed head, which must match what NOLVARBase writes. Versions
// are patched as 16-bit values and lengths as 32-bit ones, so the head length fills bytes 13 to
// 16.
constexpr std::size_t kHeadVersionAt = 2, kBodyVersionAt = 4, kHeadLenAt = 13, kBodyLenAt = 17;

namespace {

// Zero asks for the newest version, and a request beyond that is lowered to it: with a newest of
// 3, both 0 and 5 give 3, while 2 stays 2.
unsigned cutVersion(unsigned cutVer, unsigned newest)
{
    return cutVer == 0 || cutVer > newest ? newest : cutVer;
}

} // namespace

NOLVARHead NOLVARHead::make(Command command)
{
    NOLVARHead head;
    head.stBase.construct();
    head.stBase.wMagic = kMagic;
    head.stBase.wBodyVersion = NOLVARBody::CURRVERSION;
    head.stBase.wCommand = command;
    head.stExtend.construct(command);
    return head;
}

int NOLVARHead::pack(KbrWriteBuf& buffer, unsigned cutVer) const
{
    const auto version = static_cast<std::uint16_t>(cutVersion(cutVer, CURRVERSION));
    // The buffer may already hold earlier data, so the patches count from here. They come last
    // because the length is known only once the extension is written.
    const std::size_t start = buffer.position();
    KBR_TRY(stBase.pack(buffer));
    KBR_TRY(stExtend.pack(stBase.wCommand, buffer, version));
    KBR_TRY(buffer.writeAt(version, start + kHeadVersionAt));
    return buffer.writeAt(static_cast<std::uint32_t>(buffer.position() - start), start + kHeadLenAt);
}

int NOLVARHead::unpack(KbrReadBuf& buffer)
{
    // dwHeadLen counts the base too, so it is compared with what was there before the base was
    // read.
    const std::size_t available = buffer.remaining();
    KBR_TRY(stBase.unpack(buffer));
    if (stBase.dwHeadLen > available)
        return KbrError::ShortData;
    if (stBase.wHeadVersion == 0 || stBase.wHeadVersion > CURRVERSION)
        return KbrError::BadPacketVersion;
    return stExtend.unpack(stBase.wCommand, buffer, stBase.wHeadVersion);
}

int NOLVARHead::visualize(KbrWriteBuf& buffer, int indent, char separator) const
{
    KBR_TRY(KbrBufUtil::printVariable(buffer, indent, separator, "[stBase]", true));
    KBR_TRY(stBase.visualize(buffer, indent + 1, separator));
    KBR_TRY(KbrBufUtil::printVariable(buffer, indent, separator, "[stExtend]", true));
    return stExtend.visualize(stBase.wCommand, buffer, indent + 1, separator);
}

int NOLVARFrame::pack(KbrWriteBuf& buffer, unsigned cutVer) const
{
    const unsigned version = cutVersion(cutVer, CURRVERSION);
    if (version < BASEVERSION)
        return KbrError::CutVersionTooSmall;
    const std::size_t start = buffer.position();
    KBR_TRY(stHead.pack(buffer, version));
    KBR_TRY(buffer.writeAt(static_cast<std::uint32_t>(szBody.size()), start + kBodyLenAt));
    return buffer.writeBytes(szBody.data(), szBody.size());
}

int NOLVARFrame::unpack(KbrReadBuf& buffer)
{
    KBR_TRY(stHead.unpack(buffer));
    if (stHead.stBase.wHeadVersion < BASEVERSION)
        return KbrError::CutVersionTooSmall;
    const std::size_t length = stHead.stBase.dwBodyLen;
    // Taken before skip moves the read position past the body; szBody changes only if the skip
    // succeeds.
    const auto* body = reinterpret_cast<const std::uint8_t*>(buffer.next());
    KBR_TRY(buffer.skip(length));
    szBody = {body, length};
    return 0;
}

int NOLVARFrame::visualize(KbrWriteBuf& buffer, int indent, char separator) const
{
    KBR_TRY(KbrBufUtil::printVariable(buffer, indent, separator, "[stHead]", true));
    KBR_TRY(stHead.visualize(buffer, indent + 1, separator));
    KBR_TRY(KbrBufUtil::printArray(buffer, indent, separator, "[szBody]", static_cast<long long>(szBody.size())));
    for (const std::uint8_t byte : szBody)
        KBR_TRY(buffer.textize(" 0x%02x", static_cast<unsigned>(byte)));
    return buffer.writeCharWithNull(separator);
}

int NOLVARInFrame::pack(KbrWriteBuf& buffer, unsigned cutVer) const
{
    // Cut to the body's newest version here; stHead.pack cuts it again to the head's own, so one
    // frame can carry two different versions.
    const auto version = static_cast<std::uint16_t>(cutVersion(cutVer, CURRVERSION));
    const std::size_t start = buffer.position();
    KBR_TRY(stHead.pack(buffer, version));
    const std::size_t bodyStart = buffer.position();
    KBR_TRY(stBody.pack(stHead.stBase.wCommand, buffer, version));
    KBR_TRY(buffer.writeAt(version, start + kBodyVersionAt));
    return buffer.writeAt(static_cast<std::uint32_t>(buffer.position() - bodyStart), start + kBodyLenAt);
}

int NOLVARInFrame::unpack(KbrReadBuf& buffer)
{
    KBR_TRY(stHead.unpack(buffer));
    const NOLVARBase& base = stHead.stBase;
    if (base.dwBodyLen > buffer.remaining())
        return KbrError::ShortData;
    // The body may not read into what follows the frame.
    KbrReadBuf body = buffer.window(base.dwBodyLen);
    KBR_TRY(stBody.unpack(base.wCommand, body, base.wBodyVersion));
    return buffer.skip(base.dwBodyLen);
}

int NOLVARInFrame::visualize(KbrWriteBuf& buffer, int indent, char separator) const
{
    KBR_TRY(KbrBufUtil::printVariable(buffer, indent, separator, "[stHead]", true));
    KBR_TRY(stHead.visualize(buffer, indent + 1, separator));
    KBR_TRY(KbrBufUtil::printVariable(buffer, indent, separator, "[stBody]", true));
    return stBody.visualize(stHead.stBase.wCommand, buffer, indent + 1, separator);
}

} // namespace pnx

namespace net {

int packBody(pnx::Command command, const pnx::NOLVARBody& body, Bytes& plain)
{
    plain.resize(2 * sizeof body);
    KbrWriteBuf buffer(plain.data(), plain.size());
    const int result = body.pack(command, buffer);
    plain.resize(buffer.position());
    return result;
}

nolvar::Result appendFrame(Bytes& out, pnx::NOLVARHead& head, ByteView plainBody, PacketCipher& cipher)
{
    const std::optional<std::size_t> bodySize = plainBody.empty() ? 0 : cipher.encryptedSize(plainBody.size());
    if (!bodySize)
        return nolvar::Unexpected;
    // The head is written before the body, so encryptedSize must foretell exactly how much encrypt
    // appends, or the receiver would look for the next frame in the wrong place.
    head.stBase.dwBodyLen = static_cast<std::uint32_t>(*bodySize);

    const std::size_t start = out.size();
    if (appendPacked(out, head) != 0)
        return nolvar::PackFailed;
    const nolvar::Result result = plainBody.empty() ? nolvar::Ok : cipher.encrypt(plainBody, out);
    if (result != nolvar::Ok)
        out.resize(start);
    return result;
}

std::span<std::uint8_t> FrameReader::room()
{
    // Slides the unread bytes to the front: m_start 100 and m_end 130 become 0 and 30. A head
    // already read stays usable, because it is a copy and its lengths count from m_start.
    if (m_start > 0) {
        std::ranges::copy(buffered(), m_buffer.begin());
        m_end -= std::exchange(m_start, 0);
    }
    return std::span(m_buffer).subspan(m_end);
}

nolvar::Result FrameReader::peek()
{
    if (!m_hasHead) {
        if (const auto result = readHead())
            return result;
    }
    const pnx::NOLVARBase& base = m_front.stHead.stBase;
    if (buffered().size() < base.dwHeadLen + base.dwBodyLen)
        return nolvar::Incomplete;
    m_front.szBody = buffered().subspan(base.dwHeadLen, base.dwBodyLen);
    // Checked last, so a wrong magic shows only once the whole frame is buffered.
    return base.wMagic == pnx::kMagic ? nolvar::Ok : nolvar::BadMagic;
}

nolvar::Result FrameReader::readHead()
{
    pnx::NOLVARBase base;
    if (auto reader = readerOf(buffered()); base.unpack(reader) != 0)
        return nolvar::Incomplete;
    // A frame larger than the buffer could never become whole, so it is refused without waiting
    // for more. The sum is made in 64 bits because 0xffffffff + 1 would wrap to 0 in 32 bits and
    // pass.
    if (std::uint64_t{base.dwHeadLen} + base.dwBodyLen > m_buffer.size())
        return nolvar::IllegalFrame;
    if (buffered().size() < base.dwHeadLen)
        return nolvar::Incomplete;

    // The reader ends at dwHeadLen with all those bytes present. ShortData therefore means that
    // the fields need more than the head claims, and leftover bytes that they need less; both give
    // Unexpected.
    auto reader = readerOf(buffered().first(base.dwHeadLen));
    m_unpackError = m_front.stHead.unpack(reader);
    if (m_unpackError != 0 && m_unpackError != KbrError::ShortData)
        return nolvar::UnpackFailed;
    m_hasHead = m_unpackError == 0 && reader.remaining() == 0;
    return m_hasHead ? nolvar::Ok : nolvar::Unexpected;
}

void FrameReader::pop()
{
    // Needs a peek that gave Ok, since the size includes szBody. The bytes themselves stay in
    // place until room moves them.
    m_start += m_front.size();
    m_hasHead = false;
}

void FrameReader::clear()
{
    m_start = m_end = 0;
    m_hasHead = false;
}

} // namespace net
