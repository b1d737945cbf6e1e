/*
 * Plays a finger and a keyboard against buttons, menus, sliders, edit boxes and scroll views, and
 * checks the signals they send, their state and their pixels. Tests on Controls drive a widget by
 * press(), slideBy() and lift(), or by tap(), and let time pass with run(). Those on ControlLooks
 * read single colours from the screen. Button::settings() is shared by the buttons, so a test that
 * changes it puts the defaults back at its end.
 */
#include "WidgetTest.h"

#include "engine/audio/Audio.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NineSlice.h"
#include "engine/widget/EditBox.h"
#include "engine/widget/Menu.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Slider.h"
#include "support/TemporaryDirectory.h"

#include <algorithm>

namespace engine {
namespace {

constexpr Vec2 kCenter{100, 100};

// One colour throughout, so that stretching to a button's size leaves the same colour wherever a
// pixel is read.
Ref<NineSlice> plain(Color color)
{
    return make<NineSlice>(SpriteFrame::whole(make<Texture>(Image(30, 30, color))));
}

// Fixture whose buttons add to one count of clicks. A test with several buttons has to disconnect
// those it does not want counted.
class Controls : public WidgetTest {
protected:
    /// 80 by 40, at kCenter.
    Ref<Button> addButton(Node* parent = nullptr)
    {
        auto button = place(make<Button>(), kCenter, parent);
        button->setContentSize({80, 40});
        button->clicked.connect(&listener, [this](Control*) { ++clicks; });
        return button;
    }

    Object listener;
    int clicks = 0;
};

// The button reaches from x = 60 to 140, so a slide of 100 leaves it. What counts is where the
// finger lifts: sliding out and back still clicks.
TEST_F(Controls, AClickNeedsTheFingerToLiftOnTheButton)
{
    const auto button = addButton();

    press(kCenter);
    EXPECT_EQ(button->state(), ControlState::Highlighted);
    slideBy({100, 0});
    EXPECT_EQ(button->state(), ControlState::Normal);
    lift();
    EXPECT_EQ(clicks, 0);

    press(kCenter);
    slideBy({100, 0});
    slideBy({-100, 0});
    lift();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->state(), ControlState::Normal);
}

// Puts a button out of service in the middle of a touch. That touch is lost to both buttons, as
// the upper one had taken it, while the next goes to the lower one.
TEST_F(Controls, AButtonOutOfServiceLeavesTheTouchToTheOneBelow)
{
    const std::pair<const char*, std::function<void(Button&)>> cases[] = {
        {"disabled", [](Button& button) { button.setEnabled(false); }},
        {"hidden", [](Button& button) { button.setVisible(false); }},
        {"in a hidden parent", [](Button& button) { button.parent()->setVisible(false); }},
        {"off stage", [](Button& button) { button.removeFromParent(); }},
    };
    addButton();
    for (const auto& [name, retire] : cases) {
        SCOPED_TRACE(name);
        // Has a parent of its own, so that one of the cases can hide it without hiding the button
        // below.
        const auto upper = addButton(place(make<Node>(), {}));
        // Drops the counter connected by addButton(), leaving clicks to the lower button.
        upper->clicked.clear();
        clicks = 0;

        press(kCenter);
        retire(*upper);
        upper->clicked.connect(&listener, [](Control*) { ADD_FAILURE() << "clicked"; });
        lift();
        EXPECT_EQ(clicks, 0) << "the upper button had swallowed this touch";
        EXPECT_FALSE(upper->isHighlighted());

        tap(kCenter);
        EXPECT_EQ(clicks, 1);
    }
}

// Removing the screen from within a signal drops the last lasting reference to the button that is
// sending it. The button has to get through the rest of its touch handling and still be gone
// shortly after.
TEST_F(Controls, AnyListenerMayDestroyTheScreenWithItsButton)
{
    for (const auto event : {&Control::pressed, &Control::released, &Control::clicked}) {
        // Weak references, as strong ones would keep screen and button alive and hide the case
        // under test.
        const Weak<Node> screen = place(make<Node>(), {});
        const Weak<Button> button = addButton(screen);
        (button.get()->*event).connect(screen, [&](Control*) { screen->removeFromParent(); });

        tap(kCenter);
        run(0.1f);
        EXPECT_FALSE(screen);
        EXPECT_FALSE(button);
    }
}

// A press enlarges the button to 1.1 times its own scale, so -0.8 becomes -0.88 and a mirrored
// button stays mirrored.
TEST_F(Controls, TheZoomReturnsToTheButtonsOwnScale)
{
    const auto button = addButton();
    button->setScale(-0.8f, 0.8f);

    press(kCenter);
    run(0.1f);
    EXPECT_NEAR(button->scaleX(), -0.88f, 1e-4);
    lift();
    run(kFrame);
    // A press during the way back must not take the scale of that moment for the button's own, or
    // it would grow with each quick tap.
    tap(kCenter); // Before the last zoom is undone.
    run(0.1f);
    EXPECT_NEAR(button->scaleX(), -0.8f, 1e-4);

    press(kCenter);
    run(0.1f);
    button->removeFromParent();
    // No time has passed since the removal, so the scale has to be restored at once and not by an
    // action.
    EXPECT_NEAR(button->scaleY(), 0.8f, 1e-4);
}

TEST_F(Controls, AClickSoundsUnlessSoundIsOffOrTheButtonIsSilent)
{
    std::vector<std::string> sounds;
    const TemporaryDirectory package;
    const std::string click = package.path() / "click.wav";
    // The file holds no real sound. The test listens for Audio's announcement of what it starts.
    ASSERT_TRUE(writeFile(click, "?"));
    setenv("SDL_AUDIODRIVER", "none", 1);
    Audio::instance().started.connect(&listener, [&](const std::string& file) { sounds.push_back(file); });
    Button::settings().clickSound = click;
    const auto button = addButton();

    tap(kCenter);
    Button::settings().soundEnabled = false;
    tap(kCenter);
    Button::settings().soundEnabled = true;
    button->setClickSound("");
    tap(kCenter);

    // Of the three taps the first alone sounds: the second has sound switched off for all buttons,
    // the third for this one.
    EXPECT_EQ(sounds, std::vector{click});
    Button::settings() = {};
}

TEST_F(Controls, InAScrollViewADragIsNoClickAndWhatIsClippedTakesNothing)
{
    const auto view = place(make<ScrollView>(Size{200, 200}), {});
    view->setDirection(ScrollDirection::Vertical);
    view->setContainerSize({200, 1000});
    view->setContentOffset({0, 0});
    addButton(view->container());

    // A slide of 5 is still a click, one of 50 is a drag that moves the content and cancels the
    // click.
    press(kCenter);
    slideBy({0, -5});
    lift();
    EXPECT_EQ(clicks, 1);

    press(kCenter);
    slideBy({0, -50}); // The button travels with the finger.
    // Time passes before and after the lift, so that content still moving on its own would show in
    // the offset.
    run(0.3f);
    lift();
    run(0.3f);
    EXPECT_EQ(view->contentOffset(), Vec2(0, -50));
    EXPECT_EQ(clicks, 1);

    view->setContentOffset({0, -150});
    // The offset takes the button from y = 100 to -50, below the window that starts at 0. The
    // finger meets it there, but it is clipped and must not react.
    tap({100, -50});
    EXPECT_EQ(clicks, 1);
}

// The press goes down on one item and lifts on its neighbour 50 to the right, which is the one
// activated.
TEST_F(Controls, AMenuActivatesTheItemOnWhichTheFingerLifts)
{
    const auto item = [] {
        auto made = make<MenuItem>();
        made->setContentSize({40, 40});
        return made;
    };
    // Weak, to see that the menu is really gone after one of its own items has removed it.
    const Weak<Menu> menu = place(make<Menu>(), kCenter);
    const auto closer = place(item(), {0, 0}, menu);
    const auto toggle = place(make<ToggleMenuItem>(std::vector{item(), item()}), {50, 0}, menu);
    std::vector<std::size_t> states;
    toggle->clicked.connect(&listener, [&](MenuItem*) { states.push_back(toggle->selectedIndex()); });
    closer->clicked.connect(&listener, [&](MenuItem*) { menu->removeFromParent(); });

    press(kCenter);
    slideBy({50, 0});
    lift();
    tap({150, 100});
    toggle->setEnabled(false);
    tap({150, 100});
    // The index has already moved on when clicked is sent: 1 after the first activation, back to 0
    // after the second. The tap on the disabled item adds nothing.
    EXPECT_EQ(states, (std::vector<std::size_t>{1, 0}));

    tap(kCenter);
    EXPECT_FALSE(menu);
}

TEST_F(Controls, ASliderFollowsTheFingerWithinTheAllowedValues)
{
    const auto slider = place(make<Slider>(), kCenter);
    slider->setContentSize({200, 20});
    slider->setRange(0, 20);
    slider->setMinimumAllowed(1);
    slider->setMaximumAllowed(15);
    // Sets the value from within its own signal. This comes to rest because rounding down a whole
    // number changes nothing.
    slider->valueChanged.connect(&listener, [&](Control*) { slider->setValue(std::floor(slider->value())); });

    press({58, 100});
    // The track runs from x = 0 to 200, so 58 stands for 58 / 200 * 20 = 5.8, which the listener
    // rounds down to 5.
    EXPECT_EQ(slider->value(), 5);
    slideBy({500, 300});
    EXPECT_EQ(slider->value(), 15);
    slideBy({-900, 0});
    EXPECT_EQ(slider->value(), 1);
    lift();

    slider->setValue(12);
    slider->setMaximum(8);
    // Lowering the maximum pulls the value down with it, although up to 15 is allowed.
    EXPECT_EQ(slider->value(), 8);
    // With the maximum below the minimum, the value stays at the minimum.
    slider->setRange(1, 0);
    tap(kCenter);
    EXPECT_EQ(slider->value(), 1);
}

// Writes each signal into one string, which checks their order and number along with the text.
TEST_F(Controls, AnEditBoxTakesWholeCharactersUpToItsLength)
{
    InputMethod& ime = InputMethod::instance();
    const auto box = place(make<EditBox>(Size{160, 40}), kCenter);
    box->setMaxLength(4);
    std::string events;
    box->editingBegan.connect(&listener, [&](EditBox*) { events += "began "; });
    box->textChanged.connect(&listener, [&](EditBox*) { events += box->text() + " "; });
    box->editingEnded.connect(&listener, [&](EditBox*) { events += "ended "; });
    box->returned.connect(&listener, [&](EditBox*) { events += "returned"; });

    tap(kCenter);
    ime.insertText("a\t小明同学");
    ime.insertText("x");
    ime.deleteBackward();
    box->setInputMode(InputMode::Digits);
    ime.insertText("x7\n8");

    // The tab is dropped and "学" is the fifth character, so it is cut. "x" finds the box full and
    // sends no change. In digits mode the next "x" is refused and "7" taken, the letters already
    // there stay, and the line feed ends editing before "8".
    EXPECT_EQ(events, "began a小明同 a小明 a小明7 ended returned");
}

TEST_F(Controls, AnEditBoxTellsTheKeyboardThatItAsksForWhatItsReturnKeySays)
{
    InputMethod& ime = InputMethod::instance();
    const auto search = place(make<EditBox>(Size{160, 40}), {100, 250});
    const auto name = place(make<EditBox>(Size{160, 40}), kCenter);
    name->setReturnType(ReturnKey::Done);
    std::vector<ReturnKey> asked;
    ime.keyboardRequested.connect(&listener, [&](bool wanted) {
        // The box asking must already have the focus when the signal is sent, since the keyboard
        // reads its return key from there.
        if (wanted)
            asked.push_back(ime.focused()->returnKey());
    });

    tap({100, 250});
    tap(kCenter);
    ime.insertText("\n");
    EXPECT_FALSE(name->isEditing());
    EXPECT_EQ(asked, (std::vector{ReturnKey::Default, ReturnKey::Done}));
}

// Whether by a touch elsewhere or by going out of service, a box that was being edited must leave
// no one in focus.
TEST_F(Controls, AnEditBoxGivesUpTheKeyboard)
{
    const std::pair<const char*, std::function<void(EditBox&)>> cases[] = {
        {"a touch elsewhere",
         [this](EditBox&) {
             tap({300, 300});
         }},
        {"disabled", [](EditBox& box) { box.setEnabled(false); }},
        {"hidden", [](EditBox& box) { box.setVisible(false); }},
        {"off stage", [](EditBox& box) { box.removeFromParent(); }},
    };
    for (const auto& [name, leave] : cases) {
        const auto box = place(make<EditBox>(Size{160, 40}), kCenter);
        tap(kCenter);
        ASSERT_TRUE(box->isEditing()) << name;
        leave(*box);
        EXPECT_FALSE(InputMethod::instance().focused()) << name;
    }
}

using ControlLooks = WidgetTest;

TEST_F(ControlLooks, AButtonBrightensOrGreysWhereItsStateHasNoPictureOfItsOwn)
{
    const auto button = place(make<Button>(), kCenter);
    button->setBackground(plain({160, 0, 0}));
    button->setContentSize({120, 60});
    // The button spans 40 to 160 by 70 to 130, so this point lies 5 inside its corner.
    const auto nearCorner = [&] { return pixelAt(45, 75); };
    EXPECT_EQ(nearCorner(), (Color{160, 0, 0}));

    button->setHighlighted(true);
    EXPECT_NEAR(nearCorner().r, 200, 1);
    button->setBackground(plain(colors::Blue), ControlState::Highlighted);
    // A picture given for the state is shown as it is, without the brightening.
    EXPECT_EQ(nearCorner(), colors::Blue);

    button->setEnabled(false);
    // Equal red and green mean grey, and green above 0 rules out plain black. Disabled wins over
    // the highlight that is still set.
    EXPECT_EQ(nearCorner().r, nearCorner().g);
    EXPECT_GT(nearCorner().g, 0);
    button->setGreyWhenDisabled(false);
    EXPECT_EQ(nearCorner(), (Color{160, 0, 0}));
}

TEST_F(ControlLooks, APressedButtonGoesThroughTheSharedCurves)
{
    const TemporaryDirectory package;
    Image inverting(256, 1);
    // Each column holds the output for one input level. This curve inverts: level 0 gives white,
    // 255 black, so 200 comes out as 55 and 0 as 255.
    for (int level = 0; level < 256; ++level)
        inverting.at(level, 0) = mix(colors::White, colors::Black, static_cast<float>(level) / 255);
    Button::settings().highlightTexture = package.path() / "curves.png";
    ASSERT_TRUE(inverting.save(Button::settings().highlightTexture));
    const auto button = place(make<Button>(), kCenter);
    button->setBackground(plain({200, 0, 0}));

    button->setHighlighted(true);
    EXPECT_NEAR(pixelAt(kCenter.x, kCenter.y).r, 55, 2);
    EXPECT_NEAR(pixelAt(kCenter.x, kCenter.y).g, 255, 2);
    Button::settings() = {};
}

TEST_F(ControlLooks, PreparingThePressedLookLeavesTheWindowAsItWas)
{
    place(make<ColorLayer>(Color{90, 140, 40}, Size{320, 320}), {});
    const Image before = shot();
    Button::prepareHighlight();
    const Size window = director.frameSize();
    // Reads back what the window holds now. Another shot() would draw a new frame and cover up
    // what the preparation left behind.
    const Image after =
        Renderer::instance().readWindow(static_cast<int>(window.width), static_cast<int>(window.height));
    EXPECT_TRUE(std::ranges::equal(after.pixels(), before.pixels()));
}

TEST_F(ControlLooks, AScrollViewShowsNothingOutsideItsWindow)
{
    const auto view = place(make<ScrollView>(Size{50, 50}, make<ColorLayer>(colors::Red, Size{500, 500})), kCenter);
    // Moves the red layer to reach from 0 to 500, so it lies under all three points read below.
    // The window spans 100 to 150, and clipping alone hides the layer at 95 and 155.
    view->setContentOffset({-100, -100});

    EXPECT_EQ(pixelAt(125, 125), colors::Red);
    EXPECT_NE(pixelAt(95, 125), colors::Red);
    EXPECT_NE(pixelAt(125, 155), colors::Red);
}

} // namespace
} // namespace engine
