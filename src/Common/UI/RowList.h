#pragma once

#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/Layouts.h"
#include "engine/base/Signal.h"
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

    /// For rows whose layout names no class but theirs and the shared ones.
    RowList(engine::Size rowSize, const char* layoutFile, Filler filler)
        : RowList(
              rowSize, [layoutFile] { return readLayout<Row>(layoutFile); }, std::move(filler))
    {}

    /// A row has been tapped; the touch says where.
    engine::Signal<Row*, engine::Touch> rowTapped;

    /// Makes the list a child of `area`, and as large.
    void placeIn(engine::Node* area, ScrollBarLayer* scrollBar = nullptr)
    {
        setViewSize(area->contentSize());
        setScrollDelegate(scrollBar);
        area->addChild(this);
    }

    /// Fills all rows again, and stays where it has been scrolled to.
    void showRows(std::size_t count)
    {
        const bool wasEmpty = std::exchange(m_count, static_cast<int>(count)) == 0;
        wasEmpty ? reloadData() : reloadDataInPlace();
    }

    void showRowsFromTop(std::size_t count)
    {
        m_count = static_cast<int>(count);
        reloadData();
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

    void onCellTouched(engine::TableViewCell* cell, const engine::Touch& touch) override
    {
        rowTapped.emit(static_cast<Row*>(cell), touch);
    }

    engine::Size m_rowSize;
    Maker m_maker;
    Filler m_filler;
    int m_count = 0;
};
