#include "Common/UI/SystemNoticeLayer.h"

#include "Common/UI/MarqueeLabel.h"
#include "Main/Global.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Director.h"

#include <cmath>

using namespace engine;
using namespace Global;

namespace {

constexpr int kNoticeLabelTag = 1000;
constexpr float kTallWindowShape = 0.666f;
/// Where the strip comes down into the window, it runs between the title bar's round buttons, whose tops it reaches.
constexpr float kWidthBetweenTitleButtons = 440;

Ref<MarqueeLabel> sharedMarquee()
{
    static Weak<MarqueeLabel> shared;
    Ref<MarqueeLabel> marquee = shared ? shared.lock() : make<MarqueeLabel>();
    shared = marquee;
    return marquee;
}

} // namespace

void SystemNoticeLayer::bind(Binder& layout)
{
    layout.optional().member("sysNoticeLabel", m_sysNoticeLabel);
}

void SystemNoticeLayer::onEnter()
{
    Layer::onEnter();
    if (!std::exchange(m_moved, true))
        moveIntoSpareHeight();
    if (!m_sysNoticeLabel)
        m_sysNoticeLabel = childByTag<Label>(kNoticeLabelTag);
    if (m_sysNoticeLabel)
        takeMarquee();
}

void SystemNoticeLayer::onExit()
{
    // Without a clean-up, so that the next strip's ticker goes on with its message.
    if (m_marqueeLabel && m_marqueeLabel->parent() == this)
        m_marqueeLabel->removeFromParent(false);
    Layer::onExit();
}

void SystemNoticeLayer::moveIntoSpareHeight()
{
    if (g_deviceWidth < kTallWindowShape * g_deviceHeight)
        setPositionY(position().y + g_sceneScale * 12);
    else if (g_sceneX == 0 && g_sceneY == 0)
        setPositionY(position().y + std::floor(g_curHeight / 80.f));
    keepBelowWindowTop();
}

void SystemNoticeLayer::keepBelowWindowTop()
{
    const Node* holder = parent();
    if (!holder)
        return;
    // A window that cuts the scene's top, as a 640 x 960 one does, would hide the strip's upper half.
    const float windowTop = holder->toLocal(Director::instance().frameToWorld({0, 0})).y;
    const float top = holder->toLocal({0, worldBox().maxY()}).y;
    if (top <= windowTop)
        return;
    setPositionY(position().y - (top - windowTop));
    m_betweenTitleButtons = true;
}

void SystemNoticeLayer::takeMarquee()
{
    Rect strip = m_sysNoticeLabel->boundingBox();
    if (m_betweenTitleButtons && strip.size.width > kWidthBetweenTitleButtons) {
        strip.origin.x += (strip.size.width - kWidthBetweenTitleButtons) / 2;
        strip.size.width = kWidthBetweenTitleButtons;
    }
    m_sysNoticeLabel->setText("");
    m_marqueeLabel = sharedMarquee();
    m_marqueeLabel->setFontSize(m_sysNoticeLabel->fontSize());
    m_marqueeLabel->initLabel(strip.size);
    m_marqueeLabel->setPosition(strip.origin);
    addChild(m_marqueeLabel);
}
