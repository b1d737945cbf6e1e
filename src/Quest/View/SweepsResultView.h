#pragma once

#include "Common/UI/VariableCellTableView.h"
#include "Quest/Model/Sweep.h"
#include "engine/text/Label.h"

class ScrollBarLayer;

/// One line of a round's result: the kind of reward, its name and how many.
class SweepsResultItem : public engine::Node {
public:
    static engine::Ref<SweepsResultItem> CreateItem();

    void setData(const Sweep::Gain& gain);
    /// A label in this line's font.
    engine::Ref<engine::Label> makeLabel(std::string_view text) const;

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Label> m_typeNameLabel, m_cardNameLabel, m_numLabel;
};

/// What one round won, or why it was not fought.
class SweepsResultCell : public engine::TableViewCell {
public:
    /// `pattern` gives the size and the font of a line.
    static engine::Size sizeOf(const Sweep::Report& round, const SweepsResultItem& pattern);
    void setData(const Sweep::Report& round, const SweepsResultItem& pattern);
};

/// The list of the rounds that a sweep has finished.
class SweepsResultView : public engine::Node, public VariableCellTableViewDataSource {
public:
    /// Takes the place and size of `area`.
    void initTable(const engine::Node& area, ScrollBarLayer* scrollBar);
    /// Reads the model's results, and scrolls to the first.
    void refreshUI();

private:
    int numberOfCellsInTableView(VariableCellTableView*) override { return static_cast<int>(m_rounds.size()); }
    bool hasFixedCellSize() override { return false; }
    engine::Size cellSizeForTable(VariableCellTableView*) override { return m_pattern->contentSize(); }
    engine::Size cellSizeForIndex(VariableCellTableView*, int index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(VariableCellTableView* table, int index) override;

    engine::Ref<SweepsResultItem> m_pattern;
    engine::Ref<VariableCellTableView> m_table;
    /// A copy, since replies change the model's while the list may be scrolling.
    std::vector<Sweep::Report> m_rounds;
};
