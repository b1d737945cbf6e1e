// A tiny client that gives every step of a play script something to work on, without the game.

#include "engine/action/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/Accelerometer.h"
#include "engine/io/FileSystem.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefaults.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/widget/EditBox.h"
#include "engine/widget/ScrollView.h"
#include "net/base/Settings.h"

#include <jni.h>

#include <csignal>
#include <cstdlib>
#include <thread>

namespace {

using namespace engine;

// Returns the button so that a caller can go on with it in the same statement, as addButtons does
// with setSelectorName, setEnabled and runAction. The click is connected in the parent's name, and
// the wrapper drops the Control argument, so that an action takes none.
Button* addButton(Node* parent, const std::string& title, Vec2 position, std::function<void()> action)
{
    const auto button = make<Button>();
    button->setContentSize({140, 50});
    button->setTitle(title);
    button->setPosition(position);
    button->clicked.connect(parent, [action](Control*) { action(); });
    parent->addChild(button);
    return button;
}

Label* addLabel(Node* parent, const std::string& text, Vec2 position)
{
    const auto label = make<Label>(text);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

// Adds nothing to Node but a class of its own, by which a row of the list can be told from any
// other node.
class Row : public Node {};

/// Two threads count at once without a lock, which ThreadSanitizer reports as a race. The sample does it as it starts
/// when SAMPLE_RACES is set.
void countOnTwoThreads()
{
    // Static, so that the lambda reaches it without a capture and both threads increment the same
    // object.
    static int count = 0;
    std::thread other([] { ++count; });
    // Has to stay between the start of the other thread and the join: only there does nothing
    // order the two increments.
    ++count;
    other.join();
}

/// Swallows every touch, and closes at the third.
class Veil : public ColorLayer {
public:
    Veil() : ColorLayer(colors::Blue.withAlpha(80), {768, 1024}) { enableTouches(-1); }

private:
    bool onTouchBegan(Touch&) override
    {
        // The third touch takes the veil out of its parent and still counts as swallowed, since
        // the return below is reached either way.
        if (++m_touches == 3)
            removeFromParent();
        return true;
    }

    int m_touches = 0;
};

// The one screen of the client. Each control reports what it did through show(), so that the
// status label and the log tell the same story.
class Sample : public ColorLayer {
public:
    // The status label is made in the initialiser list, after the ColorLayer base, because
    // addLabel already adds it to this node as a child.
    Sample() : ColorLayer(Color::hex(0x204060), {768, 1024}), m_status(addLabel(this, "Ready", {384, 950}))
    {
        m_status->setName("status");
        addButtons();
        addField();
        addList();
        // Only the presence of the variable is tested, so an empty value switches the race on as
        // well.
        if (std::getenv("SAMPLE_RACES"))
            countOnTwoThreads();
        if (std::getenv("SAMPLE_FAULTS"))
            addFaults();
        setKeypadEnabled(true);
        Accelerometer::instance().sampled.connect(this, [this](const Acceleration&) { show("Shaken"); });
    }

private:
    void show(std::string_view text)
    {
        m_status->setText(text);
        logInfo("status: {}", text);
    }

    void addButtons()
    {
        addButton(this, "Count", {160, 860}, [this] { count(); })->setSelectorName("onCount");
        addButton(this, "Fetch", {310, 860}, [this] { fetch(); });
        addButton(this, "Veil", {460, 860}, [] { Director::instance().addPopup(make<Veil>()); });
        addButton(this, "Locked", {610, 860}, [] {})->setEnabled(false);
        addButton(this, "Defect", {160, 790}, [] { logMissing("picture", "lost.png"); });
        // SIGKILL can be neither caught nor ignored, so the process ends at once, without
        // destructors or exit handlers.
        addButton(this, "Crash", {310, 790}, [] { std::raise(SIGKILL); });
        addButton(this, "Leak", {460, 790}, [this] { addChild(make<Node>()); });
        addButton(this, "Foreign", {610, 130}, [this] { show("Score 积分"); });

        // Starts far to the left of the layer and comes to its place only after a delay of 3 and a
        // move of 1, so a script has to wait for it.
        addButton(this, "Late", {-500, 790}, [this] {
            show("Caught");
        })->runAction(act::sequence({act::delay(3), act::moveTo(1, {610, 790})}));
    }

    /// Faults that end a play at once, which the monkey should not find.
    void addFaults()
    {
        addButton(this, "Throw", {160, 130}, [] { throw std::out_of_range("there is no row 99"); });
        // Never returns, so the thread that handles the click is stuck for good, though it sleeps
        // instead of using up a processor.
        addButton(this, "Hang", {310, 130}, [] {
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        });
    }

    void addField()
    {
        const auto field = make<EditBox>(Size(400, 50));
        field->setPlaceholder("Your name");
        field->setPosition(384, 700);
        field->returned.connect(this, [this](EditBox* box) { show("Hello " + box->text()); });
        addChild(field);
    }

    // Twenty rows of 80 make a container 1600 high behind a window of 400, so five rows fit at a
    // time and the others need scrolling.
    void addList()
    {
        constexpr int kRows = 20;
        constexpr Size kRow(500, 80);
        const auto list = make<ScrollView>(Size(kRow.width, 5 * kRow.height));
        list->setPosition(134, 200);
        list->setDirection(ScrollDirection::Vertical);
        list->setContainerSize({kRow.width, kRows * kRow.height});
        list->setContentOffset(list->minContainerOffset());
        // Row 20 goes in first at height 0 and row 1 last at 19 * 80 = 1520. The number is
        // captured by value, as the click comes long after the loop.
        for (int number = kRows; number >= 1; --number) {
            const auto row = make<Row>();
            row->setContentSize(kRow);
            row->setPositionY(static_cast<float>(kRows - number) * kRow.height);
            addLabel(row, fmt::format("Row {}", number), {100, 40})->setName("rowName");
            addButton(row, "Pick", {400, 40}, [this, number] { show(fmt::format("Picked {}", number)); });
            list->container()->addChild(row);
        }
        addChild(list);
    }

    /// Not flushed: that is left to an orderly close.
    void count()
    {
        auto& defaults = UserDefaults::instance();
        defaults.setInt("count", defaults.getInt("count") + 1);
        show(fmt::format("Count {}", defaults.getInt("count")));
    }

    void fetch()
    {
        // Copied into the callback, which subtracts it from the frame count at the answer: asked
        // in frame 100 and answered in frame 101, it shows 1.
        const auto asked = Clock::instance().frameCount();
        HttpClient::instance().get(net::settings().web.resourceBase + "motd", [=, this](const HttpResponse& response) {
            show(fmt::format("{} after {} frame", response.body, Clock::instance().frameCount() - asked));
        });
    }

    void onBackKey() override { Director::instance().end(); }

    void onMenuKey() override
    {
        const auto scene = make<Scene>();
        scene->addChild(LayoutReader().withoutClasses().read("gallery.ccbi"));
        Director::instance().replaceScene(scene);
    }

    Label* m_status;
};

} // namespace

extern "C" {

// The Java runtime finds this function by its exact symbol, so the name has to follow the Java
// package, class and method.
void Java_com_morvask_quorvel_Renderer_nativeInit(JNIEnv*, jclass, jint width, jint height)
{
    auto& director = Director::instance();
    director.surfaceCreated({width, height});
    // The surface is reported on each call, but the scene is built only once: a later call keeps
    // the running scene with its state.
    if (director.runningScene())
        return;
    FileSystem::instance().addSearchPath("ccb/768x1024");
    // Compares the ratio in whole numbers: 1536 by 2048 gives 6144 on both sides and takes the 3:4
    // world, while 1080 by 1920 gives 4320 against 5760 and takes the tall one.
    const Size world = width * 4 == height * 3 ? Size(768, 1024) : Size(640, 1136);
    director.setDesignResolution(world);
    // Centres the layout of 768 by 1024 in the world. The tall world gives (320, 568) - (384, 512)
    // = (-64, 56), the other one no offset.
    director.setSceneOffset(world.center() - Vec2(384, 512));
    const auto scene = make<Scene>();
    scene->addChild(make<Sample>());
    director.replaceScene(scene);
}

void Java_com_morvask_quorvel_Renderer_nativeOnPause(JNIEnv*, jclass)
{
    logInfo("paused");
}

void Java_com_morvask_quorvel_Renderer_nativeOnResume(JNIEnv*, jclass)
{
    logInfo("resumed");
}

void Java_com_morvask_quorvel_Renderer_nativeOnDestroy(JNIEnv*, jclass) {}

} // extern "C"
