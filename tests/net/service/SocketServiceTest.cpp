// The socket service against the stand-in, over loopback, on a stepped clock.

#include "net/service/SocketService.h"
#include "Main/Notifications.h"
#include "engine/action/Scheduler.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "mvc/Facade.h"
#include "net/service/RequestQueue.h"
#include "proto/Codes.h"
#include "proto/chat.h"
#include "proto/login.h"
#include "proto/payment.h"
#include "proto/player.h"
#include "support/StandinGateway.h"

using namespace qv_proto;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using Kind = GatewayLogin::Kind;

namespace {

// A reply is announced under the reply's own id, a time-out under the id of the request: a rename
// ends as 1137 or as 123.
constexpr auto kAccountReply = "serverAck_1018", kQuickLoginReply = "serverAck_1057", kSyncReply = "serverAck_1017";
constexpr auto kRenameReply = "serverAck_1137", kRenameTimeOut = "serverAckTimeout_123";

class Listener : public mvc::Command {
public:
    explicit Listener(std::function<void(const mvc::Notification&)> hear) : m_hear(std::move(hear)) {}
    void execute(const mvc::Notification& notification) override { m_hear(notification); }

private:
    std::function<void(const mvc::Notification&)> m_hear;
};

// The fixture is the service's owner and plays the game's part: it supplies the account, the state
// of the network and the login to repeat. What the service announces gathers in heard, what
// reaches the other side in the server.
class SocketServiceTest : public testing::Test, public SocketService::Owner {
protected:
    SocketServiceTest()
    {
        engine::setLogThreshold(engine::LogLevel::Defect);
        engine::Clock::instance().setStepped(0);
        server.setTime({});
        // Names missing from this list never reach heard, so a test that cares about another one,
        // such as SERVER_ACK_LOST, must add its own listener.
        for (const char* name :
             {kAccountReply, kQuickLoginReply, kSyncReply, kRenameReply, kRenameTimeOut, "serverAck_1002",
              Notifications::SHOW_RECONNECT_BOX, Notifications::SOCKET_RECONNECT_FAILED, Notifications::NO_NETWORK,
              Notifications::NETWORK_ACCESS_TOKEN_FAIL, Notifications::INIT_SERVER})
            mvc::core().addCommand<Listener>(name, [this](const mvc::Notification& heard) { hear(heard); });
    }

    ~SocketServiceTest() override
    {
        // Runs after each test, so a fault that the server noted fails a test whose own
        // expectations all held.
        EXPECT_THAT(server.takeFaults(), IsEmpty());
        // The commands hold this fixture's address and must be gone before it is.
        mvc::Facade::clearAll();
    }

    GatewayLogin gatewayLogin() const override { return login; }
    bool hasNetwork() const override { return network; }
    bool isLoggedIn() const override { return loggedIn; }
    // Before the first login a repair has to repeat the full login; afterwards the quick one will
    // do. The flag is set by logIn(), not by a reply.
    void logInAgain() override { loggedIn ? send<ActorQuickLoginReq>() : send<ZaphAccountLoginReq>(); }

    void hear(const mvc::Notification& notification)
    {
        heard.emplace_back(notification.name());
        // The service holds other requests back during a re-login until its owner lowers this
        // flag. It is lowered before onHeard, so a test's own handler already finds the re-login
        // over.
        if (notification.name() == kQuickLoginReply)
            service.setQuickLoginFlag(false);
        if (onHeard)
            onHeard(notification);
    }

    template <class Request>
    bool send(std::uint16_t awaitedReply = 0, const std::function<void(Request&)>& fill = {})
    {
        // One envelope serves all requests. The packet is put in anew and the whole head
        // overwritten, so nothing of the last request remains.
        Request& request = envelope->packet<qvpkg>().emplace<Request>();
        if (fill)
            fill(request);
        // Zero for the awaited reply means that none is needed, and such a request may be sent
        // repeatedly without blocking itself. The time-out is in milliseconds: eight seconds on
        // the stepped clock.
        envelope->m_head = {
            .m_needAck = awaitedReply != 0, .m_reqId = Request::kMsgId, .m_ackId = awaitedReply, .m_timeout = 8000};
        return service.send(*envelope);
    }
    bool rename() { return send<ChangeNameReq>(ChangeNameAck::kMsgId); }

    // Plays the given time in frames of a thirtieth of a second; run(0.5) is about fifteen of
    // them. The clock and the server's time move before the tick, so both sides agree on the time
    // when the service works.
    void run(double seconds)
    {
        constexpr float kFrame = 1.f / 30;
        for (; seconds > 0; seconds -= kFrame) {
            engine::Clock::instance().advance(kFrame);
            server.setTime(std::chrono::system_clock::time_point(net::Milliseconds(engine::Clock::instance().nowMs())));
            engine::Scheduler::instance().tick(kFrame);
            // The sockets are real and take real time. Waiting here until the server owes nothing
            // keeps a slow machine from letting stepped seconds, and with them time-outs, pass
            // before an answer is written. A failure leaves only run(), not the test.
            ASSERT_TRUE(loopback::eventually([&] { return !server.owesAnswer(); }));
        }
    }

    // The service is given the loopback address and the port that follows the colon in the
    // server's own address.
    bool connect() { return service.connect("127.0.0.1", *net::parsePort(gateway.substr(gateway.find(':') + 1))); }

    // Takes what was heard and received on the way, so the test that follows starts with both
    // lists empty.
    void logIn()
    {
        ASSERT_TRUE(connect());
        send<ZaphAccountLoginReq>();
        run(1);
        ASSERT_THAT(takeHeard(), ElementsAre(kAccountReply));
        ASSERT_THAT(takeRequests(), ElementsAre("ZaphAccountLoginReq"));
        loggedIn = true;
    }

    // Empties the list as it returns it: a later expectation sees only what came since. Tests that
    // read heard directly leave it to grow.
    std::vector<std::string> takeHeard() { return std::exchange(heard, {}); }
    std::vector<std::string> takeRequests()
    {
        std::vector<std::string> names;
        for (const standin::ReceivedRequest& request : server.takeRequests())
            names.push_back(request.name);
        return names;
    }

    standin::Server server{{}};
    const std::string gateway = adoptAndFindGateway(server);
    GatewayLogin login{Kind::Guest, "ada"};
    bool network = true, loggedIn = false;
    std::vector<std::string> heard;
    std::function<void(const mvc::Notification&)> onHeard;
    proto::MessagePtr envelope = std::make_unique<proto::Message>();
    // Declared last and so destroyed first, while the account, the flags and the server it may
    // still turn to exist.
    SocketService service{*this};
};

TEST_F(SocketServiceTest, LogsInWithEveryKindOfAccountAndLogsNoSecret)
{
    const engine::LogRecorder log;
    net::setLogSink([](std::string_view line) { engine::writeLog(engine::LogLevel::Debug, line); });
    std::set<std::uint64_t> actors;
    // Every notification heard in this test must be the account login's reply, because the body is
    // read as one without a check.
    onHeard = [&](const mvc::Notification& reply) {
        actors.insert(+reply.body<qvpkg>()->as<ZaphAccountLoginAck>()->actor_id);
    };

    for (const Kind kind : {Kind::Guest, Kind::JyAccessToken, Kind::JyRefreshToken, Kind::Zaph, Kind::Xiaomi}) {
        // The name differs with the kind, so five logins must yield five different actors.
        login = {kind, fmt::format("player{}", fmt::underlying(kind)), "app", "s3cret"};
        ASSERT_TRUE(connect());
        send<ZaphAccountLoginReq>(0, [](auto& request) { ombrel_kbr::setText(request.login_data.login_pf, "s3cret"); });
        send<ActorBalanceQueryReq>(0, [](auto& request) {
            request.type = PAYMENT_P91;
            ombrel_kbr::setText(request.balance_query_union.p91_cos, "s3cret");
        });
        run(1);
        // The refresh happens on the open connection, so what it logs is searched for the secret
        // too.
        service.refreshToken();
        run(0.2);
        service.close();
        service.reset();
    }
    EXPECT_EQ(actors.size(), 5u);
    // Shows that packet texts did reach the log; without this, the absence of the secret would
    // prove nothing.
    EXPECT_TRUE(log.contains("[need_create_actor]"));
    EXPECT_FALSE(log.contains("s3cret"));

    // A guest without a name, an account without its last field and an unsupported kind are
    // refused before any connection is made.
    for (const GatewayLogin& unusable :
         {GatewayLogin{Kind::Guest, ""}, {Kind::Zaph, "ada", "app", ""}, {Kind::Unsupported, "ada"}}) {
        login = unusable;
        EXPECT_FALSE(connect());
    }
}

TEST_F(SocketServiceTest, BlocksARepeatUntilTheReplyOrTheTimeOut)
{
    logIn();
    EXPECT_TRUE(rename());
    EXPECT_FALSE(rename());
    run(0.5);
    EXPECT_THAT(takeHeard(), ElementsAre(kRenameReply));

    // The server swallows one request. At 7.9 seconds the repeat is still blocked, at 8.2 the
    // time-out has been announced and the name may be sent again.
    server.drop("ChangeNameReq");
    EXPECT_TRUE(rename());
    run(7.9);
    EXPECT_FALSE(rename());
    EXPECT_THAT(heard, IsEmpty());
    run(0.3);
    EXPECT_THAT(takeHeard(), ElementsAre(kRenameTimeOut));
    EXPECT_TRUE(rename());
    run(0.5);
    EXPECT_THAT(takeHeard(), ElementsAre(kRenameReply));
}

TEST_F(SocketServiceTest, DropsAReplyThatArrivesAfterItsTimeOutButOnlyOnce)
{
    logIn();
    // The time-out falls at eight seconds and the reply at nine, within the ten that are run. The
    // reply pushed afterwards belongs to no request and must be heard.
    server.delay("ChangeNameReq", 9s);
    rename();
    run(10);
    EXPECT_THAT(takeHeard(), ElementsAre(kRenameTimeOut));
    server.push("ChangeNameAck");
    run(0.5);
    EXPECT_THAT(takeHeard(), ElementsAre(kRenameReply));
}

TEST_F(SocketServiceTest, AReplyTooLargeToReadEndsItsRequestAtOnceAndSaysSo)
{
    logIn();
    std::vector<std::int64_t> lost;
    mvc::core().addCommand<Listener>(Notifications::SERVER_ACK_LOST,
                                     [&](const mvc::Notification& heard) { lost.push_back(heard.number()); });
    const engine::LogRecorder log(engine::LogLevel::Error);
    server.oversize("ChangeNameReq");
    EXPECT_TRUE(rename());
    run(0.5);
    EXPECT_THAT(takeHeard(), ElementsAre(kRenameTimeOut)) << "not eight seconds later";
    // The notification carries the id of the request that lost its reply, not that of the reply.
    EXPECT_THAT(lost, ElementsAre(ChangeNameReq::kMsgId));
    EXPECT_TRUE(log.contains(" bytes is lost")) << "with its size";
    EXPECT_TRUE(log.contains("request 123"));

    // The request is free again, and the connection goes on.
    EXPECT_TRUE(rename());
    run(0.5);
    EXPECT_THAT(takeHeard(), ElementsAre(kRenameReply));
    EXPECT_THAT(lost, ElementsAre(ChangeNameReq::kMsgId));
}

TEST_F(SocketServiceTest, ARequestThatCannotTravelBlocksNothing)
{
    logIn();
    const auto speak = [&](int size) {
        return send<SendVoiceMessageReq>(SendVoiceMessageAck::kMsgId, [=](auto& voice) { voice.content_size = size; });
    };
    EXPECT_FALSE(speak(-1)) << "it does not encode";
    // Accepted into the queue, since its size shows only when it is written. It never reaches the
    // server and must free its reply, or the small message below would be refused as a repeat.
    EXPECT_TRUE(speak(20480)) << "with its head it is more than a payload";
    send<SyncDataReq>();
    run(0.5);
    EXPECT_TRUE(speak(10));
    run(0.5);
    EXPECT_THAT(takeRequests(), ElementsAre("SyncDataReq", "SendVoiceMessageReq"));
}

TEST_F(SocketServiceTest, ARequestThatABlockedLinkHasQueuedIsNotWrittenAgain)
{
    // Works on a bare connection and a queue, without the service, to control exactly when the
    // socket takes bytes.
    net::ConnectionHandle link;
    ASSERT_EQ(setUpConnection(link, login), net::nolvar::Ok);
    ASSERT_EQ(nolvarapi_start_connection(*link, "tcp://" + gateway, loopback::kPatience), net::nolvar::Ok);

    // A socket that is full takes the place of the real one.
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends), 0);
    const net::Socket near(ends[0]), far(ends[1]);
    // The connection keeps its descriptor's number, but the number now leads to the near end of
    // the pair, so the test decides when there is room.
    dup2(near.descriptor(), *nolvarapi_get_socket(*link));
    std::array<char, 4096> filling{};
    // Neither end blocks, so the loop stops when the socket is full; the reading loop below stops
    // when it is empty.
    while (write(near.descriptor(), filling.data(), filling.size()) > 0) {
    }

    RequestQueue queue;
    envelope->packet<qvpkg>().emplace<ChangeNameReq>();
    queue.push(*envelope);
    const std::uint32_t first = nolvarapi_get_seq(*link);
    queue.writeFront(*link, false);
    // The packet is now in the connection's own buffer but not sent, and the queue still has it in
    // front.
    ASSERT_EQ(nolvarapi_flush(*link), net::nolvar::FlushIncomplete);

    while (read(far.descriptor(), filling.data(), filling.size()) > 0) {
    }
    queue.writeFront(*link, false);
    EXPECT_EQ(nolvarapi_flush(*link), net::nolvar::Ok);
    // One number was used for two calls of writeFront. A second writing would have used another
    // and sent the rename twice.
    EXPECT_EQ(nolvarapi_get_seq(*link), first + 1);
}

TEST_F(SocketServiceTest, TwoRequestsThatAwaitOneReplyAreBothReleased)
{
    logIn();
    server.drop("SyncDataReq");
    // This request is made to await the rename's reply and is itself never answered. The one
    // ChangeNameAck must release both, long before the eight seconds are over.
    send<SyncDataReq>(ChangeNameAck::kMsgId);
    rename();
    run(0.5);
    EXPECT_TRUE(send<SyncDataReq>(ChangeNameAck::kMsgId));
    EXPECT_TRUE(rename());
}

TEST_F(SocketServiceTest, HoldsSixtyFourRequestsAndLetsLoginsGoFirstEvenBeyondThat)
{
    // Nothing is connected yet, so nothing leaves the queue while it fills.
    for (int queued = 0; queued < 64; ++queued)
        ASSERT_TRUE(send<SyncDataReq>());
    EXPECT_FALSE(send<SyncDataReq>());
    EXPECT_TRUE(send<ZaphAccountLoginReq>());
    connect();
    run(5);
    // The 64 requests and the login make 65. The login was sent last and arrives first.
    EXPECT_THAT(takeRequests(), testing::AllOf(testing::SizeIs(65), testing::ResultOf([](auto& all) { return all[0]; },
                                                                                      "ZaphAccountLoginReq")));
}

TEST_F(SocketServiceTest, AListenerMayCloseTheLinkUnderItsOwnPacket)
{
    logIn();
    server.push("ChangeNameAck", {{"result", "1"}});
    server.push("ChangeNameAck", {{"result", "2"}});
    std::vector<int> results;
    onHeard = [&](const mvc::Notification& reply) {
        // The link is closed and reset before the packet is read, so the packet must outlive both.
        // The second reply is still expected after the first has closed the link.
        service.close();
        service.reset();
        results.push_back(reply.body<qvpkg>()->as<ChangeNameAck>()->result);
    };
    run(0.5);
    EXPECT_THAT(results, testing::UnorderedElementsAre(1, 2));
}

TEST_F(SocketServiceTest, ResumesACutLinkAndHoldsRequestsUntilTheQuickLoginIsAnswered)
{
    logIn();
    server.drop("ChangeNameReq");
    rename();
    run(0.2);
    server.cut();
    // With the answer held back for two seconds, there is time to see that the quick login has
    // gone out and SyncDataReq has not.
    server.delay("ActorQuickLoginReq", 2s);
    send<SyncDataReq>();
    run(1.5);
    EXPECT_THAT(takeRequests(), ElementsAre("ChangeNameReq", "ActorQuickLoginReq"));
    run(8);
    EXPECT_THAT(takeRequests(), ElementsAre("SyncDataReq"));
    // The rename is not sent again on the new link, yet its time goes on from the first sending:
    // it ends after the other two, at eight seconds.
    EXPECT_THAT(heard, ElementsAre(kQuickLoginReply, kSyncReply, kRenameTimeOut));
}

TEST_F(SocketServiceTest, AFullLoginOrARefusedAccountEndsAReLoginToo)
{
    logIn();
    // The last value tells whether the re-login is still on after the message. An accepted account
    // login leaves it on; a refused one or an actor's login ends it. The fixture lowers the flag
    // only for a quick login's reply, so here the service does it.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"ZaphAccountLoginAck", "0", true}, {"ZaphAccountLoginAck", "1", false}, {"ActorLoginAck", "0", false}};
    for (const auto& [message, result, stillHeld] : cases) {
        service.setQuickLoginFlag(true);
        server.push(message, {{"result", result}});
        run(0.2);
        EXPECT_EQ(service.getLoginFlag(), stillHeld) << message << result;
    }
}

TEST_F(SocketServiceTest, RepeatsAQuickLoginThatWasLostWithItsLink)
{
    logIn();
    // Only one request is swallowed. The second cut takes the link before the first quick login
    // times out, and the one repeated on the next link is answered.
    server.drop("ActorQuickLoginReq");
    server.cut();
    send<SyncDataReq>();
    run(1);
    server.cut();
    run(1);
    EXPECT_THAT(heard, ElementsAre(kQuickLoginReply, kSyncReply));
}

TEST_F(SocketServiceTest, AReLoginWithoutAnAnswerIsTriedOnNewConnectionsThenLeftToThePlayer)
{
    logIn();
    server.drop("ActorQuickLoginReq");
    server.cut();
    send<SyncDataReq>();
    run(8);
    EXPECT_THAT(takeHeard(), IsEmpty());
    run(4);
    EXPECT_THAT(takeHeard(), ElementsAre(Notifications::SHOW_RECONNECT_BOX, kQuickLoginReply, kSyncReply));
    EXPECT_THAT(takeRequests(), ElementsAre("ActorQuickLoginReq", "ActorQuickLoginReq", "SyncDataReq"));

    // Each call swallows one more request, so all three tries stay unanswered. The first follows
    // the cut without a box, the other two show one, and then the service gives up.
    for (int i = 0; i < 3; ++i)
        server.drop("ActorQuickLoginReq");
    server.cut();
    send<SyncDataReq>();
    run(40);
    constexpr auto kBox = Notifications::SHOW_RECONNECT_BOX;
    EXPECT_THAT(takeHeard(), ElementsAre(kBox, kBox, Notifications::SOCKET_RECONNECT_FAILED));
    EXPECT_THAT(takeRequests(), ElementsAre("ActorQuickLoginReq", "ActorQuickLoginReq", "ActorQuickLoginReq"));

    // Giving up does not empty the queue: the waiting SyncDataReq goes out after this login.
    service.startUpdate();
    run(5);
    EXPECT_THAT(takeHeard(), ElementsAre(kBox, kQuickLoginReply, kSyncReply));
}

TEST_F(SocketServiceTest, AReLoginTriedAgainLogsInEvenIfTheNewConnectionIsUpAtTheNextTick)
{
    logIn();
    server.drop("ActorQuickLoginReq");
    server.cut();
    send<SyncDataReq>();
    // Stops at the very tick that shows the box, before the new connection is made; the limit of
    // 400 ticks is some thirteen seconds.
    for (int tick = 0; heard.empty() && tick < 400; ++tick)
        run(1.0 / 30);
    ASSERT_THAT(takeHeard(), ElementsAre(Notifications::SHOW_RECONNECT_BOX));
    // One long frame, as after the game was in the background: the lookup's checker connects before any tick fails.
    engine::Clock::instance().advance(300);
    engine::Scheduler::instance().tick(300);
    run(3);
    EXPECT_THAT(heard, ElementsAre(kQuickLoginReply, kSyncReply));
}

TEST_F(SocketServiceTest, ReconnectsThreeTimesThenGivesUpUntilAskedAgain)
{
    logIn();
    // The link is cut and no new one can be had, so every try fails at connecting, not at logging
    // in.
    server.setGatewayOpen(false);
    server.cut();
    send<SyncDataReq>();
    run(30);
    constexpr auto kBox = Notifications::SHOW_RECONNECT_BOX;
    EXPECT_THAT(takeHeard(), ElementsAre(kBox, kBox, kBox, Notifications::SOCKET_RECONNECT_FAILED));

    server.setGatewayOpen(true);
    service.startUpdate();
    run(5);
    EXPECT_THAT(heard, ElementsAre(kBox, kQuickLoginReply, kSyncReply));
    EXPECT_THAT(takeRequests(), ElementsAre("ActorQuickLoginReq", "SyncDataReq"));
}

TEST_F(SocketServiceTest, ALookupOfTheGatewayThatNeverEndsCountsAsAFailedReconnect)
{
    net::Settings unresolvable = net::settings();
    // Names ending in .invalid are reserved and never resolve. The login below still works because
    // it connects to the loopback address directly.
    unresolvable.gatewayHost = "gateway.invalid"; // and no resolver is named
    net::installSettings(unresolvable);
    logIn();
    server.setGatewayOpen(false);
    server.cut();
    run(40);
    constexpr auto kBox = Notifications::SHOW_RECONNECT_BOX;
    EXPECT_THAT(takeHeard(), ElementsAre(kBox, kBox, kBox));
    run(10);
    EXPECT_THAT(takeHeard(), ElementsAre(Notifications::SOCKET_RECONNECT_FAILED));
}

TEST_F(SocketServiceTest, ARepairBeforeTheFirstLoginSendsThatLoginOnceAndHoldsNothingAfterIt)
{
    server.setGatewayOpen(false);
    // A refusal normally shows only after connect() has returned. Where it comes at once there is
    // no link to repair, and the test has no subject.
    if (!connect())
        GTEST_SKIP() << "this system refuses a loopback connection at once";
    send<ZaphAccountLoginReq>();
    send<SyncDataReq>();
    run(1);
    server.setGatewayOpen(true);
    run(5);
    // The repair asks for a login while the first still waits in the queue; the server must see
    // just one, and the other request must follow it.
    EXPECT_THAT(takeRequests(), ElementsAre("ZaphAccountLoginReq", "SyncDataReq"));
}

TEST_F(SocketServiceTest, BearsFiveSecondsWithoutANetwork)
{
    logIn();
    network = false;
    send<SyncDataReq>();
    // Just short of the five seconds nothing is said; later the message comes once, however long
    // the network stays away.
    run(4.9);
    EXPECT_THAT(heard, IsEmpty());
    run(10);
    EXPECT_THAT(takeHeard(), ElementsAre(Notifications::NO_NETWORK));

    network = true;
    service.startUpdate();
    run(1);
    EXPECT_THAT(takeRequests(), ElementsAre("ActorQuickLoginReq", "SyncDataReq"));
}

TEST_F(SocketServiceTest, OnlyAStopForTheTokenEndsTheSession)
{
    logIn();
    // With the second argument the same code leads to a quick login; alone, as at the end, it ends
    // the session.
    server.stop(8, 0x10000001);
    run(1);
    EXPECT_THAT(takeHeard(), ElementsAre(kQuickLoginReply));
    server.stop(10001); // Only in answer to a SYN does this say that the gateway is full.
    run(1);
    EXPECT_THAT(takeHeard(), ElementsAre(kQuickLoginReply));
    server.stop(8);
    run(5);
    EXPECT_THAT(takeHeard(), ElementsAre(Notifications::NETWORK_ACCESS_TOKEN_FAIL));
}

TEST_F(SocketServiceTest, AsksForANewStartWhenARepairsHandshakeDragsOn)
{
    logIn();
    // The forgotten session makes the cut link start over, and the place in the queue keeps that
    // new handshake from finishing.
    server.setQueuePosition(1);
    server.forgetSessions();
    server.cut();
    run(6);
    EXPECT_THAT(heard, IsEmpty());
    run(10);
    EXPECT_THAT(heard, ElementsAre(Notifications::INIT_SERVER));
}

} // namespace
