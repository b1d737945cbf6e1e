#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/RowList.h"
#include "Common/UI/SwipePager.h"
#include "Equipment/View/EquipListItem.h"

#include <set>

class ScrollBarLayer;

enum EquipListMode : int {
    DetailOnTap = 0, ///< A tap on a row opens the item's detail.
    CheckOnTap = 1,  ///< A tap on the icon opens the detail, elsewhere it checks or picks the row.
};

/// What `m_buttonSignal` carries.
struct EquipListButton {
    static constexpr std::string_view kOk = "okButton";
    static constexpr std::string_view kHome = "homeButton";
};

/// A screen that lists equipment ten to a page, turned by a sideways swipe, and reports a picked item or keeps a set
/// of checked ones. Every index is one into the whole list.
///
/// Set it up first (`initUI`, `setViewType`, the checks and their limit), and give it the items last. Its layout
/// names "listRect", "originItem", "scrollBar", the two counters and the selectors "onBackHomeClick" and
/// "onNavigationClick".
class EquipListLayerBase : public GameScreen {
public:
    using Items = std::vector<EquipVO>;
    static constexpr int kSamePage = -1;

    virtual void initUI(EquipListMode mode) { m_listMode = mode; }
    virtual void setViewType(EquipViewType viewType) { m_viewType = viewType; }
    EquipViewType getViewType() const { return m_viewType; }
    virtual void setData(const Items& items, int page);
    const Items& items() const { return m_allItems; }
    void setCanCheck(bool canCheck) { m_canCheck = canCheck; }
    void setCanSelectAll(bool canSelectAll) { m_canSelectAll = canSelectAll; }

    /// Ascending.
    std::vector<int> getCheckIndexs() const { return {m_checked.begin(), m_checked.end()}; }
    void setCheckIndexs(const std::vector<int>& indexes);
    void clearCheck();
    /// Drops the connections to the button and check signals, and the checks.
    void clear();
    bool isCurrentPageSelected() const;
    /// Checks no more than the limit allows.
    void setCurrentPageSelected(bool select);

    int getCurrentPage() const { return m_pager->page(); }
    void setCurrentPage(int page) { m_pager->show(static_cast<int>(m_allItems.size()), page); }
    engine::Vec2 getListContentOffset() const { return m_table->contentOffset(); }
    void setListContentOffset(engine::Vec2 offset);
    /// The item as the server now has it, in the list and in the rows that show it.
    void refreshItem(const qv_proto::Equipment& record);

    /// The most items that can be checked. With 1, a check also presses OK.
    int m_maxCheckCount = 0;
    /// Taps that would check or pick a row do nothing while this is off.
    bool m_itemTouchEnabled = true;
    /// An item was picked without checks; the list holds its index alone.
    engine::Signal<const std::vector<int>&> m_selectSignal;
    /// The checks changed; the list holds them all.
    engine::Signal<std::vector<int>> m_checkSignal;
    engine::Signal<std::string_view> m_buttonSignal;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

protected:
    /// Follows every change of the checks or the page.
    virtual void _refreshSelectedCount() {}
    /// The screen is being left by its own back button or tabs, so it records no page to return to.
    bool m_leaving = false;
    bool canSelectAll() const { return m_canSelectAll; }
    int checkedCount() const { return static_cast<int>(m_checked.size()); }

    void goBack() override;
    void navigate() override;

private:
    void showPage();
    void showRow(EquipListItemTableViewCell& cell, int row) const;
    void showCheck(EquipListItemTableViewCell& cell, int index) const;
    void _refreshLock();
    void onRowTapped(EquipListItemTableViewCell* cell, const engine::Touch&);
    void toggle(int index);
    bool limitReached() const { return checkedCount() >= m_maxCheckCount; }
    int firstIndex() const { return m_pager->firstIndex(); }
    int endIndex() const { return m_pager->endIndex(); }

    Items m_allItems;
    std::set<int> m_checked;
    EquipListMode m_listMode = DetailOnTap;
    EquipViewType m_viewType = Browse;
    bool m_canCheck = false;
    bool m_canSelectAll = false;

    engine::Ref<RowList<EquipListItemTableViewCell>> m_table;
    engine::Ref<SwipePager> m_pager;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Node> m_listRect, m_originItem, m_pageCountNode, m_equipCountNode;
    engine::Ref<engine::Label> m_pageCountTxt, m_equipCountTxt;
};
