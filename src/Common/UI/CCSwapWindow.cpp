/*
 * Plays a flip on pictures of two windows instead of on the windows: startSwap() folds the first
 * one's picture to zero width, the end of that action calls unfoldSecond(), and the end of its
 * action calls complete(). m_snapshot holds the picture on stage, and showSnapshot() takes the
 * last one away before adding the next, so at most one is shown.
 */
#include "Common/UI/CCSwapWindow.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr int kSnapshotZOrder = 10;

} // namespace

CCSwapWindow::CCSwapWindow(Node* first, Node* second, float seconds, std::function<void()> onComplete)
    : m_first(first), m_second(second), m_halfTime(seconds / 2), m_onComplete(std::move(onComplete))
{}

void CCSwapWindow::startSwap()
{
    if (!m_second || !showSnapshot(m_first))
        return;
    m_second->setVisible(false);
    m_snapshot->runAction(
        act::sequence({act::scaleTo(m_halfTime, 0, 1), act::call(this, &CCSwapWindow::unfoldSecond)}));
}

void CCSwapWindow::end()
{
    if (const auto snapshot = std::exchange(m_snapshot, nullptr))
        snapshot->removeFromParent();
}

bool CCSwapWindow::showSnapshot(Node* window)
{
    end();
    auto* source = dynamic_cast<RenderCapture*>(window);
    Scene* scene = Director::instance().runningScene();
    if (!source || !scene)
        return false;
    // The window is visible just while it is captured; afterwards its picture stands in for it.
    window->setVisible(true);
    const auto snapshot = source->getRenderCapture();
    window->setVisible(false);
    if (!snapshot)
        return false;
    snapshot->setPosition(window->position() + snapshot->texture()->size().center());
    scene->addChild(snapshot, kSnapshotZOrder);
    m_snapshot = snapshot;
    return true;
}

void CCSwapWindow::unfoldSecond()
{
    if (!showSnapshot(m_second))
        return;
    m_snapshot->setScaleX(0);
    m_snapshot->runAction(act::sequence({act::scaleTo(m_halfTime, 1), act::call(this, &CCSwapWindow::complete)}));
}

void CCSwapWindow::complete()
{
    if (!m_onComplete)
        return;
    end();
    // The reference is weak, so the window may have gone during the flip.
    if (m_second)
        m_second->setVisible(true);
    m_onComplete();
}
