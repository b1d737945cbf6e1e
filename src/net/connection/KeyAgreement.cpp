/*
 * Makes a Diffie-Hellman key pair with OpenSSL and turns the other side's public value into a
 * session key. generate must succeed first; sessionKey then derives the shared secret, and
 * sessionKeyOfSecret hashes it. Numbers are exchanged and hashed without leading zeros but handed
 * to OpenSSL at the width of the modulus, so they are stripped or padded on the way.
 */
#include "net/connection/KeyAgreement.h"

#include "net/connection/Plog.h"

#include <algorithm>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

namespace net {
namespace {

template <auto release, class T>
auto own(T* object)
{
    // The release function is part of the pointer's type and is not called for null, so results of
    // failed OpenSSL calls can be wrapped unchecked.
    return std::unique_ptr<T, decltype([](T* owned) { release(owned); })>(object);
}

auto parseNumber(std::string_view hex)
{
    BIGNUM* number = nullptr;
    // The string copy supplies the terminating zero that a string_view lacks. Text without hex
    // digits gives no usable number, which generate sees as size 0.
    BN_hex2bn(&number, std::string(hex).c_str());
    return own<BN_free>(number);
}

/// The caller owns the result, which may be null.
EVP_PKEY* newGroup(const BIGNUM& modulus, int generator)
{
    const auto builder = own<OSSL_PARAM_BLD_free>(OSSL_PARAM_BLD_new());
    // The builder keeps a reference to the modulus, which must stay alive until
    // OSSL_PARAM_BLD_to_param has run.
    if (!builder || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_FFC_P, &modulus) ||
        !OSSL_PARAM_BLD_push_uint(builder.get(), OSSL_PKEY_PARAM_FFC_G, static_cast<unsigned>(generator)))
        return nullptr;
    const auto parameters = own<OSSL_PARAM_free>(OSSL_PARAM_BLD_to_param(builder.get()));
    const auto context = own<EVP_PKEY_CTX_free>(EVP_PKEY_CTX_new_from_name(nullptr, "DH", nullptr));
    EVP_PKEY* group = nullptr;
    if (parameters && context && EVP_PKEY_fromdata_init(context.get()) == 1)
        EVP_PKEY_fromdata(context.get(), &group, EVP_PKEY_KEY_PARAMETERS, parameters.get());
    return group;
}

auto contextFor(EVP_PKEY* key)
{
    return own<EVP_PKEY_CTX_free>(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
}

ByteView withoutLeadingZeros(ByteView number)
{
    // {0, 0, 5, 0} becomes {5, 0}, and all zeros become an empty view. The result points into the
    // caller's bytes.
    return {std::ranges::find_if(number, std::identity()), number.end()};
}

/// The other side's value as a key of the same group; null when it is out of range.
auto otherKey(const EVP_PKEY& ours, ByteView value)
{
    // OpenSSL wants the value as wide as the modulus.
    const auto width = static_cast<std::size_t>(EVP_PKEY_get_size(&ours));
    // With a 64-byte modulus, a 62-byte value gets two zeros in front. A longer value gets none;
    // having no leading zeros, it exceeds the modulus and is refused below.
    Bytes padded(width - std::min(width, value.size()));
    append(padded, value);

    auto key = own<EVP_PKEY_free>(EVP_PKEY_new());
    if (!key || EVP_PKEY_copy_parameters(key.get(), &ours) != 1 ||
        EVP_PKEY_set1_encoded_public_key(key.get(), padded.data(), padded.size()) != 1)
        key.reset();
    return key;
}

} // namespace

// Clears the old pair and public value first, so a failure leaves neither and the append at the
// end starts from empty.
nolvar::Result KeyAgreement::generate(std::string_view modulusHex, int generator)
{
    *this = {};
    const auto modulus = parseNumber(modulusHex);
    const std::size_t size = modulus ? BN_num_bytes(modulus.get()) : 0;
    // The upper limit also protects sessionKey, whose buffer for the secret holds kLargestModulus
    // bytes.
    if (size == 0 || size > kLargestModulus) {
        Plog(P_LOG_PRIORITY::Error, "nolvarapi_set_dh_info error! iSize({}) <= 0 || iSize > OMBREL_DH_MAX_BN_SIZE({})",
             size, kLargestModulus);
        return nolvar::InvalidArgument;
    }
    const auto group = own<EVP_PKEY_free>(newGroup(*modulus, generator));
    if (!group) {
        Plog(P_LOG_PRIORITY::Error, "nolvarapi_set_dh_info DH_new error!");
        return nolvar::KeyGenerationFailed;
    }

    const auto context = contextFor(group.get());
    EVP_PKEY* generated = nullptr;
    if (context && EVP_PKEY_keygen_init(context.get()) == 1)
        EVP_PKEY_generate(context.get(), &generated);
    auto pair = own<EVP_PKEY_free>(generated);
    Bytes padded(size);
    if (!pair || EVP_PKEY_get_octet_string_param(pair.get(), OSSL_PKEY_PARAM_ENCODED_PUBLIC_KEY, padded.data(),
                                                 padded.size(), nullptr) != 1) {
        Plog(P_LOG_PRIORITY::Error, "nolvarapi_set_dh_info error! 0 == NPnx::DH_generate_key");
        return nolvar::KeyGenerationFailed;
    }
    // Stored only once the public value has been read out, so the two exist together. The
    // shared_ptr takes over the deleter, and copies of this object share the pair.
    m_pair = std::move(pair);
    append(m_publicValue, withoutLeadingZeros(padded));
    return nolvar::Ok;
}

std::optional<Bytes> KeyAgreement::sessionKey(ByteView otherPublicValue) const
{
    if (!m_pair)
        return std::nullopt;
    const auto other = otherKey(*m_pair, withoutLeadingZeros(otherPublicValue));
    const auto context = contextFor(m_pair.get());
    std::array<std::uint8_t, kLargestModulus> secret{};
    // Goes in as the room available and comes back as the length of the secret.
    std::size_t size = secret.size();
    if (!other || !context || EVP_PKEY_derive_init(context.get()) != 1 ||
        EVP_PKEY_derive_set_peer(context.get(), other.get()) != 1 ||
        EVP_PKEY_derive(context.get(), secret.data(), &size) != 1)
        return std::nullopt;
    return sessionKeyOfSecret(std::span(secret).first(size));
}

std::optional<Bytes> sessionKeyOfSecret(ByteView secret)
{
    // Both ends must hash the same bytes, however wide their libraries make the secret: {0, 7} and
    // {7} give the same key.
    secret = withoutLeadingZeros(secret);
    Bytes key(EVP_MD_get_size(EVP_md5()));
    if (EVP_Digest(secret.data(), secret.size(), key.data(), nullptr, EVP_md5(), nullptr) != 1)
        return std::nullopt;
    return key;
}

} // namespace net
