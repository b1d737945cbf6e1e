// The connection library against the stand-in's gateway.

#include "net/base/Records.h"
#include "net/connection/Auth.h"
#include "net/connection/Frame.h"
#include "net/directory/SocketServiceForHLOX.h"
#include "proto/chat.h"
#include "proto/qvpkg.h"
#include "standin/Server.h"
#include "support/StandinGateway.h"

#include <bit>
#include <poll.h>

using namespace net;
using loopback::eventually;
using loopback::kPatience;
using Flag = tagPnxEvent::Flag;

namespace {

class Session : public testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(server.takeFaults(), testing::IsEmpty()); }

    void prepare(tagAuthType authType = tagAuthType::Guest,
                 tagEncryptMethod encryption = tagEncryptMethod::MarkerPadded,
                 tagKeyMaking keyMaking = tagKeyMaking::DiffieHellman)
    {
        client = nolvarapi_create();
        ASSERT_EQ(nolvarapi_init(*client, {1, tagPlatformID::Android, authType, encryption, keyMaking, 20480}), 0);
        ASSERT_EQ(nolvarapi_set_dh_info(*client, settings().prime), nolvar::Ok);
        nolvarapi_set_account(*client, {.uType = tagNOLVARAccount::JyOpenId, .text = "ada"});
        nolvarapi_set_token(*client, "token");
    }

    bool updateUntil(tagPnxEvent::Flag flag)
    {
        return eventually([&] { return nolvarapi_update(*client, event) != 0 || event.has(flag); }) && event.has(flag);
    }

    /// Sends a request long enough to be compressed, and has the server push a reply that is too.
    void expectTrafficBothWays()
    {
        auto packet = qv_proto::qvpkg::create();
        auto& voice = packet->emplace<qv_proto::SendVoiceMessageReq>();
        voice.content_size = 9000;
        voice.content[8999] = 77;
        Bytes request;
        appendPacked(request, *packet);
        server.drop("SendVoiceMessageReq");
        ASSERT_EQ(nolvarapi_send(*client, request, kPatience), nolvar::Ok);
        std::vector<standin::ReceivedRequest> received;
        ASSERT_TRUE(eventually([&] { return !(received = server.takeRequests()).empty(); }));
        EXPECT_EQ(received[0].packet, request);

        server.push("GetAllCardsAck", {{"cards[199].exp", "5"}});
        ASSERT_TRUE(updateUntil(tagPnxEvent::DataReady));
        EXPECT_LT(nolvarapi_recved_pkglen(*client), 200u);
        Bytes buffer(20480);
        std::span<std::uint8_t> payload = buffer;
        ASSERT_EQ(nolvarapi_recv(*client, payload, kPatience), nolvar::Ok);
        EXPECT_EQ(payload.size(), 15u + 8 + 200 * 17);
        EXPECT_EQ(payload[payload.size() - 5], 5);
    }

    standin::Server server{{}};
    const std::string url = "tcp://" + adoptAndFindGateway(server);
    ConnectionHandle client;
    tagPnxEvent event;
};

TEST_F(Session, CarriesTrafficInEveryModeAndAfterEitherKindOfResume)
{
    using enum tagEncryptMethod;
    const std::tuple<tagAuthType, tagEncryptMethod, tagKeyMaking> modes[] = {
        {tagAuthType::JyCode, MarkerPadded, tagKeyMaking::DiffieHellman},
        {tagAuthType::ZaphToken, RandomPrefix, tagKeyMaking::DiffieHellman},
        {tagAuthType::JyRefreshToken, RandomPrefix, tagKeyMaking::FromServer},
        {tagAuthType::Guest, None, tagKeyMaking::None},
        {tagAuthType::InSyn, None, tagKeyMaking::InAuth},
    };
    for (const auto& [authType, encryption, keyMaking] : modes) {
        SCOPED_TRACE(static_cast<int>(authType));
        prepare(authType, encryption, keyMaking);
        ASSERT_EQ(nolvarapi_start_connection(*client, url, kPatience), nolvar::Ok);
        expectTrafficBothWays();

        server.cut();
        const std::uint32_t before = nolvarapi_get_seq(*client);
        ASSERT_EQ(nolvarapi_relay_connection(*client, url, kPatience), nolvar::Ok);
        EXPECT_EQ(nolvarapi_get_seq(*client), before + 1) << "a known session needs no more than the SYN";
        expectTrafficBothWays();

        server.forgetSessions();
        ASSERT_EQ(nolvarapi_resume(*client, url), nolvar::Ok);
        ASSERT_TRUE(updateUntil(tagPnxEvent::Writable));
        expectTrafficBothWays();
    }
}

TEST_F(Session, WaitsInTheQueueUntilAdmitted)
{
    server.setQueuePosition(3);
    prepare();
    nolvarapi_start(*client, url);
    ASSERT_TRUE(updateUntil(tagPnxEvent::Waiting));
    EXPECT_EQ(nolvarapi_get_queue(*client).position, 3u);
    EXPECT_EQ(nolvarapi_send(*client, asBytes("early"), kPatience), nolvar::HandshakeUnfinished);

    server.setQueuePosition(1);
    bool done = true;
    QUEUENOTIFY queue;
    EXPECT_EQ(nolvarapi_query_wait_notify(*client, done, queue, kPatience), nolvar::Ok);
    EXPECT_FALSE(done);
    EXPECT_EQ(queue.position, 1u);

    server.setQueuePosition(0);
    ASSERT_TRUE(updateUntil(tagPnxEvent::Writable));
    EXPECT_FALSE(event.has(tagPnxEvent::Waiting));
}

TEST_F(Session, ARefreshedTokenIsAnnouncedUntilItIsRead)
{
    prepare(tagAuthType::JyRefreshToken);
    ASSERT_EQ(nolvarapi_start_connection(*client, url, kPatience), nolvar::Ok);
    std::string first, second;
    nolvarapi_get_acesstoken(*client, first);

    EXPECT_EQ(nolvarapi_refresh_acesstoken(*client, kPatience), nolvar::Ok);
    ASSERT_TRUE(updateUntil(tagPnxEvent::TokenRefreshed));
    nolvarapi_update(*client, event);
    EXPECT_EQ(event.flags, tagPnxEvent::TokenRefreshed | tagPnxEvent::Writable);
    nolvarapi_get_acesstoken(*client, second);
    EXPECT_THAT(second, testing::AllOf(testing::SizeIs(32), testing::Ne(first)));
    nolvarapi_update(*client, event);
    EXPECT_EQ(event.flags, tagPnxEvent::Writable);
}

/// A gateway that answers the SYN of a connection with a stop, and then keeps the link open.
class StoppingGateway {
public:
    StoppingGateway() { m_port.listen(); }

    std::string url() const { return "tcp://" + m_port.entry(); }

    /// Takes the connection, and once `step` has brought the SYN, stops the session.
    void stopTheSyn(std::uint32_t reason, const std::function<void()>& step)
    {
        m_link = m_port.accept();
        pollfd watched{m_link.descriptor(), POLLIN, 0};
        ASSERT_TRUE(eventually([&] { return step(), poll(&watched, 1, 0) == 1; }));
        Bytes body;
        appendPacked(body, pnx::NOLVARSStopBody{{}, reason, 0});
        auto head = pnx::NOLVARHead::make(pnx::SSTOP);
        Bytes frame;
        PacketCipher clear;
        ASSERT_EQ(appendFrame(frame, head, body, clear), nolvar::Ok);
        loopback::write(m_link, frame);
    }

private:
    loopback::Port m_port;
    Socket m_link;
};

// A stop is no failure of a step: update reports it as flags, on every step until a resume, and the stop reason
// 10001 in answer to a SYN, new or resuming, says that the gateway is full.
TEST_F(Session, AStopInAnswerToTheSynIsReportedByFlagsOnEveryStep)
{
    const struct {
        bool resumes;
        std::uint32_t reason;
        unsigned flags;
    } cases[] = {
        {false, pnx::STOP_SERVER_FULL, Flag::ServerFull | Flag::Stopped},
        {true, pnx::STOP_SERVER_FULL, Flag::ServerFull | Flag::Stopped},
        {false, 7, Flag::Stopped},
    };
    for (const auto& [resumes, reason, flags] : cases) {
        SCOPED_TRACE(testing::Message() << resumes << " " << reason);
        prepare();
        StoppingGateway gateway;
        ASSERT_EQ((resumes ? nolvarapi_resume : nolvarapi_start)(*client, gateway.url()), nolvar::Ok);
        gateway.stopTheSyn(reason, [&] { EXPECT_EQ(nolvarapi_update(*client, event), nolvar::Ok); });
        ASSERT_TRUE(eventually([&] { return nolvarapi_update(*client, event) != 0 || event.flags != 0; }));
        for (int step = 0; step < 3; ++step) {
            EXPECT_EQ(event.flags, flags);
            EXPECT_EQ(event.count(), std::popcount(flags));
            EXPECT_EQ(nolvarapi_update(*client, event), nolvar::Ok);
        }
        EXPECT_EQ(nolvarapi_query_stopped(*client), reason);

        ASSERT_EQ(nolvarapi_resume(*client, url), nolvar::Ok);
        EXPECT_EQ(nolvarapi_query_stopped(*client), std::nullopt);
        ASSERT_TRUE(updateUntil(Flag::Writable));
        EXPECT_FALSE(event.has(Flag::Stopped) || event.has(Flag::ServerFull));
    }
}

// Once the SYN is answered, even the reason of a full gateway is only a stop; one for the token asks for a new login.
TEST_F(Session, AStopInTheQueueOrInTheSessionIsReportedAsAStop)
{
    const struct {
        std::uint32_t queuePosition;
        std::uint32_t reason;
        bool reauthorise;
    } cases[] = {
        {2, pnx::STOP_SERVER_FULL, false},
        {0, pnx::STOP_SERVER_FULL, false},
        {0, pnx::STOP_AUTH_FAILED, true},
    };
    for (const auto& [queuePosition, reason, reauthorise] : cases) {
        SCOPED_TRACE(testing::Message() << queuePosition << " " << reason);
        server.setQueuePosition(queuePosition);
        prepare(tagAuthType::ZaphToken);
        nolvarapi_start(*client, url);
        ASSERT_TRUE(updateUntil(queuePosition ? Flag::Waiting : Flag::Writable));

        server.stop(reason);
        ASSERT_TRUE(updateUntil(Flag::Stopped));
        EXPECT_FALSE(event.has(Flag::ServerFull));
        EXPECT_EQ(nolvarapi_query_stopped(*client), reason);
        EXPECT_EQ(nolvarapi_need_user_reauth(*client), reauthorise);
    }
}

} // namespace
