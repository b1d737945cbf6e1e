/*
 * Encrypts and decrypts frame bodies by the method chosen for the connection, and compresses
 * payloads with LZ4. Except with method None, setKey must succeed before encrypt or decrypt can
 * work. Compression needs no key; shrink decides whether a payload is worth sending compressed,
 * and expand restores it within a size limit.
 */
#include "net/connection/PacketCipher.h"

#include "net/connection/Plog.h"

#include <algorithm>
#include <lz4.h>

namespace net {

using enum P_LOG_PRIORITY;

nolvar::Result PacketCipher::setKey(ByteView key)
{
    // Dropped first, so that a failed call leaves no earlier key in use.
    m_key.reset();
    if (m_method == tagEncryptMethod::None)
        return nolvar::Ok;
    if (key.empty())
        return nolvar::InvalidKey;
    // Only asks whether the method is known; the size itself does not matter, and no key is needed
    // for it.
    if (!encryptedSize(1))
        return nolvar::UnsupportedEncryption;
    AesSchedules::Block first{};
    // Only the first block of the key counts: a longer key is cut, and a shorter one is filled up
    // with zeros, so {1, 2} becomes 1, 2, 0, 0 and so on.
    std::copy_n(key.begin(), std::min(key.size(), first.size()), first.begin());
    m_key = oaes_setkey2(first);
    return m_key ? nolvar::Ok : nolvar::InvalidKey;
}

std::optional<std::size_t> PacketCipher::encryptedSize(std::size_t plainSize) const
{
    switch (m_method) {
    case tagEncryptMethod::None: return plainSize;
    case tagEncryptMethod::MarkerPadded: return oaes_encrypt_len(plainSize);
    case tagEncryptMethod::RandomPrefix: return oaes_encrypt2_len(plainSize);
    }
    // Reached when the method holds a value outside the enumeration's named ones; appendFrame and
    // setKey turn this into errors.
    return std::nullopt;
}

nolvar::Result PacketCipher::encrypt(ByteView plain, Bytes& out)
{
    if (plain.empty())
        return nolvar::InvalidArgument;
    if (m_method == tagEncryptMethod::None) {
        append(out, plain);
        return nolvar::Ok;
    }
    if (!m_key)
        return nolvar::InvalidKey;
    // setKey stores no key for an unknown method, so here the only other choice is RandomPrefix.
    const CipherResult result = m_method == tagEncryptMethod::MarkerPadded
                                    ? oaes_encrypt(plain, *m_key, m_constants, out)
                                    : oaes_encrypt2(plain, *m_key, out);
    return result == CipherResult::Ok ? nolvar::Ok : nolvar::EncryptFailed;
}

nolvar::Result PacketCipher::decrypt(ByteView body, Bytes& plain)
{
    if (body.empty())
        return nolvar::InvalidArgument;
    if (m_method == tagEncryptMethod::None) {
        // Replaces what plain held, whereas encrypt appends to its output.
        plain.assign(body.begin(), body.end());
        return nolvar::Ok;
    }
    if (!m_key)
        return nolvar::InvalidKey;
    const CipherResult result = m_method == tagEncryptMethod::MarkerPadded
                                    ? oaes_decrypt(body, *m_key, m_constants, plain)
                                    : oaes_decrypt2(body, *m_key, plain);
    return result == CipherResult::Ok ? nolvar::Ok : nolvar::DecryptFailed;
}

nolvar::Result nolvarapi_compress(CompressMethod method, ByteView payload, Bytes& compressed)
{
    if (method == CompressMethod::None) {
        Plog(Error, "nolvapi_compress NOLVAR_COMPR_NONE error!");
        return nolvar::CompressFailed;
    }
    if (method != CompressMethod::Lz4) {
        Plog(Error, "nolvapi_compress iCompressMethod error:{}", fmt::underlying(method));
        return nolvar::InvalidArgument;
    }
    if (payload.size() > LZ4_MAX_INPUT_SIZE) {
        Plog(Error, "nolvapi_compress Size Error: sizeIn:{}, compressSize:{}", payload.size(), 0);
        return nolvar::CompressFailed;
    }
    // The worst-case size for this input, so even data that does not compress fits. The check
    // above keeps the casts to int in range.
    const int room = LZ4_compressBound(static_cast<int>(payload.size()));
    compressed.resize(room);
    const int size = LZ4_compress_default(asText(payload).data(), reinterpret_cast<char*>(compressed.data()),
                                          static_cast<int>(payload.size()), room);
    if (size <= 0) {
        Plog(Error, "nolvapi_compress LZ4_compress size error: {}", size);
        return nolvar::CompressFailed;
    }
    compressed.resize(size);
    return nolvar::Ok;
}

bool Compression::shrink(ByteView payload, Bytes& compressed) const
{
    // The order matters: None stops here before nolvarapi_compress would log it as an error. A
    // 1000-byte payload that packs to 1000 bytes still counts as a success, but 1001 does not;
    // after false, ignore what compressed holds.
    return method != CompressMethod::None && payload.size() >= limit &&
           nolvarapi_compress(method, payload, compressed) == nolvar::Ok && compressed.size() <= payload.size();
}

nolvar::Result Compression::expand(ByteView compressed, std::size_t largest, Bytes& payload) const
{
    if (method == CompressMethod::None) {
        Plog(Error, "nolvarapi_peek NOLVAR_COMPR_NONE error!");
        return nolvar::DecompressFailed;
    }
    if (method != CompressMethod::Lz4)
        return nolvar::InvalidArgument;
    // An LZ4 block does not state its unpacked size, so the caller's limit sets the room. With a
    // limit of 20480, data that unpacks to 20481 bytes fails, and so does a result of 0 bytes.
    payload.resize(largest);
    const int size = LZ4_decompress_safe(asText(compressed).data(), reinterpret_cast<char*>(payload.data()),
                                         static_cast<int>(compressed.size()), static_cast<int>(largest));
    if (size <= 0) {
        Plog(Error, "nolvarapi_peek LZ4_decompress_safe size error: {}", size);
        return nolvar::DecompressFailed;
    }
    payload.resize(size);
    return nolvar::Ok;
}

} // namespace net
