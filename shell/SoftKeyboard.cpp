/*
 * Plays the part of a soft keyboard on a touch screen. The input method's signal drives it: a
 * request raises it, lays it over the bottom of the frame and reports the covered area, and the
 * end of a request takes it out of the overlay and reports the full height again. The height and
 * the shown flag decide what each call does, so a change of height while it is up repeats the
 * layout. Only the return key types anything.
 */
#include "shell/SoftKeyboard.h"

#include "engine/scene/Director.h"
#include "engine/text/Label.h"

#include <array>
#include <cmath>
#include <limits>

namespace shell {
namespace {

using namespace engine;

constexpr Color kBoard{34, 38, 48, 240};
constexpr Color kKey{86, 92, 108};
constexpr Color kReturnKey{58, 118, 214};
constexpr int kKeyRows = 4;
constexpr int kKeysInARow = 10;
constexpr float kKeyGap = 6;
constexpr float kLargestLettering = 26;
constexpr int kAboveTheOverlay = std::numeric_limits<int>::max();

std::string_view labelOf(ReturnKey key)
{
    switch (key) {
    case ReturnKey::Done: return "Done";
    case ReturnKey::Send: return "Send";
    case ReturnKey::Search: return "Search";
    case ReturnKey::Go: return "Go";
    default: return "return";
    }
}

Ref<ColorLayer> keyCap(Color color, Rect place)
{
    auto cap = make<ColorLayer>(color, place.size);
    cap->setPosition(place.origin);
    return cap;
}

} // namespace

SoftKeyboard::SoftKeyboard() : m_returnLabel(Label::create("", "", kLargestLettering))
{
    // It is the first to see a touch, as a phone's keyboard lies above the game's window.
    enableTouches(std::numeric_limits<int>::min(), true);
    InputMethod::instance().keyboardRequested.connect(this, &SoftKeyboard::onKeyboardRequested);
}

void SoftKeyboard::setHeight(float points)
{
    // A negative height counts as 0. While the keyboard is down the height is merely stored, and
    // the next request makes use of it.
    m_height = std::max(points, 0.f);
    if (m_isShown && m_height == 0)
        sink();
    else if (m_isShown)
        cover();
}

const std::string& SoftKeyboard::returnLabel() const
{
    return m_returnLabel->text();
}

bool SoftKeyboard::onTouchBegan(Touch& touch)
{
    // Claims touches anywhere on the board, gaps between keys included, but lets them pass while
    // the keyboard is down.
    return m_isShown && worldBox().contains(touch.location());
}

void SoftKeyboard::onTouchEnded(Touch& touch)
{
    // Where the touch ends is what counts: one that began on another key and slid here still
    // types, and one that slid off does not. The key is null until the first layout.
    if (m_returnKey && m_returnKey->worldBox().contains(touch.location()))
        InputMethod::instance().insertText("\n");
}

void SoftKeyboard::onKeyboardRequested(bool wanted)
{
    if (wanted)
        rise();
    else
        sink();
}

void SoftKeyboard::rise()
{
    if (m_height == 0)
        return;
    const TextInputHandler* field = InputMethod::instance().focused();
    // A request may come while the keyboard is already up, for instance for another field, so the
    // label is set afresh each time.
    m_returnLabel->setText(labelOf(field ? field->returnKey() : ReturnKey::Default));
    m_isShown = true;
    if (!parent()) // Also after the director has cleared the stage.
        Director::instance().overlay()->addChild(this, kAboveTheOverlay);
    cover();
}

void SoftKeyboard::sink()
{
    // A keyboard that never rose, or has already gone, must not tell the game of a change, so the
    // flag is cleared and tested in one step.
    if (!std::exchange(m_isShown, false))
        return;
    removeFromParent();
    InputMethod& input = InputMethod::instance();
    input.keyboardWillHide();
    const int fullHeight = static_cast<int>(Director::instance().frameSize().height);
    input.viewHeightChanged.emit(fullHeight, fullHeight);
}

void SoftKeyboard::cover()
{
    const Director& director = Director::instance();
    const Size frame = director.frameSize();
    // With a viewport 1280 pixels high for a scene of 640 points, a point is 2 pixels: a height of
    // 216.3 points covers 433 pixels, and a frame of 1280 reports 847 visible. The minimum keeps a
    // tall keyboard from reaching beyond the frame.
    const float pixelsPerPoint = director.viewport().size.height / director.winSize().height;
    const float coveredPixels = std::min(std::round(m_height * pixelsPerPoint), frame.height);
    // Frame coordinates run downwards from the top, so the bottom edge lies at the full height.
    const Vec2 bottomLeft = director.frameToWorld({0, frame.height});
    const Vec2 topRight = director.frameToWorld({frame.width, frame.height - coveredPixels});
    setContentSize({topRight.x - bottomLeft.x, topRight.y - bottomLeft.y});
    // The node is placed in scene coordinates, while the game is told the rectangle in world
    // coordinates; the two differ by the scene's offset.
    setPosition(bottomLeft - director.sceneOffset());
    drawKeys();

    InputMethod& input = InputMethod::instance();
    input.keyboardWillShow(Rect(bottomLeft, contentSize()));
    input.viewHeightChanged.emit(static_cast<int>(frame.height), static_cast<int>(frame.height - coveredPixels));
}

void SoftKeyboard::drawKeys()
{
    removeAllChildren();
    const Size board = contentSize();
    addChild(keyCap(kBoard, Rect({}, board)));
    const float rowHeight = board.height / kKeyRows;
    const float keyWidth = board.width / kKeysInARow;
    // Half the gap goes on each side of a key. A board of 400 by 200 has places of 40 by 50 and
    // caps of 34 by 44.
    const Size cap{keyWidth - kKeyGap, rowHeight - kKeyGap};
    for (int row = 1; row < kKeyRows; ++row)
        for (int key = 0; key < kKeysInARow; ++key)
            addChild(
                keyCap(kKey, Rect(key * keyWidth + kKeyGap / 2, row * rowHeight + kKeyGap / 2, cap.width, cap.height)));

    // The bottom row: a space bar, and the return key over its last three places.
    const float returnWidth = 3 * keyWidth;
    // On that board the bar runs from 43 to 243 and the return key from 283 to 397.
    addChild(
        keyCap(kKey, Rect(keyWidth + kKeyGap / 2, kKeyGap / 2, board.width - 2 * keyWidth - returnWidth, cap.height)));
    m_returnKey = keyCap(kReturnKey,
                         Rect(board.width - returnWidth + kKeyGap / 2, kKeyGap / 2, returnWidth - kKeyGap, cap.height));
    addChild(m_returnKey);
    m_returnLabel->setFontSize(std::min(kLargestLettering, std::floor(cap.height * 0.5f)));
    m_returnLabel->setPosition(m_returnKey->contentSize().width / 2, m_returnKey->contentSize().height / 2);
    // One label serves every return key that is made, so it has to leave its former parent before
    // it joins the new key.
    m_returnLabel->removeFromParent();
    m_returnKey->addChild(m_returnLabel);
}

} // namespace shell
