#pragma once

#include "Common/UI/CCSwapWindow.h"
#include "Common/UI/PageScrollView.h"
#include "engine/base/Signal.h"

#include <cstdint>
#include <set>

/// When any list container last moved, in `Clock::steadyMs()`. Cells put off costly work while the player swipes.
inline std::int64_t gsm_lastScrollTime = 0;

/// One cell of a ListContainer, placed by its bottom left corner. It is used again for other items.
class ItemRender : public engine::Node {
public:
    template <class T = engine::Object>
    T* getData() const
    {
        return dynamic_cast<T*>(m_data.get());
    }
    int dataIndex() const { return m_dataIndex; }
    /// Counted from 1.
    int page() const { return m_page; }
    bool isSelected() const { return m_selected; }
    bool isUIReady() const { return m_uiReady; }

protected:
    /// Builds the cell's nodes, once.
    virtual void initUI() = 0;
    /// Shows getData(), which is never null here. Follows initUI() and every change of the item.
    virtual void refreshUI() = 0;
    virtual void selectHandler(bool /*selected*/) {}
    /// Whether the cell cannot be selected, because as many others are as may be.
    virtual void lockHandler(bool /*locked*/) {}
    /// The cell's page has become the current one. With lazy set-up this may come before initUI().
    virtual void scrollToView() {}

private:
    friend class ListContainerBase;

    engine::Ref<engine::Object> m_data;
    int m_dataIndex = -1;
    int m_page = 0;
    bool m_selected = false;
    bool m_uiReady = false;
};

/// The order in which cells are read: by page, then from the top, then from the left.
bool sortItemFun(const ItemRender* a, const ItemRender* b);

/// Hears of taps on a list's items. Whoever implements this or the next must also be an engine object.
class SelectDelegate {
public:
    virtual void selectHandler(int dataIndex) = 0;
    /// Only with multiple selection.
    virtual void unSelectHandler(int /*dataIndex*/) {}

protected:
    ~SelectDelegate() = default;
};

/// Hears that another page has become the current one.
class ScrollDelegate {
public:
    virtual void didScroll(int page) = 0;

protected:
    ~ScrollDelegate() = default;
};

/// Makes a new cell: `engine::make<MyCell>`, or a lambda.
using ItemRenderMaker = std::function<engine::Ref<ItemRender>()>;

enum class LayoutType { Grid, OneRow };

/// All of ListContainer that does not depend on the type of the items.
class ListContainerBase : public PageScrollView, public RenderCapture {
public:
    ListContainerBase(engine::Size view, engine::Size cell, engine::Size gap, LayoutType layout, ItemRenderMaker maker,
                      int touchPriority = 0);

    void scrollToPage(int page, bool animated) override;
    /// The cell that holds an item now; null if its page is too far from the current one.
    ItemRender* renderAt(int dataIndex) const;
    /// A picture of the cells in sight, as large as the view.
    engine::Ref<engine::RenderTexture> getRenderCapture() override;

    // To be set before the items.
    float m_itemScale = 1;
    bool m_lazyUI = false; ///< Builds one cell at a time, over several frames, and those in sight first.
    bool m_multiSelect = false;
    int m_maxSelection = 0; ///< 0 is no limit.

    engine::Weak<SelectDelegate> m_selectDelegate;
    engine::Weak<ScrollDelegate> m_scrollDelegate;

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

protected:
    void setItems(std::vector<engine::Ref<engine::Object>> items);
    void onScrolled() override;

private:
    int perPage() const { return m_columns * m_rows; }
    int pageOf(int dataIndex) const { return dataIndex / perPage() + 1; }
    bool isFull() const { return m_maxSelection > 0 && std::ssize(m_selection) >= m_maxSelection; }
    engine::Vec2 placeOf(int dataIndex) const;
    void updateItems();
    void assign(ItemRender& render, int dataIndex);
    void setUp(ItemRender& render);
    void setUpNext();
    void settle();
    void showRendersInSight();
    void showSelection();
    void _selectTest(engine::Vec2 world);

    ItemRenderMaker m_maker;
    engine::Size m_cellSize;
    engine::Size m_step; ///< From one cell to the next.
    int m_columns;
    int m_rows;
    std::vector<engine::Ref<engine::Object>> m_items;
    std::vector<engine::Ref<ItemRender>> m_renders; ///< Item i is in cell i modulo their number.
    std::set<int> m_selection;
};

/// Shows engine objects in a grid of cells, page by page. However many there are, it has cells for three pages only.
template <class T>
class ListContainer : public ListContainerBase {
public:
    using ListContainerBase::ListContainerBase;

    /// Shows the first page, with nothing selected.
    void setDateProvider(const std::vector<engine::Ref<T>>& items) { setItems({items.begin(), items.end()}); }
};
