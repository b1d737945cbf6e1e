#pragma once

#include "Common/UI/QCCTableView.h"

/// A row of a `QCCTableView` that holds one row layer, made by `Row::create()` from its layout. A cell whose row cannot
/// be read is not made. A row that unfolds, or has buttons that the table must not take, derives from this.
template <class Row>
class RowCell : public QCCTableViewCell {
public:
    bool init() override
    {
        m_row = Row::create();
        if (m_row)
            addChild(m_row);
        return m_row != nullptr;
    }
    Row& row() const { return *m_row; }

protected:
    engine::Ref<Row> m_row;
};
