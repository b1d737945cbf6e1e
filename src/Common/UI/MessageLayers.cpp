/*
 * Shows message boxes, floating one-line messages and the figure that covers the screen during a
 * reconnect. Each layer gets its nodes in bind(), which therefore has to run before the methods
 * that use them. A box takes its content from setConf(), and a button or the back key ends it
 * through answer(). A floating message needs setMesasge() first, then setType() if it is to be a
 * warning, then one of the three animations, which removes it at the end.
 */
#include "Common/UI/MessageLayers.h"

#include "Common/UI/QActions.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Common/Util/StringUtil.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/NineSlice.h"
#include "engine/widget/Button.h"

#include <algorithm>
#include <limits>

using namespace engine;

namespace {

constexpr std::string_view kChimeSound = "560";
constexpr float kFadeOutSeconds = 0.6f;
constexpr float kSlideSeconds = 0.6f;
constexpr float kWidestFloatingBox = 620; // What a tall phone still shows.
/// Before every window's, as the box holds all touches while it is up.
constexpr int kReconnectTouchPriority = std::numeric_limits<int>::min();

} // namespace

void showMessageBox(const MessageBoxConf& conf)
{
    mvc::core().sendNotification(Notifications::SHOW_MESSAGE_BOX, conf);
}

void MessageBoxLayer::bind(Binder& layout)
{
    layout.member("back", m_back);
    layout.member("backSprite", m_backSprite);
    layout.member("messageTxt", m_messageTxt);
    layout.member("okButton", m_okButton);
    layout.member("closeButton", m_closeButton);
    layout.member("yesButton", m_yesButton);
    layout.member("noButton", m_noButton);
    layout.selector("onOKButtonClick", [this] { answer(MB_BUTTON_OK); });
    layout.selector("onCloseButtonClick", [this] { answer(MB_BUTTON_CLOSE); });
    layout.selector("onYesButtonClick", [this] { answer(MB_BUTTON_YES); });
    layout.selector("onNoButtonClick", [this] { answer(MB_BUTTON_NO); });
}

void MessageBoxLayer::setConf(MessageBoxConf conf)
{
    m_conf = std::move(conf);
    closeOnBackKey();
    m_back->setOpacity(0); // The popup stack does the dimming.
    // One button shows for OK and for CLOSE, two for YES_NO. The hidden ones stay bound to their
    // answers.
    m_okButton->setVisible(m_conf.type == MB_TYPE_OK);
    m_closeButton->setVisible(m_conf.type == MB_TYPE_CLOSE);
    m_yesButton->setVisible(m_conf.type == MB_TYPE_YES_NO);
    m_noButton->setVisible(m_conf.type == MB_TYPE_YES_NO);
    // The line breaks have to be in place before growToFitText(), which measures the height of the
    // finished text.
    m_messageTxt->setText(StringUtil::withLineBreaks(m_conf.text));
    growToFitText();
}

void MessageBoxLayer::growToFitText()
{
    // The buttons keep their distance from the background's lower edge, and the text from its middle.
    const float overflow = m_messageTxt->contentSize().height - m_messageTxt->dimensions().height;
    // Text that fits leaves the layout's size alone. Text 260 high in a space of 200 makes the box
    // 60 higher and moves up by 30.
    if (overflow <= 0)
        return;
    const Size size = m_backSprite->contentSize();
    m_backSprite->setContentSize({size.width, size.height + overflow});
    m_messageTxt->setPositionY(m_messageTxt->position().y + overflow / 2);
}

void MessageBoxLayer::onBackKey()
{
    // A box beneath another popup leaves the key to the one on top.
    if (isTopmost())
        answer(MB_BUTTON_NO);
}

void MessageBoxLayer::answer(MessageBoxButton button)
{
    // A handler may drop the last other reference to this box, and close() still has to run
    // afterwards. The handlers are moved out before the first call, so each is called once even if
    // one of them leads back here.
    const Ref<MessageBoxLayer> self = this;
    for (const auto& handler : std::exchange(m_conf.handlers, {}))
        handler(button);
    close();
}

void MessageFloatLayer::bind(Binder& layout)
{
    layout.member("backSprite", m_backSprite);
    layout.member("backSpriteOrange", m_backSpriteOrange);
    layout.member("messageLabel", m_messageLabel);
}

void MessageFloatLayer::setMesasge(std::string_view text, float fontSize)
{
    m_message = text;
    const std::string& font = m_messageLabel->fontName();
    const float size = std::trunc(fontSize > 0 ? fontSize : m_messageLabel->fontSize());
    // The tags are stripped first, as they take up no room on the screen. The extra tenth in the
    // width below gives the line some slack.
    const Size extent = measureText(SimpleRichLabelTTF::parseTag(text).plain, font, size);
    const float width = extent.width * 1.1f;
    widenBackground(width);

    m_messageLabel->setVisible(false);
    m_richLabel = SimpleRichLabelTTF::create(width, font, size, 0, Align::Center);
    m_richLabel->setDefaultColor(colors::Green);
    m_richLabel->initWithTagString(text);
    // The label's position is the centre of the text, so the top left corner lies half the width
    // to the left and half the height up.
    m_richLabel->placeTopLeft(m_messageLabel->position() + Vec2{-width / 2, m_richLabel->contentSize().height / 2});
    addChild(m_richLabel);

    setAnchor({0, 0});
    // The plate is wider than the text, and it too must lie within what a tall phone shows.
    const float plateWidth = std::max(extent.width, m_backSprite->contentSize().width);
    if (plateWidth > kWidestFloatingBox)
        setScale(kWidestFloatingBox / plateWidth);
}

// The width passed in already has its extra tenth. Text of 500 arrives as 550; on a plate of 400
// that exceeds 360, so the plate becomes 660, and setMesasge() then scales the layer by 620 / 660.
// Both plates are resized, so setType() can switch to the orange one later.
void MessageFloatLayer::widenBackground(float textWidth)
{
    const Size size = m_backSprite->contentSize();
    if (textWidth <= size.width * 0.9f)
        return;
    for (NineSlice* background : {m_backSprite.get(), m_backSpriteOrange.get()})
        background->setContentSize({textWidth * 1.2f, size.height});
}

// Needs the label that setMesasge() makes, and has to come before stopInCenter(), which reads the
// type for its duration. Other types than red and orange change nothing visible.
void MessageFloatLayer::setType(FloatMessageType type)
{
    m_type = type;
    if (type == FLOAT_RED)
        showAsWarning({255, 0, 255}, colors::Red);
    else if (type == FLOAT_ORANGE)
        showAsWarning(colors::White, {255, 127, 0});
}

void MessageFloatLayer::showAsWarning(Color tint, Color textColor)
{
    m_backSprite->setVisible(false);
    m_backSpriteOrange->setVisible(true);
    m_backSpriteOrange->setColor(tint);
    // The int drops the fraction: a height of 1135 gives 756.
    const int wholeTwoThirds = Global::g_curHeight * 2 / 3;
    setPositionY(wholeTwoThirds);
    m_richLabel->setDefaultColor(textColor);
    // The text is set again from the stored message, so that it is built with the new default
    // colour. Colour tags are parsed anew with it.
    m_richLabel->initWithTagString(m_message);
}

void MessageFloatLayer::fadeInCenter()
{
    // The message starts out invisible, so it cannot flash at full opacity before the fade begins.
    QFadeIn::setOpacity(this, 0);
    runAndFinish({QFadeIn::create(0.35f), act::delay(0.5f),
                  act::spawn({QFadeOut::create(kFadeOutSeconds), act::moveBy(kFadeOutSeconds, {0, 80})})});
}

void MessageFloatLayer::stopInCenter()
{
    // The time includes the fade-out but not the fade-in. A red message stands still for 3.5 - 0.6
    // = 2.9 seconds and is gone after 0.4 + 2.9 + 0.6 = 3.9.
    const float hold = m_type == FLOAT_RED ? 3.5f : m_type == FLOAT_ORANGE ? 3 : 2.5f;
    QFadeIn::setOpacity(this, 0);
    runAndFinish({QFadeIn::create(0.4f), act::delay(hold - kFadeOutSeconds), QFadeOut::create(kFadeOutSeconds)});
}

void MessageFloatLayer::fadeInTop()
{
    // A layer 60 high slides down by 90, waits and goes back up by 90. Opacity is untouched, so
    // the caller has to place it out of sight beforehand.
    const Vec2 slide{0, 1.5f * contentSize().height};
    runAndFinish({act::moveBy(kSlideSeconds, -slide), act::delay(2.5f), act::moveBy(kSlideSeconds, slide)});
}

void MessageFloatLayer::runAndFinish(std::vector<Ref<Action>> steps)
{
    steps.push_back(act::removeSelf());
    runAction(act::sequence(std::move(steps)));
}

// m_entered is false on the first entry and true from then on, so only a later entry removes the
// layer.
void MessageFloatLayer::onEnter()
{
    Layer::onEnter();
    playSound(kChimeSound);
    // A message that was taken off the stage half way is stale when it comes back.
    if (std::exchange(m_entered, true))
        removeFromParent();
}

// Touches are held as long as the layer itself is visible, since onTouchBegan() asks for that.
// hideAnimation() hides just the icon and does not let touches through.
MainLoadingLayer::MainLoadingLayer()
{
    enableTouches(kReconnectTouchPriority);
}

void MainLoadingLayer::bind(Binder& layout)
{
    layout.member("runIcon", m_runIcon);
}

void MainLoadingLayer::onEnter()
{
    Layer::onEnter();
    playTimeline(this, "animation");
}
