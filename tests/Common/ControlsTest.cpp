/*
 * Drives the input controls as a player would and checks what they report. Touches come from
 * helpers such as tap() and drag() or go straight to the TouchDispatcher, while the InputMethod
 * singleton is called in the platform's place to type, erase and announce the keyboard. Callbacks
 * append to strings and lists or raise counters, so that one comparison covers what was reported,
 * how often and in which order. Positions are in points, but the window heights sent with keyboard
 * changes are in pixels, two to a point. Views that move need a run() before their place is
 * checked.
 */
#include "Common/UI/CheckBox.h"
#include "Common/UI/ClickHandle.h"
#include "Common/UI/DragDrop.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/InputDisplayRichLabel.h"
#include "Common/UI/NavigationLayer.h"
#include "Common/UI/PageScrollView.h"
#include "Common/UI/Swipe.h"
#include "Common/UI/TabControl.h"
#include "Common/UI/TextFields.h"
#include "Common/Util/Layouts.h"
#include "engine/base/Utf8.h"
#include "engine/input/TouchDispatcher.h"
#include "support/GameTest.h"

#include <map>

using namespace engine;
using testing::ElementsAre;

namespace {

class Controls : public GameTest {
protected:
    // A box centred at 300 covers 250 to 350, and its children count from its lower left corner.
    // The touch positions in the tests rest on both.
    Ref<Node> addBox(Vec2 centre)
    {
        const auto box = add<Node>();
        box->setContentSize({100, 100});
        box->setAnchor({0.5f, 0.5f});
        box->setPosition(centre);
        return box;
    }

    InputMethod& keyboard = InputMethod::instance();
};

TEST_F(Controls, ASwipeIsToldFromAScrollByHowTheFingerSetsOut)
{
    struct Page : Layer {
        bool onTouchBegan(Touch&) override { return swipe.begin(15, upright); }
        void onTouchMoved(Touch& touch) override { swipe.move(touch); }
        void onTouchEnded(Touch& touch) override { step = swipe.end() ? Swipe::pageStep(touch, 100) : kNoSwipe; }

        // No page step has this value, so a touch that was no swipe differs from a swipe too short
        // to turn the page, which gives 0.
        enum { kNoSwipe = 9 };
        Swipe swipe;
        Swipe::Upright upright{};
        int step = 0;
    };
    using enum Swipe::Upright;
    // Offsets count from where the finger went down. A swipe begins beyond 15 points and turns the
    // page beyond 100, so 101 gives a step and 100 none. For a steep touch the whole way is
    // compared, 200 across against 201 up; the last move alone would be 200 against 171 and pass
    // as a swipe.
    const struct {
        const char* what;
        Swipe::Upright upright;
        Vec2 first, last;
        int step;
    } cases[] = {
        {"to the left", Scrolls, {-16, 0}, {-101, 0}, 1},
        {"to the right, straying later", Scrolls, {16, 0}, {101, 300}, -1},
        {"not far enough to turn", Scrolls, {16, 0}, {100, 0}, 0},
        {"not far enough to begin", Scrolls, {5, 0}, {15, 0}, Page::kNoSwipe},
        {"after a tremble", Scrolls, {0, 3}, {-200, 3}, 1},
        {"after a scroll", Scrolls, {0, 30}, {-200, 30}, Page::kNoSwipe},
        {"after a scroll that only delays it", Delays, {0, 30}, {-200, 30}, 1},
        {"steep", Delays, {0, 30}, {-200, 201}, Page::kNoSwipe},
        {"steep, with nothing to scroll", Ignored, {0, 30}, {-200, 201}, 1},
    };
    const auto page = add<Page>();
    page->enableTouches(0, false);
    auto& touches = TouchDispatcher::instance();
    const Vec2 start{380, 500};
    for (const auto& each : cases) {
        page->upright = each.upright;
        touches.began({0, start});
        touches.moved({0, start + each.first});
        touches.moved({0, start + each.last});
        touches.ended({0, start + each.last});
        // The -9 makes sure that a touch whose end never arrives cannot pass with the step of the
        // case before.
        EXPECT_EQ(std::exchange(page->step, -9), each.step) << each.what;
    }
}

TEST_F(Controls, APageViewTurnsOnlyPastAFifthOfItsWidthAndNeverBeyondItsEnds)
{
    // Page n rests at -500 * (n - 1). The fifth, 100, is compared in whole points, so 100.6 does
    // not turn the page yet. Beyond an end the drag counts half: 160 past page 3 gives -1000 - 80
    // = -1080.
    const struct {
        const char* what;
        int fromPage;
        float drag;
        float offsetWhileHeld;
        int page;
    } cases[] = {
        {"a fifth of the width", 1, -100, -100, 1},
        {"a fifth and a fraction", 1, -100.6f, -100.6f, 1},
        {"a point more", 1, -101, -101, 2},
        {"back from the second", 2, 101, -399, 1},
        {"before the first page, half as far", 1, 160, 80, 1},
        {"beyond the last page, half as far", 3, -160, -1080, 3},
    };
    const auto view = add<PageScrollView>(Size{500, 300});
    view->setPosition({100, 100});
    view->setTotalPage(3);
    auto& touches = TouchDispatcher::instance();
    const Vec2 start{350, 250};
    for (const auto& each : cases) {
        view->scrollToPage(each.fromPage, false);
        touches.began({0, start});
        touches.moved({0, start + Vec2{each.drag, 0}});
        EXPECT_FLOAT_EQ(view->contentOffset().x, each.offsetWhileHeld) << each.what;
        touches.ended({0, start + Vec2{each.drag, 0}});
        run(1);
        EXPECT_EQ(view->currentPage(), each.page) << each.what;
        EXPECT_FLOAT_EQ(view->contentOffset().x, -500.f * (each.page - 1)) << each.what;
    }

    struct Behind : Layer {
        bool onTouchBegan(Touch&) override { return ++touched, true; }
        int touched = 0;
    };
    const auto behind = add<Behind>();
    behind->enableTouches(10, false);
    view->scrollToPage(1, false);
    // The view begins at x = 100, so this touch starts outside it. The layer behind gets it, and
    // the page stays although the finger moves 200 points.
    touches.began({0, {50, 250}});
    touches.moved({0, {-150, 250}});
    touches.ended({0, {-150, 250}});
    run(1);
    EXPECT_EQ(behind->touched, 1);
    EXPECT_EQ(view->currentPage(), 1);
}

TEST_F(Controls, TabsStayInPlaceAndReportOnlyAChange)
{
    const auto group = addBox({300, 300});
    std::vector<Ref<Button>> buttons;
    // The group's corner lies at (250, 250), which puts the buttons at x 250, 350 and 450. The
    // taps below hit them only if the TabControl leaves them there.
    for (int tag = 0; tag < 3; ++tag) {
        buttons.push_back(Button::create("theme/tab.png"));
        buttons.back()->setPosition(Vec2{100 * tag, 0});
        group->addChild(buttons.back(), 0, tag);
    }
    std::vector<int> picked;
    const auto tabs = TabControl::create(group, scene.get(), [&](int tag) { picked.push_back(tag); });
    scene->addChild(tabs);
    tabs->select(0);
    // The first tap hits the tab already selected and the third repeats the second, so four taps
    // make two reports, 2 and 0. The select(0) from code is not reported either.
    for (const int x : {250, 450, 450, 250})
        tap(Vec2{x, 250});
    tabs->setEnabled(false);
    tap(Vec2{350, 250});
    EXPECT_THAT(picked, ElementsAre(2, 0));
    // The selected tab's button is the disabled one; switching off the whole control leaves the
    // other buttons enabled.
    EXPECT_FALSE(buttons[0]->isEnabled());
    EXPECT_TRUE(buttons[2]->isEnabled());
}

TEST_F(Controls, ACheckBoxReportsTapsButNotWhatTheScreenSets)
{
    const int& sounds = count(mvc::Facade::kCoreKey, SoundNotifications::PLAY_MUSIC);
    const auto box = CheckBox::create();
    box->setPosition(200, 200);
    scene->addChild(box);
    std::vector<bool> states;
    box->setChangeHandler(scene.get(), [&](bool state) { states.push_back(state); });
    // Setting the state from code calls no handler and plays no sound, so the first report is the
    // false of the first tap.
    box->setSelected(true);
    tap(Vec2{200, 200});
    tap(Vec2{200, 200});
    EXPECT_THAT(states, ElementsAre(false, true));
    EXPECT_EQ(sounds, 2);
}

// Writes one character for each event, so that a string holds both kind and order: "v^1" is down,
// up and a click, and 2 stands for a double click.
struct Clicks : Object, ClickDelegate {
    void touchDownHandler(Node*, const Touch&) override { heard += 'v'; }
    void touchUpHandler(Node*, const Touch&) override { heard += '^'; }
    void clickHandler(Node*, const Touch&) override { heard += '1'; }
    void doubleClickHandler(Node*, const Touch&) override { heard += '2'; }
    std::string heard;
};

TEST_F(Controls, AClickHandleTellsClicksDoubleClicksAndSlidesApart)
{
    const auto box = addBox({200, 200});
    const auto clicks = make<Clicks>();
    scene->addChild(ClickHandle::create(box, clicks));
    const auto heard = [&] {
        // A single click can be told late, because a quick second tap takes its place, so time has
        // to pass before the string is read.
        run(1);
        return std::exchange(clicks->heard, {});
    };
    tap(box.get());
    EXPECT_EQ(heard(), "v^1");
    // After 0.1 seconds the second tap comes before the first click was told, and only the double
    // click is. After 0.3 the first has been told, yet the second still makes a double; after 0.6
    // both are single.
    for (const auto& [pause, events] : {std::pair{0.1f, "v^v^2"}, {0.3f, "v^1v^2"}, {0.6f, "v^1v^1"}}) {
        tap(box.get());
        run(pause);
        tap(box.get());
        EXPECT_EQ(heard(), events);
    }
    // Sliding 19 points loses the click, although the finger is still on the box, which reaches to
    // 250.
    drag({200, 200}, {219, 200});
    EXPECT_EQ(heard(), "v^");

    // The swallower takes the touches outside its rectangle, here 210 to 310. A tap at 180 is on
    // the box but does not reach it, while one at 230, inside both, does.
    const auto blocker = RectTouchSwallow::create(addBox({260, 200}));
    scene->addChild(blocker);
    tap(Vec2{180, 200});
    EXPECT_EQ(heard(), "");
    tap(Vec2{230, 200});
    EXPECT_EQ(heard(), "v^1");
    box->setVisible(false);
    tap(Vec2{230, 200});
    EXPECT_EQ(heard(), "");
}

TEST_F(Controls, ADraggedItemMovesSwapsOrFliesBack)
{
    const Ref<Node> red = addBox({}), blue = addBox({});
    const auto addSlot = [&](float x, Node* item) {
        const auto slot = add<BaseDragDropNode>();
        slot->setPosition(x, 200);
        slot->setContentSize({100, 100});
        // The item serves as both the node shown and the data carried; a null item makes an empty
        // slot.
        slot->initWithCCNode(item, item);
        TouchDispatcher::instance().add(slot.get(), 0, true);
        DragManager::instance().addDrop(slot);
        return slot;
    };
    const auto left = addSlot(100, red), middle = addSlot(300, blue), right = addSlot(500, nullptr);

    // There is no slot at (100, 700), so the item returns to its own, which takes a moment.
    drag({100, 200}, {100, 700});
    run(0.3f);
    EXPECT_LT(red->worldBox().center().distanceTo({100, 200}), 0.01);

    // With this set, an occupied slot accepts another item: red goes in, and blue moves to the
    // slot that red came from.
    middle->m_canSwap = true;
    drag({100, 200}, {300, 200});
    EXPECT_EQ(left->getDragData(), blue.get());
    EXPECT_EQ(red->parent(), middle.get());

    drag({300, 200}, {500, 200});
    run(0.3f);
    EXPECT_EQ(middle->getDragData(), nullptr);
    EXPECT_LT(red->worldBox().center().distanceTo({500, 200}), 0.01);

    TouchDispatcher::instance().began({0, {500, 200}});
    // Each axis is measured by itself: 17 along both is a way of 24 points and still no drag,
    // while 18 along one is.
    TouchDispatcher::instance().moved(Finger{0, {517, 217}});
    EXPECT_FALSE(DragManager::instance().isDragging());
    TouchDispatcher::instance().moved(Finger{0, {518, 200}});
    EXPECT_TRUE(DragManager::instance().isDragging());
}

TEST_F(Controls, AHintBubbleFollowsItsCountersWhileOnStage)
{
    auto& hints = proxy<HintProxy>();
    const auto bubble = readLayout<HintBubble>("common_hint_bubble.ccbi");
    // The bubble shows the sum of its keys: 4 + 5 is written as 9, while 4 + 6 = 10 is past the
    // cap and becomes N.
    bubble->addHintKeys({"mail", "gifts"});
    scene->addChild(bubble);
    EXPECT_FALSE(find<Label>());
    hints.updateHint("mail", 4);
    hints.updateHint("gifts", 5);
    EXPECT_TRUE(shows("9"));
    hints.updateHint("gifts", 6);
    EXPECT_TRUE(shows("N"));

    // A change made off the stage must show when the bubble returns: 4 + 120 = 124.
    bubble->removeFromParent();
    bubble->m_capAtNine = false;
    hints.updateHint("gifts", 120);
    scene->addChild(bubble);
    EXPECT_TRUE(shows("124"));
    EXPECT_GT(bubble->children().front()->contentSize().width, find<Label>()->contentSize().width);

    bubble->updateNewFeature(true);
    // Taking the mark away hides all children, even though the counters still add up to 124.
    bubble->updateNewFeature(false);
    EXPECT_TRUE(std::ranges::none_of(bubble->children(), &Node::isVisible));
}

TEST_F(Controls, TheNavigationMenuActsOnItsButtonBeforeItCloses)
{
    const int& asked = count(mvc::Facade::kCoreKey, "moteButtonClicked");
    scene->addChild(NavigationLayer::create());
    tap("fightBtnClick");
    run(0.1f);
    // Closing must not cost the button its action: a menu that went away first and dropped it
    // would leave this at 0.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(find<NavigationLayer>());
}

TEST_F(Controls, ATextFieldTakesTextBelowItsLimitAndHandsItOverOnReturn)
{
    const auto field = add<DTCursorTextField>("", "Arial", 24.f);
    field->setPosition(300, 300);
    field->setDesignedSize({200, 40});
    // The limit counts UTF-8 bytes, and the text must stay below it: the two Chinese characters
    // take 6, and the letter that would make 7 is refused.
    field->setLimitNum(7);
    std::string sentText;
    int refusals = 0;
    // On return this has to come before the field empties itself, or the owner would read an empty
    // text.
    field->imeSwitched.connect(field.get(), [&](bool) { sentText = field->inputText(); });
    field->limitReached.connect(field.get(), [&] { ++refusals; });

    drag({260, 300}, {300, 300});
    EXPECT_FALSE(field->hasFocus());
    // The field is still empty, so it is the designed 200 by 40 around (300, 300) that takes this
    // tap.
    tap(Vec2{380, 310});
    for (const char* piece : {"中", "文", "a"})
        keyboard.insertText(piece);
    keyboard.deleteBackward(); // That is for the owner to do.
    keyboard.insertText("\n");
    EXPECT_EQ(sentText, "中文");
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(field->inputText(), "");
    EXPECT_FALSE(field->hasFocus());
}

TEST_F(Controls, ATextFieldsViewFollowsTheWindowOnlyWhileTheKeyboardShows)
{
    const auto bar = addBox({300, 100});
    const auto field = add<DTCursorTextField>("", "Arial", 24.f);
    field->setRootView(bar);
    keyboard.viewHeightChanged.emit(2048, 1248);
    run(0.6f);
    EXPECT_FLOAT_EQ(bar->position().y, 100) << "no keyboard, no move";

    field->openIME();
    keyboard.keyboardWillShow({0, 0, 768, 300});
    keyboard.viewHeightChanged.emit(2048, 1248); // It has grown to cover 800 of 2048 pixels: 400 points.
    run(0.6f);
    // The window's 400 covered points decide, not the 300 of the keyboard's frame, and the lower
    // edge of the bar comes to rest on them.
    EXPECT_NEAR(bar->worldBox().minY(), 400, 0.01);

    keyboard.keyboardWillHide();
    keyboard.viewHeightChanged.emit(2048, 2048);
    run(0.6f);
    EXPECT_NEAR(bar->position().y, 100, 0.01);
}

TEST_F(Controls, AnInputBarRisesAsTheKeyboardGrowsAndSinksAfterItHasGone)
{
    const auto bar = addBox({300, 100});
    const auto follow = [&](int full, int visible) {
        followKeyboard(*bar, full, visible, keyboardCover(full, visible));
    };
    follow(2048, 1248);
    run(0.35f);
    EXPECT_NEAR(bar->position().y, 400, 0.01);
    follow(2048, 2048);
    run(0.15f);
    EXPECT_NEAR(bar->position().y, 400, 0.01) << "it waits for the window to settle";
    run(0.4f);
    // The bar's position follows the cover itself, 400 and then 0; it does not return to the 100
    // at which the box was placed, as a root view does.
    EXPECT_NEAR(bar->position().y, 0, 0.01);
}

TEST_F(Controls, APasswordIsNeitherShownNorLogged)
{
    // Must exist before the typing, or a password written to the log would go unnoticed.
    const LogRecorder log;
    const auto field = add<DTCursorTextField>("", "Arial", 24.f);
    field->setIsPsw(true);
    field->openIME();
    keyboard.insertText("hunter2");
    EXPECT_EQ(field->text(), "*******");
    EXPECT_FALSE(log.contains("hunter2"));
}

TEST_F(Controls, ASelfEditingFieldWrapsErasesAndClearsTheKeyboard)
{
    const auto bar = addBox({300, 100});
    const auto field = add<SimpleCursorTextField>("", "Arial", 24.f);
    // Only one point wider than "abc", so the d goes to a second line and the break becomes part
    // of the text. Erasing then removes the whole last character, all three bytes of it.
    field->setDesignedSize({measureText("abc", "Arial", 24).width + 1, 40});
    field->setRootView(bar);
    field->openIME();
    for (const char* piece : {"a", "b", "c", "d", "中"})
        keyboard.insertText(piece);
    keyboard.deleteBackward();
    EXPECT_EQ(field->inputText(), "abc\nd");

    // This field lifts its root view on the keyboard's announcement alone; no change of the window
    // is sent.
    keyboard.keyboardWillShow({0, 0, 768, 400});
    run(0.5f);
    EXPECT_NEAR(bar->worldBox().minY(), 400, 0.01);
    keyboard.keyboardWillHide();
    run(0.5f);
    EXPECT_NEAR(bar->position().y, 100, 0.01);
}

// A word typed past the edge goes down whole, as the shown text's lines end, and the cursor follows it to the end.
TEST_F(Controls, ASelfEditingFieldWrapsAWordWholeWhereItDoesNotFitTheLine)
{
    const struct {
        const char* typed;
        const char* widthOf; ///< the line is a little wider than this
        const char* kept;
    } cases[] = {
        {"has given Anselm", "has given Ansel", "has given \nAnselm"},
        {"now leads Kingdom of", "now leads King", "now leads \nKingdom of"},
        {"a well-made", "a well-ma", "a well-\nmade"},
        // The hyphen of a count and its word holds them together.
        {"the 1-star", "the 1-st", "the \n1-star"},
    };
    // Each width lets the last word begin on the line and overflow while it is typed, so the
    // letters already placed must go down too. The space or hyphen before the break stays on the
    // line above.
    for (const auto& [typed, widthOf, kept] : cases) {
        const auto field = add<SimpleCursorTextField>("", "Arial", 24.f);
        field->setDesignedSize({measureText(widthOf, "Arial", 24).width + 1, 40});
        field->openIME();
        for (const std::string_view text = typed; const auto& character : utf8::characters(text))
            keyboard.insertText(character);
        EXPECT_EQ(field->inputText(), kept) << typed;

        const std::string_view lastLine = std::string_view(kept).substr(std::string_view(kept).rfind('\n') + 1);
        // The cursor is recognised by its kind and shape, a ColorLayer less than 10 points wide.
        const auto cursor = std::ranges::find_if(field->children(), [](const auto& child) {
            return dynamic_cast<const ColorLayer*>(child.get()) && child->contentSize().width < 10;
        });
        ASSERT_NE(cursor, field->children().end());
        EXPECT_NEAR((*cursor)->position().x, measureText(lastLine, "Arial", 24).width, 0.5) << typed;
        // The keyboard is shared, so this field lets go of it before the next one opens.
        field->closeIME();
        field->removeFromParent();
    }
}

TEST_F(Controls, TheInputDisplayEditsWholeFacesAtTheTouchedPlace)
{
    const auto display = add<InputDisplayRichLabel>(400.f, "Arial", 24.f, 30.f);
    // After "ab" come one complete face code and one without its closing bracket. The unfinished
    // one is three plain characters, so 3 + 1 = 4 erasures leave "ab".
    display->setContent("ab[/987][/x");
    defects.clear(); // There is no such face.
    for (int i = 0; i < 4; ++i)
        display->deleteBack();
    EXPECT_EQ(display->getContent(), "ab");

    const float width = measureText("a", "Arial", 24).width;
    // A touch past the middle of a character inserts behind it. One before the middle of the first
    // goes in front, where there is nothing to erase, and one far below the text goes to the end.
    display->touchInsertPos({0, display->toWorld({width * 0.8f, -20})});
    display->insert("中");
    display->touchInsertPos({0, display->toWorld({width * 0.2f, -20})});
    display->deleteBack();
    display->touchInsertPos({0, display->toWorld({10, -200})});
    display->insert("!");
    EXPECT_EQ(display->getContent(), "a中b!");
}

TEST_F(Controls, TheInputDisplayWrapsAWordWholeWhereItDoesNotFitTheLine)
{
    struct Case {
        const char* text;
        const char* widthOf; ///< the line is a little wider than this
        bool wordsWhole;     ///< else a word is longer than a line
    };
    const Case cases[] = {
        {"has given Anselm Ashdown", "has given Ansel", true},
        {"now leads Kingdom of Song", "now leads King", true},
        {"Kingdomofsong", "King", false},
    };
    for (const Case& each : cases) {
        const float width = measureText(each.widthOf, "Arial", 24).width + 1;
        const auto display = add<InputDisplayRichLabel>(width, "Arial", 24.f, 30.f);
        display->setContent(each.text);
        std::map<float, std::string, std::greater<>> lines; // by height, from the top
        // Labels at the same height are pieces of one line and are joined in the order of the
        // children.
        for (const auto& child : display->children())
            if (const auto* label = dynamic_cast<const Label*>(child.get()))
                lines[label->position().y] += label->text();

        // Nothing is lost, every line fits but for the spaces that hang at its end, and between two lines the text
        // has a space unless a word was cut.
        ASSERT_GT(lines.size(), 1u) << each.text;
        std::string joined;
        for (const auto& [y, line] : lines) {
            // If a line is all spaces, the search gives npos, and npos + 1 is 0, so the shown part
            // is empty.
            const std::string_view shown = std::string_view(line).substr(0, line.find_last_not_of(' ') + 1);
            EXPECT_LE(measureText(shown, "Arial", 24).width, width) << each.text << ": " << line;
            // While the joined text is shorter than the whole, more lines follow; the last one
            // needs no space at its end.
            if (each.wordsWhole && joined.size() + line.size() < std::string_view(each.text).size()) {
                EXPECT_TRUE(line.ends_with(' ')) << each.text << ": a line ends with \"" << line << "\"";
            }
            joined += line;
        }
        EXPECT_EQ(joined, each.text);
    }
}

TEST_F(Controls, ATextAreaReportsEachPieceAndFollowsTheKeyboard)
{
    const auto bar = addBox({300, 100});
    const auto area = add<InputTextArea>(Size{200, 40});
    area->setPosition(300, 600);
    area->setRootView(bar);
    std::vector<std::string> reports;
    area->textInput.connect(area.get(), [&](const std::string& piece) { reports.push_back(piece); });
    area->keyboardShown.connect(area.get(), [&](bool shown) { reports.emplace_back(shown ? "up" : "down"); });

    tap(area.get());
    keyboard.keyboardWillShow({0, 0, 768, 400});
    // A repeated announcement is not reported again: the list has a single "up".
    keyboard.keyboardWillShow({0, 0, 768, 400});
    keyboard.insertText("ab");
    // Erasing is reported as an empty piece. The area has edited its own text by then, so the
    // owner must not take the piece for the whole text.
    keyboard.deleteBackward();
    run(0.5f);
    EXPECT_NEAR(bar->worldBox().minY(), 400, 0.01);
    keyboard.keyboardWillHide();
    EXPECT_EQ(area->text(), "a");
    EXPECT_THAT(reports, ElementsAre("up", "ab", "", "down"));
}

TEST_F(Controls, AChatInputBoxEditsItselfWithoutMovingTheScreen)
{
    const auto bar = addBox({300, 100});
    const auto box = ChatInputBox::CreateBox({300, 40});
    bar->addChild(box);
    box->setPosition(50, 50);
    EXPECT_EQ(box->contentSize(), (Size{300, 40}));

    tap(box.get());
    EXPECT_TRUE(box->isEditing());
    // The same announcement lifts the root view in the text area's test; here the box's parent
    // stays at 100.
    keyboard.keyboardWillShow({0, 0, 768, 400});
    keyboard.insertText("hey");
    keyboard.deleteBackward();
    run(0.5f);
    EXPECT_EQ(box->text(), "he");
    EXPECT_FLOAT_EQ(bar->position().y, 100);
    // A tap away from the box ends the editing.
    tap(Vec2{700, 900});
    EXPECT_FALSE(box->isEditing());
}

TEST_F(Controls, AStateButtonReportsBeingPressedAndLetGo)
{
    const auto button = add<StateControlButton>();
    button->setContentSize({100, 100});
    button->setPosition(300, 300);
    std::vector<bool> states;
    // The signal carries no value, so the state is read from the button at the moment it is told.
    button->stateChanged.connect(button.get(), [&] { states.push_back(button->isHighlighted()); });
    tap(button.get());
    EXPECT_THAT(states, ElementsAre(true, false));

    button->setEnabled(false);
    // Drops whatever the disabling itself reported. A disabled button then refuses the highlight
    // but still signals, so a listener has to read the state and not take every signal for a
    // press.
    states.clear();
    button->setHighlighted(true);
    EXPECT_THAT(states, ElementsAre(false));
}

} // namespace
