/*
 * Keeps a loading row beyond the end of a list and guards against two fetches at once.
 * setHasExtraData() adds or removes the row, and scrolling places it anew. A derived list learns
 * of a pull through onPulled(), claims the fetch with beginLoading() and must call endLoading()
 * before the next can start.
 */
#include "Common/UI/PagedListView.h"

#include "Common/Util/Layouts.h"
#include "engine/text/Label.h"

using namespace engine;

Ref<CommonLoadingItemLayer> CommonLoadingItemLayer::createCommonLoadingItemLayer()
{
    return readLayout<CommonLoadingItemLayer>("common_loading_item.ccbi");
}

void CommonLoadingItemLayer::bind(Binder& layout)
{
    layout.member("loadingNode", m_loadingNode);
    layout.member("lbLoadingTipsStatic", m_lbLoadingTipsStatic);
    layout.member("lbLoadingTipsDynamic", m_lbLoadingTipsDynamic);
}

// The spinner and the dynamic text show together, the static text only while they are hidden.
void CommonLoadingItemLayer::setState(bool loading)
{
    m_loadingNode->setVisible(loading);
    m_lbLoadingTipsDynamic->setVisible(loading);
    m_lbLoadingTipsStatic->setVisible(!loading);
}

void CommonLoadingItemLayer::setLoadingTipsStatic(std::string_view text)
{
    m_lbLoadingTipsStatic->setText(text);
}

void CommonLoadingItemLayer::setLoadingTipsDynamic(std::string_view text)
{
    m_lbLoadingTipsDynamic->setText(text);
}

// The row is not made here, even if there is more data: makeLoadingItem() is pure virtual and
// cannot be reached from this constructor. It takes a call of setHasExtraData().
PagedListView::PagedListView(Size viewSize, bool hasExtraData) : ListView(viewSize), m_hasExtraData(hasExtraData)
{
    setVerticalFillOrder(FillOrder::TopDown);
}

void PagedListView::onTouchEnded(Touch& touch)
{
    // Read before the base class handles the release, which may end the drag and move the content.
    const bool wasPulled = isDraggedBy(touch) && isTouchMoved();
    ListView::onTouchEnded(touch);
    if (wasPulled)
        onPulled(touch);
}

void PagedListView::setHasExtraData(bool hasExtraData)
{
    m_hasExtraData = hasExtraData;
    if (hasExtraData && !m_loadingItem) {
        m_loadingItem = makeLoadingItem();
        container()->addChild(m_loadingItem);
        endLoading();
    } else if (!hasExtraData && m_loadingItem) {
        // The member is emptied first, so that nothing run by the removal still finds the row.
        std::exchange(m_loadingItem, nullptr)->removeFromParent();
    }
    placeLoadingItem();
}

float PagedListView::loadingItemHeight() const
{
    return m_loadingItem ? m_loadingItem->contentSize().height : 0;
}

bool PagedListView::beginLoading()
{
    // The order matters: without more data the flag stays untouched. Otherwise it is set in the
    // same step that reads it, so a second call gives false until endLoading().
    if (!m_hasExtraData || std::exchange(m_isLoading, true))
        return false;
    if (m_loadingItem)
        m_loadingItem->setState(true);
    return true;
}

void PagedListView::endLoading()
{
    m_isLoading = false;
    if (m_loadingItem)
        m_loadingItem->setState(false);
}

void PagedListView::onScrolled()
{
    placeLoadingItem();
    ListView::onScrolled();
}

void PagedListView::placeLoadingItem()
{
    if (m_loadingItem)
        m_loadingItem->setPosition((viewSize().width - m_loadingItem->contentSize().width) / 2, loadingItemY());
}
