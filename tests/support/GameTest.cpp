/*
 * Builds the whole client around a test case and drives it frame by frame. The constructor pins
 * the clock, the random seed and the globals before it starts the game, then puts a recorder in
 * place of the command for outgoing requests; the destructor checks the logged defects before it
 * takes the game down. Taps, drags, notifications and settling all pass time through run(), which
 * advances the stepped clock and then the director. Lookups by text, and taps by name, search one
 * list of visible nodes, front to back, that is gathered anew for each call.
 */
#include "support/GameTest.h"

#include "Home/View/HomeLayer.h"
#include "Login/LoginNotifications.h"
#include "Main/GameStartup.h"
#include "Main/Global.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/PageStackManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "engine/widget/Control.h"
#include "engine/widget/Menu.h"
#include "net/base/Message.h"
#include "net/service/NetRequest.h"
#include "support/TableRows.h"

#include <algorithm>
#include <filesystem>

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;

/// The package beside the test's program, as the game finds its own; a copy of the build plays its own copy of it.
std::string packageDirectory()
{
    // The first parent drops the program's name and the second its folder, so /build/tests/unit
    // finds /build/content.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content").string();
}

/// Hears one notification. A facade holds one mediator per name, so each gets a new one.
class Ear : public mvc::Mediator {
public:
    // Shared by all ears and rewritten before each is added, so it holds only the latest name.
    static inline std::string NAME;

    Ear(std::string_view name, Handler handler) { on(name, std::move(handler)); }

    static void add(mvc::Facade& facade, std::string_view name, Handler handler)
    {
        // Counts on through the whole process, so no name comes twice, even across cases.
        static int made = 0;
        NAME = fmt::format("Ear{}", ++made);
        facade.addMediator<Ear>(name, std::move(handler));
    }
};

/// Runs the real start-up, but stops it where it would show the splash and look for servers.
void startWithoutLogin()
{
    mvc::Facade& login = mvc::facade(ModuleNames::LOGIN);
    // Added before startup() runs, so that it already listens when the start-up reaches the
    // splash.
    Ear::add(login, LoginNotifications::SHOW_SPLASH, [&login](auto&) {
        login.removeCommand(LoginNotifications::START_HLOX_CONNECT);
        login.removeMediator("LoginUIMediator");
    });
    GameStartup::startup();
    proxy<ConfigProxy>().initConfig();
}

// Lists a parent before its children and siblings in their order. A hidden node takes everything
// below it out of the list.
void collectVisible(Node* node, std::vector<Node*>& nodes)
{
    if (!node->isVisible())
        return;
    nodes.push_back(node);
    for (Node* child : node->children())
        collectVisible(child, nodes);
}

// Compares whole strings, so "Buy" does not match a label that reads "Buy now"; shows() is the one
// that looks for a part.
bool answersTo(const Node* node, std::string_view target)
{
    const auto* control = dynamic_cast<const Control*>(node);
    const auto* item = dynamic_cast<const MenuItem*>(node);
    const auto* label = dynamic_cast<const Label*>(node);
    return node->name() == target || (control && control->selectorName() == target) ||
           (item && item->selectorName() == target) || (label && label->text() == target);
}

} // namespace

GameTest::GameTest(Size window)
    : StageTest(window), m_defectListener([this](LogLevel level, std::string_view line) {
          if (level != LogLevel::Defect)
              return;
          // The test's thread writes to `defects` without a lock, so no other thread may touch it;
          // the rest leave their lines in a list that the mutex guards.
          if (std::this_thread::get_id() == m_testThread) {
              defects.emplace_back(line);
          } else {
              const std::lock_guard lock(m_workersMutex);
              m_workersDefects.emplace_back(line);
          }
      })
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setLogThreshold(LogLevel::Warning);
    seedRandom(1);
    Clock::instance().setStepped(kStartTime * 1000);
    Global::g_serverLoginTime = Global::g_clientLoginTime = kStartTime;
    // A script that an earlier test left running ends with its game, and a new game opens the home screen on its strip.
    Global::g_isCinematicRunning = false;
    HomeLayer::CURRENT_NODE = antherNode::Main;
    // Nor has a new game pages to go back to, though an earlier test left one that did not pass through home.
    PageStackManager::instance().clearStack();
    FileSystem::instance().setPackageDirectory(packageDirectory());
    FileSystem::instance().setWritableDirectory(dataDirectory.path().string());
    startWithoutLogin();

    // Comes after the start-up, so that a command registered there is taken off too and requests
    // end at the ear.
    mvc::core().removeCommand(Notifications::SERVER_REQ);
    Ear::add(mvc::core(), Notifications::SERVER_REQ, [this](const mvc::Notification& notification) {
        const auto* outgoing = notification.body<NetRequest::Outgoing>();
        if (!outgoing || refuseRequests)
            return;
        *requests.emplace_back(qv_proto::qvpkg::create()) = outgoing->message.packet<qv_proto::qvpkg>();
        // Set only once the request is copied into `requests`; a refused one returns above with
        // the flag as its sender left it.
        outgoing->queued = true;
    });
    player().m_actorId = PlayerProxy::ACTOR_ID = kActorId;
    setLevel(1);
}

GameTest::~GameTest()
{
    // So that no picture of this case is reported in the next of the same process.
    TextureCache::instance().waitForDecoding();
    takeWorkersDefects();
    EXPECT_THAT(defects, testing::IsEmpty());
    director.shutDown();
    scene.reset();
    mvc::Facade::clearAll();
    table_rows::restore();
}

// Calls setLv() on a copy and assigns that back, so the setter never runs on the player itself.
// The level's row is refreshed last, when the new level is in place.
void GameTest::setLevel(int level)
{
    PlayerVO unobserved = player();
    unobserved.setLv(level);
    player() = unobserved;
    proxy<PlayerProxy>().refreshLevelRow();
}

// The first card gets id 1. An id is used up even if pushCard() refuses the card, and the card is
// still returned, since EXPECT_TRUE does not end the function.
CardVO* GameTest::giveCard(int templateId, int level, int growth)
{
    const auto card = PlayerProxy::createCardVo(templateId, ++m_lastCardId, level, growth);
    EXPECT_TRUE(proxy<PlayerProxy>().pushCard(card)) << "template " << templateId;
    return card;
}

void GameTest::run(float seconds, double frame)
{
    // Rounds to whole frames: 0.1 seconds at the default rate makes 6, and less than half a frame
    // makes none.
    for (long frames = std::lround(seconds / static_cast<float>(frame)); frames > 0; --frames) {
        Clock::instance().advance(frame);
        director.step(Clock::instance().beginFrame());
        takeWorkersDefects();
    }
}

void GameTest::clearDefects()
{
    // Wait, take, then clear: a line that a worker logged after the clearing would turn up again
    // at the next frame.
    TextureCache::instance().waitForDecoding();
    takeWorkersDefects();
    defects.clear();
}

void GameTest::takeWorkersDefects()
{
    const std::lock_guard lock(m_workersMutex);
    std::ranges::move(m_workersDefects, std::back_inserter(defects));
    // Moving the strings out leaves their emptied shells in the list, which would be added again
    // next time.
    m_workersDefects.clear();
}

void GameTest::settle(float seconds)
{
    for (long frame = std::lround(seconds / kFrame); frame > 0; --frame) {
        // Waits before every single frame, so that pictures asked for in one frame are decoded by
        // the next.
        TextureCache::instance().waitForDecoding();
        run(kFrame);
    }
}

std::ptrdiff_t GameTest::mostMadeInAFrame(const std::vector<std::string>& files, int frames)
{
    std::ptrdiff_t most = 0;
    for (; frames > 0; --frames) {
        const auto before = cachedOf(files);
        TextureCache::instance().waitForDecoding();
        run(kFrame);
        // A frame that starts with 2 of the files held and ends with 5 counts 3. The figure is
        // net: a file dropped in that frame offsets one made.
        most = std::max(most, cachedOf(files) - before);
    }
    return most;
}

std::ptrdiff_t GameTest::cachedOf(const std::vector<std::string>& files)
{
    const auto& cache = TextureCache::instance();
    return std::ranges::count_if(files, [&](const std::string& file) { return cache.find(file) != nullptr; });
}

void GameTest::notify(std::string_view module, std::string_view name, mvc::Body body)
{
    mvc::send(module, name, body);
    run(0.1f);
}

void GameTest::leaveScreen()
{
    changeScene(make<Layer>());
    run(0.1f);
}

const int& GameTest::count(std::string_view module, std::string_view name)
{
    // A deque keeps references to its elements valid as it grows at the end, which both the
    // handler and the caller rely on.
    int& heard = m_counts.emplace_back();
    Ear::add(mvc::facade(module), name, [&heard](auto&) { ++heard; });
    return heard;
}

std::vector<Node*> GameTest::visibleNodes()
{
    std::vector<Node*> nodes;
    for (Node* root : Director::instance().roots())
        collectVisible(root, nodes);
    // A root with children A and B is gathered as root, A, B and returned as B, A, root.
    std::ranges::reverse(nodes);
    return nodes;
}

bool GameTest::shows(std::string_view text)
{
    return std::ranges::any_of(visibleNodes(), [text](const Node* node) {
        const auto* label = dynamic_cast<const Label*>(node);
        return label && label->text().find(text) != std::string::npos;
    });
}

// Searches depth first and leaves out `root` itself: a match deep below the first child wins over
// the second child.
Node* GameTest::named(Node& root, std::string_view name)
{
    for (Node* child : root.children()) {
        if (child->name() == name)
            return child;
        if (Node* found = named(*child, name))
            return found;
    }
    return nullptr;
}

std::optional<std::string> GameTest::textOf(std::string_view name)
{
    for (const Node* node : visibleNodes())
        if (const auto* label = dynamic_cast<const Label*>(node); label && node->name() == name)
            return label->text();
    return std::nullopt;
}

void GameTest::expectWithinWindowSides(std::string_view name, const Rect& box)
{
    constexpr float kLeastMargin = 4;
    // Only the sides count, not top and bottom: in a window 768 wide the box must lie between 4
    // and 764.
    const Rect shown = windowBox();
    EXPECT_GE(box.minX(), shown.minX() + kLeastMargin) << name;
    EXPECT_LE(box.maxX(), shown.maxX() - kLeastMargin) << name;
}

void GameTest::expectWithinWindowSides(Node& screen, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        Node* part = named(screen, name);
        // A missing node ends this function, so the names after it go unchecked, while the calling
        // test runs on.
        ASSERT_NE(part, nullptr) << name;
        expectWithinWindowSides(name, part->worldBox());
    }
}

Rect GameTest::windowBox()
{
    // A window taller than the world's tallest shape draws no scene in the bars above and below the world.
    return {{}, Director::instance().winSize()};
}

void GameTest::tap(std::string_view target)
{
    for (Node* node : visibleNodes())
        if (answersTo(node, target))
            return tap(node);
    ADD_FAILURE() << "nothing visible answers to " << target;
}

void GameTest::tap(Node* node)
{
    ASSERT_NE(node, nullptr);
    tap(node->worldBox().center());
}

void GameTest::tap(Vec2 world)
{
    // The frame between touch and release lets the game see the finger down; the one after lets it
    // act on the release.
    TouchDispatcher::instance().began({0, world});
    run(kFrame);
    TouchDispatcher::instance().ended({0, world});
    run(kFrame);
}

void GameTest::drag(Vec2 from, Vec2 to, float seconds)
{
    TouchDispatcher::instance().began({0, from});
    // The default 0.25 seconds gives 15 moves, the last exactly at `to`. At least one is made, so
    // even a drag of no length in time moves the finger before lifting it.
    const long frames = std::max(1L, std::lround(seconds / kFrame));
    for (long frame = 1; frame <= frames; ++frame) {
        run(kFrame);
        TouchDispatcher::instance().moved(Finger{0, mix(from, to, static_cast<float>(frame) / frames)});
    }
    TouchDispatcher::instance().ended({0, to});
    run(kFrame);
}

void GameTest::saveShot(std::string_view fileName)
{
    if (const char* folder = std::getenv("QUORVEL_SHOTS"))
        shot().save(fmt::format("{}/{}", folder, fileName));
}
