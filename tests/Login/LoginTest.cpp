/*
 * Follows the login module from the list of servers through the SDK's token and the making of a
 * role to the game login. Input arrives as notifications on the module's facade, as server replies
 * or as taps, and results are read from LoginProxy, the texts on screen, the requests sent and the
 * counts of notifications. Screens open through the mediator that the fixture registers, and time
 * moves on when a test calls run, so animations and delayed messages need a run before they are
 * checked.
 */
#include "proto/login.h"
#include "Common/KbrResLoader/Config.h"
#include "Login/Controller/StartConnectHloxServerCMD.h"
#include "Login/Model/LoginProxy.h"
#include "Login/Model/ServerListCache.h"
#include "Login/View/LoginUIMediator.h"
#include "Login/View/PreloadLayers.h"
#include "Login/View/RoleCarousel.h"
#include "Main/Global.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "platform/PlatformAPI.h"
#include "platform/SdkResults.h"
#include "support/GameTest.h"
#include "support/Loopback.h"
#include "support/TableRows.h"

#include <fstream>
#include <functional>

using namespace qv_proto;
using namespace testing;
using hlox_cs::DirTree;
using ombrel_kbr::setText;

namespace {

class Login : public GameTest {
protected:
    // Member initialisers run before this body, so facade is already bound when the mediator is
    // added.
    Login() { facade.addMediator<LoginUIMediator>(); }

    // Builds a directory leaf that belongs to the running platform. A test then alters the one
    // field it is about, such as appID or curVersion.
    static hlox_cs::TreeNodeEntry server(unsigned id, std::string_view reviewedBuild = "")
    {
        hlox_cs::TreeNodeEntry entry;
        entry.nodeType = hlox_cs::NODE_LEAF;
        hlox_cs::LeafEntry& leaf = entry.nodeData.leaf;
        // construct comes before the fields are written, so that it cannot reset what is set
        // below.
        leaf.construct();
        leaf.leafID = id;
        leaf.staticInfo.appID = static_cast<std::uint8_t>(PlatformAPI::instance().platformType());
        setText(leaf.staticInfo.name, fmt::format("Realm {}", id));
        setText(leaf.staticInfo.appAttr.buf, reviewedBuild);
        return entry;
    }
    std::vector<unsigned> serverIds() const
    {
        std::vector<unsigned> ids;
        for (const LoginProxy::Server& known : login.servers())
            ids.push_back(+known.leafID);
        // The unary plus makes a plain value, so push_back binds no reference to the record's own
        // field.
        return ids;
    }
    void show(const char* screen)
    {
        facade.sendNotification(screen);
        run(1);
    }

    mvc::Facade& facade = mvc::facade(ModuleNames::LOGIN);
    LoginProxy& login = proxy<LoginProxy>();
};

TEST_F(Login, ListsOnlyServersMeantForThisBuild)
{
    auto foreign = server(2);
    foreign.nodeData.leaf.staticInfo.appID = 3;
    // Of four entries one remains: the second is for another platform, the third names another
    // build, and the last repeats the id of the first.
    login.addHLOXService(DirTree{server(0x0502), foreign, server(3, "ios_test"), server(0x0502)});
    EXPECT_THAT(serverIds(), ElementsAre(0x0502));
    // The number is the id's low byte times 100 plus its high byte: 0x0502 gives 2 * 100 + 5 =
    // 205.
    EXPECT_EQ(+login.servers().front().staticInfo.cltAttr1, 205);

    // A server marked with this build's version displaces those without a mark, both the one
    // listed earlier and the one arriving beside it.
    login.addHLOXService(DirTree{server(4, "1.12.40.2112"), server(5)});
    EXPECT_THAT(serverIds(), ElementsAre(4));
}

TEST_F(Login, TheChosenServerSurvivesAListThatGrows)
{
    mvc::core().removeCommand(Notifications::INIT_SERVER);
    show("showSelectServerView");
    facade.sendNotification("hloxComplete", DirTree{server(7), server(8)});
    tap("Change");
    // The list grows while it is open and again after the choice. Should growth move the entries
    // in memory, a choice kept by address would go stale here.
    for (unsigned id = 100; id < 200; ++id)
        login.addHLOXService(DirTree{server(id)});
    tap("Realm 8");
    tap("onEnterGame");
    for (unsigned id = 200; id < 400; ++id)
        login.addHLOXService(DirTree{server(id)});
    // Realm 8 has low byte 8 and high byte 0, hence 8 * 100 + 0 = 800.
    EXPECT_EQ(login.selectedZoneId(), 800);
}

// The list of servers shades all that lies behind it, the rotating tips line at the window's foot among it.
TEST_F(Login, TheListOfServersIsDrawnOverTheTipsLine)
{
    mvc::core().removeCommand(Notifications::INIT_SERVER);
    show("showSelectServerView");
    facade.sendNotification("hloxComplete", DirTree{server(7), server(8)});
    tap("Change");
    ASSERT_TRUE(shows("Realm 8"));
    // Holds the visible nodes with a parent ahead of its children and siblings in order, so a
    // later position stands for being drawn on top.
    std::vector<const engine::Node*> drawn;
    const std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
        if (!node.isVisible())
            return;
        drawn.push_back(&node);
        for (const engine::Node* child : node.children())
            walk(*child);
    };
    walk(*engine::Director::instance().runningScene());
    const auto tips = std::ranges::find_if(
        drawn, [](const engine::Node* node) { return dynamic_cast<const RandomMessageLayer*>(node); });
    const auto shade = std::ranges::find_if(drawn, [](const engine::Node* node) { return node->name() == "bgColor"; });
    // Both must be found before positions are compared: a missing shade would be end(), which lies
    // after any tips line and would let the comparison pass.
    ASSERT_NE(tips, drawn.end());
    ASSERT_NE(shade, drawn.end());
    EXPECT_LT(tips, shade) << "the tips line is drawn after the list's shade, over it";
}

TEST_F(Login, AServerThatWantsANewerClientOffersIt)
{
    auto newer = server(1);
    // The running client is at 1.12.40, so this server asks for more than it has, while server 2
    // names no version and lets it in.
    setText(newer.nodeData.leaf.staticInfo.curVersion, "1.12.41");
    login.addHLOXService(DirTree{newer, server(2)});
    EXPECT_TRUE(login.checkCanLogin(2));
    EXPECT_FALSE(login.checkCanLogin(1));
    EXPECT_TRUE(shows("Realm 1 needs version 1.12.41"));
}

TEST_F(Login, ACacheThatIsCutShortGivesItsWholeRecords)
{
    ServerListCache::saveGameServerLstFromHLOX({server(1), server(2), server(3)});
    const auto file = dataDirectory.path() / "GameServer.DAT";
    // The size pins the layout: 8937 is 3 * 2979. Taking one byte away leaves two whole records
    // and a third that is a byte short, which must be dropped rather than read in part.
    EXPECT_EQ(file_size(file), 8937);
    resize_file(file, 8936);
    login.addHLOXService(ServerListCache::getGameServerLstFromLocal());
    EXPECT_THAT(serverIds(), ElementsAre(1, 2));
}

TEST_F(Login, WithNeitherDirectoryNorCacheThePlayerIsTold)
{
    facade.addCommand<StartConnectHloxServerCMD>("startHloxConnect");
    facade.sendNotification("startHloxConnect");
    // The second start follows at once, with no time run in between, and must not keep the message
    // from appearing.
    facade.sendNotification("startHloxConnect");
    // The attempt to connect ends in real time, so the game is run in short steps until the text
    // shows.
    EXPECT_TRUE(loopback::eventually([&] {
        run(0.1f);
        return shows("The list of servers could not be fetched.");
    }));
}

TEST_F(Login, ARefreshedTokenReplacesAllThatWereKept)
{
    login.m_payToken = "stale";
    // The tokens come as pairs of type and value, in no fixed order. The type kept is that of the
    // access token, and a pay token missing from the reply empties the old one instead of leaving
    // it.
    facade.sendNotification("checkOrbkitLogin",
                            loginRet_{.flag = 2005, .platform = 1, .token = {{5, "refresh"}, {3, "access"}, {2, "x"}}});
    EXPECT_THAT(std::tie(login.m_tokenType, login.m_accessToken, login.m_refreshToken, login.m_payToken),
                FieldsAre(3, "access", "refresh", ""));
}

TEST_F(Login, ANewRoleThatTheServerLeavesUnansweredFailsInTheColourOfAFailure)
{
    show("showCreateRoleView");
    timeOut<ActorNewReq>();
    EXPECT_TRUE(shows("The server did not answer. Press Begin to try again."));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green) << "a failure floats in the green of a success";
}

TEST_F(Login, AReplyWithoutNamesIsNotAskedForAgainUntilThePlayerDoes)
{
    show("showCreateRoleView");
    // Opening the screen has already sent one request. Neither a refusal nor a success that counts
    // one name but carries none may send another, and the second of run gives a repeat time to
    // show itself.
    reply(GenerateNameAck{.result = 1});
    reply(GenerateNameAck{.name_count = 1});
    run(1);
    EXPECT_THAT(sent<GenerateNameReq>(), SizeIs(1));
    tap("onClickRadName");
    EXPECT_THAT(sent<GenerateNameReq>(), SizeIs(2));
}

TEST_F(Login, ADragTurnsThePortraitsByWholeFigures)
{
    constexpr float kWayPerFigure = 160;
    show("showCreateRoleView");
    // The cases build on one another, starting from 12001. A drag to the right goes back through
    // the ring of three: 16 units still turn one figure, to 12003, 176 turn one, to 12002, and 208
    // turn two, past 12001 to 12003. The drag to the left goes forward one and wraps to 12001.
    const std::pair<float, int> cases[] = {{0.1f, 12003}, {1.1f, 12002}, {1.3f, 12003}, {-1.1f, 12001}};
    for (const auto& [figures, avatar] : cases) {
        drag({384, 650}, {384 + figures * kWayPerFigure, 650});
        run(2);
        tap("onEnterGame");
        // Requests pile up over the loop, so the last one belongs to this drag.
        EXPECT_EQ(+sent<ActorNewReq>().back().avatar, avatar) << figures;
    }
}

TEST_F(Login, TheRoleInFrontIsNamedAndStaysTheSameKindWhenTheSexChanges)
{
    show("showCreateRoleView");
    EXPECT_EQ(textOf("roleName"), "Traveller");
    tap("onRightClick");
    run(2);
    EXPECT_EQ(textOf("roleName"), "Sage");
    EXPECT_EQ(textOf("roleRemark"), "Has read about all of this.");

    // Changing the sex keeps the place in the ring: the second figure is 12002 among the women and
    // 11002 among the men.
    tap("onMaleClick");
    run(1);
    EXPECT_EQ(textOf("roleName"), "Scholar");
    tap("onEnterGame");
    EXPECT_EQ(+sent<ActorNewReq>().back().avatar, 11002);
    tap("onFemaleClick");
    run(1);
    tap("onEnterGame");
    EXPECT_EQ(+sent<ActorNewReq>().back().avatar, 12002);
}

/// A figure whose picture is damaged is still its role: named, and sent by its id, showing no picture rather than that
/// of another.
TEST_F(Login, AFigureWhosePictureFailsIsStillItsRole)
{
    const TemporaryDirectory damaged;
    create_directories(damaged.path() / "character/Full");
    // One picture breaks off inside the PNG signature and the other is an empty file, so two ways
    // of failing to load are covered.
    std::ofstream(damaged.path() / "character/Full/Female_001.png") << "\x89PNG\r\n";
    std::ofstream(damaged.path() / "character/Full/Male_001.png");
    auto& files = engine::FileSystem::instance();
    const std::vector<std::string> paths = files.searchPaths();
    std::vector<std::string> shadowed = paths;
    // The damaged directory is searched first, so its two files hide the real ones while
    // everything else is still found on the usual paths.
    shadowed.insert(shadowed.begin(), damaged.path().string() + "/");
    files.setSearchPaths(shadowed);

    show("showCreateRoleView");
    EXPECT_EQ(textOf("roleName"), "Traveller");
    EXPECT_EQ(textOf("roleRemark"), "Plain clothes for a long road.");
    tap("onEnterGame");
    EXPECT_EQ(+sent<ActorNewReq>().back().avatar, 12001);

    tap("onMaleClick");
    run(1);
    EXPECT_EQ(textOf("roleName"), "Wanderer");
    for (const auto& child : find<RoleCarousel>()->children()) {
        // The cast is to a reference and throws if the carousel holds a child of another type.
        const auto& figure = dynamic_cast<const RoleAvatar&>(*child);
        const engine::Texture* picture = figure.texture();
        if (figure.m_avatarId == 11001)
            EXPECT_EQ(picture, nullptr) << picture->file();
        else
            EXPECT_THAT(picture ? picture->file() : "", HasSubstr("Male_")) << figure.m_avatarId;
    }
    tap("onEnterGame");
    EXPECT_EQ(+sent<ActorNewReq>().back().avatar, 11001);
    // FileSystem is a single shared instance, so the old paths must return before the temporary
    // directory is gone.
    files.setSearchPaths(paths);
}

TEST_F(Login, ARoleInFrontWithoutItsRowIsAFaultThatNamesTheFigures)
{
    // The rows are copied out before the table is cleared. Putting back 12001 and 12003 leaves the
    // middle figure, 12002, without one.
    const std::vector rows{*configRow<qv_res::CharacterImage>(12001), *configRow<qv_res::CharacterImage>(12003)};
    configTable<qv_res::CharacterImage>().clear();
    addRows<qv_res::CharacterImage>(rows);
    show("showCreateRoleView");
    EXPECT_EQ(textOf("roleName"), "Traveller");
    // The missing row does no harm while another figure stands in front; the fault is recorded
    // once the turn brings 12002 forward.
    EXPECT_THAT(defects, IsEmpty());

    tap("onRightClick");
    run(2);
    EXPECT_THAT(defects, ElementsAre(HasSubstr("portrait 0, has no row; the figures are 0 (no picture) ")));
    EXPECT_EQ(textOf("roleName"), "");
    defects.clear();
}

TEST_F(Login, OfTwoSdkFailuresWithinASecondOnlyTheLastIsTold)
{
    const int& boxes = count("core", "showMessage");
    const int& retries = count("login", "orbkitLoginCheckFailed");
    for (const int flag : {1004, 1001, 4242})
        facade.sendNotification("checkOrbkitLogin", loginRet_{.flag = flag});
    // Nothing is told in the first 0.9 seconds. The longer run then passes the delay, and three
    // notifications end in one box and one retry.
    run(0.9f);
    EXPECT_EQ(boxes, 0);
    run(2);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(shows("The login was cancelled."));
}

TEST_F(Login, AnIToolsAccountWithARoleGoesOnToTheGameLogin)
{
    reply(iToolsLoginAck{.actor_id = 4242});
    EXPECT_EQ(PlayerProxy::ACTOR_ID, 4242);
    EXPECT_THAT(sent<ActorLoginReq>(), SizeIs(1));
}

TEST_F(Login, TheGameLoginGoesBackToWhereTheLastSessionEnded)
{
    constexpr int kLevel = 10101;
    const int lastCombat = configRow<qv_res::Plot>(kLevel)->endID;
    const int& resumes = count("fight", "checkInFight");
    const int& results = count("fight", "showFight");
    const int& homes = count("cinematic", "checkTrigger");
    const struct {
        int state, level, combat;
        // A reference to one of the live counters above, so that a row of the table names the road
        // it expects.
        const int& road;
    } cases[] = {
        {0, kLevel, lastCombat - 1, resumes}, {2, kLevel, lastCombat, resumes}, {0, kLevel, lastCombat, homes},
        {2, 77, lastCombat, homes},           {1, kLevel, lastCombat, results},
    };
    for (const auto& [state, level, combat, road] : cases) {
        // These are copies taken before the reply, unlike the references they are read from. The
        // sum proves that the expected road was taken and neither of the others with it.
        const int taken = road, all = resumes + results + homes;
        const auto ack = std::make_unique<ActorLoginAck>();
        ack->level = 30;
        ack->server_time = kStartTime + 500;
        ack->state = state;
        ack->dungeon_id = 101;
        ack->stage_id = level;
        ack->combat_id = combat;
        reply(*ack);
        EXPECT_EQ(road, taken + 1) << state << ' ' << level << ' ' << combat;
        EXPECT_EQ(resumes + results + homes, all + 1) << state << ' ' << level << ' ' << combat;
    }
    EXPECT_EQ(Global::serverTime(), kStartTime + 500);
}

} // namespace
