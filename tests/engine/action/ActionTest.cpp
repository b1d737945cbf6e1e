/*
 * Runs actions on a node by ticking the scheduler by hand, then compares the node's state and a
 * string of marks with what the elapsed time should give. The marks come from callbacks placed
 * among the timed steps, so the string shows which steps ran, how often and in what order. The
 * scheduler is one shared instance, while node and marks are new for each test that uses the
 * fixture. The easing curves are checked alone, without either.
 */
#include "engine/action/Actions.h"
#include "engine/action/Scheduler.h"
#include "engine/scene/Node.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

/// A node that acts without a stage.
struct Actor : Node {
    bool isPaused() const override { return paused; }
    bool paused = false;
};

class Actions : public testing::Test {
protected:
    static void tick(float seconds) { Scheduler::instance().tick(seconds); }
    Ref<Action> note(char mark)
    {
        // The callback keeps a plain pointer to the fixture, so it may run only while the test
        // lives.
        return act::call([this, mark] { trace += mark; });
    }

    Ref<Actor> node = make<Actor>();
    std::string trace;
};

TEST_F(Actions, OneLongFrameRunsEveryStepOnceAndInOrder)
{
    const auto step = act::moveBy(1, {10, 0});
    // The step moves by 10 once and then in three rounds, hence 40 in all. The null entry is
    // skipped and does not end the list.
    node->runAction(act::sequence({note('a'), step, act::repeat(act::sequence({step, note('b')}), 3), nullptr,
                                   act::spawn({act::scaleTo(2, 3), note('c')}), note('d')}));
    EXPECT_EQ(trace, "");
    tick(100);
    EXPECT_EQ(trace, "abbbcd");
    EXPECT_FLOAT_EQ(node->position().x, 40);
    EXPECT_FLOAT_EQ(node->scaleX(), 3);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(Actions, MovesAddUpAndWaitWhileTheNodeIsPaused)
{
    node->runAction(act::moveTo(2, {100, 0}));
    node->runAction(act::moveBy(1, {0, 40}));
    tick(0.5f);
    // Half a second is a quarter of the way to 100 and half of the 40. The 5 seconds spent paused
    // are not made up later.
    EXPECT_EQ(node->position(), Vec2(25, 20));
    node->paused = true;
    tick(5);
    EXPECT_EQ(node->position(), Vec2(25, 20));
    node->paused = false;
    tick(5);
    EXPECT_EQ(node->position(), Vec2(100, 40));
}

TEST_F(Actions, AnActionFollowedByItsReverseLeavesTheNodeAsItWas)
{
    const auto there = act::sequence(
        {act::spawn({act::eased(act::moveBy(1, {30, 5}), ease::backOut), act::rotateBy(0.4f, 70)}), act::hide(),
         act::bezierBy(1, {0, 50}, {50, 50}, {50, 0}), act::repeat(act::scaleBy(0.3f, 2), 2), act::skewBy(1, 5, 9)});
    node->runAction(act::sequence({there, there->reverse()}));
    // One direction lasts 1 + 1 + 2 * 0.3 + 1 = 3.6 seconds, so the 11 seconds ticked here cover
    // both, with steps ending in the middle of frames.
    for (int frame = 0; frame < 100; ++frame)
        tick(0.11f);
    EXPECT_NEAR(node->position().length(), 0, 1e-3);
    EXPECT_NEAR(node->rotation(), 0, 1e-3);
    EXPECT_NEAR(node->scaleY(), 1, 1e-5);
    EXPECT_NEAR(node->skew().y, 0, 1e-5);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(Actions, NothingRunsAfterACallbackStopsTheAction)
{
    const auto stop = act::callWithNode([](Node* target) { target->stopAllActions(); });
    const auto steps = act::sequence({act::delay(1), note('a'), stop, note('x')});
    // Each of the four forms must give one 'a'. Ten seconds leave time for further rounds, which
    // would add marks if stopping did not end the wrapper too.
    for (const auto& action : {steps, act::repeat(steps, 3), act::forever(steps), act::eased(steps, ease::sineIn)}) {
        node->runAction(action);
        tick(10);
        tick(10);
    }
    EXPECT_EQ(trace, "aaaa");
}

TEST_F(Actions, ACallbackMayDropItsNodeAndStartOtherActions)
{
    const auto before = Object::liveCount();
    auto other = make<Actor>();
    other->runAction(act::forever(act::sequence({act::delay(1), act::call([&] {
                                                     other.reset();
                                                     node->runAction(note('n'));
                                                 })})));
    tick(1);
    // An action started from within a tick waits for the next one, so 'n' is not written yet.
    EXPECT_EQ(trace, "");
    tick(1);
    EXPECT_EQ(trace, "n");
    EXPECT_EQ(Object::liveCount(), before);
}

TEST_F(Actions, AStepHeldElsewhereIsCopiedAndOneThatOnlyTheListHoldsIsTaken)
{
    const auto slide = act::moveBy(1, {10, 0});
    const auto other = make<Actor>();
    other->runAction(slide);
    auto grow = act::scaleTo(1, 2);
    // A weak pointer, because a second `Ref` would make this a step held elsewhere, which is
    // copied.
    const Weak<Action> taken = grow.get();
    node->runAction(act::sequence({slide, act::spawn({std::move(grow), note('s')}), note('e')}));
    ASSERT_NE(taken.get(), nullptr);
    tick(1.5f);
    // At 1.5 seconds the slide has ended and the scaling is halfway, so the very object made above
    // must be running on the node.
    EXPECT_EQ(taken->target(), node.get());
    tick(1);
    EXPECT_EQ(trace, "se");
    EXPECT_FLOAT_EQ(node->position().x, 10);
    EXPECT_FLOAT_EQ(other->position().x, 10);
    EXPECT_FLOAT_EQ(node->scaleX(), 2);
}

TEST_F(Actions, ForeverKeepsItsBeatAndIsFoundByTag)
{
    node->runAction(act::tagged(7, act::forever(act::sequence({act::rotateBy(1, 10), note('.')}))));
    for (int frame = 0; frame < 10; ++frame)
        tick(0.35f);
    EXPECT_EQ(trace, "...");
    // The rotation shows that time left over at the end of a round carries on. If each round began
    // afresh at a frame, three rounds of 1.05 seconds and one more frame would give only 33.5.
    EXPECT_NEAR(node->rotation(), 35, 1e-3);
    node->stopActionByTag(7);
    EXPECT_EQ(node->actionByTag(7), nullptr);
}

TEST_F(Actions, RotateToTakesTheShorterWayAndBlinkRestoresVisibility)
{
    node->setRotation(350);
    node->runAction(act::spawn({act::rotateTo(1, 10), act::blink(1, 2)}));
    tick(0.1f);
    // From 350 to 10 the shorter way is 20 degrees forward, of which a tenth has passed.
    EXPECT_FLOAT_EQ(node->rotation(), 352);
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();
    // Visibility comes back although the blinking was stopped before its end.
    EXPECT_TRUE(node->isVisible());
}

TEST(Ease, CurvesRunFromZeroToOneThroughTheirKnownPoints)
{
    const std::pair<const char*, float> atAQuarter[] = {
        {"in", 0.0625f},          {"out", 0.5f},           {"inOut", 0.125f},
        {"sineOut", 0.38268f},    {"sineInOut", 0.14645f}, {"exponentialOut", 0.82322f},
        {"backIn", -0.06414f},    {"bounceOut", 0.47266f}, {"bounceIn", 0.02734f},
        {"elasticOut", 0.91161f},
    };
    for (const auto& [name, expected] : atAQuarter) {
        const Ease curve = ease::named(name);
        EXPECT_NEAR(curve(0), 0, 1e-5) << name;
        EXPECT_NEAR(curve(0.25f), expected, 1e-4) << name;
        EXPECT_NEAR(curve(1), 1, 1e-5) << name;
    }
    EXPECT_FALSE(ease::named("wobbly"));
}

} // namespace
} // namespace engine
