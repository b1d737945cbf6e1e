/*
 * Runs scene nodes on a test stage and checks their geometry, life cycle, timing, input and
 * opacity. Witness layers write what happens to them into a shared list of strings, so a test can
 * compare the exact order of events across several nodes. Time passes through run() or a director
 * step, and a scene change waits for such a step. Tests that care about later events empty the
 * list first, since adding a node to the running scene records events at once.
 */
#include "engine/action/Actions.h"
#include "engine/action/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/PictureActions.h"
#include "engine/scene/Sprite.h"
#include "support/Stage.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Events = std::vector<std::string>;

/// Records its life cycle, and runs a hook before its base class sees the event.
struct Witness : Layer {
    // The list is held by reference and must outlive the witness.
    Witness(Events& events, std::string name) : events(events) { setName(std::move(name)); }

    void onEnter() override
    {
        note("enters", beforeEnter);
        Layer::onEnter();
    }
    // Does not call Layer's version, yet the children of a witness still settle, so the walk down
    // the tree does not hang on this override.
    void onTransitionFinished() override { note("settles", {}); }
    void onExit() override
    {
        note("exits", beforeExit);
        Layer::onExit();
    }
    bool onTouchBegan(Touch&) override
    {
        note("touched", {});
        return true;
    }
    void onBackKey() override { note("back", {}); }

    // Records before running the hook, so events that the hook sets off come later in the list
    // than the one that led to them.
    void note(const char* event, const std::function<void()>& hook)
    {
        events.push_back(name() + " " + event);
        if (hook)
            hook();
    }

    Events& events;
    std::function<void()> beforeEnter;
    std::function<void()> beforeExit;
};

// Allows a hundredth of a unit on each axis, since rotation and scaling leave small rounding
// errors.
auto IsAt(float x, float y)
{
    return testing::AllOf(testing::Field(&Vec2::x, testing::FloatNear(x, 0.01f)),
                          testing::Field(&Vec2::y, testing::FloatNear(y, 0.01f)));
}

// A base of its own, listed before StageTest below, so that the list is built before the stage and
// destroyed after it. Witnesses that exit while the stage is torn down can then still write to it.
struct Recording {
    Events events;
};

struct SceneGraph : Recording, StageTest {
    // Without a parent the node stays off stage and records nothing until it is added. Under a
    // running parent it enters and settles before this returns.
    Ref<Witness> witness(const char* name, Node* parent = nullptr)
    {
        auto node = make<Witness>(events, name);
        if (parent)
            parent->addChild(node);
        return node;
    }
    // Hands out the events so far and leaves the list empty, so the next check sees just what
    // follows.
    Events takeEvents() { return std::exchange(events, {}); }
};

TEST_F(SceneGraph, TurnsClockwiseAndScalesAboutTheAnchor)
{
    auto parent = add<Node>();
    parent->setPosition(100, 200);
    parent->setContentSize({40, 20});
    parent->setAnchor({0.5f, 0.5f});
    parent->setScale(2);
    parent->setRotation(90);
    auto child = make<Node>();
    child->setPosition(40, 10);
    parent->addChild(child);

    // The anchor lies at (20, 10) inside the parent, so the child is (20, 0) from it. Doubled that
    // is (40, 0), turned clockwise (0, -40), and from (100, 200) it gives (100, 160).
    EXPECT_THAT(child->toWorld({}), IsAt(100, 160));
    EXPECT_THAT(parent->toLocal({100, 160}), IsAt(40, 10));
    EXPECT_THAT(parent->boundingBox().origin, IsAt(80, 160));
    // Turned, the 80 by 40 box spans 80 to 120 across and 160 to 240 up. The second point would be
    // inside only if the turn were ignored.
    EXPECT_TRUE(parent->containsWorldPoint({110, 235}));
    EXPECT_FALSE(parent->containsWorldPoint({135, 210}));

    auto layer = add<Layer>();
    layer->setPosition(10, 0);
    layer->setScale(0.5f);
    // The position places the layer's unscaled corner, but scaling is about the middle. For a
    // layer of 768 by 1024, half scale moves the corner in by a quarter of each side: 10 + 192 and
    // 0 + 256.
    EXPECT_THAT(layer->toWorld({}), IsAt(202, 256));
}

TEST_F(SceneGraph, ReplacesTheSceneAtTheNextFrameOldOneFirst)
{
    witness("old", scene);
    auto next = make<Scene>();
    witness("child", witness("parent", next));
    takeEvents();

    director.replaceScene(next);
    // The change is only queued here; the step of zero seconds carries it out.
    EXPECT_EQ(director.runningScene(), scene);
    director.step(0);
    // Parents enter before their children, and settling starts once the whole new tree has
    // entered.
    EXPECT_THAT(events, ElementsAre("old exits", "parent enters", "child enters", "parent settles", "child settles"));
}

TEST_F(SceneGraph, ANodeOutlivesItsParentAndEntersElsewhereAtOnce)
{
    // The Ref keeps the child alive when its parent is dropped from the scene.
    auto child = witness("child", add<Node>());
    scene->removeAllChildren();
    EXPECT_EQ(child->parent(), nullptr);
    scene->addChild(child);
    EXPECT_THAT(events, ElementsAre("child enters", "child settles", "child exits", "child enters", "child settles"));
}

TEST_F(SceneGraph, CallbacksMayRemoveAndAddNodesWhileEnteringAndExiting)
{
    auto parent = make<Node>();
    // These raw pointers do not keep the nodes alive themselves, as the returned Ref is not
    // stored.
    Witness* const quitter = witness("quitter", parent);
    Witness* const victim = witness("victim", parent);
    // Changes the parent's list of children while the parent is still bringing them on stage: one
    // goes before its turn, one during it, and one is added.
    quitter->beforeEnter = [&] {
        victim->removeFromParent();
        quitter->removeFromParent();
        Witness* const late = witness("late", parent);
        late->beforeExit = [late] { late->removeFromParent(); };
    };

    scene->addChild(parent);
    // The victim never enters. The quitter, removed in the middle of its own entry, finishes
    // entering and exits only after late has entered, so its enter and exit stay paired.
    EXPECT_THAT(takeEvents(), ElementsAre("quitter enters", "late enters", "quitter exits", "late settles"));
    // Late removes itself again from its exit hook, and must still exit just once.
    parent->removeFromParent();
    EXPECT_THAT(events, ElementsAre("late exits"));
    EXPECT_THAT(parent->children(), IsEmpty());
}

TEST_F(SceneGraph, RefusesACycle)
{
    const LogRecorder log(LogLevel::Defect);
    // The new node is already a child of the scene, so taking the scene as its child would close a
    // loop. The call is refused with one logged defect and the scene stays without a parent.
    add<Node>()->addChild(scene);
    EXPECT_EQ(scene->parent(), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SceneGraph, RemovalHoldsActionsAndTimersAndCleanUpEndsThem)
{
    for (const bool cleanup : {false, true}) {
        auto parent = add<Node>();
        auto child = make<Node>();
        parent->addChild(child);
        int calls = 0;
        // The action and the timer raise the same counter, so 2 means that both ran once after the
        // return, and 0 that both were dropped.
        child->runAction(act::call([&] { ++calls; }));
        child->after(0, [&] { ++calls; });

        parent->removeFromParent(cleanup);
        run(0.1f);
        EXPECT_EQ(calls, 0);
        scene->addChild(parent);
        run(0.1f);
        EXPECT_EQ(calls, cleanup ? 0 : 2);
    }
}

TEST_F(SceneGraph, OpacityReachesOnlyAsFarAsItCascades)
{
    auto top = add<Node>();
    auto middle = make<Node>();
    auto leaf = make<Node>();
    top->setCascadeOpacity(true);
    top->setOpacity(51);
    middle->setOpacity(200);
    middle->addChild(leaf);
    top->addChild(middle);
    // 51 of 255 is a fifth, and a fifth of 200 is 40. The middle node does not cascade yet, so its
    // leaf stays at 255.
    EXPECT_EQ(middle->displayedOpacity(), 40);
    EXPECT_EQ(leaf->displayedOpacity(), 255);

    middle->setCascadeOpacity(true);
    EXPECT_EQ(leaf->displayedOpacity(), 40);
    // Adding a node that already has a parent moves it. Away from the dimmed top, the middle node
    // shows its own 200 again, and the leaf follows.
    scene->addChild(middle);
    EXPECT_EQ(leaf->displayedOpacity(), 200);
}

TEST_F(SceneGraph, ALayerHearsTouchesAndKeysOnlyOnStageAndAfterItsChildren)
{
    // Clears the list first, so that entering and settling do not mix with the input events.
    const auto tapAndPress = [&] {
        takeEvents();
        TouchDispatcher::instance().began({});
        TouchDispatcher::instance().ended({});
        KeyDispatcher::instance().press(Key::Back);
        return takeEvents();
    };
    auto parent = witness("parent");
    parent->enableTouches(0);
    parent->setKeypadEnabled(true);
    // The false lets a touch go on to other listeners after the child has taken it, which is why
    // the parent hears it too.
    witness("child", parent)->enableTouches(0, false);
    EXPECT_THAT(tapAndPress(), IsEmpty());

    scene->addChild(parent);
    EXPECT_THAT(tapAndPress(), ElementsAre("child touched", "parent touched", "parent back"));
    // The lower number goes first. The parent was enabled without that false, so the touch ends
    // with it and the child hears nothing.
    parent->setTouchPriority(-1);
    EXPECT_THAT(tapAndPress(), ElementsAre("parent touched", "parent back"));
    parent->removeFromParent();
    EXPECT_THAT(tapAndPress(), IsEmpty());
}

TEST_F(SceneGraph, ASceneChangeClosesThePopupsOfTheOldSceneAndLeaksNothing)
{
    // The inner block releases the local Refs before the second count. The test's scene is swapped
    // for one new scene, so the two counts can match.
    const std::size_t before = Object::liveCount();
    {
        auto kept = make<Node>();
        director.overlay()->addChild(kept);
        director.addPopup(make<Layer>());
        director.popupNode()->addChild(make<Layer>(), 10);
        scene->addChild(make<Layer>());
        // An endless action must not keep its node alive once the old scene is gone.
        scene->children()[0]->runAction(act::forever(act::rotateBy(1, 90)));

        scene = make<Scene>();
        director.replaceScene(scene);
        auto welcome = make<Layer>();
        // Added after the change was asked for but before it happens, so this popup belongs to the
        // new scene and stays open, as does the node in the overlay.
        director.addPopup(welcome);
        director.step(0);
        EXPECT_THAT(director.popups(), ElementsAre(welcome.get()));
        EXPECT_TRUE(kept->isRunning());
        welcome->removeFromParent();
        kept->removeFromParent();
        director.step(0);
    }
    EXPECT_EQ(Object::liveCount(), before);
}

TEST_F(SceneGraph, ADirectorThatEndedStartsAgainAfterAShutDownAtNormalSpeed)
{
    // Shutting down must undo both the changed speed and the ended state, or they would carry over
    // into the next start.
    Scheduler::instance().setTimeScale(4);
    director.end();
    director.shutDown();
    EXPECT_FALSE(director.hasEnded());
    EXPECT_EQ(Scheduler::instance().timeScale(), 1);
}

TEST_F(SceneGraph, APausedDirectorHoldsActions)
{
    auto node = add<Node>();
    node->runAction(act::moveBy(1, {60, 0}));
    director.pause();
    // Twice the length of the action passes without moving the node, and after resuming it still
    // covers the full distance.
    run(2);
    EXPECT_THAT(node->position(), IsAt(0, 0));
    director.resume();
    run(2);
    EXPECT_THAT(node->position(), IsAt(60, 0));
}

TEST_F(SceneGraph, ParallaxLayersFollowAtTheirRatios)
{
    auto map = add<ParallaxNode>();
    auto clouds = make<Node>();
    map->addLayer(clouds, 5, {1, 1.5f}, {0, 10});
    map->setPosition(20, -100);
    // Each axis is the map's position times the ratio, plus the offset: 20 * 1 + 0, and -100 * 1.5
    // + 10.
    EXPECT_THAT(clouds->toWorld({}), IsAt(20, -140));

    // Moving the layer to another parent must also end the map's hold on it, or the next move of
    // the map would overwrite the position set here.
    scene->addChild(clouds);
    clouds->setPosition(1, 2);
    map->setPosition(0, 0);
    EXPECT_THAT(clouds->position(), IsAt(1, 2));
}

TEST_F(SceneGraph, ParticlesKeepToRateAndLimitAndOutliveTheEmission)
{
    auto sparks = add<ParticleSystem>();
    sparks->settings().maxParticles = 30;
    sparks->settings().life = {2};
    sparks->setEmissionRate(20);
    // The extra hundredths keep the count clear of a rounding edge: 1.02 * 20 is 20.4, so 20
    // particles.
    run(1.02f);
    EXPECT_EQ(sparks->particleCount(), 20u);
    run(0.9f);
    // After 1.92 seconds the rate alone would give 38, so the limit holds it at 30. No particle
    // has reached its life of 2 seconds yet.
    EXPECT_EQ(sparks->particleCount(), 30u);

    sparks->stop();
    EXPECT_EQ(sparks->particleCount(), 30u);
    // Longer than a whole life, so even the youngest particle is gone.
    run(2.1f);
    EXPECT_EQ(sparks->particleCount(), 0u);
    sparks->restart();
    run(0.52f);
    EXPECT_EQ(sparks->particleCount(), 10u);
}

TEST_F(SceneGraph, AFrameAnimationShowsEachFrameForItsTimeAndReverses)
{
    // The frames differ in the x of their rectangle, so the left edge of the sprite's texture
    // tells which one is showing.
    const auto animation = act::animate({{{}, {0, 0, 1, 1}}, {{}, {1, 0, 1, 1}}, {{}, {2, 0, 1, 1}}}, 0.5f);
    const auto framesShown = [&](Action* action) {
        auto sprite = add<Sprite>();
        sprite->runAction(action);
        std::vector<float> shown;
        // Samples at 0.25, 0.75, 1.25 and 1.75 seconds, in the middle of each half-second frame.
        // The last is past the end at 1.5, where the final frame stays.
        for (float seconds : {0.25f, 0.5f, 0.5f, 0.5f}) {
            run(seconds);
            shown.push_back(sprite->textureRect().minX());
        }
        return shown;
    };
    EXPECT_THAT(framesShown(animation), ElementsAre(0, 1, 2, 2));
    EXPECT_THAT(framesShown(animation->reverse()), ElementsAre(2, 1, 0, 0));
}

} // namespace
} // namespace engine
