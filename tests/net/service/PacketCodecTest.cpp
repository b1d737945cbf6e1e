// The framing of the game connection's packets, without a connection.

#include "net/service/KBRProtoCodec.h"
#include "proto/card.h"
#include "proto/login.h"
#include "proto/player.h"

#include <gtest/gtest.h>

using namespace qv_proto;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Packs one record as it would travel. The buffer is cut to what pack() wrote, so the result is
// exactly one frame, and a test can damage it by offset or shorten it by a byte.
template <class T>
net::Bytes framed(const T& record)
{
    const auto packet = qvpkg::create();
    packet->emplace<T>() = record;
    net::Bytes bytes(1024);
    ombrel_kbr::KbrWriteBuf buffer(bytes.data(), bytes.size());
    EXPECT_EQ(packet->pack(buffer), 0);
    bytes.resize(buffer.position());
    return bytes;
}

net::Bytes joined(std::initializer_list<net::Bytes> frames)
{
    net::Bytes all;
    for (const net::Bytes& frame : frames)
        net::append(all, frame);
    return all;
}

// One decoder serves the whole test, so bytes left over from one call would stand before those of
// the next. That is why tests also look at stream().
class PacketCodec : public testing::Test {
protected:
    /// The ids of the packets delivered from these bytes, in order.
    std::vector<int> deliveredFrom(const net::Bytes& bytes)
    {
        decoder.append(bytes);
        std::vector<int> ids;
        result = decoder.Parse(ackToRequest, waitingAcks, [&](const qvpkg& packet) {
            // The unary plus passes on the number itself, not a reference to the field inside the
            // packet.
            ids.push_back(+packet.head.msg_id);
            if (const auto* sync = packet.as<SyncDataAck>())
                syncedLevels.push_back(+sync->level);
        });
        return ids;
    }

    proto::KBRProtoDecoder decoder;
    std::map<int, int> ackToRequest;
    std::set<int> waitingAcks;
    proto::CodecResult result = proto::kCodecOk;
    std::vector<int> syncedLevels;
};

TEST_F(PacketCodec, DeliversPacketsThatArriveTogetherInTheirOrder)
{
    const auto ids = deliveredFrom(
        joined({framed(SyncDataAck{.level = 3}), framed(ActorPingReq{.seq_id = 9}), framed(SyncDataAck{.level = 4})}));
    EXPECT_THAT(ids, ElementsAre(MsgId::SyncDataAck, MsgId::ActorPingReq, MsgId::SyncDataAck));
    EXPECT_THAT(syncedLevels, ElementsAre(3, 4));
    EXPECT_EQ(result, proto::kCodecOk);
    EXPECT_THAT(decoder.stream(), IsEmpty());
}

TEST_F(PacketCodec, DropsWhatCannotBeAWholePacketAndAllThatFollows)
{
    const net::Bytes good = framed(SyncDataAck{.level = 5});
    net::Bytes headAlone(good.begin(), good.begin() + sizeof(qvpkg_head));
    net::Bytes noBody = good;
    // The head now promises no body, though the body's bytes still follow it.
    noBody[3] = noBody[4] = 0; // body_length
    net::Bytes shortBody = good;
    shortBody.resize(good.size() - 1);

    // The whole frame behind noBody is lost as well, for decoding does not search for a new start.
    // The good frame after the loop shows that no damaged bytes stay behind to spoil it.
    for (const net::Bytes& damaged : {headAlone, joined({noBody, good}), shortBody}) {
        SCOPED_TRACE(damaged.size());
        EXPECT_THAT(deliveredFrom(damaged), IsEmpty());
        EXPECT_EQ(result, proto::kNothingParsed);
        EXPECT_THAT(decoder.stream(), IsEmpty());
    }
    EXPECT_THAT(deliveredFrom(good), ElementsAre(MsgId::SyncDataAck));
}

TEST_F(PacketCodec, SkipsABodyThatDoesNotUnpackAndGoesOnWithTheNext)
{
    net::Bytes senseless = framed(GetAllCardsAck{});
    constexpr std::size_t kCardsCount = sizeof(qvpkg_head) + 6;
    // Two bytes of 0xff read as 65535 in either byte order, far more than the frame can hold. The
    // head is untouched, so its length still leads to the next frame.
    senseless[kCardsCount] = senseless[kCardsCount + 1] = 0xff;
    EXPECT_THAT(deliveredFrom(joined({senseless, framed(SyncDataAck{.level = 6})})), ElementsAre(MsgId::SyncDataAck));
    EXPECT_THAT(syncedLevels, ElementsAre(6));
}

TEST_F(PacketCodec, DropsAReplyWhoseRequestHasTimedOutAndForgetsThePairing)
{
    // Both replies have a pairing, but only GetAllCardsAck is still awaited. SyncDataAck thus
    // counts as late: it is dropped, and its pairing goes with it.
    ackToRequest = {{MsgId::SyncDataAck, MsgId::SyncDataReq}, {MsgId::GetAllCardsAck, MsgId::GetAllCardsReq}};
    waitingAcks = {MsgId::GetAllCardsAck};
    const net::Bytes late = framed(SyncDataAck{});
    EXPECT_THAT(deliveredFrom(joined({late, framed(GetAllCardsAck{})})), ElementsAre(MsgId::GetAllCardsAck));
    EXPECT_FALSE(ackToRequest.contains(MsgId::SyncDataAck));
    // Once forgotten, the same message is the server's own news.
    EXPECT_THAT(deliveredFrom(late), ElementsAre(MsgId::SyncDataAck));
}

} // namespace

namespace {

std::vector<std::string> g_logged;
bool g_heard = false, g_packetsRead = true;

} // namespace

TEST_F(PacketCodec, WritesThePacketsTextsOnlyWhileSomeoneWouldReadThem)
{
    // The second and third functions are asked anew as packets arrive, so changing the two flags
    // is enough; the sink need not be set again.
    net::setLogSink([](std::string_view line) { g_logged.emplace_back(line); }, [] { return g_heard; },
                    [] { return g_packetsRead; });
    const net::Bytes reply = framed(SyncDataAck{.level = 7});

    g_heard = false;
    EXPECT_THAT(deliveredFrom(reply), ElementsAre(MsgId::SyncDataAck));
    // A sink is installed, yet none is offered while nobody listens.
    EXPECT_EQ(net::logSink(), nullptr);
    EXPECT_THAT(g_logged, IsEmpty());

    // Lines are taken, as a play script's journal takes them, but no one reads the packets' texts.
    g_heard = true;
    g_packetsRead = false;
    EXPECT_THAT(deliveredFrom(reply), ElementsAre(MsgId::SyncDataAck));
    EXPECT_THAT(g_logged, IsEmpty());

    g_packetsRead = true;
    EXPECT_THAT(deliveredFrom(reply), ElementsAre(MsgId::SyncDataAck));
    ASSERT_EQ(g_logged.size(), 1u);
    EXPECT_NE(g_logged.front().find("level"), std::string::npos) << g_logged.front();

    // The sink outlives the test unless it is removed, and would go on filling g_logged.
    net::setLogSink(nullptr);
    g_logged.clear();
}
