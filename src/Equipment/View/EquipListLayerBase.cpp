/*
 * Shows one page of a longer equipment list and turns taps into detail requests, picks or checks.
 * The pager gives the range of whole-list indexes on the page, and the table knows only row
 * numbers within it, so the code converts between them by adding or subtracting `firstIndex()`.
 * Checks are kept as whole-list indexes and so survive a page turn, but they mean nothing once the
 * items change. `onLoaded()` must have run before items are set, since it creates the table and
 * the pager.
 */
#include "Equipment/View/EquipListLayerBase.h"

#include "Common/UI/ScrollBarLayer.h"
#include "Equipment/EquipNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/layout/Binder.h"
#include "proto/common.h"

using namespace engine;

namespace {

constexpr SwipePager::Feel kSwipe{.touchPriority = -9, .threshold = 15};
constexpr int kPageCountersZ = 10;

} // namespace

void EquipListLayerBase::bind(Binder& layout)
{
    layout.member("scrollBar", m_scrollBar);
    layout.member("listRect", m_listRect);
    layout.member("equipCountNode", m_equipCountNode);
    layout.member("equipCountTxt", m_equipCountTxt);
    layout.member("pageCountNode", m_pageCountNode);
    layout.member("pageCountTxt", m_pageCountTxt);
    layout.member("originItem", m_originItem);
    bindTitleBar(layout);
}

void EquipListLayerBase::onLoaded()
{
    // The layout's sample row only lends its size to the table's cells and is not shown itself.
    m_originItem->setVisible(false);
    m_table = make<RowList<EquipListItemTableViewCell>>(
        m_originItem->contentSize(), [] { return make<EquipListItemTableViewCell>(); },
        [this](EquipListItemTableViewCell& cell, int row) { showRow(cell, row); });
    m_table->rowTapped.connect(this, &EquipListLayerBase::onRowTapped);
    m_table->placeIn(m_listRect, m_scrollBar);
    m_pageCountNode->setZOrder(kPageCountersZ);
    m_equipCountNode->setZOrder(kPageCountersZ);

    // The pager works on the table, so the table has to exist by now.
    m_pager = make<SwipePager>(m_table, m_pageCountNode, m_pageCountTxt, kSwipe);
    m_pager->pageChanged.connect(this, &EquipListLayerBase::showPage);
    addChild(m_pager);
}

// The checks are left as they are, so a caller that brings different items must clear or replace
// them first. The items are stored before the page is set because `setCurrentPage` passes their
// number to the pager.
void EquipListLayerBase::setData(const Items& items, int page)
{
    m_allItems = items;
    setCurrentPage(page == kSamePage ? getCurrentPage() : page);
    _refreshSelectedCount();
    m_equipCountNode->setVisible(!m_allItems.empty());
    m_scrollBar->setVisible(!m_allItems.empty());
    // The first number counts the items given here, which may be a filtered part of the bag, and
    // the second is the bag's whole capacity.
    m_equipCountTxt->setText(fmt::format("{}/{}", m_allItems.size(), proxy<PlayerProxy>().m_equipBagCapacity));
}

void EquipListLayerBase::setListContentOffset(Vec2 offset)
{
    m_table->setContentOffset(m_table->clampedOffset(offset));
}

// The list is updated first and the visible rows are then redrawn from it. A row without a cell
// gets the new data when `showRow` next fills one, and an id that is not in the list changes
// nothing.
void EquipListLayerBase::refreshItem(const qv_proto::Equipment& record)
{
    for (EquipVO& item : m_allItems)
        if (item.id == record.id)
            item.initWithEquipment(record);
    for (int index = firstIndex(); index < endIndex(); ++index)
        if (auto* cell = static_cast<EquipListItemTableViewCell*>(m_table->cellAtIndex(index - firstIndex()));
            cell && m_allItems[index].id == record.id)
            cell->row().setEquipData(m_allItems[index]);
}

// Pages and rows

void EquipListLayerBase::showPage()
{
    // The last page may be short: with 23 items at ten to a page, the third runs from 20 to 23 and
    // shows 3 rows.
    m_table->showRowsFromTop(endIndex() - firstIndex());
    _refreshLock();
}

void EquipListLayerBase::showRow(EquipListItemTableViewCell& cell, int row) const
{
    // A cell can be used again for another row, so actions and an offset left from its last use
    // are removed.
    cell.row().stopAllActions();
    cell.row().setPosition(0, 0);
    showCheck(cell, firstIndex() + row);
    // Must come before `setEquipData`, as the row applies its view type only with the next item.
    cell.row().setViewType(m_viewType);
    cell.row().setEquipData(m_allItems[firstIndex() + row]);
}

void EquipListLayerBase::showCheck(EquipListItemTableViewCell& cell, int index) const
{
    if (!m_canCheck)
        return;
    const bool checked = m_checked.contains(index);
    cell.setSeleted(checked);
    // At the limit the unchecked rows can no longer be checked, while the checked ones stay open
    // so that the player can take a check back.
    cell.row().setCheckAble(!limitReached() || checked);
}

// Redraws the whole page and not just the tapped row, because the check that reaches the limit
// locks all unchecked rows and taking one back frees them.
void EquipListLayerBase::_refreshLock()
{
    // Every row of the page that has a cell: one scrolled out of sight has none, and those after it still count.
    for (int index = firstIndex(); index < endIndex(); ++index)
        if (auto* cell = static_cast<EquipListItemTableViewCell*>(m_table->cellAtIndex(index - firstIndex())))
            showCheck(*cell, index);
}

void EquipListLayerBase::onRowTapped(EquipListItemTableViewCell* cell, const Touch&)
{
    // The notifications and signals below can replace the scene, which may drop the last other
    // reference to this screen while the method is still running.
    const Ref<Node> keepAlive = this;
    const int index = firstIndex() + cell->index();
    logDebug("selcet item index {}", index);
    // A copy, so it stays valid if a handler gives the list new items.
    const EquipVO equip = m_allItems[index];
    const bool onIcon = cell->isHeadTouchInside(m_pager->lastTouch());
    // Choosing for a card is left out of the second case because there only the icon opens the
    // detail. A tap elsewhere on the row puts the item on, as handled below.
    if ((m_listMode == CheckOnTap && onIcon) || (m_listMode == DetailOnTap && m_viewType != ChooseForCard))
        return mvc::send(ModuleNames::EQUIP, EquipNotifications::SHOW_EQUIP_DETAIL_NORMAL, equip);
    if (m_viewType == ChooseForCard) {
        if (onIcon)
            return mvc::send(ModuleNames::EQUIP, EquipNotifications::SHOW_EQUIP_DETAIL_NORMAL, equip);
        return mvc::send(ModuleNames::EQUIP, EquipNotifications::ARM_EQUIP_ITEM_CLICK, equip.id);
    }
    if (!m_itemTouchEnabled)
        return;
    if (!m_canCheck)
        return m_selectSignal.emit({index});
    toggle(index);
}

// Checks

void EquipListLayerBase::toggle(int index)
{
    // `erase` returns 0 when the index was not checked, so one call both tests and unchecks. The
    // limit is looked at only when adding.
    if (!m_checked.erase(index)) {
        if (limitReached())
            return;
        m_checked.insert(index);
    }
    _refreshLock();
    _refreshSelectedCount();
    m_checkSignal.emit(getCheckIndexs());
    if (m_maxCheckCount == 1)
        m_buttonSignal.emit(EquipListButton::kOk);
}

// Adds to the existing checks, ignores the limit and emits no signal. Call `clearCheck()` first to
// replace them.
void EquipListLayerBase::setCheckIndexs(const std::vector<int>& indexes)
{
    m_checked.insert(indexes.begin(), indexes.end());
    _refreshLock();
}

// Does not emit `m_checkSignal`, so an owner that shows something worked out from the checks must
// reset it itself.
void EquipListLayerBase::clearCheck()
{
    m_checked.clear();
    _refreshLock();
    _refreshSelectedCount();
}

// Lets the same screen be set up again: without it a second `connect` would make each handler run
// twice. The rows are not redrawn and `m_selectSignal` keeps its connections.
void EquipListLayerBase::clear()
{
    m_buttonSignal.clear();
    m_checkSignal.clear();
    m_checked.clear();
}

// Counts the checks inside the page, which the ordered set makes possible with two searches. For a
// page from 10 to 20 and checks on 3 and on 10 to 19, the distance is 10, equal to the page's 10
// rows, so the result is true.
bool EquipListLayerBase::isCurrentPageSelected() const
{
    return std::distance(m_checked.lower_bound(firstIndex()), m_checked.lower_bound(endIndex())) ==
           endIndex() - firstIndex();
}

void EquipListLayerBase::setCurrentPageSelected(bool select)
{
    for (int index = firstIndex(); index < endIndex(); ++index) {
        if (!select)
            m_checked.erase(index);
        else if (!limitReached())
            m_checked.insert(index);
    }
    _refreshLock();
    _refreshSelectedCount();
    m_checkSignal.emit(getCheckIndexs());
}

// Buttons

void EquipListLayerBase::goBack()
{
    // Set before the pop, which can already lead to `onExit()`.
    m_leaving = true;
    PageStackManager::instance().popPage();
}

void EquipListLayerBase::navigate()
{
    m_buttonSignal.emit(EquipListButton::kHome);
    GameScreen::navigate();
}
