#pragma once

#include "Common/UI/Swipe.h"
#include "engine/base/Signal.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "engine/widget/ListView.h"

/// Splits a long list into pages of ten rows, and turns them, round and round, on a sideways swipe. The list, which
/// lies at the origin of its parent, holds the rows of one page only; they slide in by their first child.
///
/// The counter's children tagged `kPreviousArrowTag` and `kNextArrowTag`, when there are, turn a page on a tap.
///
/// It must be on stage itself. It swallows no touches.
class SwipePager : public engine::Layer {
public:
    static constexpr int kRowsPerPage = 10;
    static constexpr int kPreviousArrowTag = 1;
    static constexpr int kNextArrowTag = 2;

    struct Feel {
        int touchPriority = 0;
        float threshold = 0; ///< How far a finger goes sideways before the list follows it.
    };

    /// `counter` is hidden while there are no rows; `counterText` reads "2/3".
    SwipePager(engine::ListView* list, engine::Node* counter, engine::Label* counterText, Feel feel);

    /// The list must now show the rows from firstIndex() up to endIndex(), scrolled to the top.
    engine::Signal<> pageChanged;

    /// A page that does not exist stands for the nearest that does.
    void show(int rowCount, int page);
    int page() const { return m_page; }
    int firstIndex() const { return (m_page - 1) * kRowsPerPage; }
    int endIndex() const { return std::min(m_page * kRowsPerPage, m_rowCount); }
    /// Where the last touch came down, anywhere on the screen.
    const engine::Touch& lastTouch() const { return m_lastTouch; }

    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch&) override
    {
        m_arrowStep = 0;
        endGesture();
    }

private:
    int pageCount() const { return (m_rowCount + kRowsPerPage - 1) / kRowsPerPage; }
    void turnPage(int step);
    void endGesture();
    /// -1 or 1 when the point falls on an arrow of the counter, otherwise 0.
    int arrowStepAt(engine::Vec2 world) const;

    engine::Ref<engine::ListView> m_list;
    engine::Ref<engine::Node> m_counter;
    engine::Ref<engine::Label> m_counterText;
    float m_threshold;
    int m_rowCount = 0;
    int m_page = 1;
    int m_arrowStep = 0; ///< The arrow under the finger that came down, if any.
    Swipe m_swipe;
    engine::Touch m_lastTouch;
};
