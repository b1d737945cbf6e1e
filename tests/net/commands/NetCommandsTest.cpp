/*
 * Follows the connection from choosing a server to logging in, and the boxes and errors that
 * appear when this fails. Most tests send a notification or play a server reply, then look at the
 * recorded requests, the collected message boxes or counters of opened views. Where a real
 * connection matters, a local port takes the place of the gateway. Lookups and connects need
 * frames to finish, so those tests run the game for a moment before they check.
 */
#include "Main/Controller/NetCommands.h"
#include "Common/Data/StringSetting.h"
#include "Common/UI/MessageBoxConf.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Controller/DefaultErrorCMD.h"
#include "Main/Controller/InitNetServiceCMD.h"
#include "Main/Model/NetProxy.h"
#include "engine/io/FileSystem.h"
#include "engine/io/UserDefaults.h"
#include "net/base/Settings.h"
#include "net/service/NetRequest.h"
#include "platform/PlatformAPI.h"
#include "proto/login.h"
#include "proto/player.h"
#include "support/GameTest.h"
#include "support/Loopback.h"

using namespace qv_proto;
using testing::ElementsAre;

namespace {

constexpr int kNotEnoughGold = 10, kNoEnergy = 20, kBoxToServerList = 19003, kBoxToLoginView = 22001;

class BoxCollector : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override
    {
        // The box is copied, because the notification lends its body only for the time of the
        // send.
        boxes.push_back(*notification.body<MessageBoxConf>());
    }

    // Presses a button of a collected box by calling all its handlers. Boxes are numbered in the
    // order in which they were shown, and a box can be answered more than once.
    void answer(std::size_t box, MessageBoxButton button) const
    {
        for (const auto& handler : boxes.at(box).handlers)
            handler(button);
    }

    std::vector<MessageBoxConf> boxes;
};

class NetCommands : public GameTest {
protected:
    NetCommands()
    {
        net::installSettings({.gatewayHost = "localhost",
                              .prime = "C863E355D7AAC7CC4B13B173880F3C5AB2D94B8719091366707B6AD3D3E19C9F"
                                       "DE1B6566F9CA7093A06A1BFA7E16984710996B2C59D2DE44BBDF2D0E4D7D5ADB"});
        PlatformAPI::instance().setGuestMode(true);
        login.m_openId = "ada";
        // Every test starts in the middle of a login, so it can see whether the wait is ended.
        login.m_isLogining = true;
    }

    // Makes a server with these entries the chosen one and begins to connect. It returns before
    // the gateway has been looked up, which gives a test the chance to step in between.
    void startConnecting(std::string_view entries)
    {
        LoginProxy::Server server;
        server.construct();
        ombrel_kbr::setText(server.dynamicInfo.connectUrl, entries);
        login.insertServerWithSameUpdate(server, true);
        login.changeServerById(0);
        mvc::core().sendNotification(Notifications::INIT_SERVER);
    }

    void connectTo(std::string_view entries)
    {
        startConnecting(entries);
        run(0.25f);
    }

    std::vector<int> requestIds() const
    {
        std::vector<int> ids;
        for (const auto& request : requests)
            ids.push_back(+request->head.msg_id);
        return ids;
    }

    LoginProxy& login = proxy<LoginProxy>();
    NetProxy& network = proxy<NetProxy>();
    // Takes the boxes in place of the screen, from before the constructor body on.
    BoxCollector& shown = mvc::core().addCommand<BoxCollector>(Notifications::SHOW_MESSAGE_BOX);
    const int& serverLists = count(ModuleNames::LOGIN, "showSelectServerView");
    const int& loginViews = count(ModuleNames::LOGIN, "showLoginView");
};

TEST_F(NetCommands, ConnectsToTheFirstUsableEntryAndLogsIn)
{
    const loopback::Port gateway;
    gateway.listen();
    // The entries are tried from the left. The first has no port and the second has one part too
    // many, so the third is used and the last is not needed.
    connectTo(fmt::format("no-port;a:1:2;localhost:{};localhost:1", gateway.number()));
    EXPECT_TRUE(gateway.accept());
    EXPECT_THAT(requestIds(), ElementsAre(MsgId::ZaphAccountLoginReq));
    EXPECT_TRUE(login.m_isLogining);
}

TEST_F(NetCommands, ABuilderSaysWhetherTheConnectionQueuedItsRequest)
{
    refuseRequests = true;
    // Requests now go through SendRequestCMD, so the result of a builder tells what the connection
    // did with them.
    mvc::core().addCommand<SendRequestCMD>(Notifications::SERVER_REQ);
    EXPECT_FALSE(NetRequest::sendSyncDataRequest()) << "before the first connect";

    const loopback::Port gateway;
    gateway.listen();
    connectTo(fmt::format("localhost:{}", gateway.number()));
    EXPECT_TRUE(NetRequest::sendChangeNameReq("Ada"));
    // The first request is still waiting for its reply, so an equal one is refused. The sync
    // request expects no reply and can be repeated.
    EXPECT_FALSE(NetRequest::sendChangeNameReq("Ada")) << "its reply is awaited";
    EXPECT_TRUE(NetRequest::sendSyncDataRequest());
    EXPECT_TRUE(NetRequest::sendSyncDataRequest()) << "no reply is awaited";
}

TEST_F(NetCommands, ALogOutDuringTheLookupOfTheGatewayEndsTheAttempt)
{
    const loopback::Port gateway;
    gateway.listen();
    startConnecting(fmt::format("localhost:{}", gateway.number()));
    // Nothing has run since the connect began, so the lookup is still open and its result must be
    // thrown away when it comes.
    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    run(1);
    EXPECT_EQ(network.socketService(), nullptr);
    EXPECT_TRUE(requests.empty());

    // The log out ends only that attempt, and a later one connects as usual.
    connectTo(fmt::format("localhost:{}", gateway.number()));
    EXPECT_TRUE(gateway.accept());
}

TEST_F(NetCommands, AFailedConnectEndsTheWaitAndSaysSo)
{
    connectTo("");
    EXPECT_TRUE(requests.empty());
    // If the flag stayed set, the player would wait for a login that cannot come any more.
    EXPECT_FALSE(login.m_isLogining);
    EXPECT_TRUE(shows("The server cannot be reached."));
}

TEST_F(NetCommands, AFailedLookupOfTheGatewayEndsTheWaitToo)
{
    // An empty label between two dots makes the host name invalid, so the lookup fails without
    // depending on some name being unknown.
    net::installSettings({.gatewayHost = "no..name"});
    connectTo("no..name:1");
    // How long a lookup takes to fail depends on the system, so the test keeps running frames
    // until the message appears.
    EXPECT_TRUE(loopback::eventually([&] {
        run(0.25f);
        return shows("The server cannot be reached.");
    }));
    EXPECT_FALSE(login.m_isLogining);
}

TEST_F(NetCommands, AStoredAddressServesUntilAFreshLookupReplacesIt)
{
    // The address is stored under the host without its port. A call with false returns what is
    // stored. One with true looks the host up and overwrites it, so the third call gets the new
    // address.
    engine::UserDefaults::instance().setString("127.0.0.1", "10.0.0.7");
    EXPECT_EQ(Network::getIpPortByUrl("127.0.0.1:80", false)->ip, "10.0.0.7");
    EXPECT_EQ(Network::getIpPortByUrl("127.0.0.1:80", true)->ip, "127.0.0.1");
    EXPECT_EQ(Network::getIpPortByUrl("127.0.0.1:80", false)->ip, "127.0.0.1");
}

TEST_F(NetCommands, AGuestsReLoginSendsTheAccountLoginOnceAndThenTheQuickOne)
{
    network.m_loggedIn = true;
    InitNetServiceCMD::sendQuackLoginRequest();
    // The reply to the account login is what triggers the quick login, and that must not begin
    // with the account login again.
    reply(ZaphAccountLoginAck{.actor_id = kActorId});
    EXPECT_THAT(requestIds(), ElementsAre(MsgId::ZaphAccountLoginReq, MsgId::ActorQuickLoginReq));

    // The same holds for a connection that is built afresh.
    requests.clear();
    InitNetServiceCMD::sendLoginRequest();
    reply(ZaphAccountLoginAck{.actor_id = kActorId});
    EXPECT_THAT(requestIds(), ElementsAre(MsgId::ZaphAccountLoginReq, MsgId::ActorQuickLoginReq));
}

TEST_F(NetCommands, APaymentThatNeedsALoginTakesThePlaceOfTheReLogin)
{
    network.m_payNeedsLogin = true;
    InitNetServiceCMD::sendQuackLoginRequest();
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(shown.boxes.size(), 1u);
    // The flag is cleared with the box, so the next quick login is an ordinary one.
    EXPECT_FALSE(network.m_payNeedsLogin);
}

TEST_F(NetCommands, OnlyAnAcceptedQuickLoginAsksForWhatWasMissed)
{
    SocketService& service = network.freshSocketService();
    service.setQuickLoginFlag(true);
    // A refused login must clear the flag set above and send nothing.
    reply(P91QuickLoginAck{.result = kNotEnoughGold});
    EXPECT_FALSE(service.getLoginFlag());
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(shows("Not enough gold."));

    reply(ActorQuickLoginAck{});
    // The accepted login may ask for more than these three, so the check does not name the full
    // set.
    EXPECT_THAT(requestIds(),
                testing::IsSupersetOf<int>({MsgId::SyncDataReq, MsgId::GetAllCardsReq, MsgId::FriendListReq}));
}

TEST_F(NetCommands, AnswersAPingWithItsNumber)
{
    reply(ActorPingReq{.seq_id = 41});
    EXPECT_EQ(+sent<ActorPingAck>().at(0).seq_id, 41u);
}

TEST_F(NetCommands, EveryWayOutOfALostConnectionLeadsToTheServerList)
{
    mvc::core().sendNotification(Notifications::NO_NETWORK);
    // Only No leads to the server list from this box, so the count is still 0 after Yes.
    shown.answer(0, MB_BUTTON_YES);
    EXPECT_EQ(serverLists, 0);
    shown.answer(0, MB_BUTTON_NO);
    mvc::core().sendNotification(Notifications::SOCKET_RECONNECT_FAILED);
    shown.answer(1, MB_BUTTON_NO);
    mvc::core().sendNotification(Notifications::NETWORK_ACCESS_TOKEN_FAIL);
    shown.answer(2, MB_BUTTON_OK);
    EXPECT_EQ(serverLists, 3);
}

TEST_F(NetCommands, TheTokenBoxLeadsOnEvenWithoutItsText)
{
    const auto noTexts = dataDirectory.path() / "texts.plist";
    engine::writeFile(noTexts, "<plist><dict/></plist>");
    StringSetting::instance().loadStringPlist(noTexts.string());
    mvc::core().sendNotification(Notifications::NETWORK_ACCESS_TOKEN_FAIL);
    // Without texts the box is empty, but it must still appear and its button must work, or the
    // player would be stuck.
    EXPECT_EQ(shown.boxes.at(0).text, "");
    shown.answer(0, MB_BUTTON_OK);
    EXPECT_EQ(serverLists, 1);
    defects.clear();
}

TEST_F(NetCommands, EachErrorBoxKeepsItsOwnFollowUp)
{
    DefaultErrorCMD::defaultErrorExecute(kBoxToServerList);
    reply(DefaultErrorMsg{.result = kBoxToLoginView});
    // This code has no text of its own, so the number is shown.
    DefaultErrorCMD::defaultErrorExecute(12345);
    EXPECT_TRUE(shows("error 12345"));

    // The first box is answered after two more errors have come in. Its follow-up must belong to
    // the box itself, since a shared one would lead to the login view here.
    shown.answer(0, MB_BUTTON_OK);
    EXPECT_EQ(std::pair(serverLists, loginViews), std::pair(1, 0));
    shown.answer(1, MB_BUTTON_NO);
    EXPECT_EQ(std::pair(serverLists, loginViews), std::pair(1, 1));
}

TEST_F(NetCommands, AnErrorEndsTheLoginWaitAndALackOfEnergyOffersARefill)
{
    const int& refills = count(ModuleNames::HOME, "showWindowEnergy");
    // Code 0 is not an error, so the login goes on waiting.
    DefaultErrorCMD::defaultErrorExecute(0);
    EXPECT_TRUE(login.m_isLogining);
    DefaultErrorCMD::defaultErrorExecute(kNotEnoughGold);
    EXPECT_FALSE(login.m_isLogining);
    EXPECT_EQ(refills, 0);
    DefaultErrorCMD::defaultErrorExecute(kNoEnergy);
    EXPECT_EQ(refills, 1);
}

} // namespace
