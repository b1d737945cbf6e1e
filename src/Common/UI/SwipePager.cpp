#include "Common/UI/SwipePager.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

constexpr float kSnapBackSeconds = 0.2f;
constexpr int kSlidingRows = 5;
constexpr float kSlideDistancePerRow = 80;
constexpr float kSlideSecondsPerRow = 0.05f;

} // namespace

SwipePager::SwipePager(ListView* list, Node* counter, Label* counterText, Feel feel)
    : m_list(list), m_counter(counter), m_counterText(counterText), m_threshold(feel.threshold)
{
    enableTouches(feel.touchPriority, false);
}

void SwipePager::show(int rowCount, int page)
{
    m_rowCount = rowCount;
    const int pages = pageCount();
    m_page = std::clamp(page, 1, std::max(pages, 1));
    m_counterText->setText(fmt::format("{}/{}", std::min(m_page, pages), pages));
    m_counter->setVisible(pages > 0);
    pageChanged.emit();
}

void SwipePager::turnPage(int step)
{
    const int pages = std::max(pageCount(), 1);
    show(m_rowCount, (m_page - 1 + step + pages) % pages + 1);
    _doRefeshAnimation();
}

void SwipePager::_doRefeshAnimation()
{
    for (int row = 0; row < kSlidingRows; ++row) {
        const Node* cell = m_list->cellAtIndex(row);
        if (!cell || cell->children().empty())
            continue;
        Node* content = cell->children().front();
        content->stopAllActions();
        content->setPositionX((row + 1) * kSlideDistancePerRow);
        content->runAction(act::moveTo((row + 1) * kSlideSecondsPerRow, {}));
    }
}

void SwipePager::onEnter()
{
    Layer::onEnter();
    endGesture();
}

bool SwipePager::onTouchBegan(Touch& touch)
{
    m_lastTouch = touch;
    const bool snappingBack = m_list->runningActionCount() > 0;
    if (snappingBack || m_gesture != Gesture::None) {
        logDebug("SwipePager ccTouchBegan FAILED");
        return false;
    }
    if (!m_list->parent()->containsWorldPoint(touch.location()))
        return false;
    m_gesture = Gesture::Undecided;
    return true;
}

void SwipePager::onTouchMoved(Touch& touch)
{
    const Vec2 travel = touch.travel();
    if (m_gesture == Gesture::Undecided) {
        // A finger that trembles as it comes down has not chosen a direction yet.
        if (std::abs(travel.x) < std::abs(travel.y) && std::abs(travel.y) > ScrollView::kDragThreshold) {
            m_gesture = Gesture::Scroll;
        } else if (std::abs(travel.x) > m_threshold) {
            m_gesture = Gesture::Swipe;
            m_list->setTouchEnabled(false);
        }
    }
    if (m_gesture == Gesture::Swipe)
        m_list->setPositionX(travel.x);
}

void SwipePager::onTouchEnded(Touch& touch)
{
    const float travel = touch.travel().x;
    if (m_gesture == Gesture::Swipe && std::abs(travel) > m_list->parent()->contentSize().width / 3) {
        m_list->setPosition(0, 0);
        turnPage(travel > 0 ? -1 : 1);
    }
    endGesture();
}

void SwipePager::endGesture()
{
    if (std::exchange(m_gesture, Gesture::None) != Gesture::Swipe)
        return;
    m_list->setTouchEnabled(true);
    if (m_list->position() != Vec2{})
        m_list->runAction(act::moveTo(kSnapBackSeconds, {}));
}
