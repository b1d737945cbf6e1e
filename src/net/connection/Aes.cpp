/*
 * Encrypts and decrypts byte strings with AES in two modes, each with its own padding. The marker
 * mode puts random bytes, a marker and the pad's length behind the text and chains from the
 * configured iv; the other puts a random prefix in front and zeros behind, and does its own
 * chaining over single blocks. oaes_setkey2 loads the key for both modes first. Chained calls
 * change the state in the contexts, so one set of schedules serves one call at a time.
 */
#include "net/connection/Aes.h"

#include <algorithm>
#include <fmt/format.h>
#include <functional>
#include <openssl/evp.h>
#include <random>
#include <utility>

namespace net {
namespace {

using Block = AesSchedules::Block;
constexpr std::size_t kBlockSize = AesSchedules::kBlockSize;

constexpr std::size_t kMarkerTail = sizeof CipherConstants::marker + 1; // the marker, then the pad's length
constexpr std::size_t kPrefixFixed = 3;                                 // the pad's length, then two random bytes
constexpr std::size_t kZeroTail = 7;
constexpr std::uint8_t kPadMask = 0x0f;

std::size_t wholeBlocks(std::size_t size)
{
    return (size + kBlockSize - 1) / kBlockSize * kBlockSize;
}

bool isCiphertext(ByteView bytes)
{
    return !bytes.empty() && bytes.size() % kBlockSize == 0;
}

/// Padding is not key material, so a cheap generator will do.
void appendRandom(Bytes& out, std::size_t count)
{
    thread_local std::minstd_rand generator(std::random_device{}());
    std::generate_n(std::back_inserter(out), count, [] { return static_cast<std::uint8_t>(generator()); });
}

Block operator^(Block left, const Block& right)
{
    std::ranges::transform(left, right, left.begin(), std::bit_xor());
    return left;
}

/// Replaces each block by what `next` makes of it.
void transformBlocks(std::span<std::uint8_t> bytes, std::invocable<Block> auto next)
{
    // The span must hold whole blocks, since taking the first 16 bytes of a shorter rest is
    // undefined. The copy lets a callback keep the old block while its place is overwritten.
    for (; !bytes.empty(); bytes = bytes.subspan(kBlockSize)) {
        Block block;
        std::ranges::copy(bytes.first<kBlockSize>(), block.begin());
        std::ranges::copy(next(block), bytes.begin());
    }
}

// With a key loaded and whole blocks, none of these calls can fail.
void run(EVP_CIPHER_CTX* context, std::span<std::uint8_t> blocks)
{
    // Works in place and bypasses the library's own padding, which would otherwise add a block or
    // hold back the last one.
    EVP_Cipher(context, blocks.data(), blocks.data(), static_cast<unsigned>(blocks.size()));
}

void runChained(EVP_CIPHER_CTX* context, const Block& iv, std::span<std::uint8_t> blocks)
{
    constexpr int kSameDirection = -1;
    // A null cipher and key keep the loaded schedule and set only the iv. Without this a call
    // would chain on from the last block of the one before.
    EVP_CipherInit_ex2(context, nullptr, nullptr, iv.data(), kSameDirection, nullptr);
    run(context, blocks);
}

} // namespace

void AesSchedules::Free::operator()(EVP_CIPHER_CTX* context) const
{
    EVP_CIPHER_CTX_free(context);
}

void AesSchedules::encrypt(const Block& iv, std::span<std::uint8_t> blocks)
{
    runChained(m_chained.encryption.get(), iv, blocks);
}

void AesSchedules::decrypt(const Block& iv, std::span<std::uint8_t> blocks)
{
    runChained(m_chained.decryption.get(), iv, blocks);
}

Block AesSchedules::encryptBlock(Block block)
{
    run(m_single.encryption.get(), block);
    return block;
}

Block AesSchedules::decryptBlock(Block block)
{
    run(m_single.decryption.get(), block);
    return block;
}

std::optional<AesSchedules> oaes_setkey2(ByteView key)
{
    const auto load = [&](AesSchedules::Directions& contexts, std::string_view mode) {
        // The key's length picks the cipher: 16 bytes ask for "aes-128-cbc", while 17 ask for
        // "aes-136-cbc", which does not exist, so the lookup gives null and loading fails.
        const EVP_CIPHER* cipher = EVP_get_cipherbyname(fmt::format("aes-{}-{}", 8 * key.size(), mode).c_str());
        contexts.encryption.reset(EVP_CIPHER_CTX_new());
        contexts.decryption.reset(EVP_CIPHER_CTX_new());
        return cipher && contexts.encryption && contexts.decryption &&
               EVP_EncryptInit_ex2(contexts.encryption.get(), cipher, key.data(), nullptr, nullptr) == 1 &&
               EVP_DecryptInit_ex2(contexts.decryption.get(), cipher, key.data(), nullptr, nullptr) == 1;
    };
    AesSchedules schedules;
    if (!load(schedules.m_chained, "cbc") || !load(schedules.m_single, "ecb"))
        return std::nullopt;
    return schedules;
}

std::size_t oaes_encrypt_len(std::size_t plainSize)
{
    return wholeBlocks(plainSize + kMarkerTail);
}

CipherResult oaes_encrypt(ByteView plain, AesSchedules& key, const CipherConstants& constants, Bytes& out)
{
    if (plain.empty())
        return CipherResult::BadLength;
    const std::size_t start = out.size();
    // The pad is 6 to 21 bytes: 10 bytes of text fill one block with no random bytes, while 11
    // need two blocks and a pad of 21, of which 15 are random.
    const std::size_t pad = oaes_encrypt_len(plain.size()) - plain.size();
    append(out, plain);
    appendRandom(out, pad - kMarkerTail);
    append(out, constants.marker);
    out.push_back(static_cast<std::uint8_t>(pad));
    key.encrypt(constants.iv, std::span(out).subspan(start));
    return CipherResult::Ok;
}

CipherResult oaes_decrypt(ByteView cipher, AesSchedules& key, const CipherConstants& constants, Bytes& plain)
{
    if (!isCiphertext(cipher))
        return CipherResult::BadLength;
    plain.assign(cipher.begin(), cipher.end());
    key.decrypt(constants.iv, plain);

    if (!std::equal(constants.marker.begin(), constants.marker.end(), plain.end() - kMarkerTail))
        return CipherResult::BadMarker;
    const std::size_t pad = plain.back();
    // Comes before the subtraction below, which would wrap around. A pad as long as the data is
    // refused too, as encryption takes no empty text.
    if (pad >= plain.size())
        return CipherResult::NoPlaintext;
    // Recomputing the size admits only the pad that encryption would have chosen: in 32 bytes a
    // pad of 21 leaves 11, which gives 32 again, but a pad of 5 leaves 27, which gives 48.
    if (oaes_encrypt_len(plain.size() - pad) != plain.size())
        return CipherResult::BadPadding;
    plain.resize(plain.size() - pad);
    return CipherResult::Ok;
}

std::size_t oaes_encrypt2_len(std::size_t plainSize)
{
    return wholeBlocks(kPrefixFixed + plainSize + kZeroTail);
}

// With x(i) = plain(i) ^ cipher(i-1), a block is cipher(i) = AES(x(i)) ^ x(i-1); both chains start at zero.

CipherResult oaes_encrypt2(ByteView plain, AesSchedules& key, Bytes& out)
{
    const std::size_t start = out.size();
    // The pad is 0 to 15 and so fits the low four bits of the first byte: for 10 bytes of text, 3
    // + 10 + 7 = 20 rounds up to 32, and the pad is 12.
    const std::size_t pad = oaes_encrypt2_len(plain.size()) - kPrefixFixed - plain.size() - kZeroTail;
    appendRandom(out, kPrefixFixed + pad);
    out[start] = static_cast<std::uint8_t>((out[start] & ~kPadMask) | pad);
    append(out, plain);
    out.insert(out.end(), kZeroTail, 0);

    Block lastX{}, lastCipher{};
    transformBlocks(std::span(out).subspan(start), [&](const Block& block) {
        const Block x = block ^ lastCipher;
        lastCipher = key.encryptBlock(x) ^ std::exchange(lastX, x);
        return lastCipher;
    });
    return CipherResult::Ok;
}

CipherResult oaes_decrypt2(ByteView cipher, AesSchedules& key, Bytes& plain)
{
    if (!isCiphertext(cipher))
        return CipherResult::BadLength;
    plain.assign(cipher.begin(), cipher.end());
    Block lastX{}, lastCipher{};
    transformBlocks(plain, [&](const Block& block) {
        // Undoes the formula above: decrypting cipher(i) ^ x(i-1) gives x(i), and x(i) ^
        // cipher(i-1) is the plain block. The exchange yields the previous cipher block while
        // storing this one.
        lastX = key.decryptBlock(block ^ lastX);
        return lastX ^ std::exchange(lastCipher, block);
    });

    const std::size_t prefix = kPrefixFixed + (plain.front() & kPadMask);
    // Only a single block can fail here, as prefix and tail take at most 18 + 7 = 25 bytes. A
    // prefix of 9 just fits into 16 and gives an empty text, which this mode allows.
    if (prefix + kZeroTail > plain.size())
        return CipherResult::NoRoom;
    if (std::any_of(plain.end() - kZeroTail, plain.end(), std::identity()))
        return CipherResult::BadPadding;
    plain.resize(plain.size() - kZeroTail);
    plain.erase(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(prefix));
    return CipherResult::Ok;
}

} // namespace net
