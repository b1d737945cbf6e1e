#include "net/base/Settings.h"
#include "net/connection/SocketLayer.h"
#include "net/directory/SocketServiceForHLOX.h"
#include "support/Loopback.h"

#include <zlib.h>

using namespace net;
using namespace loopback;

namespace {

const Bytes kRequest = hex("0a 07 64 1a 00000000 244cc21e 00001771 00000001 00000000 00 00");

/// A leaf of version 7, named "A", at "h:1".
Bytes leaf(int id)
{
    return hex(
        fmt::format("0001 {:08x} 00000000 00000000"
                    "00000002 4100  00000000  00000001 00  00000001 00  00000002 00000000  00000001 00  01 03 00000000"
                    "01  00000004 683a3100  00000001 00  0000",
                    id));
}

Bytes leaves(int count)
{
    Bytes nodes;
    for (int id = 1; id <= count; ++id)
        append(nodes, leaf(id));
    return nodes;
}

Bytes deflated(const Bytes& plain)
{
    Bytes packed(compressBound(plain.size()));
    uLongf size = packed.size();
    compress(packed.data(), &size, plain.data(), plain.size());
    packed.resize(size);
    return packed;
}

struct Reply {
    Bytes nodes;
    int packFlag = 0;
    int version = 7;
    int errorCode = 0;
    int msgID = 6002;

    Bytes frame() const
    {
        const Bytes body = hex(fmt::format("0000 {} {:02x} 0000 {:04x} {} {}", version >= 7 ? "00000000" : "", packFlag,
                                           nodes.size(), toHex(nodes), version >= 6 ? "00000000" : ""));
        return hex(fmt::format("0a {:02x} 64 1a {:08x} 244cc21e {:08x} 00000001 {:08x} 00 00 {}", version, body.size(),
                               msgID, errorCode, toHex(body)));
    }
};

class Directory : public testing::Test {
protected:
    void SetUp() override
    {
        installSettings({.directoryHost = "localhost"});
        port.listen();
    }

    void start(std::vector<std::string> entries, Milliseconds replyTimeout = kPatience)
    {
        client.emplace(SocketServiceForHLOX::Timeouts{kPatience, kPatience, replyTimeout});
        client->setHloxConfig(std::move(entries));
        key = client->refreshServerlist();
    }

    Socket acceptRequest()
    {
        Socket service = port.accept();
        EXPECT_EQ(read(service, kRequest.size()), kRequest);
        return service;
    }

    /// The number of entries; -1 when the task failed.
    int outcome()
    {
        EXPECT_TRUE(eventually([&] { return client->isDone(key); }));
        const auto tree = client->getTaskResult(key);
        EXPECT_EQ(client->isSuccess(key), tree.has_value());
        return tree ? std::ssize(*tree) : -1;
    }

    Port port;
    std::optional<SocketServiceForHLOX> client;
    std::string key;
};

TEST_F(Directory, PassesOverEntriesThatRefuseAndReadsTheTree)
{
    const Port refusing;
    start({"no port", refusing.entry(), fmt::format("only.the.port.counts:{}", port.number())});
    EXPECT_THAT(key, testing::MatchesRegex("[0-9A-F]{40}"));
    write(acceptRequest(), Reply{leaves(3)}.frame());

    ASSERT_EQ(outcome(), 3);
    const hlox_cs::LeafEntry third = client->getTaskResult(key)->at(2).nodeData.leaf;
    EXPECT_EQ(+third.leafID, 3u);
    EXPECT_STREQ(third.staticInfo.name, "A");
    EXPECT_EQ(+third.staticInfo.cltAttr, 2);
    EXPECT_EQ(third.staticInfo.appID, 3);
    EXPECT_STREQ(third.dynamicInfo.connectUrl, "h:1");
    EXPECT_FALSE(client->isDone("another key"));
}

TEST_F(Directory, OnlyAGoodTreeIsASuccess)
{
    Bytes cutShort = leaves(2);
    cutShort.pop_back();
    const std::tuple<const char*, Reply, int> cases[] = {
        {"deflated", {deflated(leaves(2000)), 2}, 2000},
        {"version 5 never deflates", {leaves(2), 2, 5}, 2},
        {"a broken entry ends the list", {cutShort}, 1},
        {"does not inflate", {leaves(2), 2}, -1},
        {"inflates beyond all reason", {deflated(Bytes(8 << 20)), 2}, -1},
        {"an error", {leaves(2), 0, 7, 5}, -1},
        {"another message", {leaves(2), 0, 7, 0, 6003}, -1},
        {"an unknown version", {leaves(2), 0, 8}, -1},
    };
    for (const auto& [name, reply, expected] : cases) {
        start({port.entry()});
        write(acceptRequest(), reply.frame());
        EXPECT_EQ(outcome(), expected) << name;
    }
}

TEST_F(Directory, ReadsRepliesThatArriveInPiecesOneTaskAfterAnother)
{
    start({port.entry()});
    const Socket service = acceptRequest();
    nolvarapi_net_set_nodelay(service);
    const Bytes reply = Reply{leaves(1)}.frame();
    for (const std::uint8_t& byte : reply)
        write(service, {&byte, 1});
    EXPECT_EQ(outcome(), 1);

    key = client->refreshServerlist();
    EXPECT_EQ(read(service, kRequest.size()), kRequest);
    write(service, Reply{leaves(2)}.frame());
    EXPECT_EQ(outcome(), 2);
}

TEST_F(Directory, ReconnectsWhenCutOffInMidReply)
{
    start({port.entry()});
    const Bytes reply = Reply{leaves(2)}.frame();
    write(acceptRequest(), std::span(reply).first(26));
    write(acceptRequest(), reply);
    EXPECT_EQ(outcome(), 2);
}

TEST_F(Directory, GivesUpAfterFourUnansweredSends)
{
    start({port.entry()}, Milliseconds(1));
    const Socket service = port.accept();
    EXPECT_EQ(outcome(), -1);
    EXPECT_EQ(read(service, 9 * kRequest.size()).size(), 4 * kRequest.size());
}

TEST_F(Directory, ItsEndFailsEveryTaskAndRefusesNewOnes)
{
    for (const bool connects : {true, false}) {
        start(connects ? std::vector{port.entry()} : std::vector<std::string>());
        const Socket service = connects ? acceptRequest() : Socket();
        if (connects)
            client->close();
        EXPECT_EQ(outcome(), -1);
        EXPECT_TRUE(eventually([&] { return client->isThreadExit(); }));
        EXPECT_EQ(client->refreshServerlist(), "");
        EXPECT_FALSE(BackgroundWork::isUnderWay());
    }
}

TEST(ProtoDecoder, SkipsABadFrameAndDropsAPartialOne)
{
    proto::HLOXProtoDecoder decoder;
    const Bytes good = Reply{leaves(1)}.frame();
    decoder.append(Reply{leaves(1), 0, 8}.frame());
    decoder.append(good);
    decoder.append(good);
    decoder.append(std::span(good).first(30));
    std::vector<proto::MessagePtr> messages;
    EXPECT_EQ(decoder.Parse(messages), proto::kCodecOk);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_TRUE(decoder.stream().empty());

    decoder.append(std::span(good).first(26));
    EXPECT_EQ(decoder.Parse(messages), proto::kNothingParsed);
    EXPECT_EQ(decoder.stream().size(), 26u) << "a head alone is kept";
}

} // namespace
