#pragma once

#include "net/base/Bytes.h"
#include "net/connection/Result.h"

#include <memory>

struct evp_pkey_st;

namespace net {

/// One side's Diffie-Hellman key pair. Nothing proves who the other side is.
class KeyAgreement {
public:
    static constexpr std::size_t kLargestModulus = 64; ///< bytes

    /// Makes a fresh key pair in the group. On failure there is none.
    nolvar::Result generate(std::string_view modulusHex, int generator);
    explicit operator bool() const { return m_pair != nullptr; }

    /// Big-endian, without leading zeros.
    const Bytes& publicValue() const { return m_publicValue; }
    /// Nothing for a value that would give the secret away, such as 0, 1 or the modulus less 1.
    std::optional<Bytes> sessionKey(ByteView otherPublicValue) const;

private:
    std::shared_ptr<evp_pkey_st> m_pair;
    Bytes m_publicValue;
};

/// The MD5 digest of the shared secret, a big-endian number, without its leading zeros.
std::optional<Bytes> sessionKeyOfSecret(ByteView secret);

} // namespace net
