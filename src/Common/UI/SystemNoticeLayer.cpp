#include "Common/UI/SystemNoticeLayer.h"

#include "Common/UI/MarqueeLabel.h"
#include "Main/Global.h"
#include "engine/layout/Binder.h"

#include <cmath>

using namespace engine;
using namespace Global;

namespace {

constexpr int kNoticeLabelTag = 1000;
constexpr float kTallWindowShape = 0.666f;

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
}

void SystemNoticeLayer::takeMarquee()
{
    const Rect strip = m_sysNoticeLabel->boundingBox();
    m_sysNoticeLabel->setText("");
    m_marqueeLabel = sharedMarquee();
    m_marqueeLabel->setFontSize(m_sysNoticeLabel->fontSize());
    m_marqueeLabel->initLabel(strip.size);
    m_marqueeLabel->setPosition(strip.origin);
    addChild(m_marqueeLabel);
}
