/*
 * Wraps an OpenSSL digest context that is set up once, fed in pieces and read out through a copy.
 */
#include "Common/Util/MD5.h"

#include <fmt/format.h>
#include <openssl/evp.h>

namespace quorvel {

MD5::MD5(std::string_view bytes) : m_context(EVP_MD_CTX_new(), EVP_MD_CTX_free)
{
    reset();
    update(bytes);
}

void MD5::update(std::string_view bytes)
{
    EVP_DigestUpdate(m_context.get(), bytes.data(), bytes.size());
}

void MD5::update(std::istream& stream)
{
    for (std::array<char, 16384> block; stream;) {
        stream.read(block.data(), block.size());
        // The last read usually comes up short and fails the stream, which ends the loop; gcount()
        // still gives the bytes that arrived.
        update({block.data(), static_cast<std::size_t>(stream.gcount())});
    }
}

void MD5::reset()
{
    EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr);
}

MD5::Digest MD5::digest() const
{
    // Finalising ends a context, so it is done on a copy and m_context can be fed further.
    const Context copy(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    Digest digest{};
    if (EVP_MD_CTX_copy_ex(copy.get(), m_context.get()))
        EVP_DigestFinal_ex(copy.get(), digest.data(), nullptr);
    return digest;
}

std::string MD5::bytesToHexString(std::span<const std::uint8_t> bytes)
{
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

} // namespace quorvel
