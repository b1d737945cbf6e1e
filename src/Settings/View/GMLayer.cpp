/*
 * Runs the feedback form. Two widgets hold the typed text: a hidden text field receives the
 * keyboard input, and a rich label displays it; each piece is applied to the display first, whose
 * content is then copied back to the field. The kind boxes and the text widgets are built on the
 * first entry, at places that the layout marks. Sending reads the display, passes the text on with
 * the chosen kind and the player's id, and clears the form.
 */
#include "Settings/View/GMLayer.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/CheckBox.h"
#include "Common/UI/InputDisplayRichLabel.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/UI/TabControl.h"
#include "Common/UI/TextFields.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/layout/Binder.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr int kPagePriority = -1010;
constexpr int kControlPriority = -1011;
constexpr float kFieldFontSize = 50;
constexpr std::string_view kBoxOff = "allinternal/common/DGG_UnChecked.png";
constexpr std::string_view kBoxOn = "allinternal/common/DGG_Checked.png";

// `local` must be in the space of the node's parent, because a bounding box is given in that
// space.
bool contains(Node& node, Vec2 local)
{
    return node.boundingBox().contains(local);
}

} // namespace

Ref<GMLayer> GMLayer::create()
{
    return readLayout<GMLayer, SystemNoticeLayer, TControlButton>(kLayoutFile);
}

void GMLayer::bind(Binder& layout)
{
    bindPage(layout);
    layout.member("okBtn", m_okBtn);
    layout.member("cancelBtn", m_cancelBtn);
    layout.member("containerNode", m_containerNode);
    layout.member("textLabel", m_textLabel);
    layout.member("rect", m_rect);
    layout.member("bugBoxPos", m_markers[0]);
    layout.member("complainBoxPos", m_markers[1]);
    layout.member("suggestBoxPos", m_markers[2]);
    layout.member("otherBoxPos", m_markers[3]);
    layout.member("tips", m_tips);
    layout.selector("onOkClick", &GMLayer::onOkClick);
    layout.selector("onCancelClick", &GMLayer::clearText);
}

// May run again for the same page: the three building steps return at once when their widgets
// exist, so the text and the chosen kind are not reset here.
void GMLayer::onEnter()
{
    SettingsPage::onEnter();
    enableTouches(kPagePriority, false);
    makeKindBoxes();
    makeTextField();
    for (Button* button : {m_okBtn.get(), m_cancelBtn.get()})
        button->setTouchPriority(kControlPriority);
    buildTabs();
    setKeypadEnabled(true);
}

void GMLayer::onExit()
{
    setTouchEnabled(false);
    SettingsPage::onExit();
}

void GMLayer::makeKindBoxes()
{
    if (m_boxes[0])
        return;
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        // Places count from 0 and kinds from 1: place 2 gives kind 3, kSuggestion.
        const auto kind = static_cast<Kind>(kBug + i);
        auto box = CheckBox::create(kBoxOff, kBoxOn);
        box->setPosition(m_markers[i]->position());
        box->setChangeHandler(this, [this, kind](bool) { chooseKind(kind); });
        box->setTouchPriority(kControlPriority);
        m_markers[i]->parent()->addChild(box, m_markers[i]->zOrder());
        // Hidden but not removed, since onTouchBegan() still measures taps against the marker's
        // bounds.
        m_markers[i]->setVisible(false);
        m_boxes[i] = box;
    }
    // Comes after the loop because chooseKind() sets all four boxes.
    chooseKind(kBug);
}

void GMLayer::makeTextField()
{
    if (m_textField)
        return;
    const Size area = m_textLabel->dimensions();
    m_textField = DTCursorTextField::textFieldWithPlaceHolder("", m_textLabel->fontName(), kFieldFontSize);
    m_textField->setDesignedSize(area);
    m_textField->setAnchor(m_textLabel->anchor());
    m_textField->setPosition(m_textLabel->position());
    m_textField->imeSwitched.connect(this,
                                     [this](bool shown) { shown ? m_display->startInput() : m_display->stopInput(); });
    m_textField->textInput.connect(this, &GMLayer::onTextInput);
    m_textField->limitReached.connect(this, &GMLayer::onLimitReached);
    // Hidden, it still takes the taps on the text area and the keys; what it holds is shown by the display.
    m_textField->setVisible(false);
    m_textField->setString("");
    m_textField->setLimitNum(kMostChars);
    m_containerNode->addChild(m_textField);
    m_textLabel->setVisible(false);

    m_display = InputDisplayRichLabel::create(area.width, m_textLabel->fontName(), m_textLabel->fontSize());
    m_display->setTextColor(m_textLabel->color());
    // Moves from the label's anchor point to its top left corner: a label of 400 by 200 anchored
    // at its centre gives an offset of (-200, 100).
    m_display->setPosition(m_textLabel->position() +
                           Vec2{-area.width * m_textLabel->anchor().x, area.height * (1 - m_textLabel->anchor().y)});
    m_textLabel->parent()->addChild(m_display, m_textLabel->zOrder());
}

void GMLayer::chooseKind(Kind kind)
{
    // Whatever the box that was touched now shows, exactly one stays ticked.
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setSelected(kBug + i == kind);
    m_kind = kind;
}

// Returns false in every case, so the page reacts to a touch without claiming it.
bool GMLayer::onTouchBegan(Touch& touch)
{
    if (!isVisible())
        return false;
    const Vec2 local = m_containerNode->toLocal(touch.location());
    if (contains(*m_rect, local))
        m_tips->setVisible(false);
    for (std::size_t i = 0; i < m_markers.size(); ++i)
        if (contains(*m_markers[i], local))
            chooseKind(static_cast<Kind>(kBug + i));
    return false;
}

// An empty piece stands for a deletion. The display does the edit, and the field is then
// overwritten with the result, so that both hold the same text.
void GMLayer::onTextInput(const std::string& piece)
{
    piece.empty() ? m_display->deleteBack() : m_display->insert(piece);
    m_textField->setString(m_display->getContent());
}

void GMLayer::onLimitReached()
{
    // std::exchange sets the flag and gives back its old value, so the message appears only the
    // first time; clearText() does not reset it.
    if (std::exchange(m_limitMessageShown, true))
        return;
    floatRefusal(tr("gmStrLen", "common"));
}

void GMLayer::onOkClick()
{
    const std::string content = m_display->getContent();
    if (content.empty())
        return;
    NetRequest::sendFeedbackReq(m_kind, PlayerProxy::ACTOR_ID, content);
    clearText();
}

// Serves the cancel button and also runs after sending. The display must be emptied with the rest,
// or its old text would return with the next piece typed. The chosen kind is kept.
void GMLayer::clearText()
{
    m_textLabel->setText("");
    m_display->setContent("");
    m_textField->setString("");
    m_tips->setVisible(true);
}

void GMLayer::onBackKey()
{
    if (keysAct())
        goHome();
}

void GMLayer::onMenuKey()
{
    if (keysAct())
        goHome();
}
