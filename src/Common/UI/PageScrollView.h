#pragma once

#include "engine/widget/ScrollView.h"

/// A horizontal scroll view that follows the finger and then settles on the previous, the same or the next page.
class PageScrollView : public engine::ScrollView {
public:
    static constexpr float kTurnSeconds = 0.2f;

    explicit PageScrollView(engine::Size viewSize, int touchPriority = 0);

    /// The page size is the view's until it is set. Either makes the container as wide as all the pages.
    void setTotalPage(int count);
    void setPageSize(engine::Size size);
    int pageCount() const { return m_pageCount; }
    float pageWidth() const { return m_pageSize.width; }
    /// Counted from 1.
    int currentPage() const { return m_currentPage; }
    /// A page beyond either end stands for the one at that end.
    virtual void scrollToPage(int page, bool animated);

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;

private:
    void fitContainer();
    void _adjustScrollView(engine::Vec2 drag);

    int m_pageCount = 1;
    int m_currentPage = 1;
    engine::Size m_pageSize;
    float m_startOffset = 0;
};
