/*
 * Checks how long objects live, and how timers, callbacks and signals behave when their owner
 * changes or goes in the middle of a call. A probe counts its calls and can run a function from
 * inside one, which lets a test cancel, connect or destroy things while the scheduler or a signal
 * is still calling. Timers are driven by hand through the shared scheduler, mostly in ticks of a
 * quarter second.
 */
#include "engine/base/Object.h"
#include "engine/action/Scheduler.h"
#include "engine/base/Signal.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

struct Listener {
    virtual ~Listener() = default;
};

struct Probe : Object, Listener {
    void ring()
    {
        ++rings;
        if (onRing)
            onRing();
    }
    void measure(float seconds) { elapsed.push_back(seconds); }
    bool isPaused() const override { return paused; }

    int rings = 0;
    bool paused = false;
    std::vector<float> elapsed;
    std::function<void()> onRing;
};

void tick(int times, float seconds = 0.25f)
{
    while (times-- > 0)
        Scheduler::instance().tick(seconds);
}

TEST(Ownership, TheLastRefEndsAnObjectAndItsWeakPointers)
{
    const auto before = Object::liveCount();
    Ref<Probe> first = make<Probe>();
    Ref<Object> second = first;
    const Weak<Probe> weak = first;
    // `Listener` is no `Object`, and as a second base it lies at another address within the probe,
    // yet a weak pointer to it must follow the whole object's life.
    const Weak<Listener> byInterface = static_cast<Listener*>(first.get());

    first.reset();
    EXPECT_EQ(weak.get(), second.get());
    EXPECT_NE(byInterface.get(), nullptr);
    second.reset();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(byInterface.lock().get(), nullptr);
    EXPECT_EQ(Object::liveCount(), before);
}

TEST(Ownership, AFailedInitGivesNullAndAnObjectMayHoldItselfWhileItIsBuiltOrDestroyed)
{
    struct Stillborn : Object {
        // Dropping this temporary `Ref` must not destroy the object while its constructor runs,
        // nor destroy it again in the destructor below.
        Stillborn() { const Ref<Object> self = this; }
        ~Stillborn() override { const Ref<Object> self = this; }
        bool init() override { return false; }
    };
    const auto before = Object::liveCount();
    EXPECT_EQ(make<Stillborn>().get(), nullptr);
    EXPECT_EQ(Object::liveCount(), before);
}

TEST(Ownership, ACallbackIsSilentOnceItsOwnerHasGone)
{
    int calls = 0;
    auto owner = make<Probe>();
    const std::function<void(int)> add = callback(owner.get(), [&](int amount) { calls += amount; });
    add(2);
    owner.reset();
    add(5);
    EXPECT_EQ(calls, 2);
}

TEST(Timers, SchedulingAgainNeitherDoublesNorRestarts)
{
    Probe probe;
    probe.schedule(&Probe::ring, 1);
    tick(3);
    // At 0.75 seconds this call must change nothing: a restarted timer would not ring in the next
    // tick, and a doubled one would ring twice.
    probe.schedule(&Probe::ring, 1);
    tick(1);
    EXPECT_EQ(probe.rings, 1);
    tick(4);
    EXPECT_EQ(probe.rings, 2);
}

TEST(Timers, ABackdatedTimerKeepsThePaceOfOneStartedThatMuchEarlier)
{
    // Started a tick apart, the second told of the tick it missed: both ring in the same ticks from then on.
    Probe early, late;
    early.schedule(&Probe::ring, 1);
    tick(1, 0.3f);
    late.schedule(&Probe::measure, 1);
    late.backdate(&Probe::measure, 0.3);
    for (int i = 0; i < 20; ++i) {
        tick(1, 0.3f);
        ASSERT_EQ(late.elapsed.size(), static_cast<std::size_t>(early.rings)) << "tick " << i;
    }
    EXPECT_EQ(early.rings, 6);
    EXPECT_FLOAT_EQ(late.elapsed.front(), 1.2f) << "its first call counts the time it was told of";
    late.backdate(&Probe::ring, 5);
    tick(1, 0.3f);
    EXPECT_EQ(late.rings, 0) << "a method without a timer has nothing to backdate";
}

TEST(Timers, ASecondsTimerDoesNotDriftOverUnevenFrames)
{
    Probe probe;
    probe.schedule(&Probe::ring, 1);
    // Thirty seconds in all. A timer that began again from zero at each ring would need 34 frames,
    // or 1.02 seconds, every time and reach only 29.
    tick(1000, 0.03f);
    EXPECT_EQ(probe.rings, 30);
}

TEST(Timers, FollowTheTimeScaleAndStandStillWhileTheOwnerIsPaused)
{
    Probe probe;
    probe.schedule(&Probe::measure);
    Scheduler::instance().setTimeScale(2);
    tick(1);
    probe.paused = true;
    tick(3);
    probe.paused = false;
    // The scheduler is shared, so a scale left at 2 would speed up the tests that follow.
    Scheduler::instance().setTimeScale(1);
    tick(1);
    EXPECT_THAT(probe.elapsed, testing::ElementsAre(0.5f, 0.25f));
}

TEST(Timers, ACallbackMayRearmItselfCancelAnotherAndDropItsOwner)
{
    auto first = make<Probe>();
    Probe second;
    const Weak<Probe> watched = first;
    first->onRing = [&] {
        second.unschedule(&Probe::ring);
        // A plain pointer, since `first` is null after the reset below while the object is still
        // in use.
        Probe* self = first;
        self->scheduleOnce(&Probe::ring);
        if (self->rings == 2) {
            first.reset();
            // The object whose method is being called stays alive until the call returns, even
            // without its last outside `Ref`.
            EXPECT_NE(watched.get(), nullptr);
        }
    };
    first->scheduleOnce(&Probe::ring);
    second.schedule(&Probe::ring);

    tick(1);
    EXPECT_EQ(first->rings, 1);
    tick(5);
    EXPECT_EQ(watched.get(), nullptr);
    // Both timers were due in the first tick, but the first cancelled the second before its turn.
    EXPECT_EQ(second.rings, 0);
}

TEST(Signals, AListenerMayDisconnectOthersAddNewOnesAndDestroyTheSignal)
{
    auto signal = std::make_unique<Signal<int>>();
    Probe first, dropped, late;
    auto gone = make<Probe>();
    signal->connect(&first, [&](int round) {
        // In the second round the signal is destroyed while it is emitting, so the listener must
        // not touch it afterwards, and `late` is never reached.
        if (round == 2)
            return signal.reset();
        signal->disconnect(&dropped);
        signal->connect(&late, &Probe::ring);
    });
    signal->connect(&dropped, &Probe::ring);
    signal->connect(gone.get(), [](int) { ADD_FAILURE() << "its owner is gone"; });
    gone.reset();

    signal->emit(1);
    // A copy of a signal starts without the listeners of its source.
    EXPECT_TRUE(Signal<int>(*signal).empty());
    signal->emit(2);
    EXPECT_EQ(dropped.rings, 0);
    EXPECT_EQ(late.rings, 0);
}

} // namespace
} // namespace engine
