/*
 * Checks how an error code becomes something the player sees, and what follows it. Most tests add
 * an ErrorConfig row, call defaultErrorExecute() with its id, and compare counters of the
 * notifications that came out. The row's msgType picks the way of showing and enterActionType the
 * follow-up of a box, which waits in the box's handlers until the test calls them. The last two
 * tests enter by a server message and by a lost reply instead.
 */
#include "Common/UI/MessageBoxConf.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Controller/DefaultErrorCMD.h"
#include "Main/Model/NetProxy.h"
#include "engine/action/Scheduler.h"
#include "engine/scene/Director.h"
#include "proto/login.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

namespace {

class BoxCollector : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override
    {
        // The body is copied, so the handlers can still be called after the notification has
        // ended. The sender must pass a MessageBoxConf.
        boxes.push_back(*notification.body<MessageBoxConf>());
    }

    std::vector<MessageBoxConf> boxes;
};

/// What an error did: when it was shown, and after its box was answered.
struct Outcome {
    int floats = 0, boxes = 0, plainBoxes = 0, logOuts = 0, logInsAgain = 0, connectionsClosed = 0;
    int loginViews = 0, serverLists = 0, homes = 0;
    bool quit = false;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << fmt::format("floats {} boxes {} plain {} log-outs {} log-ins {} closed {} | login views {} server "
                              "lists {} homes {} quit {}",
                              o.floats, o.boxes, o.plainBoxes, o.logOuts, o.logInsAgain, o.connectionsClosed,
                              o.loginViews, o.serverLists, o.homes, o.quit);
}

class ServerError : public GameTest {
protected:
    ServerError() { proxy<NetProxy>().freshSocketService(); }

    /// Shows the error of a row made for the case, and answers its box if it has one.
    Outcome outcomeOf(int msgType, int enterActionType)
    {
        constexpr int kCode = 990'001;
        qv_res::ErrorConfig row{};
        row.id = kCode;
        ombrel_kbr::setText(row.desc, "The realm trembles.");
        row.msgType = msgType;
        row.enterActionType = enterActionType;
        addRows<qv_res::ErrorConfig>({row});

        const int before = closed;
        DefaultErrorCMD::defaultErrorExecute(kCode);
        // Taken before the box is answered: a log-out counted here came from the error itself,
        // while that of a box is still to come.
        Outcome seen{floats, static_cast<int>(shown.boxes.size()), plainBoxes, logOuts, logInsAgain, closed - before};
        for (const auto& box : shown.boxes)
            for (const auto& handler : box.handlers)
                handler(MB_BUTTON_OK);
        // These are read after the answer, because a box runs its follow-up from its handlers.
        seen.loginViews = loginViews;
        seen.serverLists = serverLists;
        seen.homes = homes;
        seen.quit = engine::Director::instance().hasEnded();
        return seen;
    }

    BoxCollector& shown = mvc::core().addCommand<BoxCollector>(Notifications::SHOW_MESSAGE_BOX);
    // count() returns a reference that goes on changing, so reading it twice in one test shows
    // what happened in between. A closed connection is recognised by the notification that hides
    // the reconnect box.
    const int& floats = count(mvc::Facade::kCoreKey, Notifications::SHOW_FLOAT_MESSAGE);
    const int& plainBoxes = count(mvc::Facade::kCoreKey, Notifications::SHOW_MESSAGE);
    const int& logOuts = count(mvc::Facade::kCoreKey, Notifications::LOGIN_OUT_CMD);
    const int& closed = count(mvc::Facade::kCoreKey, Notifications::HIDE_RECONNECT_BOX);
    const int& logInsAgain = count(ModuleNames::LOGIN, "loginServer");
    const int& loginViews = count(ModuleNames::LOGIN, "showLoginView");
    const int& serverLists = count(ModuleNames::LOGIN, "showSelectServerView");
    const int& homes = count(ModuleNames::HOME, "showHome");
    const int& summonsStopped = count(ModuleNames::CONSOLIDATA, "summonStop");
};

// A log-out closes the connection too, so a closing counts once more after each.
struct ErrorCase {
    int msgType, enterActionType;
    Outcome expected;
};

void PrintTo(const ErrorCase& each, std::ostream* out)
{
    *out << "msgType " << each.msgType << ", enterActionType " << each.enterActionType;
}

class EachWayOfShowing : public ServerError, public testing::WithParamInterface<ErrorCase> {};

TEST_P(EachWayOfShowing, ShowsTheTextAndRunsItsFollowUp)
{
    const auto& [msgType, enterActionType, expected] = GetParam();
    // Both values are set so that a reset shows: logging in ends in every case, and the time scale
    // returns to 1 just when the follow-up leads to another screen.
    engine::Scheduler::instance().setTimeScale(2);
    proxy<LoginProxy>().m_isLogining = true;

    EXPECT_EQ(outcomeOf(msgType, enterActionType), expected);
    EXPECT_FALSE(proxy<LoginProxy>().m_isLogining);
    // Each log-out stops a summoning too.
    EXPECT_EQ(summonsStopped, 1 + logOuts);
    const bool leavesTheScreen = expected.loginViews + expected.serverLists + expected.homes > 0;
    EXPECT_EQ(engine::Scheduler::instance().timeScale(), leavesTheScreen ? 1 : 2);
}

// msgType 0 floats, 1 opens a box, 2 shows a plain message, 5 logs out and in again without
// asking, and 3, 4 and 6 show nothing. In a box, enterActionType 1 quits, 2 leads to the login, 4
// home and 5 to the server list, while 3 and 9 do nothing more. Fields left out stay 0 or false.
INSTANTIATE_TEST_SUITE_P(
    ServerError, EachWayOfShowing,
    testing::Values(ErrorCase{0, 2, {.floats = 1}},
                    // A box whose follow-up ends the session closes the connection before the player answers.
                    ErrorCase{1, 1, {.boxes = 1, .connectionsClosed = 1, .quit = true}},
                    ErrorCase{1, 2, {.boxes = 1, .connectionsClosed = 1, .loginViews = 1}},
                    ErrorCase{1, 3, {.boxes = 1}}, ErrorCase{1, 4, {.boxes = 1, .homes = 1}},
                    ErrorCase{1, 5, {.boxes = 1, .connectionsClosed = 1, .serverLists = 1}},
                    ErrorCase{1, 9, {.boxes = 1}}, ErrorCase{2, 2, {.plainBoxes = 1}}, ErrorCase{3, 2, {}},
                    ErrorCase{4, 2, {}}, ErrorCase{5, 2, {.logOuts = 1, .logInsAgain = 1, .connectionsClosed = 1}},
                    ErrorCase{6, 2, {}}));

TEST_F(ServerError, TheLogOutOfABoxComesOnlyWithItsAnswer)
{
    qv_res::ErrorConfig row{};
    row.id = 990'002;
    row.msgType = 1;
    row.enterActionType = 5;
    addRows<qv_res::ErrorConfig>({row});
    DefaultErrorCMD::defaultErrorExecute(row.id);
    EXPECT_EQ(std::pair(logOuts, serverLists), std::pair(0, 0));
    // Closing the box counts as an answer too and runs the follow-up: one log-out, one server
    // list.
    shown.boxes.at(0).handlers.at(0)(MB_BUTTON_CLOSE);
    EXPECT_EQ(std::pair(logOuts, serverLists), std::pair(1, 1));
}

TEST_F(ServerError, ARefillIsOfferedOnlyWithAFloatingTextOfItsRow)
{
    const int& energy = count(ModuleNames::HOME, "showWindowEnergy");
    const int& pkPoints = count(ModuleNames::HOME, "showWindowPK");
    qv_res::ErrorConfig noEnergy{}, noPk{};
    noEnergy.id = 20;
    noPk.id = 60;
    for (const int msgType : {0, 1}) {
        noEnergy.msgType = noPk.msgType = msgType;
        addRows<qv_res::ErrorConfig>({noEnergy, noPk});
        // Both codes run once as a floating text and once as a box; a final count of 1 each means
        // that the box offered nothing.
        DefaultErrorCMD::defaultErrorExecute(20);
        DefaultErrorCMD::defaultErrorExecute(60);
    }
    EXPECT_EQ(std::pair(energy, pkPoints), std::pair(1, 1));
}

TEST_F(ServerError, TheServersOwnErrorMessageIsHandledAsACode)
{
    GameTest::reply(qv_proto::DefaultErrorMsg{.result = 12345});
    // A result of 0 is no error: it adds neither a message nor a stopped summoning to those of
    // 12345.
    GameTest::reply(qv_proto::DefaultErrorMsg{.result = 0});
    EXPECT_EQ(plainBoxes, 1);
    EXPECT_EQ(summonsStopped, 1);
}

TEST_F(ServerError, AReplyLostOnTheWayIsToldAsOneThatDidNotCome)
{
    notify(mvc::Facade::kCoreKey, Notifications::SERVER_ACK_LOST, std::int64_t{50});
    EXPECT_EQ(floats, 1);
    settle(0.1f);
    EXPECT_TRUE(shows("The server did not answer. Please try again."));
}

} // namespace
