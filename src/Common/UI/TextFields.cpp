/*
 * Moves views clear of the on-screen keyboard and turns typed pieces into text. `KeyboardAvoider`
 * remembers where its view rests and works out each lift from there, so lifts never add up. The
 * cursor fields share `setString`, which stores the text and places the cursor; their subclasses
 * decide which pieces to accept and report changes by signals. The edit boxes leave the editing to
 * `EditBox` and add signals, logging or keyboard avoidance.
 */
#include "Common/UI/TextFields.h"

#include "Common/UI/Gestures.h"
#include "Main/Global.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/LineBreaker.h"

using namespace engine;

namespace {

constexpr float kLiftSeconds = 0.3f;
constexpr float kResizeDelay = 0.2f;
constexpr int kLiftActionTag = 0x11F7;
constexpr float kCursorWidth = 4;
constexpr float kBlinkSeconds = 0.25f;
constexpr float kLongestTap = 20;

} // namespace

// Turns the hidden share of the view into scene height: 600 of 1000 visible, with a scene 960
// high, gives 0.4 * 960 = 384. An unknown full height counts as no cover.
float keyboardCover(int fullHeight, int visibleHeight)
{
    if (fullHeight <= 0)
        return 0;
    const float coveredShare = static_cast<float>(fullHeight - visibleHeight) / static_cast<float>(fullHeight);
    return coveredShare * static_cast<float>(Global::g_curHeight);
}

void followKeyboard(Node& bar, int fullHeight, int visibleHeight, float liftedY)
{
    const auto moveTo = [&bar](float y) { return act::moveTo(kLiftSeconds, {bar.position().x, y}); };
    // This ends all actions of the bar, including ones that have nothing to do with the keyboard.
    bar.stopAllActions();
    if (visibleHeight >= fullHeight)
        bar.runAction(act::sequence({act::delay(kResizeDelay), moveTo(0)}));
    else
        bar.runAction(moveTo(liftedY));
}

KeyboardAvoider::KeyboardAvoider()
{
    InputMethod::instance().viewHeightChanged.connect(this, &KeyboardAvoider::onViewHeightChanged);
}

void KeyboardAvoider::setRootView(Node* view)
{
    m_view = view;
    if (!view)
        return;
    // Call this while the view is at rest: a lifted place taken as home would become the place it
    // returns to.
    m_homeY = view->position().y;
    m_homeBottom = view->worldBox().minY();
}

void KeyboardAvoider::keyboardWillShow(const Rect& keyboard)
{
    // Only the first report moves the view; later changes of height come through
    // `onViewHeightChanged`.
    if (!std::exchange(m_keyboardShows, true))
        moveAbove(keyboard.maxY(), 0);
}

void KeyboardAvoider::keyboardWillHide()
{
    // Aiming at the view's own resting bottom makes the lift 0, which brings it home.
    if (std::exchange(m_keyboardShows, false))
        moveAbove(m_homeBottom, 0);
}

void KeyboardAvoider::onViewHeightChanged(int fullHeight, int visibleHeight)
{
    if (!m_keyboardShows || fullHeight <= 0)
        return;
    const float cover = keyboardCover(fullHeight, visibleHeight);
    moveAbove(cover > 0 ? cover : m_homeBottom, kResizeDelay);
}

void KeyboardAvoider::moveAbove(float worldY, float delay)
{
    if (!m_view)
        return;
    // With the resting bottom at 100, a keyboard top at 384 lifts the view by 284, and one at 80
    // by nothing, as the view never goes below home. The lift is a world distance added to a local
    // y, so the two scales must agree.
    const Vec2 place{m_view->position().x, m_homeY + std::max(0.f, worldY - m_homeBottom)};
    // A newer lift replaces one still waiting or running; the view's other actions go on.
    m_view->stopActionByTag(kLiftActionTag);
    m_view->runAction(
        act::tagged(kLiftActionTag, act::sequence({act::delay(delay), act::moveTo(kLiftSeconds, place)})));
}

CursorTextField::CursorTextField(std::string_view placeholder, std::string_view fontName, float fontSize)
    : TextField("", fontName, fontSize),
      m_cursor(make<ColorLayer>(colors::White, Size{kCursorWidth, std::trunc(fontSize)}))
{
    setCascadeColor(true);
    m_cursor->setVisible(false);
    addChild(m_cursor);
    setPlaceholder(placeholder);
    setString(placeholder);
}

void CursorTextField::setString(std::string_view text)
{
    setInputText(text);
    if (m_isPassword && !inputText().empty())
        setText(std::string(inputText().size(), '*'));
    // Without input the cursor stands at the start, whatever placeholder is shown. When there is
    // no line break, `rfind` gives `npos`, and `npos + 1` is 0, so the whole text is measured.
    const std::string_view shown = inputText().empty() ? std::string_view() : this->text();
    const Size lastLine = measureText(shown.substr(shown.rfind('\n') + 1), fontName(), fontSize());
    m_cursor->setPosition(lastLine.width, std::max(0.f, lastLine.height - fontSize()) / 2);
}

void CursorTextField::openIME()
{
    logDebug("IME opened.");
    attachWithIME();
    imeSwitched.emit(true);
}

void CursorTextField::closeIME()
{
    logDebug("IME closed.");
    detachWithIME();
    imeSwitched.emit(false);
}

void CursorTextField::onEnter()
{
    TextField::onEnter();
    TouchDispatcher::instance().add(this, 0, false);
    // `onExit` leaves the blinking in place, so a second entry must clear it before starting
    // another.
    m_cursor->stopAllActions();
    m_cursor->runAction(act::forever(act::sequence({act::fadeOut(kBlinkSeconds), act::fadeIn(kBlinkSeconds)})));
}

void CursorTextField::onExit()
{
    TouchDispatcher::instance().remove(this);
    TextField::onExit();
}

bool CursorTextField::isInTouchArea(Vec2 world) const
{
    // The corner is in the parent's space, as is the converted touch. At (300, 100) with a centred
    // anchor and a size of 200 by 40, it is (200, 80).
    const Size size = m_designSize.empty() ? contentSize() : m_designSize;
    const Vec2 corner = position() - Vec2{anchor().x * size.width, anchor().y * size.height};
    return parent() && Rect(corner, size).contains(parent()->toLocal(world));
}

Ref<DTCursorTextField> DTCursorTextField::textFieldWithPlaceHolder(std::string_view placeholder,
                                                                   std::string_view fontName, float fontSize)
{
    return make<DTCursorTextField>(placeholder, fontName, fontSize);
}

void DTCursorTextField::sendMessage()
{
    // Listeners to `imeSwitched` may drop the field, so this reference keeps it alive to the end
    // of the method. They run before the text is cleared and can still read it.
    const Ref<Node> self = this;
    closeIME();
    setString("");
    setText("");
}

void DTCursorTextField::onInsertText(std::string_view piece)
{
    if (!getIsPsw())
        logDebug("onTextFieldInsertText, {}, {}", piece, piece.size());
    if (piece == "\n") {
        // Sizes are in bytes, and a piece that does not fit is refused whole. `textInput` goes out
        // before the text changes, `textChanged` after.
        sendMessage();
    } else if (inputText().size() + piece.size() < getLimitNum()) {
        textInput.emit(std::string(piece));
        setString(inputText() + std::string(piece));
        textChanged.emit(std::string(inputText()));
    } else {
        logDebug("m_limitNum {}", getLimitNum());
        limitReached.emit();
    }
}

void DTCursorTextField::onDeleteBackward()
{
    textInput.emit("");
    textChanged.emit(std::string(inputText()));
}

void DTCursorTextField::onTouchEnded(Touch& touch)
{
    if (!isTap(touch, kLongestTap))
        return;
    const bool isInside = isInTouchArea(touch.location());
    // The focus checks keep repeated taps from emitting `imeSwitched` again for a state that
    // already holds.
    if (isInside && !hasFocus())
        openIME();
    else if (!isInside && hasFocus())
        closeIME();
}

SimpleCursorTextField::SimpleCursorTextField(std::string_view placeholder, std::string_view fontName, float fontSize)
    : CursorTextField(placeholder, fontName, fontSize)
{
    constexpr std::uint8_t kBackdropOpacity = 125;
    constexpr Size kBackdropSize{500, 400};
    addChild(make<ColorLayer>(Color{255, 0, 0, kBackdropOpacity}, kBackdropSize), -1);
}

void SimpleCursorTextField::onInsertText(std::string_view piece)
{
    // The line breaks added by earlier wrapping are part of the input and count towards the limit.
    if (inputText().size() + piece.size() > getLimitNum())
        return;
    change(wrapped(inputText() + std::string(piece)));
}

std::string SimpleCursorTextField::wrapped(std::string text) const
{
    const float room = getDesignedSize().width;
    if (room <= 0)
        return text;
    // The lines before the last were wrapped as they were typed; a line ends where a label's may.
    const auto font = FontCache::instance().find(fontName(), fontSize());
    // Each pass breaks the last line after the characters that fit and looks at the rest: if 12 of
    // 30 fit, the next pass has 18. `fittingLength` must give at least 1, or the loop would not
    // end.
    for (;;) {
        const std::size_t lineStart = text.rfind('\n') + 1;
        const std::string_view line = std::string_view(text).substr(lineStart);
        const std::u32string codes = utf8::decode(line);
        const std::size_t fitting = fittingLength(codes, *font, room);
        if (fitting == codes.size())
            return text;
        // `fitting` counts characters and `insert` wants bytes, so the prefix is measured in
        // UTF-8.
        text.insert(lineStart + utf8::prefix(line, fitting).size(), "\n");
    }
}

void SimpleCursorTextField::onDeleteBackward()
{
    // Removes a whole character, however many bytes it has. The check for empty text keeps the
    // count from going below zero.
    if (!inputText().empty())
        change(std::string(utf8::prefix(inputText(), characterCount() - 1)));
}

bool SimpleCursorTextField::onTouchBegan(Touch&)
{
    if (hasFocus())
        closeIME();
    // The touch is not claimed, so closing the keyboard does not take it from others.
    return false;
}

void SimpleCursorTextField::change(const std::string& text)
{
    setString(text);
    textChanged.emit(text);
}

void InputTextArea::onInsertText(std::string_view piece)
{
    EditBox::onInsertText(piece);
    // Sent after the edit, so listeners find the text already changed. An empty piece reports a
    // deletion.
    textInput.emit(std::string(piece));
}

void InputTextArea::onDeleteBackward()
{
    EditBox::onDeleteBackward();
    textInput.emit("");
}

void InputTextArea::onKeyboardWillShow(const Rect& keyboard)
{
    m_avoider.keyboardWillShow(keyboard);
    // Repeated reports from the keyboard emit the signal just once for each change.
    if (!std::exchange(m_keyboardShows, true))
        keyboardShown.emit(true);
}

void InputTextArea::onKeyboardWillHide(const Rect&)
{
    m_avoider.keyboardWillHide();
    if (std::exchange(m_keyboardShows, false))
        keyboardShown.emit(false);
}

Ref<ChatInputBox> ChatInputBox::CreateBox(Size size)
{
    return make<ChatInputBox>(size);
}

void ChatInputBox::onInsertText(std::string_view piece)
{
    logDebug("{}", piece);
    EditBox::onInsertText(piece);
}

void ChatInputBox::onDeleteBackward()
{
    logDebug("delete");
    EditBox::onDeleteBackward();
}

ChatBox::ChatBox() : m_label(Label::create("", "thonburi", 24))
{
    const auto plate = Sprite::create("ui/senditem.png");
    m_label->setDimensions({500, 30});
    m_label->setAnchor({0, 0});
    m_label->setPosition(250, 0);
    // The label is anchored at its lower left corner, so half its size added to its position is
    // its centre: for 500 by 30 at (250, 0), that is (500, 15).
    plate->setPosition(m_label->position() + m_label->contentSize().center());
    addChild(plate);
    addChild(m_label);
}
