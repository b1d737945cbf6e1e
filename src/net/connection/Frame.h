#pragma once

#include "net/connection/PacketCipher.h"
#include "net/pnx/frame.h"

/// The frames of the connection protocol, as both ends write and read them.
namespace pnx {

enum Command : std::uint16_t {
    SYN = 0x1001,
    ACK = 0x1002,
    AUTH_REQ = 0x2001,
    AUTH_RSP = 0x2002,
    WAIT = 0x3002,
    DATA = 0x4013,
    CSTOP = 0x5001,
    SSTOP = 0x5002,
    BINGO = 0x6002,
    AUTH_REFRESH_REQ = 0x7001,
    AUTH_REFRESH_NOTIFY = 0x7002,
};

/// The values of `bKeyMethod`.
enum KeyMethod : std::uint8_t { KEY_NONE, KEY_IN_AUTH, KEY_FROM_SERVER, KEY_RAW_DH, KEY_ENCRYPTED_DH };

/// The values of `wAuthType`.
enum AuthType : std::uint16_t {
    AUTH_NONE = 0,
    AUTH_JY_CODE = 0x1001,
    AUTH_JY_REFRESH_TOKEN = 0x1002,
    AUTH_ZAPH_TOKEN = 0x1003,
    AUTH_IN_SYN = 0x2001,
    AUTH_UNIFIED = 0xffff,
};

/// The values of `bFormat`.
enum IdFormat : std::uint8_t { ID_32_BIT = 1, ID_64_BIT, ID_TEXT };

/// The stop reasons that the client knows.
enum StopReason : std::uint32_t { STOP_AUTH_FAILED = 8, STOP_SERVER_FULL = 10001 };

inline constexpr std::uint16_t kMagic = 0x3366;

struct NOLVARHead {
    static constexpr unsigned CURRVERSION = NOLVARExtHead::CURRVERSION;

    NOLVARBase stBase;
    NOLVARExtHead stExtend;

    /// A head of the newest versions, with an empty extension.
    static NOLVARHead make(Command command);

    /// Writes the cut version and the true length in place of `wHeadVersion` and `dwHeadLen`.
    int pack(ombrel_kbr::KbrWriteBuf& buffer, unsigned cutVer = 0) const;
    /// Takes the version from the data.
    int unpack(ombrel_kbr::KbrReadBuf& buffer);
    int visualize(ombrel_kbr::KbrWriteBuf& buffer, int indent, char separator) const;
};

/// A frame as it travels: the body may be encrypted. The first version of the head has no whole frame.
struct NOLVARFrame {
    static constexpr unsigned BASEVERSION = 2, CURRVERSION = NOLVARHead::CURRVERSION;

    NOLVARHead stHead;
    net::ByteView szBody;

    Command command() const { return Command{stHead.stBase.wCommand}; }
    std::size_t size() const { return stHead.stBase.dwHeadLen + szBody.size(); }

    /// Writes the head, with the true length of the body in place of `dwBodyLen`, then the body.
    int pack(ombrel_kbr::KbrWriteBuf& buffer, unsigned cutVer = 0) const;
    /// Takes the version from the data. The body is left where it lies, so those bytes must outlive the frame.
    int unpack(ombrel_kbr::KbrReadBuf& buffer);
    int visualize(ombrel_kbr::KbrWriteBuf& buffer, int indent, char separator) const;
};

/// A frame with its body read: what a control frame says before it is encrypted or once it is decrypted.
struct NOLVARInFrame {
    static constexpr unsigned CURRVERSION = NOLVARBody::CURRVERSION;

    NOLVARHead stHead;
    NOLVARBody stBody;

    /// The head is written in at most its own newest version; `wBodyVersion` and `dwBodyLen` say what the body is.
    int pack(ombrel_kbr::KbrWriteBuf& buffer, unsigned cutVer = 0) const;
    /// Takes both versions from the data.
    int unpack(ombrel_kbr::KbrReadBuf& buffer);
    int visualize(ombrel_kbr::KbrWriteBuf& buffer, int indent, char separator) const;
};

} // namespace pnx

namespace net {

/// The largest payload of the game's DATA frames, before compression.
inline constexpr int kGamePayloadSize = 20480;

/// Replaces `plain` by the packed body of a control frame, and gives the serialisation library's result.
int packBody(pnx::Command command, const pnx::NOLVARBody& body, Bytes& plain);

/// Appends the head, with its body length filled in, and the encrypted body. A failure appends nothing.
nolvar::Result appendFrame(Bytes& out, pnx::NOLVARHead& head, ByteView plainBody, PacketCipher& cipher);

/// Gathers received bytes and splits them into frames.
class FrameReader {
public:
    FrameReader() = default;
    explicit FrameReader(std::size_t capacity) : m_buffer(capacity) {}

    /// Where the next bytes go; then say how many came. This invalidates `front()`.
    std::span<std::uint8_t> room();
    void received(std::size_t count) { m_end += count; }

    /// Ok when `front()` is a whole frame, Incomplete until then. Any other result is final: the bytes are no frame,
    /// or one that can never fit.
    nolvar::Result peek();
    const pnx::NOLVARFrame& front() const { return m_front; }
    /// Consumes the frame that `peek` found.
    void pop();
    void clear();

    /// Why the last `peek` gave UnpackFailed.
    int unpackError() const { return m_unpackError; }

private:
    std::span<const std::uint8_t> buffered() const { return {m_buffer.data() + m_start, m_end - m_start}; }
    nolvar::Result readHead();

    Bytes m_buffer;
    std::size_t m_start = 0, m_end = 0;
    bool m_hasHead = false;
    pnx::NOLVARFrame m_front{};
    int m_unpackError = 0;
};

} // namespace net
