#include "Common/UI/PageScrollView.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

/// The share of the view's width that a drag must exceed to turn the page.
constexpr float kTurningShare = 1.f / 5;
/// How much of a drag beyond the first or last page the content follows.
constexpr float kRubberBand = 0.5f;

} // namespace

PageScrollView::PageScrollView(Size viewSize, int touchPriority) : ScrollView(viewSize), m_pageSize(viewSize)
{
    setDirection(ScrollDirection::Horizontal);
    setTouchPriority(touchPriority);
}

void PageScrollView::setTotalPage(int count)
{
    m_pageCount = count;
    fitContainer();
}

void PageScrollView::setPageSize(Size size)
{
    m_pageSize = size;
    fitContainer();
}

void PageScrollView::fitContainer()
{
    setContainerSize({m_pageCount * m_pageSize.width, m_pageSize.height});
    PageScrollView::scrollToPage(m_currentPage, false);
}

void PageScrollView::scrollToPage(int page, bool animated)
{
    m_currentPage = std::clamp(page, 1, std::max(m_pageCount, 1));
    const Vec2 offset{-(m_currentPage - 1) * pageWidth(), 0};
    if (animated && offset != contentOffset())
        animateContentOffset(offset, kTurnSeconds);
    else
        setContentOffset(offset);
}

bool PageScrollView::onTouchBegan(Touch& touch)
{
    if (isDragging() || !ScrollView::onTouchBegan(touch))
        return false;
    m_startOffset = contentOffset().x;
    return true;
}

void PageScrollView::onTouchMoved(Touch& touch)
{
    if (!isDraggedBy(touch))
        return;
    const float wanted = m_startOffset + touch.travel().x;
    const float allowed = std::clamp(wanted, -std::max(m_pageCount - 1, 0) * pageWidth(), 0.f);
    setContentOffset({allowed + (wanted - allowed) * kRubberBand, 0});
}

void PageScrollView::onTouchEnded(Touch& touch)
{
    endDrag();
    _adjustScrollView(touch.travel());
}

void PageScrollView::onTouchCancelled(Touch&)
{
    endDrag();
    _adjustScrollView({});
}

void PageScrollView::_adjustScrollView(Vec2 drag)
{
    // Whole points: a finger that rests a fraction beyond the mark has not passed it.
    const bool turns = std::trunc(std::abs(drag.x)) > viewSize().width * kTurningShare;
    scrollToPage(m_currentPage + (!turns ? 0 : drag.x < 0 ? 1 : -1), true);
}
