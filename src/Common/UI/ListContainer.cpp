/*
 * Pages through a list with a limited pool of cells, at most three pages' worth, in which item i
 * goes to cell i modulo the pool's size. setItems() fills the pool and shows page 1. After that,
 * scrollToPage() leads to settle(), whose updateItems() hands cells to the pages around the
 * current one, while onScrolled() only changes which cells are visible. Selection is kept by item
 * index, so showSelection() has to run whenever cells change items or are newly built.
 */
#include "Common/UI/ListContainer.h"

#include "engine/base/Clock.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kLivePages = 3;
constexpr float kSetUpInterval = 0.05f;
/// A finger that moves no farther than this taps.
constexpr float kTapReach = 20;

// n cells take n * cell + (n - 1) * gap, hence the gap added to the view: 320 with cells of 100
// and gaps of 10 gives 330 / 110 = 3. At least 1 is returned, because perPage() is used as a
// divisor.
int cellsAlong(float view, float cell, float gap)
{
    return cell + gap > 0 ? std::max(static_cast<int>((view + gap) / (cell + gap)), 1) : 1;
}

} // namespace

bool sortItemFun(const ItemRender* a, const ItemRender* b)
{
    const auto key = [](const ItemRender* cell) {
        return std::tuple(cell->page(), -cell->position().y, cell->position().x);
    };
    return key(a) < key(b);
}

ListContainerBase::ListContainerBase(Size view, Size cell, Size gap, LayoutType layout, ItemRenderMaker maker,
                                     int touchPriority)
    : PageScrollView(view, touchPriority),
      m_maker(std::move(maker)),
      m_cellSize(cell),
      m_step(cell.width + gap.width, cell.height + gap.height),
      m_columns(cellsAlong(view.width, cell.width, gap.width)),
      m_rows(layout == LayoutType::Grid ? cellsAlong(view.height, cell.height, gap.height) : 1)
{
    // The width includes the gap after the last column, so columns keep one even step across page
    // borders, as placeOf() expects.
    setPageSize({m_columns * m_step.width, view.height});
}

void ListContainerBase::setItems(std::vector<Ref<Object>> items)
{
    m_items = std::move(items);
    m_selection.clear();
    const int count = static_cast<int>(m_items.size());
    while (std::ssize(m_renders) < std::min(count, kLivePages * perPage())) {
        m_renders.push_back(m_maker());
        m_renders.back()->setScale(m_itemScale);
        container()->addChild(m_renders.back());
    }
    // Otherwise renderAt() would find a matching index and updateItems() would leave the old
    // list's item in the cell.
    for (ItemRender* render : m_renders) {
        render->m_data = nullptr;
        render->m_dataIndex = -1;
    }
    setTotalPage((count + perPage() - 1) / perPage());
    PageScrollView::scrollToPage(1, false);
    updateItems();
}

// With 3 columns, 2 rows and steps of 110 by 120, item 7 is the second on page 2: column 4 with
// one row below, so {440, 120}.
Vec2 ListContainerBase::placeOf(int dataIndex) const
{
    const int onPage = dataIndex % perPage();
    const int column = (pageOf(dataIndex) - 1) * m_columns + onPage % m_columns;
    const int rowsBelow = m_rows - 1 - onPage / m_columns;
    return {column * m_step.width, rowsBelow * m_step.height};
}

ItemRender* ListContainerBase::renderAt(int dataIndex) const
{
    if (dataIndex < 0 || m_renders.empty())
        return nullptr;
    ItemRender* render = m_renders[dataIndex % m_renders.size()];
    return render->m_dataIndex == dataIndex ? render : nullptr;
}

Ref<RenderTexture> ListContainerBase::getRenderCapture()
{
    const auto picture = make<RenderTexture>(viewSize());
    picture->paint(container());
    return picture;
}

void ListContainerBase::updateItems()
{
    // The window starts a page before the current one but stays inside the list: of 10 pages, page
    // 10 gives 8 to 10. The inner max keeps the bounds in order for short and empty lists.
    const int firstPage = std::clamp(currentPage() - 1, 1, std::max(pageCount() - kLivePages + 1, 1));
    const int first = (firstPage - 1) * perPage();
    const int end = std::min<int>(first + kLivePages * perPage(), m_items.size());
    // The window is no longer than the pool, so no two of its items compete for one cell.
    for (int index = first; index < end; ++index)
        if (!renderAt(index))
            assign(*m_renders[index % m_renders.size()], index);
    showSelection();
    showRendersInSight();
}

void ListContainerBase::assign(ItemRender& render, int dataIndex)
{
    render.m_data = m_items[dataIndex];
    render.m_dataIndex = dataIndex;
    render.m_page = pageOf(dataIndex);
    render.setPosition(placeOf(dataIndex));
    if (render.m_uiReady)
        render.refreshUI();
    else if (m_lazyUI)
        schedule(&ListContainerBase::setUpNext, kSetUpInterval);
    else
        setUp(render);
}

void ListContainerBase::setUp(ItemRender& render)
{
    render.initUI();
    render.m_uiReady = true;
    render.refreshUI();
}

void ListContainerBase::setUpNext()
{
    std::vector<ItemRender*> waiting;
    for (ItemRender* render : m_renders)
        if (render->m_data && !render->m_uiReady)
            waiting.push_back(render);
    if (waiting.empty())
        return unschedule(&ListContainerBase::setUpNext);

    std::ranges::sort(waiting, sortItemFun);
    // The list is sorted, so this finds the topmost, leftmost waiting cell of the current page.
    // Other pages get their turn when that page is done.
    const auto inSight = std::ranges::find(waiting, currentPage(), &ItemRender::page);
    setUp(inSight != waiting.end() ? **inSight : *waiting.front());
    showSelection();
}

// Paging

void ListContainerBase::scrollToPage(int page, bool animated)
{
    const int before = currentPage();
    PageScrollView::scrollToPage(page, animated);
    if (currentPage() == before)
        return;
    // An animated turn leaves the cells as they are until it is over, and onTouchBegan() refuses
    // touches until then. The listener hears of the new page at once, before settle().
    if (animated)
        scheduleOnce(&ListContainerBase::settle, kTurnSeconds);
    else
        settle();
    if (const auto listener = m_scrollDelegate.lock())
        listener->didScroll(currentPage());
}

void ListContainerBase::settle()
{
    updateItems();
    for (ItemRender* render : m_renders)
        if (render->m_data && render->page() == currentPage())
            render->scrollToView();
}

void ListContainerBase::onScrolled()
{
    PageScrollView::onScrolled();
    showRendersInSight();
    gsm_lastScrollTime = Clock::instance().steadyMs();
}

void ListContainerBase::showRendersInSight()
{
    // Half a point spares a neighbouring page that only rounding brings into sight.
    const float reach = pageWidth() - 0.5f;
    for (ItemRender* render : m_renders) {
        // With pages 330 wide and an offset of -400, page 2 lies at -70 and page 3 at 260, so both
        // show. At -330 page 2 shows alone.
        const float pageLeft = (render->page() - 1) * pageWidth() + contentOffset().x;
        render->setVisible(render->m_data && std::abs(pageLeft) < reach);
    }
}

// Touches and selection

bool ListContainerBase::onTouchBegan(Touch& touch)
{
    return !isScheduled(&ListContainerBase::settle) && PageScrollView::onTouchBegan(touch);
}

void ListContainerBase::onTouchEnded(Touch& touch)
{
    PageScrollView::onTouchEnded(touch);
    if (touch.travel().length() <= kTapReach)
        _selectTest(touch.location());
}

void ListContainerBase::_selectTest(Vec2 world)
{
    const Vec2 point = container()->toLocal(world);
    const auto hit = std::ranges::find_if(m_renders, [&](const ItemRender* render) {
        return render->isVisible() && Rect(render->position(), m_cellSize).contains(point);
    });
    if (hit == m_renders.end())
        return;

    const int index = (*hit)->m_dataIndex;
    // A single choice replaces the last one. With multiple selection a second tap deselects, even
    // when the limit is reached: with a limit of 2 and {3, 5} chosen, a tap on 8 is ignored
    // without telling the listener, and one on 5 removes it.
    if (!m_multiSelect)
        m_selection = {index};
    else if (!m_selection.erase(index) && (isFull() || !m_selection.insert(index).second))
        return;
    showSelection();
    if (const auto listener = m_selectDelegate.lock())
        m_selection.contains(index) ? listener->selectHandler(index) : listener->unSelectHandler(index);
}

void ListContainerBase::showSelection()
{
    for (ItemRender* render : m_renders) {
        // A cell without its nodes is passed over with m_selected unchanged, so the call after its
        // set-up still sees the difference and reports it.
        if (!render->m_uiReady)
            continue;
        const bool isSelected = m_selection.contains(render->m_dataIndex);
        if (std::exchange(render->m_selected, isSelected) != isSelected)
            render->selectHandler(isSelected);
        render->lockHandler(m_multiSelect && isFull() && !isSelected);
    }
}
