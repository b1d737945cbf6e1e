/*
 * Shows a count or a mark on a button. The keys say what to watch, but are registered only while
 * the node is running; updateHint() and updateNewFeature() then store what they are told, and
 * refresh() derives from mode, count and newness which parts are visible.
 */
#include "Common/UI/HintBubble.h"

#include "Main/Game.h"
#include "Main/Global.h"
#include "engine/layout/Binder.h"
#include "engine/scene/NineSlice.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr int kLargestShown = 9;
constexpr float kLeastRoom = 16;
constexpr float kRoomWhenWidened = 30;

} // namespace

void HintBubble::addHintKeys(HintProxy::Names keys)
{
    // Drops both kinds of registration, which startWatching() then renews from the stored keys.
    // Off stage the keys are only stored, and onEnter() registers them.
    stopWatching();
    m_hintKeys = std::move(keys);
    startWatching();
}

void HintBubble::addFeatureKeys(std::vector<FeatureKey> keys)
{
    stopWatching();
    m_featureKeys = std::move(keys);
    startWatching();
}

void HintBubble::updateHint(std::string_view, int count)
{
    m_count = count;
    // With the cap, 9 shows as "9" and 10 as "N".
    m_countLabel->setText(m_capAtNine && count > kLargestShown ? "N" : std::to_string(count));
    refresh();
    fitBackground();
}

void HintBubble::updateNewFeature(bool isNew)
{
    m_isNew = isNew;
    if (isNew)
        m_displayMode = DisplayMode::NewFeature;
    refresh();
}

void HintBubble::bind(Binder& layout)
{
    layout.member("bubbleBg", m_bubbleBg);
    layout.member("countLabel", m_countLabel);
    layout.member("newFeatureBg", m_newFeatureBg);
}

void HintBubble::onLoaded()
{
    // Taken before any fitting, as the width below which fitBackground() never goes.
    m_baseWidth = m_bubbleBg->contentSize().width;
    refresh();
}

void HintBubble::onEnter()
{
    // Comes first because startWatching() registers nothing unless isRunning() is true.
    Node::onEnter();
    startWatching();
}

void HintBubble::onExit()
{
    stopWatching();
    Node::onExit();
}

void HintBubble::startWatching()
{
    if (isRunning() && !m_hintKeys.empty())
        proxy<HintProxy>().registerUpdate(this, m_hintKeys);
    if (isRunning() && !m_featureKeys.empty())
        FeatureUnlockCheck::instance().registerUpdate(this, m_featureKeys);
}

void HintBubble::stopWatching()
{
    // The proxy may be absent here, so it is looked up with a check.
    if (auto* hints = mvc::find<HintProxy>())
        hints->unregisterUpdate(this);
    FeatureUnlockCheck::instance().unregisterUpdate(this);
}

void HintBubble::refresh()
{
    const bool showsNumber = m_displayMode == DisplayMode::Number && m_count > 0;
    m_bubbleBg->setVisible(showsNumber);
    m_countLabel->setVisible(showsNumber);
    m_newFeatureBg->setVisible((m_displayMode == DisplayMode::Dot && m_count > 0) ||
                               (m_displayMode == DisplayMode::NewFeature && m_isNew));
}

void HintBubble::fitBackground()
{
    const float text = m_countLabel->contentSize().width;
    // At scale 1 and a base width of 40, a text of 20 changes nothing, while one of 30 leaves only
    // 10 and sets the width to 30 + 30 = 60.
    if (m_baseWidth - text <= kLeastRoom * Global::g_scale)
        m_bubbleBg->setContentSize(
            {std::max(m_baseWidth, text + kRoomWhenWidened * Global::g_scale), m_bubbleBg->contentSize().height});
}
