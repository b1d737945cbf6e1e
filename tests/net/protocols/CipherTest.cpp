// The stand-in shares this code with the client, so a round trip proves little. The vectors were made with the openssl
// command: `enc -aes-128-cbc -nopad`, `enc -aes-128-ecb -nopad` block by block, and `md5`.

#include "net/connection/KeyAgreement.h"
#include "net/connection/PacketCipher.h"
#include "support/Loopback.h"

#include <openssl/evp.h>

using namespace net;
using loopback::hex;

namespace {

const Bytes kKey = hex("000102030405060708090a0b0c0d0e0f");
constexpr CipherConstants kConstants{{16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31},
                                     {'M', 'A', 'R', 'K', '!'}};
constexpr auto kPrime = "C863E355D7AAC7CC4B13B173880F3C5AB2D94B8719091366707B6AD3D3E19C9F"
                        "DE1B6566F9CA7093A06A1BFA7E16984710996B2C59D2DE44BBDF2D0E4D7D5ADB";

TEST(MarkerPaddedMode, EncryptsToTheFixedVectors)
{
    // At these lengths the pad is the marker and its own length, with no random bytes.
    auto key = *oaes_setkey2(kKey);
    Bytes out;
    oaes_encrypt(asBytes("ten bytes!"), key, kConstants, out);
    oaes_encrypt(asBytes("twenty-six bytes of text.."), key, kConstants, out);
    EXPECT_EQ(toHex(out), "f3de43fd82713febe21bc6d2bca80a4d"
                          "0c3a74ff337b130ce855e6fe4ff2a4d5077a44956c964b18b0b3c1b49be79ce4");
}

TEST(MarkerPaddedMode, DecryptsALongPadAndRefusesBadEnds)
{
    auto key = *oaes_setkey2(kKey);
    Bytes plain;
    const auto decrypt = [&](const char* cipher) { return oaes_decrypt(hex(cipher), key, kConstants, plain); };
    EXPECT_EQ(decrypt("4768bb22a8e4a6e4691838c4285f11a6da821b9bd0dc949868a2ffe1063aacba"), CipherResult::Ok);
    EXPECT_EQ(asText(plain), "eleven byte");

    EXPECT_EQ(decrypt("3f59cef8eab26b39f3c650924299cf67"), CipherResult::BadMarker);
    EXPECT_EQ(decrypt("8091676ddb13c9c03486733a6af210b6"), CipherResult::NoPlaintext); // a pad of 16
    EXPECT_EQ(decrypt("8f93b5bdb8a84094468b9d6d3de817a6"), CipherResult::BadPadding);  // a pad of 5
    EXPECT_EQ(decrypt("f3de43fd82713febe21bc6d2bca80a"), CipherResult::BadLength);
}

TEST(RandomPrefixMode, DecryptsTheFixedVectorAndNoticesADamagedEnd)
{
    auto key = *oaes_setkey2(kKey);
    Bytes cipher = hex("121e4ec197d82553a17d628cbd54fa8fa7151f167f5d46fdb6ad35548e5410f9"), plain;
    EXPECT_EQ(oaes_decrypt2(cipher, key, plain), CipherResult::Ok);
    EXPECT_EQ(asText(plain), "nineteen plain byte");

    cipher[20] ^= 1;
    EXPECT_EQ(oaes_decrypt2(cipher, key, plain), CipherResult::BadPadding);
}

TEST(PacketCipher, PadsEveryLengthAsAnnouncedAndGetsItBack)
{
    for (const auto& [method, overhead] :
         {std::pair{tagEncryptMethod::MarkerPadded, 6}, {tagEncryptMethod::RandomPrefix, 10}}) {
        PacketCipher cipher(method, kConstants);
        Bytes plain{1}, sealed, opened;
        EXPECT_EQ(cipher.encrypt(plain, sealed), nolvar::InvalidKey);
        ASSERT_EQ(cipher.setKey(kKey), nolvar::Ok);
        for (; plain.size() < 50; plain.push_back(plain.size()), sealed.clear()) {
            ASSERT_EQ(cipher.encrypt(plain, sealed), nolvar::Ok);
            EXPECT_EQ(sealed.size(), (plain.size() + overhead + 15) / 16 * 16);
            EXPECT_EQ(cipher.encryptedSize(plain.size()), sealed.size());
            EXPECT_EQ(cipher.decrypt(sealed, opened), nolvar::Ok);
            EXPECT_EQ(opened, plain);
        }
    }
}

TEST(KeyAgreement, TheKeyIsTheDigestOfTheUnpaddedSecret)
{
    EXPECT_EQ(toHex(*sessionKeyOfSecret(hex("0000 0102ff00"))), "3b2f5b3be602d0ff6627234bdc88ddc8");

    // A peer whose private value is 1 offers the generator, and the secret is then our own public value.
    KeyAgreement ours;
    do {
        ASSERT_EQ(ours.generate(kPrime, 2), nolvar::Ok);
    } while (ours.publicValue().size() == 64);
    Bytes digest(16);
    EVP_Digest(ours.publicValue().data(), ours.publicValue().size(), digest.data(), nullptr, EVP_md5(), nullptr);
    EXPECT_EQ(ours.sessionKey(Bytes{2}), digest);
}

TEST(KeyAgreement, RefusesBadGroupsAndDegenerateValues)
{
    KeyAgreement ours;
    EXPECT_EQ(ours.generate(std::string("01") + kPrime, 2), nolvar::InvalidArgument);
    EXPECT_EQ(ours.generate("not hex", 2), nolvar::InvalidArgument);
    EXPECT_EQ(ours.generate("17", 2), nolvar::KeyGenerationFailed);

    ASSERT_EQ(ours.generate(kPrime, 2), nolvar::Ok);
    Bytes primeLessOne = hex(kPrime);
    --primeLessOne.back();
    for (const Bytes& value : {Bytes{}, Bytes{1}, primeLessOne, hex(kPrime)})
        EXPECT_EQ(ours.sessionKey(value), std::nullopt) << toHex(value);
}

TEST(Compression, StartsAtTheLimitAndNeverGrowsAPayload)
{
    const Compression lz4{CompressMethod::Lz4, 1024};
    Bytes compressed, expanded;
    EXPECT_FALSE(lz4.shrink(Bytes(1023), compressed));
    Bytes noise(1024);
    std::ranges::generate(noise, [state = 1u]() mutable { return (state = state * 1664525 + 1013904223) >> 24; });
    EXPECT_FALSE(lz4.shrink(noise, compressed));

    ASSERT_TRUE(lz4.shrink(Bytes(1024, 7), compressed));
    EXPECT_EQ(lz4.expand(compressed, 1024, expanded), nolvar::Ok);
    EXPECT_EQ(expanded, Bytes(1024, 7));
    EXPECT_EQ(lz4.expand(compressed, 1023, expanded), nolvar::DecompressFailed);
    EXPECT_EQ(Compression().expand(compressed, 1024, expanded), nolvar::DecompressFailed);
}

} // namespace
