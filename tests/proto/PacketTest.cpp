/*
 * Checks whole packets, head and body together, against bytes written out in hexadecimal. The
 * fixture gives each test its own packet, which is filled by emplace or by unpacking and then
 * judged by its packed bytes, its result code or its dump. The head takes 15 bytes (0x0f) and
 * states the length of the body behind it.
 */
#include "proto/Hex.h"
#include "proto/combat.h"
#include "proto/guild.h"
#include "proto/login.h"
#include "proto/maintenance.h"
#include "proto/qvpkg.h"

#include <gmock/gmock.h>

using namespace ombrel_kbr;
using namespace qv_proto;
using namespace test;

namespace {

class Packet : public testing::Test {
protected:
    std::unique_ptr<qvpkg> packet = qvpkg::create();
};

TEST_F(Packet, WritesItsOwnVersionAndLengths)
{
    setText(packet->emplace<QueryAccountReq>().account, "Ada");
    packet->head.version = 3;
    packet->head.actor_id = 0x0102030405060708;
    // The body is 8 bytes: a length of 4, which counts the closing zero, then "Ada" and that zero.
    const std::string behindVersion = "0f 0008 00fa 0102030405060708 00000004 41646100";
    EXPECT_EQ(packed(*packet, 0), bytes("0011" + behindVersion));
    EXPECT_EQ(packed(*packet, 18), bytes("0011" + behindVersion));
    EXPECT_EQ(packed(*packet, 7), bytes("0007" + behindVersion));
    // QueryAccountReq does not travel below version 7, so the head goes out alone with a body
    // length of 0.
    EXPECT_EQ(packed(*packet, 6), bytes("0006 0f 0000 00fa 0102030405060708"));

    // The first four fields take 2 + 1 + 2 + 2 = 7 bytes; the 8-byte actor_id would end at 15, one
    // past the array.
    char small[14];
    unsigned used = 0;
    EXPECT_EQ(packet->pack(small, sizeof small, &used), -1);
    EXPECT_EQ(used, 7u);
}

TEST_F(Packet, UnpacksAFightWorkedOutByHand)
{
    // A player is 20 bytes and the action 26, so the body is 4 + 8 + 40 + 3 + 26 = 81 bytes, the
    // 0x51 of the head.
    const std::string player = "0000000000000009 00000001 00000064 00000032";
    const std::string action = "01 07 000003e9 00000002  02 11 00000000  03 01 00000004 00000078";
    ASSERT_EQ(unpackHex(*packet, "0009 0f 0051 0494 0000000000000007  00000000 0000000000000005" + player + player +
                                     "00 0001" + action),
              0);

    EXPECT_EQ(packet->as<CombatRecordGetReq>(), nullptr);
    ASSERT_NE(packet->as<CombatRecordGetAck>(), nullptr);
    const auto results = packet->as<CombatRecordGetAck>()->record.each_skill_results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(+results[0].skill_id, 1001);
    EXPECT_EQ(+results[0].skill_effects[1].effect.attackEffect.damage, 120);
}

TEST_F(Packet, DumpsHeadAndBodyWithoutTheCredential)
{
    ASSERT_EQ(unpackHex(*packet, "0011 0f 0008 00fa 0000000000000007 00000004 41646100"), 0);
    EXPECT_EQ(qvpkg::kInfo.dump(packet.get()), R"([head]
    [version]: 17
    [head_length]: 0x0f
    [body_length]: 8
    [msg_id]: 250
    [actor_id]: 7
[body]
    [query_account_req]
        [account]: ******
)");
}

TEST_F(Packet, ChecksTheFrameBeforeTheBody)
{
    // The version is judged as soon as its two bytes are there: 18 alone gives -20, while 17 alone
    // passes and then gives -2 for the missing rest.
    const std::pair<std::string, int> cases[] = {
        {"00", -2},
        {"0000", -20},
        {"0012", -20},
        {"0011", -2},
        {"0011 14 0004 03e9 0000000000000000 00000001", -2},    // the head claims more than there is
        {"0011 03 0000 03e9", -2},                              // the head is cut
        {"0011 0f 0005 03e9 0000000000000000 00000001", -2},    // the body is cut
        {"0011 0f 0003 03e9 0000000000000000 000000 0011", -2}, // the next packet must not complete a short body
        {"0011 0f 0005 03e9 0000000000000000 00000001 ff", 0},  // a newer server may append fields
        {"0011 0f 0002 0011 0000000000000000 abcd", 0},         // no message has the id 17
    };
    for (const auto& [hex, result] : cases)
        EXPECT_EQ(unpackHex(*packet, hex), result) << hex;
}

TEST_F(Packet, AMessageBelowItsGateArrivesEmpty)
{
    // The 5 must not survive: unpacking succeeds without a body and still resets the message to
    // its defaults.
    packet->emplace<GuildStatusAck>().guild_id = 5;
    ASSERT_EQ(unpackHex(*packet, "000b 0f 0000 04ae 0000000000000000"), 0);
    EXPECT_EQ(+packet->as<GuildStatusAck>()->guild_id, 0u);
    EXPECT_EQ(textOf(packet->as<GuildStatusAck>()->guild_info.slogan), "0");
}

TEST_F(Packet, OnlyTheWholeSelectorPicksAMessage)
{
    KbrReadBuf nothing("", 0);
    EXPECT_EQ(packet->body.unpack(MsgId::ActorLoginReq, nothing), -2);
    // The low 32 bits equal the known id, so a selector narrowed to 32 bits would try to read a
    // message here and return -2.
    EXPECT_EQ(packet->body.unpack(MsgId::ActorLoginReq + (std::int64_t{1} << 32), nothing), 0);
}

TEST_F(Packet, RefusesABodyThatItsLengthCannotExpress)
{
    auto& message = packet->emplace<TestSizeAck>();
    // Makes the body exactly 65535 bytes, the most that the 16-bit length in the head can state.
    message.buff_size = 65535 - sizeof message.result - sizeof message.buff_size;
    EXPECT_THAT(packed(*packet), testing::StartsWith(bytes("0011 0f ffff")));
    message.buff_size += 1;
    EXPECT_EQ(packed(*packet), "failed: -1");
}

} // namespace
