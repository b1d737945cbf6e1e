/*
 * Shows message boxes, floating texts and the reconnect box in answer to notifications. The
 * constructor ties each notification to its handler; the floating ones share `floatOn` and differ
 * only in their style. Boxes and texts are built afresh from a layout for each notification, and
 * nothing is shown if the layout can't be read. The reconnect box is the only one kept in a
 * member, so showing it twice adds it once and hiding it leaves it ready for the next time.
 */
#include "Main/View/MessageBoxMediator.h"

#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr float kBigFontSize = 34;
// Below the floating texts, which stay readable over the reconnect box.
constexpr int kReconnectBoxZOrder = 9;
constexpr int kFloatZOrder = 10;

void centreOnScreen(Layer& layer)
{
    layer.setPosition(Vec2{Global::g_curWidth / 2, Global::g_curHeight / 2} - layer.contentSize().center());
}

/// Only its width counts its scale: a box that is scaled down keeps its lower half below the middle.
void placeBox(Layer& box)
{
    const Size size = box.contentSize();
    // On a screen 960 by 640, a box of 400 by 300 at scale 0.5 gets x = 480 - 100 = 380 and y =
    // 320 - 150 = 170.
    box.setPosition(Global::g_curWidth / 2 - size.width * box.scaleX() / 2, Global::g_curHeight / 2 - size.height / 2);
}

void showBox(const MessageBoxConf& conf)
{
    const auto box = readLayout<MessageBoxLayer>("main_messageBox_yesno.ccbi");
    if (!box)
        return;
    box->setConf(conf);
    if (!conf.name.empty())
        box->setName(conf.name);
    placeBox(*box);
    box->open();
}

/// It goes on the overlay, where no window hides it.
Ref<MessageFloatLayer> addFloatingText(std::string_view text, float fontSize, float heightShare)
{
    logDebug("read float start");
    const auto layer = readLayout<MessageFloatLayer>("main_message_float.ccbi");
    logDebug("read float end");
    if (!layer)
        return nullptr;
    layer->setMesasge(text, fontSize);
    // The share is measured from the bottom and the result cut to a whole number: 0.8 of 640 gives
    // 512.
    layer->setPosition(Vec2{Global::g_curWidth / 2, std::trunc(Global::g_curHeight * heightShare)});
    Director::instance().overlay()->addChild(layer, kFloatZOrder);
    return layer;
}

} // namespace

MessageBoxMediator::MessageBoxMediator()
{
    on(Notifications::SHOW_MESSAGE, [](const mvc::Notification& notification) {
        showBox(MessageBoxConf::createMessageBoxConf(MB_TYPE_OK, notification.text()));
    });
    on(Notifications::SHOW_MESSAGE_BOX, [](const mvc::Notification& notification) {
        // A notification without a box description as its body is ignored.
        if (const auto* conf = notification.body<MessageBoxConf>())
            showBox(*conf);
    });
    floatOn(Notifications::SHOW_FLOAT_MESSAGE_BIG, {.fontSize = kBigFontSize});
    floatOn(Notifications::SHOW_FLOAT_MESSAGE_RED_BIG, {.type = FLOAT_RED, .fontSize = kBigFontSize});
    floatOn(Notifications::SHOW_FLOAT_MESSAGE, {});
    floatOn(Notifications::SHOW_FLOAT_MESSAGE_RED, {.type = FLOAT_RED});
    floatOn(Notifications::SHOW_FLOAT_MESSAGE_ORANGE, {.type = FLOAT_ORANGE});
    on(Notifications::SHOW_RECONNECT_BOX, &MessageBoxMediator::showReconnectBox);
    on(Notifications::HIDE_RECONNECT_BOX, &MessageBoxMediator::hideReconnectBox);
    on(Notifications::SHOW_HEAD_MESSAGE, &MessageBoxMediator::showHeadMessage);
    floatOn(Notifications::SHOW_FLOAT_STOP_MESSAGE, {.type = FLOAT_STOP});
    floatOn(Notifications::SHOW_FLOAT_MESSAGE_DEAD, {.height = 0.8f});
}

void MessageBoxMediator::onRemove()
{
    // The member is emptied first, so a later hide finds nothing to do and a later show reads the
    // layout again.
    if (const auto box = std::exchange(m_reconnectBox, nullptr))
        box->removeFromParent();
}

void MessageBoxMediator::floatOn(const char* name, FloatStyle style)
{
    // The style is captured by value because the handler runs long after `floatOn` has returned.
    on(name, [style](const mvc::Notification& notification) {
        const auto layer = addFloatingText(notification.text(), style.fontSize, style.height);
        if (!layer)
            return;
        layer->setType(style.type);
        if (style.type == FLOAT_STOP)
            layer->stopInCenter();
        else
            layer->fadeInCenter();
    });
}

void MessageBoxMediator::showHeadMessage(const mvc::Notification& notification)
{
    // A height share of 1 puts the text at the top edge of the screen, where its own animation
    // takes over.
    if (const auto layer = addFloatingText(notification.text(), 0, 1))
        layer->fadeInTop();
}

void MessageBoxMediator::showReconnectBox()
{
    logInfo("[RECONNECT] SHOW_RECONNECT_BOX");
    // Read on the first show only; if that fails the member stays null and the next show tries
    // again.
    if (!m_reconnectBox)
        m_reconnectBox = readLayout<MainLoadingLayer>("main_loading.ccbi");
    // On the overlay, so that no window hides it while it holds the player's touches, and a new scene keeps it.
    Node* overlay = Director::instance().overlay();
    if (!m_reconnectBox || !overlay)
        return;
    m_reconnectBox->showAnimation();
    // A repeated show restarts the animation but must not add a child that already has a parent.
    if (m_reconnectBox->parent() == overlay)
        return;
    centreOnScreen(*m_reconnectBox);
    overlay->addChild(m_reconnectBox, kReconnectBoxZOrder);
}

void MessageBoxMediator::hideReconnectBox()
{
    logDebug("[RECONNECT] HIDE_RECONNECT_BOX");
    if (!m_reconnectBox)
        return;
    m_reconnectBox->hideAnimation();
    // The member stays set, so the next show puts the same box back on the overlay and centres it
    // anew.
    m_reconnectBox->removeFromParent();
}
