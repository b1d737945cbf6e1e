#include "net/base/Settings.h"
#include "net/dns/CDNCache.h"
#include "net/dns/DNSSimpleClient.h"
#include "net/dns/DnsMessage.h"
#include "net/dns/SystemProperties.h"
#include "support/Loopback.h"

using namespace net;
using namespace loopback;

namespace {

constexpr auto kQuestion = "0167 026578 00 0001 0001"; // g.ex, at offset 12

Bytes answer(std::uint16_t id, int count, const std::string& records, int flags = 0x8180)
{
    return hex(fmt::format("{:04x} {:04x} 0001 {:04x} 0000 0000 {} {}", id, flags, count, kQuestion, records));
}

std::string addressRecord(const char* address)
{
    return fmt::format("c00c 0001 0001 0000003c 0004 {}", address);
}

std::string describe(const std::optional<std::vector<DnsRecord>>& records)
{
    std::string text = records ? "" : "refused";
    for (const DnsRecord& record : records.value_or(std::vector<DnsRecord>()))
        text += fmt::format("{}={} ", record.name, record.address ? formatIP(*record.address) : record.alias);
    return text;
}

TEST(DnsMessage, ReadsGoodAnswersAndRefusesTheRest)
{
    const std::string alias = "c00c 0005 0001 0000003c 0004 0163 c00e", text = "c00c 0010 0001 0000003c 0003 ffffff";
    const std::tuple<const char*, Bytes, const char*> cases[] = {
        {"alias", answer(7, 2, alias + "c022 0001 0001 0000003c 0004 0a000001"), "g.ex=c.ex c.ex=10.0.0.1 "},
        {"another type first", answer(7, 2, text + addressRecord("0a000002")), "g.ex=10.0.0.2 "},
        {"no answer", answer(7, 0, ""), ""},
        {"another id", answer(8, 1, addressRecord("0a000001")), "refused"},
        {"a query", answer(7, 1, addressRecord("0a000001"), 0x0100), "refused"},
        {"pointer to itself", answer(7, 1, "c016 0001 0001 0000003c 0004 0a000001"), "refused"},
        {"pointer back into its own name", answer(7, 1, "0161 c016 0001 0001 0000003c 0004 0a000001"), "refused"},
        {"pointer outside", answer(7, 1, "ffff 0001 0001 0000003c 0004 0a000001"), "refused"},
        {"data past the end", answer(7, 1, addressRecord("0a00")), "refused"},
        {"short address", answer(7, 1, "c00c 0001 0001 0000003c 0002 0a00"), "refused"},
    };
    for (const auto& [name, datagram, expected] : cases)
        EXPECT_EQ(describe(parseDnsAnswer(7, datagram)), expected) << name;
}

class Dns : public testing::Test {
protected:
    struct Query {
        std::uint16_t id;
        sockaddr_in from;
    };

    void SetUp() override { setResolverProperty(2, "127.0.0.1"); }

    Query awaitQuery()
    {
        Query query{};
        Bytes datagram(512);
        socklen_t size = sizeof query.from;
        awaitInput(resolver.socket().descriptor());
        datagram.resize(recvfrom(resolver.socket().descriptor(), datagram.data(), datagram.size(), 0,
                                 reinterpret_cast<sockaddr*>(&query.from), &size));
        query.id = readBigEndian<std::uint16_t>(datagram);
        EXPECT_EQ(datagram, answer(query.id, 0, "", 0x0100));
        return query;
    }

    static void reply(const Port& from, const Query& to, const Bytes& datagram)
    {
        sendto(from.socket().descriptor(), datagram.data(), datagram.size(), 0,
               reinterpret_cast<const sockaddr*>(&to.from), sizeof to.from);
    }

    Port resolver{SOCK_DGRAM};
};

TEST_F(Dns, BelievesOnlyItsResolversAnswerToItsOwnQuery)
{
    DNSSimpleClient client({resolver.number(), kPatience});
    EXPECT_TRUE(client.isQueryDone("g.ex"));
    client.query("g.ex");
    EXPECT_FALSE(client.isQueryDone("g.ex")) << "a queued host is not done";

    const Query query = awaitQuery();
    reply(Port(SOCK_DGRAM), query, answer(query.id, 1, addressRecord("06060606")));
    reply(resolver, query, answer(query.id + 1, 1, addressRecord("06060606")));
    reply(resolver, query, answer(query.id, 2, addressRecord("0a000001") + addressRecord("0a000002")));
    ASSERT_TRUE(eventually([&] { return client.isQueryDone("g.ex"); }));
    EXPECT_THAT(client.getResult("g.ex"), testing::ElementsAre(*parseIP("10.0.0.1"), *parseIP("10.0.0.2")));

    client.query("g.ex");
    EXPECT_THAT(client.getResult("g.ex"), testing::IsEmpty());
}

TEST_F(Dns, AsksAgainWhileUnansweredAndEndsInMidLookup)
{
    {
        DNSSimpleClient client({resolver.number(), Milliseconds(1)});
        client.query("g.ex");
        awaitQuery();
        awaitQuery();
        EXPECT_TRUE(BackgroundWork::isUnderWay());
    }
    EXPECT_FALSE(BackgroundWork::isUnderWay());
}

TEST_F(Dns, ANameThatCannotBeAskedIsDoneWithoutAnAddress)
{
    DNSSimpleClient client({resolver.number(), kPatience});
    for (const std::string& host : {std::string("a..b"), std::string(64, 'a')}) {
        client.query(host);
        ASSERT_TRUE(eventually([&] { return client.isQueryDone(host); }));
        EXPECT_THAT(client.getResult(host), testing::IsEmpty());
    }
}

TEST(CDNCache, AnswersLiteralHostsAtOnceButOnlyItsOwn)
{
    const CDNCache cache("localhost");
    cache.start();
    cache.query("10.1.2.3");
    EXPECT_TRUE(cache.getQueryStatus("localhost"));
    EXPECT_EQ(formatIP(cache.getHostIP("localhost")), "127.0.0.1");
    EXPECT_FALSE(cache.getQueryStatus("10.1.2.3"));
    EXPECT_EQ(cache.getHostIP("10.1.2.3"), 0u);
}

TEST(CDNCache, EachServiceHasTheCacheOfTheHostsThatTheSettingsNameNow)
{
    const Settings before = settings();
    Settings changed = before;
    changed.gatewayHost = "10.0.0.1";
    changed.directoryHost = "";
    installSettings(changed);
    const auto firstClient = DNSSimpleClient::getInstance();
    ASSERT_NE(CDNCacheVORND::getInstance(), nullptr);
    EXPECT_EQ(CDNCacheVORND::getInstance()->host(), "10.0.0.1");
    EXPECT_EQ(CDNCacheHLOX::getInstance(), nullptr);
    EXPECT_EQ(DNSSimpleClient::getInstance(), firstClient);

    changed.gatewayHost = "10.0.0.2";
    changed.directoryHost = "10.0.0.3";
    changed.resolverPort = static_cast<std::uint16_t>(before.resolverPort + 1);
    installSettings(changed);
    EXPECT_EQ(CDNCacheVORND::getInstance()->host(), "10.0.0.2");
    ASSERT_NE(CDNCacheHLOX::getInstance(), nullptr);
    EXPECT_EQ(CDNCacheHLOX::getInstance()->host(), "10.0.0.3");
    EXPECT_NE(DNSSimpleClient::getInstance(), firstClient);
    installSettings(before);
}

} // namespace
