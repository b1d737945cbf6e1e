#pragma once

#include "net/base/Bytes.h"
#include "net/base/Settings.h"

#include <array>
#include <memory>

struct evp_cipher_ctx_st;

/// The two block modes of the connection protocol. Neither authenticates: the checks on decrypting only notice a
/// wrong key or a damaged end.
namespace net {

/// The encryption and decryption schedules of one AES key.
class AesSchedules {
public:
    static constexpr std::size_t kBlockSize = 16;
    using Block = std::array<std::uint8_t, kBlockSize>;

    /// In place, in CBC mode; `blocks` is a whole number of blocks.
    void encrypt(const Block& iv, std::span<std::uint8_t> blocks);
    void decrypt(const Block& iv, std::span<std::uint8_t> blocks);
    /// The bare block function.
    Block encryptBlock(Block block);
    Block decryptBlock(Block block);

private:
    friend std::optional<AesSchedules> oaes_setkey2(ByteView key);
    AesSchedules() = default;

    struct Free {
        void operator()(evp_cipher_ctx_st* context) const;
    };
    struct Directions {
        std::unique_ptr<evp_cipher_ctx_st, Free> encryption, decryption;
    };
    Directions m_chained, m_single;
};

/// Nothing unless the key has 128, 192 or 256 bits.
std::optional<AesSchedules> oaes_setkey2(ByteView key);

enum class CipherResult { Ok = 0, BadLength = -1, NoRoom = -2, BadMarker = -3, NoPlaintext = -4, BadPadding = -5 };

// Encrypting appends to `out`; decrypting replaces `plain`.

/// Marker-padded mode: CBC with a fixed vector over the plaintext, random bytes, a marker and the pad's length.
/// The plaintext must not be empty.
std::size_t oaes_encrypt_len(std::size_t plainSize);
CipherResult oaes_encrypt(ByteView plain, AesSchedules& key, const CipherConstants& constants, Bytes& out);
CipherResult oaes_decrypt(ByteView cipher, AesSchedules& key, const CipherConstants& constants, Bytes& plain);

/// Random-prefix mode: a random pad, the plaintext and seven zeros, each block chained to both sides of the last.
std::size_t oaes_encrypt2_len(std::size_t plainSize);
CipherResult oaes_encrypt2(ByteView plain, AesSchedules& key, Bytes& out);
CipherResult oaes_decrypt2(ByteView cipher, AesSchedules& key, Bytes& plain);

} // namespace net
