#pragma once

#include "Common/UI/ScrollBarLayer.h"
#include "engine/widget/ListView.h"

/// A list, filled from the top, of equal rows that are read from one layout. `Row` is a `TableViewCell`.
/// A subclass or the owner gives it the function that fills a row, and then says how many there are.
template <class Row>
class RowList : public engine::ListView {
public:
    using Maker = std::function<engine::Ref<Row>()>;
    using Filler = std::function<void(Row&, int index)>;

    RowList(engine::Size rowSize, Maker maker, Filler filler)
        : m_rowSize(rowSize), m_maker(std::move(maker)), m_filler(std::move(filler))
    {
        setVerticalFillOrder(engine::FillOrder::TopDown);
    }

    /// Makes the list a child of `area`, and as large.
    void placeIn(engine::Node* area, ScrollBarLayer* scrollBar)
    {
        setViewSize(area->contentSize());
        setScrollDelegate(scrollBar);
        area->addChild(this);
    }

    /// Fills all rows again, and stays where it has been scrolled to.
    void showRows(std::size_t count)
    {
        const bool wasEmpty = m_count == 0;
        m_count = static_cast<int>(count);
        wasEmpty ? reloadData() : reloadDataInPlace();
    }

private:
    int cellCount() override { return m_count; }
    engine::Size cellSize(int) override { return m_rowSize; }
    engine::Ref<engine::TableViewCell> makeCell(int index) override
    {
        engine::Ref<Row> row = dequeueCell<Row>();
        if (!row)
            row = m_maker();
        if (row)
            m_filler(*row, index);
        return row;
    }

    engine::Size m_rowSize;
    Maker m_maker;
    Filler m_filler;
    int m_count = 0;
};

/// Fits a window to its list: what lies in it keeps its distance from the top edge, except a line at its foot.
inline void setWindowHeight(engine::Node& window, float height)
{
    constexpr float kFootHeight = 60;
    const float growth = height - window.contentSize().height;
    window.setContentSize({window.contentSize().width, height});
    for (engine::Node* child : window.children())
        if (child->position().y > kFootHeight)
            child->setPositionY(child->position().y + growth);
}

/// Stacks lines in a window, which grows with them. The first takes the place of a sample line, a child of the window.
class LineStack {
public:
    LineStack(engine::Node* window, engine::Node* sample, float gap) : m_window(window), m_last(sample), m_gap(gap)
    {
        sample->setVisible(false);
    }

    void add(engine::Node* line)
    {
        const float step = m_isEmpty ? 0 : line->contentSize().height + m_gap;
        setWindowHeight(*m_window, m_window->contentSize().height + step);
        line->setPosition(m_last->position() - engine::Vec2{0, step});
        m_window->addChild(line);
        m_last = line;
        m_isEmpty = false;
    }

private:
    engine::Ref<engine::Node> m_window, m_last;
    float m_gap;
    bool m_isEmpty = true;
};
