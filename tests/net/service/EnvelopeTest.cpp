// What a reused envelope holds: nothing of the messages that it carried before.

#include "net/base/Message.h"
#include "net/service/KBRProtoCodec.h"
#include "proto/player.h"
#include "proto/qvpkg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

namespace {

using proto::Message;

/// Where the first byte that is not zero lies, or nothing.
std::optional<std::size_t> firstWrittenIn(net::ByteView bytes)
{
    const auto found = std::ranges::find_if(bytes, [](std::uint8_t byte) { return byte != 0; });
    if (found == bytes.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - bytes.begin());
}

TEST(Envelope, AFreshOneHoldsOnlyZeros)
{
    const auto envelope = std::make_unique<Message>();
    EXPECT_EQ(firstWrittenIn(envelope->data()), std::nullopt);
    EXPECT_EQ(envelope->data().size(), Message::kCapacity);
    EXPECT_EQ(envelope->m_dataLen, 0);
}

struct LargeMessage {
    const char* name;
    std::function<void(Message&)> write;
};

class EnvelopeAfterALargeMessage : public testing::TestWithParam<LargeMessage> {};

TEST_P(EnvelopeAfterALargeMessage, HoldsNothingOfItBeyondASmallOneWrittenAfterAReset)
{
    proto::KBRProtoEncoder codec;
    proto::MessagePtr envelope = codec.getMessagePool();
    const Message* used = envelope.get();
    GetParam().write(*envelope);
    ASSERT_NE(firstWrittenIn(envelope->data().subspan(sizeof(qv_proto::qvpkg_head))), std::nullopt);
    codec.recycle(std::move(envelope));

    envelope = codec.getMessagePool();
    ASSERT_EQ(envelope.get(), used);
    EXPECT_EQ(firstWrittenIn(envelope->data()), std::nullopt);
    EXPECT_EQ(envelope->m_dataLen, 0);
    envelope->packet<qv_proto::qvpkg_head>().msg_id = qv_proto::SyncDataReq::kMsgId;
    EXPECT_EQ(firstWrittenIn(envelope->data().subspan(sizeof(qv_proto::qvpkg_head))), std::nullopt);
    EXPECT_EQ(+envelope->packet<qv_proto::qvpkg_head>().msg_id, qv_proto::SyncDataReq::kMsgId);
}

INSTANTIATE_TEST_SUITE_P(
    WrittenEachWay, EnvelopeAfterALargeMessage,
    testing::Values(LargeMessage{"AsAPacket",
                                 [](Message& envelope) {
                                     auto& packet = envelope.packet<qv_proto::qvpkg>();
                                     std::memset(packet.body.storage, 0xA5, sizeof packet.body.storage);
                                 }},
                    LargeMessage{"AsBytesToTheEnd",
                                 [](Message& envelope) {
                                     const std::vector<std::uint8_t> tail(100, 0x5A);
                                     envelope.write(Message::kCapacity - 10, tail);
                                 }},
                    LargeMessage{"AsAWholeStream",
                                 [](Message& envelope) {
                                     proto::KBRProtoEncoder encoder;
                                     encoder.append(net::Bytes(proto::IProtoBuffer::kStreamCapacity, 0x3C));
                                     encoder.moveStreamTo(envelope);
                                     EXPECT_EQ(envelope.encoded().size(), proto::IProtoBuffer::kStreamCapacity);
                                 }}),
    [](const testing::TestParamInfo<LargeMessage>& info) { return info.param.name; });

} // namespace
