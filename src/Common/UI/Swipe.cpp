/*
 * Sorts one finger's travel into a swipe or a scroll, and slides in the rows of a new page.
 * `begin` opens a touch, `move` decides it once, and `end` must follow, or the next `begin` is
 * refused.
 */
#include "Common/UI/Swipe.h"

#include "engine/action/Actions.h"
#include "engine/widget/ListView.h"

using namespace engine;

namespace {

constexpr int kSlidingRows = 5;
constexpr float kSlideDistancePerRow = 80;
constexpr float kSlideSecondsPerRow = 0.05f;

} // namespace

bool Swipe::begin(float threshold, Upright upright)
{
    if (m_state != State::Idle)
        return false;
    m_state = State::Undecided;
    m_threshold = threshold;
    m_upright = upright;
    return true;
}

bool Swipe::move(const Touch& touch)
{
    if (m_state != State::Undecided)
        return isSideways();
    const float across = std::abs(touch.travel().x), along = std::abs(touch.travel().y);
    // With `Delays` the touch stays undecided, so it can still become a swipe once across catches
    // up with along.
    if (m_upright != Upright::Ignored && along > across) {
        // A finger that trembles as it comes down has not chosen a direction yet.
        if (m_upright == Upright::Scrolls && along > ScrollView::kDragThreshold)
            m_state = State::Scrolling;
    } else if (across > m_threshold) {
        m_state = State::Sideways;
    }
    return isSideways();
}

bool Swipe::end()
{
    return std::exchange(m_state, State::Idle) == State::Sideways;
}

int Swipe::pageStep(const Touch& touch, float distance)
{
    const float travel = touch.travel().x;
    if (std::abs(travel) <= distance)
        return 0;
    return travel < 0 ? 1 : -1;
}

void slideRowsIn(const ListView& list)
{
    for (int row = 1; row <= kSlidingRows; ++row) {
        const Node* cell = list.cellAtIndex(row - 1);
        if (!cell || cell->children().empty())
            continue;
        Node* content = cell->children().front();
        // The resting x is worked out, not read, as an earlier slide may still be moving the
        // content.
        const Vec2 rest{content->isAnchorIgnored() ? 0 : content->anchorInPoints().x, content->position().y};
        content->stopAllActions();
        // Row 1 starts 80 points off and takes 0.05 s, row 5 starts 400 off and takes 0.25 s: one
        // speed, later arrivals.
        content->setPositionX(rest.x + row * kSlideDistancePerRow);
        content->runAction(act::moveTo(row * kSlideSecondsPerRow, rest));
    }
}
