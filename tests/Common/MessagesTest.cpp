/*
 * Puts up message boxes, floating texts, the reconnect box and popup windows on a screen of 768 by
 * 1024, and checks what they say, where they lie and which touches they let through. Input goes in
 * as taps, drags, a key press or notifications to the core. The outcome is read from the node
 * tree, from pixels or from the answers that the boxes record. Time moves on in run, so a check
 * made straight after a call sees the state before any fade or timer has begun.
 */
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/MessageLayers.h"
#include "Common/UI/PopupLayer.h"
#include "Common/UI/ScreenLink.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Common/Util/AssetManagerHelper.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/NineSlice.h"
#include "engine/widget/Button.h"
#include "support/GameTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class Messages : public GameTest {
protected:
    // Records an answer as the text and the number of the button, such as "Sure?:0" for OK. The
    // callback keeps only a view of the text, so the text has to outlive the box, as a string
    // literal does.
    void ask(MessageBoxType type, std::string_view text)
    {
        showMessageBox(MessageBoxConf::createMessageBoxConf(type, text, scene.get(), [this, text](auto button) {
            answers.push_back(fmt::format("{}:{}", text, static_cast<int>(button)));
        }));
    }

    // The counter is caught by reference, so it has to live for as long as the button can be
    // clicked.
    Ref<Button> addButton(Node* parent, Vec2 place, int& clicks)
    {
        const auto button = Button::create("theme/button_amber.png");
        button->setPosition(place);
        button->clicked.connect(button.get(), [&clicks](Control*) { ++clicks; });
        parent->addChild(button);
        return button;
    }

    std::vector<std::string> answers;
};

TEST_F(Messages, EachKindOfBoxReportsItsButtonAndCloses)
{
    // The yes-no box comes twice because a box closes at its first answer. The order of the pairs
    // gives the numbers expected at the end: OK is 0, Close 1, Yes 2 and No 3.
    for (const auto& [type, button] :
         {std::pair{MB_TYPE_OK, "OK"}, {MB_TYPE_CLOSE, "Close"}, {MB_TYPE_YES_NO, "Yes"}, {MB_TYPE_YES_NO, "No"}}) {
        ask(type, "Sure?");
        EXPECT_EQ(shows("OK") + shows("Close") + shows("Yes") + shows("No"), type == MB_TYPE_YES_NO ? 2 : 1);
        tap(button);
        EXPECT_TRUE(director.popups().empty());
    }
    EXPECT_THAT(answers, ElementsAre("Sure?:0", "Sure?:1", "Sure?:2", "Sure?:3"));
}

TEST_F(Messages, OnlyTheNewestBoxHearsATapOrTheBackKey)
{
    ask(MB_TYPE_YES_NO, "first");
    ask(MB_TYPE_OK, "second");
    ask(MB_TYPE_OK, "third");
    // Back answers the newest box with 3, the number of No, though that box offers only OK.
    KeyDispatcher::instance().press(Key::Back);
    tap(Vec2{560, 428}); // The first box's Yes, beside the second's OK.
    EXPECT_THAT(answers, ElementsAre("third:3"));
    tap("OK");
    // The same spot gave no answer while the second box lay on top. Now that OK has closed that
    // box, the tap reaches the first one and counts as its Yes.
    tap(Vec2{560, 428});
    EXPECT_THAT(answers, ElementsAre("third:3", "second:0", "first:2"));
}

TEST_F(Messages, ABoxOutlivesTheScreenThatAsked)
{
    auto screen = make<Node>();
    // The screen is the target of the callback, so the callback has to fall away with it, while
    // the box stays up and still closes at a tap.
    askYesNo("Sell?", screen.get(), [] { ADD_FAILURE() << "the screen has gone"; });
    screen.reset();
    tap("Yes");
    EXPECT_TRUE(director.popups().empty());
}

// The box's place counts its scale across but not up: a box of 400 by 300 at half its size, on a screen of 768 by
// 1024, lies at 384 - 400 x 0.5 / 2 and 512 - 300 / 2.
TEST_F(Messages, ABoxIsPlacedByItsScaledWidthAndItsHeight)
{
    const auto& assets = AssetManagerHelper::instance();
    // A layout in the download directory wins over the packaged one once the search path is set,
    // which gives the box a known size and scale.
    writeFile(assets.downloadDirectory() + "/main_messageBox_yesno.ccbi", R"(
<layer class="MessageBoxLayer" size="400,300" scale="0.5">
  <fill id="back" color="clear"/>
  <window id="backSprite" size="400,300">
    <text id="messageTxt" size="300,100" pt="24" at="50,60"/>
    <primary id="okButton" on="onOKButtonClick" text="OK" at="50,0+66"/>
    <secondary id="closeButton" on="onCloseButtonClick" text="Close" at="50,0+66" hidden="1"/>
    <secondary id="noButton" on="onNoButtonClick" text="No" at="30,0+66" hidden="1"/>
    <primary id="yesButton" on="onYesButtonClick" text="Yes" at="70,0+66" hidden="1"/>
  </window>
</layer>)");
    assets.setSearchPath();
    showMessage("Sold.");
    const auto* box = find<MessageBoxLayer>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->contentSize(), Size(400, 300));
    EXPECT_EQ(box->position(), Vec2(284, 362));
    // Takes the written layout out of use, so that boxes made later come from the package again.
    assets.reset();
}

TEST_F(Messages, ALongTextGrowsTheBoxAndStaysClearOfTheButton)
{
    // The breaks are a backslash and an n, two characters each, and the box has to turn them into
    // real line breaks.
    showMessage("One\\nTwo\\nThree\\nFour\\nFive\\nSix\\nSeven\\nA last line that is too long for the box and wraps.");
    // Goes by the order in the layout: the window is the last child of the box and the text the
    // first child of the window.
    const Node* window = find<MessageBoxLayer>()->children().back();
    const Rect text = window->children().front()->worldBox();
    EXPECT_TRUE(shows("One\nTwo"));
    EXPECT_LT(text.maxY(), window->worldBox().maxY());
    EXPECT_GT(text.minY(), find<Button>()->worldBox().maxY());
    run(1);
    saveShot("long_box.png");
}

TEST_F(Messages, FloatingTextsShowAtTheirHeightAndLeaveInTime)
{
    // Heights are for the middle of the text: 512 is half of the screen, 682 about two thirds and
    // 819 about four fifths.
    const struct {
        const char* style;
        float y;
        float seconds;
    } cases[] = {
        {Notifications::SHOW_FLOAT_MESSAGE, 512, 1.45f},        {Notifications::SHOW_FLOAT_MESSAGE_RED_BIG, 682, 1.45f},
        {Notifications::SHOW_FLOAT_MESSAGE_ORANGE, 682, 1.45f}, {Notifications::SHOW_FLOAT_MESSAGE_DEAD, 819, 1.45f},
        {Notifications::SHOW_FLOAT_STOP_MESSAGE, 512, 2.9f},    {Notifications::SHOW_HEAD_MESSAGE, 1024, 3.7f}};
    for (const auto& [style, y, seconds] : cases) {
        SCOPED_TRACE(style);
        floatMessage("Not enough gold", style);
        EXPECT_EQ(find<MessageFloatLayer>()->position(), Vec2(384, y));
        // Looks 0.1 seconds before and after the end: a text of 1.45 seconds is still there at
        // 1.35 and gone at 1.55.
        run(seconds - 0.1f);
        EXPECT_TRUE(shows("Not enough gold"));
        run(0.2f);
        EXPECT_FALSE(find<MessageFloatLayer>());
    }
}

TEST_F(Messages, ARefusalDoesNotFloatInTheGreenOfASuccess)
{
    floatMessage("Sold.");
    EXPECT_EQ(find<Label>()->color(), colors::Green);
    const std::pair<std::function<void()>, const char*> refusals[] = {
        {[] { floatErrorText(ErrorRow::kNoGold); }, "Not enough gold."},
        {[] { ScreenLink::checkOpen("nowhere", "unheard"); }, "Not open yet"},
        {[] { FeatureUnlockCheck::checkReached(99, Notifications::SHOW_FLOAT_STOP_MESSAGE); }, "Opens at level 99"},
    };
    for (const auto& [refuse, said] : refusals) {
        refuse();
        // No time has run since the texts before it, so this relies on find giving the newest
        // label.
        EXPECT_EQ(find<Label>()->text(), said);
        EXPECT_NE(find<Label>()->color(), colors::Green) << said;
    }
    // The count is held by reference, so it is taken before the call and read after it.
    const int& floats = count(mvc::Facade::kCoreKey, Notifications::SHOW_FLOAT_MESSAGE);
    floatRefusal("");
    EXPECT_EQ(floats, 0) << "an empty plate";
}

TEST_F(Messages, AFloatingTextFadesInAboveAWindowAndFitsAPhone)
{
    ask(MB_TYPE_YES_NO, "Spend 50 gold to restore your energy?");
    floatMessage("You have [color=ffd84f]too few[/color] soul chips to let this hero grow any further today",
                 Notifications::SHOW_FLOAT_MESSAGE_ORANGE);
    EXPECT_EQ(find<Label>()->displayedOpacity(), 0);
    floatMessage("Bag is full", Notifications::SHOW_HEAD_MESSAGE);
    floatMessage("Not enough gold", Notifications::SHOW_FLOAT_MESSAGE_DEAD);
    run(0.7f);
    EXPECT_EQ(find<Label>()->text(), "Not enough gold");
    EXPECT_EQ(find<Label>()->displayedOpacity(), 255);
    // The first child of the overlay is the text raised first, which is the long one.
    const Node* longest = director.overlay()->children().front();
    // Checks the pieces of the text one by one, since the colour tags split it. The limits leave
    // 64 free at either side: 768 - 64 = 704.
    for (const Node* run : longest->children().back()->children().front()->children())
        EXPECT_TRUE(run->worldBox().minX() >= 64 && run->worldBox().maxX() <= 704);
    for (const Node* plate : longest->children()) {
        if (dynamic_cast<const NineSlice*>(plate) && plate->isVisible()) {
            EXPECT_TRUE(plate->worldBox().minX() >= 64 && plate->worldBox().maxX() <= 704);
        }
    }
    saveShot("messages.png");
}

TEST_F(Messages, WhatLiesBehindAFloatingTextCannotBeReadThroughItsPlate)
{
    // The same spots of the plate, once over black and once over white: whatever shows through them differs.
    const auto backdrop = make<ColorLayer>(colors::Black, Size{768, 1024});
    scene->addChild(backdrop);
    for (const char* style : {Notifications::SHOW_FLOAT_MESSAGE, Notifications::SHOW_FLOAT_MESSAGE_RED}) {
        SCOPED_TRACE(style);
        floatMessage("Wait a minute before advertising again.", style);
        run(0.7f);
        const Vec2 middle = find<MessageFloatLayer>()->position();
        for (const Vec2 spot : {middle, middle + Vec2{-150, 18}, middle + Vec2{150, -18}}) {
            backdrop->setColor(colors::Black);
            const Color overBlack = pixelAt(spot.x, spot.y);
            backdrop->setColor(colors::White);
            const Color overWhite = pixelAt(spot.x, spot.y);
            // A plate that let a tenth of the backdrop through would differ by about 25 here, so 2
            // leaves room for little more than rounding.
            EXPECT_LE(std::max({overWhite.r - overBlack.r, overWhite.g - overBlack.g, overWhite.b - overBlack.b}), 2)
                << "at " << spot.x << "," << spot.y;
        }
        run(2);
    }
}

// Over a window too, such as a help page: the box is seen in front of it and holds its touches.
TEST_F(Messages, TheReconnectBoxBlocksTheScreenAndItsWindowsUntilItIsHidden)
{
    int clicks = 0, inWindow = 0;
    const auto button = addButton(scene, {100, 100}, clicks);
    const auto window = make<PopupLayer>();
    const auto panel = make<ColorLayer>(colors::Blue, Size{400, 500});
    panel->setPosition(184, 262);
    window->addChild(panel);
    window->open();
    const auto windowButton = addButton(panel, {330, 60}, inWindow);
    // Taken at the middle of the panel (184 + 400 / 2, 262 + 500 / 2) before the box comes, to
    // compare with the box up and after it has gone.
    const Color windowAlone = pixelAt(384, 512);

    // Hiding with no box up must do no harm, and showing twice must leave nothing behind after the
    // single hide below.
    mvc::core().sendNotification(Notifications::HIDE_RECONNECT_BOX);
    mvc::core().sendNotification(Notifications::SHOW_RECONNECT_BOX);
    mvc::core().sendNotification(Notifications::SHOW_RECONNECT_BOX);
    EXPECT_TRUE(shows("Connecting..."));
    EXPECT_NE(pixelAt(384, 512), windowAlone) << "the box is drawn in front of the window";
    tap(button.get());
    tap(windowButton.get());
    EXPECT_EQ(clicks + inWindow, 0);
    saveShot("reconnect.png");
    mvc::core().sendNotification(Notifications::HIDE_RECONNECT_BOX);
    tap(windowButton.get());
    EXPECT_EQ(inWindow, 1);
    EXPECT_EQ(pixelAt(384, 512), windowAlone);
}

TEST_F(Messages, AWindowLetsTouchesReachOnlyWhatIsInsideIt)
{
    int behind = 0, inside = 0;
    addButton(scene, {100, 100}, behind);
    const auto window = make<PopupLayer>();
    const auto panel = make<ColorLayer>(colors::Blue, Size{200, 200});
    panel->setPosition(300, 300);
    window->addChild(panel);
    window->closeOnTouchOutside(panel);
    window->open();
    // Lies at 530, 530 on the screen, outside the panel that ends at 500, yet counts as inside
    // because it is a child of the panel.
    const auto overhanging = addButton(panel, {230, 230}, inside);

    tap(overhanging.get());
    tap(Vec2{350, 350});
    // A drag that starts on the panel and ends outside it must not close the window.
    drag({350, 350}, {100, 100});
    EXPECT_EQ(inside, 1);
    EXPECT_TRUE(PopupLayer::isAnyOpen());

    // This touch closes the window and is used up by that: the button under it gets no click.
    tap(Vec2{100, 100});
    EXPECT_FALSE(PopupLayer::isAnyOpen());
    EXPECT_EQ(behind, 0);
}

} // namespace
