/*
 * Drives the platform layer against a Java side that records what is called, and checks what each
 * store's channel makes of logins, purchases and quitting. A test picks a channel and server, sets
 * how the store will answer through a device property or event, and lets a frame pass where the
 * answer has to arrive. calls() hands over what was called since it was last asked, so its order
 * among the steps matters. count() and record() give references that go on changing as
 * notifications come in.
 */
#include "Main/Controller/DefaultErrorCMD.h"
#include "Main/Model/NetProxy.h"
#include "engine/io/UserDefaults.h"
#include "platform/Device.h"
#include "platform/PalvexDelegate.h"
#include "platform/PlatformTest.h"
#include "platform/StoreChannels.h"
#include "platform/StorePurchaseCommands.h"
#include "proto/payment.h"

namespace {

using namespace testing;
using qv_proto::ActorBalanceQueryReq;
using Channels = PlatformTest;

TEST_F(Channels, TheChannelDecidesTheRoadsAndWhatIsOffered)
{
    const struct {
        const char* channel;
        int type;
        std::vector<std::string> calls;
        bool shares;
        bool guestTopsUp;
    } cases[] = {
        {"none", 1, {"QzLogout", "QzGetLoginRecord"}, true, false},
        {"1001", 2, {"QzLogout", "QzGetLoginRecord"}, true, true},
        {"2015", 3, {"P91.loginOut", "P91.checkLogin"}, true, true},
        {"10002", 4, {}, false, false},
        {"2062", 5, {"Mi.loginOut", "Mi.login"}, false, true},
    };
    // A guest's rights are what differ here: without this, guestTopsUp would not be what
    // isAvailable answers.
    platform.setGuestMode(true);
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.channel);
        useChannel(expected.channel);
        platform.loginOut();
        platform.checkLogin();
        EXPECT_EQ(static_cast<int>(platform.platformType()), expected.type);
        EXPECT_EQ(calls(), expected.calls);
        EXPECT_EQ(platform.isAvailable(FunctionType::TopUp), expected.guestTopsUp);
        // Sharing ends between these two servers: 950 follows the channel's own rule, while 951
        // has none on any channel.
        selectServer(950);
        EXPECT_EQ(platform.isAvailable(FunctionType::Share), expected.shares);
        selectServer(951);
        EXPECT_FALSE(platform.isAvailable(FunctionType::Share));
    }
}

TEST_F(Channels, TheLoginIsCheckedAnHourAfterTheLastRestart)
{
    LoginChecker::instance().startCheck();
    director.step(0);
    director.step(3000);
    LoginChecker::instance().reStartCheck();
    // By now 6000 seconds have passed since the start but 3000 since the restart. The 601 that
    // follow make 3601, just over the hour.
    director.step(0);
    director.step(3000);
    EXPECT_THAT(calls(), Not(Contains("QzGetLoginRecord")));
    director.step(601);
    EXPECT_THAT(calls(), Contains("QzGetLoginRecord"));
}

TEST_F(Channels, TheQuitQuestionIsAskedOnceAtATime)
{
    const auto& boxes = record<MessageBoxConf>("core", "showMessageBox");
    platform.exit();
    // The first question is still open, so this adds no second box. Answering no closes it and
    // lets the next exit ask again.
    platform.exit();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text, "");
    boxes[0].handlers[0](MB_BUTTON_NO);
    EXPECT_FALSE(director.hasEnded());

    platform.exit();
    ASSERT_EQ(boxes.size(), 2u);
    boxes[1].handlers[0](MB_BUTTON_YES);
    EXPECT_TRUE(director.hasEnded());
}

TEST_F(Channels, APurchaseNeedsAServerAndEndsInABalanceQuery)
{
    // No server is chosen yet, so the purchase must end before it reaches the store.
    platform.pay();
    EXPECT_THAT(calls(), IsEmpty());

    selectServer(205, 10);
    login.m_openId = "ada";
    login.m_loginPlatform = kPlatformVesko;
    setLevel(12);
    // With this result the sheet is shown but no balance is asked for; with "0" below, the
    // purchase counts and both queries are sent.
    java->setDeviceProperty("payResult", "1");
    platform.pay();
    nextFrame();
    // The service's sheet shows what is sold and for how much before anything is granted.
    EXPECT_THAT(calls(), ElementsAre("initPayHelper 205 0", "payGameWithoutSaveNumber jy-app*1*ada*12*2000*205*0",
                                     "PaySheet.offer 300 gold \u00a530.00"));
    EXPECT_THAT(requests, IsEmpty());

    java->setDeviceProperty("payResult", "0");
    platform.pay();
    nextFrame();
    EXPECT_THAT(calls(), SizeIs(2));
    EXPECT_THAT(sent<ActorBalanceQueryReq>(), SizeIs(1));
    EXPECT_THAT(sent<qv_proto::QueryMonthCardInfoReq>(), SizeIs(1));

    LoginProxy::SKIP_XOLOGIN = true;
    platform.pay();
    EXPECT_THAT(calls(), IsEmpty());

    // Clearing the player takes the level away, so its placeholder stays in the text where 12
    // stood before.
    player() = {};
    login.m_loginPlatform = kPlatformZaph;
    login.m_pf = "pf";
    EXPECT_EQ(login.getPfFullValue(), "pf-zaph-app*1*ada*{Level}*2000*205*0");
}

TEST_F(Channels, XiaomiGetsTheOrderText)
{
    useChannel(kXiaomi);
    selectServer(205);
    setLevel(12);
    player().m_name = "Ada";
    // More than 32 bits can hold, as is the actor's id below, the largest unsigned 64-bit number.
    // Both must appear whole in the order.
    player().m_stone = 5'000'000'000;
    player().m_actorId = UINT64_MAX;
    MiAPI::instance().pay(60);
    nextFrame();
    // The store's sheet offers the gold that the game's list promises for the price, and the order names it.
    EXPECT_THAT(calls(), ElementsAre("Mi.pay 60,5000000000,0,12,Ada,18446744073709551615,Dawn,205",
                                     "PaySheet.offer 600 gold \u00a560.00"));
    const auto queries = sent<ActorBalanceQueryReq>();
    ASSERT_THAT(queries, SizeIs(1));
    EXPECT_EQ(ombrel_kbr::textOf(queries[0].balance_query_union.xiaomi_cos), "mi-order-600");
}

TEST_F(Channels, EachStoreAcceptsItsOwnLoginCodes)
{
    const int& serverLists = count("login", "showSelectServerView");
    // The same code means different things: -31 is accepted by the 91 store and refused by Xiaomi,
    // so the codes cannot share one check.
    for (const auto& [channel, code, accepted] :
         {std::tuple{kP91, "1", false}, {kXiaomi, "-31", false}, {kP91, "-31", true}, {kXiaomi, "0", true}}) {
        SCOPED_TRACE(fmt::format("{} {}", channel, code));
        const int before = serverLists;
        // Cleared each time, or the name from an accepted login would hide that the next one was
        // refused.
        login.m_nickName.clear();
        useChannel(channel);
        java->setDeviceProperty("loginResult", code);
        platform.login();
        nextFrame();
        EXPECT_EQ(login.m_nickName, accepted ? DeviceInfoCollector::getDeviceId() : "");
        EXPECT_EQ(serverLists - before, accepted);
    }
    EXPECT_EQ(login.m_sessionId, "stand-in-session");

    proxy<NetProxy>().m_loggedIn = true;
    platform.checkLogin();
    nextFrame();
    // Still the two lists of the two accepted logins: a player already in the game is not sent
    // back to the list.
    EXPECT_EQ(serverLists, 2);
}

TEST_F(Channels, OnlyTheIToolsBuildLeavesForTheServerListAtOnceWhenItsLoginHasExpired)
{
    constexpr int kStoreLoginExpired = 148;
    const int& serverLists = count("login", "showSelectServerView");
    for (const auto& [channel, atOnce] : {std::pair{"10002", 1}, {kP91, 0}, {"none", 0}}) {
        SCOPED_TRACE(channel);
        useChannel(channel);
        const int before = serverLists;
        DefaultErrorCMD::defaultErrorExecute(kStoreLoginExpired);
        // No frame passes in between, since the point is that the list opens within the call
        // itself.
        EXPECT_EQ(serverLists - before, atOnce);
    }
}

TEST_F(Channels, ALostSessionIsAnErrorButPaymentWaitsForTheNextReLogin)
{
    const int& boxes = count("core", "showMessageBox");
    auto& net = proxy<NetProxy>();
    net.m_loggedIn = true;
    java->raiseDeviceEvent("payNeedsLogin", 1);
    nextFrame();
    EXPECT_TRUE(net.m_payNeedsLogin);
    // In the game the player is not disturbed; the need is only noted.
    EXPECT_EQ(boxes, 0);

    net.m_loggedIn = false;
    java->raiseDeviceEvent("payNeedsLogin", 1);
    for (const char* store : {kP91, kXiaomi}) {
        useChannel(store);
        java->raiseDeviceEvent("sessionInvalid", 0);
    }
    nextFrame();
    // Outside the game each of the three events, one for payment and one per store, brings its own
    // box.
    EXPECT_EQ(boxes, 3);
}

TEST_F(Channels, The91StoreSwitchesAccountsAndQuitsByItself)
{
    useChannel(kP91);
    const int& logOuts = count("core", "loginOutCmd");
    const int& loginViews = count("login", "showLoginView");
    // The three codes together must cause one log-out and one login view, so they cannot all be
    // handled alike.
    for (const int code : {-51, 0, -12})
        java->raiseDeviceEvent("switchAccount", code);
    platform.exit();
    nextFrame();
    EXPECT_THAT(calls(), IsSupersetOf({"P91.exit", "P91.checkLogin"}));
    EXPECT_EQ(logOuts, 1);
    EXPECT_EQ(loginViews, 1);
    EXPECT_TRUE(director.hasEnded());
}

TEST_F(Channels, AStorePurchaseIsVerifiedUnlessItFailedOrAlreadyWas)
{
    const int& failures = count("home", "iosPayFailed");
    const int& waitsEnded = count("home", "iosPayWaitEnd");
    engine::UserDefaults::instance().setBool(settledOrderKey("verified"), true);
    // A failure, an order already settled and a new one. The failed order has the same key as the
    // last, which must still be verified: failing does not settle a key.
    for (const auto& [state, key] : {std::pair{2, "new"}, {1, "verified"}, {1, "new"}})
        mvc::core().sendNotification("payIOSComplete", StorePurchaseResult{.state = state, .receipt = "r", .key = key});
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(waitsEnded, 3); // A failure ends the wait too.
    EXPECT_THAT(sent<ActorBalanceQueryReq>(), SizeIs(1));
}

} // namespace
