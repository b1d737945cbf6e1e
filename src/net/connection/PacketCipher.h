#pragma once

#include "net/connection/Aes.h"
#include "net/connection/Result.h"

/// What happens to a frame's body on its way: compression, then encryption.
namespace net {

enum class tagEncryptMethod : std::uint8_t { None = 0, MarkerPadded = 3, RandomPrefix = 4 };

/// The method and key of one session. Both ends use it alike.
class PacketCipher {
public:
    PacketCipher() = default;
    PacketCipher(tagEncryptMethod method, const CipherConstants& constants) : m_method(method), m_constants(constants)
    {}

    tagEncryptMethod method() const { return m_method; }
    /// Loads the first 16 bytes of the key; a shorter one is filled up with zeros. Only `None` does without a key.
    nolvar::Result setKey(ByteView key);

    /// Nothing for an unknown method.
    std::optional<std::size_t> encryptedSize(std::size_t plainSize) const;
    /// Appends to `out`.
    nolvar::Result encrypt(ByteView plain, Bytes& out);
    /// Replaces `plain`.
    nolvar::Result decrypt(ByteView body, Bytes& plain);

private:
    tagEncryptMethod m_method = tagEncryptMethod::None;
    CipherConstants m_constants;
    std::optional<AesSchedules> m_key;
};

enum class CompressMethod : std::uint8_t { None = 0, Lz4 = 1 };

/// What the server announced.
struct Compression {
    CompressMethod method = CompressMethod::None;
    std::uint32_t limit = 1024; ///< payloads of at least this size are compressed

    /// Whether the payload should travel compressed; if so, `compressed` holds that form.
    bool shrink(ByteView payload, Bytes& compressed) const;
    /// Replaces `payload` by at most `largest` bytes.
    nolvar::Result expand(ByteView compressed, std::size_t largest, Bytes& payload) const;
};

nolvar::Result nolvarapi_compress(CompressMethod method, ByteView payload, Bytes& compressed);

} // namespace net
