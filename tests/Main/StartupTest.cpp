/*
 * Tests services that work beneath the game's screens: fitting the design to the window, the
 * background, text lookup, music, hint counters and the stack of pages to go back to. The Core
 * tests run on the full fixture with its director and scene. The PageStack tests need just
 * facades: onPage() registers a command for a page, so popPage() can be watched by what the
 * handler records.
 */
#include "Home/HomeNotifications.h"
#include "Main/GameStartup.h"
#include "Main/Global.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PageStackManager.h"
#include "Settings/Model/SettingsProxy.h"
#include "engine/audio/Audio.h"
#include "support/GameTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using Core = GameTest;

TEST_F(Core, FitsTheSceneIntoAnyWindow)
{
    // The offset centres a 768 x 1024 layout in the design size: for 640 x 1136 it is (640 - 768)
    // / 2 = -64 and (1136 - 1024) / 2 = 56. The small window scales the scene, 320 / 640 = 0.5,
    // and a window without width falls back to the layout's own size.
    const struct {
        Size window, design;
        Vec2 offset;
        float sceneScale;
    } cases[] = {
        {{768, 1024}, {768, 1024}, {0, 0}, 1},      {{1536, 2048}, {768, 1024}, {0, 0}, 1},
        {{720, 1280}, {640, 1136}, {-64, 56}, 1},   {{1280, 960}, {1280, 960}, {256, -32}, 1},
        {{320, 480}, {640, 960}, {-64, -32}, 0.5f}, {{0, 600}, {768, 1024}, {0, 0}, 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("{}x{}", each.window.width, each.window.height));
        director.setFrameSize(each.window);
        GameStartup::adaptedResolution();
        EXPECT_EQ(director.winSize(), each.design);
        EXPECT_EQ(director.sceneOffset(), each.offset);
        EXPECT_EQ(Global::g_sceneScale, each.sceneScale);
    }
}

TEST_F(Core, TheBackgroundFillsTheWindowAndSwaysToEitherSide)
{
    director.setFrameSize({720, 1280});
    mvc::core().sendNotification(Notifications::INIT_BG);
    Node* backdrop = director.roots().front();
    ASSERT_NE(backdrop, director.runningScene());
    EXPECT_FLOAT_EQ(backdrop->contentSize().width * backdrop->scaleX(), 720);
    EXPECT_FLOAT_EQ(backdrop->contentSize().height * backdrop->scaleY(), 1280);

    // A tenth of the layout's width from one side to the other, in twenty seconds.
    const float start = backdrop->position().x;
    // The times add up: right at 5 seconds, left at 15, back at the start at 20, right again at
    // 25. 38.4 is a twentieth of 768, half of the whole sway.
    for (const auto& [seconds, offset] : {std::pair(5.f, 38.4f), {10.f, -38.4f}, {5.f, 0.f}, {5.f, 38.4f}}) {
        run(seconds);
        EXPECT_NEAR(backdrop->position().x, start + offset, 0.5f);
    }
}

TEST_F(Core, TextsComeFromTheirTableAndAMissingOneIsEmptyAndReported)
{
    EXPECT_EQ(tr("linkComma", "common"), ", ");
    EXPECT_EQ(tr("linkComma", "preload"), "");
    EXPECT_THAT(std::exchange(defects, {}),
                ElementsAre("error, not found string by key:linkComma in dictionary:preload"));
}

TEST_F(Core, MusicIsNotRestartedWhileItPlaysAndFollowsTheSwitches)
{
    const std::string home = "sound/bg_home.mp3", fight = "sound/bg_fight.mp3", click = "sound/tap.mp3",
                      hit = "sound/hit.mp3";
    std::vector<std::string> started;
    Audio::instance().started.connect(scene, [&](const std::string& path) { started.push_back(path); });
    const auto send = [](const char* name, mvc::Body body = {}) { mvc::core().sendNotification(name, body); };

    send(SoundNotifications::PLAY_MUSIC_BY_PATH, home);
    send(SoundNotifications::PLAY_MUSIC_BY_PATH, home);
    // Paused music does not count as playing, so the same path starts again: home is started
    // twice, not three times. The music switch then silences fight, but click still sounds, as
    // effects have a switch of their own.
    send(SoundNotifications::PAUSE_MUSIC);
    send(SoundNotifications::PLAY_MUSIC_BY_PATH, home);
    proxy<SettingsProxy>().m_musicEnabled = false;
    send(SoundNotifications::PLAY_MUSIC_BY_PATH, fight);
    send(SoundNotifications::PLAY_SOUND_BY_PATH, click);
    proxy<SettingsProxy>().m_soundEnabled = false;
    send(SoundNotifications::PLAY_SOUND_BY_PATH, hit);

    EXPECT_THAT(started, ElementsAre(home, home, click));
}

TEST_F(Core, AHintObserverHearsTheSumOfItsCountersUntilItLeaves)
{
    struct Bubble : Object, HintObserver {
        void updateHint(std::string_view, int count) override { counts.push_back(count); }
        std::vector<int> counts;
    } bubble;
    auto& hints = proxy<HintProxy>();
    hints.updateHint("mail", 2);

    // Registering reports the current sum, 2, at once. Then 2 + 3 = 5; "other" is not watched; and
    // -4 leaves mail counting as 0, so 0 + 3 = 3.
    hints.registerUpdate(&bubble, {"", "mail", "prize"});
    hints.updateHint("prize", 3);
    hints.updateHint("other", 9);
    hints.updateHint("mail", -4);
    hints.unregisterUpdate(&bubble);
    hints.updateHint("prize", 1);

    EXPECT_THAT(bubble.counts, ElementsAre(2, 5, 3));

    // A bubble that watches more than ten counters, as the Company tab does, hears all of them, then and later.
    bubble.counts.clear();
    HintProxy::Names twelve;
    for (int each = 1; each <= 12; ++each)
        twelve.push_back(fmt::format("hint{}", each));
    hints.updateHint("hint12", 7);
    hints.registerUpdate(&bubble, twelve);
    hints.updateHint("hint1", 1);
    // An update replaces the counter instead of adding to it: 1 + 8 = 9, not 1 + 7 + 8.
    hints.updateHint("hint12", 8);
    EXPECT_THAT(bubble.counts, ElementsAre(7, 8, 9));
}

class PageStack : public testing::Test {
protected:
    struct Open : mvc::Command {
        void execute(const mvc::Notification& notification) override { onOpen(notification); }
        mvc::Mediator::Handler onOpen;
    };
    static void onPage(std::string_view module, std::string_view page, mvc::Mediator::Handler handler)
    {
        mvc::facade(module).addCommand<Open>(page).onOpen = std::move(handler);
    }
    // The handlers capture locals of a test by reference, so the facades are emptied before the
    // next test.
    ~PageStack() override { mvc::Facade::clearAll(); }

    PageStackManager& pages = PageStackManager::instance();
};

TEST_F(PageStack, ReturnsThroughTheOldestTenAndTheNewestAndThenGoesHome)
{
    std::vector<int> opened;
    onPage(ModuleNames::HOME, HomeNotifications::SHOW_HOME, [&](auto&) { opened.push_back(-1); });
    for (const char* page : {"even", "odd"})
        onPage("shop", page, [&](auto& notification) { opened.push_back(notification.number()); });
    // Alternating names keep each push different from the page on top, until 12 repeats odd. Ten
    // pages stay, 0 to 9, and the newest takes the place above them, so 10 and 11 are lost; the
    // twelfth pop finds nothing left and goes home.
    for (int i = 0; i < 12; ++i)
        pages.pushPage({"shop", i % 2 ? "odd" : "even", i});
    pages.pushPage({"shop", "odd", 12});

    for (int i = 0; i < 12; ++i)
        pages.popPage();
    EXPECT_THAT(opened, ElementsAre(12, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1));
}

TEST_F(PageStack, OwnsAnObjectAndDropsOnlyThePageThatItOpened)
{
    auto card = make<CardVO>();
    const Weak<CardVO> watched = card;
    onPage("cards", "info", [&](const mvc::Notification& notification) {
        // Even when the page calls checkPage() on itself while opening, the object must still be
        // alive afterwards, and the pop must not take list away in its place.
        pages.checkPage("info");
        EXPECT_EQ(notification.body<CardVO>(), watched.get());
        EXPECT_NE(watched.get(), nullptr);
    });
    pages.pushPage({"cards", "list"});
    // The exchange gives away the test's strong reference, so watched turns null once the stack
    // lets go.
    pages.pushPage({"cards", "info", Ref<Object>(std::exchange(card, nullptr))});

    pages.popPage();
    EXPECT_EQ(watched.get(), nullptr);
    EXPECT_TRUE(pages.checkPage("list"));
}

TEST_F(PageStack, SurvivesAPageThatEmptiesIt)
{
    // The handler empties the stack in the middle of popPage(), which must not rely on its entry
    // afterwards.
    onPage("cards", "list", [&](auto&) { pages.clearStack(); });
    pages.pushPage({"shop", "mall"});
    pages.pushPage({"cards", "list"});
    pages.popPage();
    EXPECT_FALSE(pages.checkPage("mall"));
}

} // namespace
