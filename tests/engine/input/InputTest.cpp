/*
 * Feeds touches, keys and text into the dispatchers as a platform would and compares a journal of
 * what the listeners heard with the expected order. All probes of a test write into the fixture's
 * one journal, and reading it empties it, so each comparison covers only the events since the
 * last. The dispatchers are shared instances that outlive a test. Several tests change the set of
 * listeners from inside a call, which is why a probe can run a function before it writes its line.
 */
#include "engine/input/InputMethod.h"
#include "engine/input/Keys.h"
#include "engine/input/TouchDispatcher.h"

#include <climits>

namespace engine {
namespace {

using Events = std::vector<std::string>;

/// Writes all that it hears into a journal, as "name event".
struct Probe : Object, TouchHandler, MultiTouchHandler, KeyHandler, TextInputHandler {
    Probe(std::string name, Events& journal) : name(std::move(name)), journal(journal) {}

    bool onTouchBegan(Touch& touch) override
    {
        // Runs before the line is written, so a probe that drops its last `Ref` here must still be
        // alive for the rest of the method.
        if (whenHeard)
            whenHeard(touch);
        note("began", touch);
        // The claim decides whether this probe hears of the touch again.
        return claims;
    }
    void onTouchMoved(Touch& touch) override { note("moved", touch); }
    void onTouchEnded(Touch& touch) override { note("ended", touch); }
    void onTouchCancelled(Touch& touch) override { note("cancelled", touch); }
    void onTouchesMoved(std::span<const Touch> touches) override { note(fmt::format("moved {}", touches.size())); }
    void onTouchesEnded(std::span<const Touch>) override { note("lifted"); }
    void onBackKey() override
    {
        // A key brings no touch, so an empty one stands in to share the same hook.
        if (Touch none; whenHeard)
            whenHeard(none);
        note("back");
    }
    void onMenuKey() override { note("menu"); }
    void onInsertText(std::string_view piece) override { note(piece); }
    void onDeleteBackward() override { note("delete"); }
    void onFocusLost() override { note("lost"); }
    void onKeyboardWillShow(const Rect& keyboard) override { note(fmt::format("show {}", keyboard.maxY())); }
    void onKeyboardWillHide(const Rect& keyboard) override { note(fmt::format("hide {}", keyboard.maxY())); }

    void note(std::string_view event, const Touch& touch = {})
    {
        journal.push_back(fmt::format("{} {}", name, event));
        // A copy, so a test can look at the touch after the dispatcher has moved on. Events
        // without a touch reset it.
        last = touch;
    }

    std::string name;
    // Belongs to the fixture, so a probe must not outlive the test it was made for.
    Events& journal;
    bool claims = true;
    std::function<void(Touch&)> whenHeard;
    Touch last;
};

class Input : public testing::Test {
protected:
    // A finger left down, such as finger 1 in the pinch test, would otherwise still be down for
    // the next test in the shared dispatcher.
    ~Input() override { touches.cancelAll(); }

    Ref<Probe> probe(std::string name) { return make<Probe>(std::move(name), m_journal); }
    Ref<Probe> handler(std::string name, int priority, bool swallows = false, bool claims = true)
    {
        auto made = probe(std::move(name));
        made->claims = claims;
        touches.add(made, priority, swallows);
        // The test must keep the returned `Ref`: a handler hears nothing more once its last one is
        // gone.
        return made;
    }
    Events heard() { return std::exchange(m_journal, {}); }
    Events tap()
    {
        touches.began({0, {10, 10}});
        touches.ended({0, {10, 10}});
        return heard();
    }

    TouchDispatcher& touches = TouchDispatcher::instance();

private:
    Events m_journal;
};

TEST_F(Input, TouchesGoByPriorityAndAmongEqualsToTheNewest)
{
    // The extreme priorities would overflow if two of them were compared by subtraction.
    const auto last = handler("max", INT_MAX, false, false);
    const auto older = handler("older", 0, false, false);
    const auto first = handler("min", INT_MIN, false, false);
    const auto newer = handler("newer", 0, false, false);
    EXPECT_EQ(tap(), (Events{"min began", "newer began", "older began", "max began"}));

    // Adding a known handler again moves it instead of doubling it, and it then counts as the
    // newest of its priority.
    touches.add(last, 0, false);
    EXPECT_EQ(tap(), (Events{"min began", "max began", "newer began", "older began"}));
}

TEST_F(Input, OnlyAClaimFollowsTheTouchAndOnlyAClaimSwallows)
{
    const auto declines = handler("declines", 0, true, false);
    const auto shares = handler("shares", 1);
    const auto swallows = handler("swallows", 2, true);
    const auto covered = handler("covered", 3);

    // The first would swallow but does not claim, so the touch goes on. The third does both, which
    // keeps it from the fourth. The end goes to the two that claimed.
    EXPECT_EQ(tap(), (Events{"declines began", "shares began", "swallows began", "shares ended", "swallows ended"}));
}

TEST_F(Input, AHandlerMayDropItselfAndStillSwallows)
{
    auto popup = handler("popup", 0, true);
    const auto screen = handler("screen", 1);
    popup->whenHeard = [&](Touch&) {
        touches.remove(popup);
        popup.reset();
    };

    // The claim returned after the removal still holds the touch back from the screen, but the
    // popup no longer hears the end.
    EXPECT_EQ(tap(), Events{"popup began"});
    EXPECT_EQ(tap(), (Events{"screen began", "screen ended"}));
}

TEST_F(Input, HandlersRemovedDuringATouchHearNoMoreAndAddedOnesWait)
{
    const auto first = handler("first", 0, false, false);
    const auto removed = handler("removed", 1);
    auto destroyed = handler("destroyed", 2);
    Ref<Probe> added;
    first->whenHeard = [&](Touch&) {
        touches.remove(removed);
        destroyed.reset();
        // The hook runs again in the second tap, when the handler already exists and must not be
        // made twice.
        if (!added)
            added = handler("added", 3);
    };

    EXPECT_EQ(tap(), Events{"first began"});
    EXPECT_EQ(tap(), (Events{"first began", "added began", "added ended"}));
}

TEST_F(Input, AClaimOutlastsANewPriorityButNotARemoval)
{
    const auto stays = handler("stays", 0);
    const auto returns = handler("returns", 1);
    touches.began({0, {}});
    // A new priority keeps the claim made under the old one, whereas removing and adding again, as
    // below, loses it.
    touches.add(stays, -5, false);
    touches.remove(returns);
    touches.add(returns, 1, false);
    heard();

    touches.ended({0, {}});
    EXPECT_EQ(heard(), Events{"stays ended"});
}

TEST_F(Input, ADisplacedTouchStaysDisplacedForThoseBehind)
{
    const auto guide = handler("guide", INT_MIN, true, false);
    const auto button = handler("button", 0);
    guide->whenHeard = [](Touch& touch) { touch.displaceTo({100, 200}); };

    touches.began({0, {10, 10}});
    EXPECT_EQ(button->last.location(), Vec2(100, 200));
    touches.ended({0, {12, 10}});
    // The shift of (90, 190) made at the beginning applies to later events too: (12, 10) becomes
    // (102, 200), and the travel counts from the displaced start.
    EXPECT_EQ(button->last.location(), Vec2(102, 200));
    EXPECT_EQ(button->last.travel(), Vec2(2, 0));
}

TEST_F(Input, AFingerWhoseEndWasLostIsCancelledAndStrayEventsAreIgnored)
{
    const auto only = handler("a", 0);
    touches.moved(Finger{7, {}});
    touches.ended({7, {}});
    // This finger never ends. When the tap puts it down again, the old touch is cancelled before
    // the new one begins.
    touches.began({0, {}});

    EXPECT_EQ(tap(), (Events{"a began", "a cancelled", "a began", "a ended"}));
}

TEST_F(Input, APinchSeesTheFingersThatNobodySwallowed)
{
    const auto map = probe("map");
    touches.addMultiTouch(map);
    touches.began({0, {}});
    touches.began({1, {}});
    // Added after the first two fingers went down, so it can claim and swallow only the third.
    const auto button = handler("button", 0, true);
    touches.began({2, {}});
    heard();

    const Finger fingers[] = {{0, {1, 1}}, {1, {2, 2}}, {2, {3, 3}}};
    // One event carries all three fingers, but the map is given just the two that no handler
    // swallowed.
    touches.moved(fingers);
    touches.ended(fingers[2]);
    touches.ended(fingers[0]);
    EXPECT_EQ(heard(), (Events{"button moved", "map moved 2", "button ended", "map lifted"}));
}

TEST_F(Input, AKeyReachesThoseWhoListenedWhenItWasPressedAndStillDo)
{
    KeyDispatcher& keys = KeyDispatcher::instance();
    auto leaving = probe("leaving");
    const auto closed = probe("closed");
    const auto staying = probe("staying");
    const auto opened = probe("opened");
    // The one added twice must hear each key once.
    for (Probe* listener : {leaving.get(), closed.get(), staying.get(), staying.get()})
        keys.add(listener);
    leaving->whenHeard = [&](Touch&) {
        leaving.reset();
        keys.remove(closed);
        // A listener added during a key press waits for the next key.
        keys.add(opened);
    };

    keys.press(Key::Back);
    keys.press(Key::Menu);
    EXPECT_EQ(heard(), (Events{"leaving back", "staying back", "staying menu", "opened menu"}));
}

TEST_F(Input, TextGoesToTheFocusWithEachReturnAsAPieceOfItsOwn)
{
    InputMethod& ime = InputMethod::instance();
    const auto name = probe("name");
    const auto chat = probe("chat");
    // The connection belongs to `chat`, so it ends with it although the input method lives on.
    ime.keyboardRequested.connect(chat, [&](bool wanted) { chat->note(wanted ? "keyboard" : "no keyboard"); });

    ime.insertText("unheard");
    ime.attach(name);
    ime.attach(chat);
    // No longer in focus, so this must neither take the focus from `chat` nor ask for the keyboard
    // to go.
    ime.detach(name);
    ime.keyboardWillShow({0, 0, 768, 300});
    ime.insertText("你好\n\nb");
    ime.deleteBackward();
    ime.detach(chat);
    // Still heard by `chat`, which lost the focus a line earlier, with an empty rectangle whose
    // `maxY` is 0.
    ime.keyboardWillHide();

    EXPECT_EQ(heard(), (Events{"chat keyboard", "name lost", "chat keyboard", "chat show 300", "chat 你好", "chat \n",
                               "chat \n", "chat b", "chat delete", "chat no keyboard", "chat lost", "chat hide 0"}));
}

} // namespace
} // namespace engine
