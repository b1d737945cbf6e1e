/*
 * Builds the scroll page out of its layout, asks the server for the scrolls on each entry and
 * shows them when refreshScrollData hands them over. The rows read m_scrolls by index, so the
 * vector and the row count given to the table have to change together. Taps, tab changes and
 * filter changes leave as notifications, and the page does no filtering itself: getSelectedTypes
 * reports the ticked stars to whoever asks. The token counts are drawn from the proxy on entry and
 * can be set again through setTokenCount.
 */
#include "Equipment/View/EquipScrollListLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/Layouts.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipVO.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "engine/layout/Binder.h"
#include "net/service/NetRequest.h"
#include "res/goods.h"

using namespace engine;
using Notify = EquipNotifications;

namespace {

// These values are compared with the index that the tab control reports, so their order has to
// match the order of the tabs.
enum Tab { kEquipTab, kScrollTab, kFragmentTab };
constexpr int kListPriority = -6;
constexpr int kBubbleZ = 100;
// The star that the first filter box stands for; each further box stands for one star more.
constexpr int kLowestStar = 3;
/// The shop's row of the raid token.
constexpr int kRaidTokenRow = 125;

} // namespace

Ref<EquipScrollListLayer> EquipScrollListLayer::Create()
{
    return readLayout<EquipScrollListLayer, ScrollListItemLayer>(kLayout);
}

void EquipScrollListLayer::bind(Binder& layout)
{
    layout.member("scrollBar", m_scrollBar);
    layout.member("listRect", m_listRect);
    layout.member("equipCountNode", m_equipCountNode);
    layout.member("originItem", m_originItem);
    layout.member("tabNode", m_tabNode);
    layout.member("robScrollButton", m_robScrollButton);
    layout.member("addButton", m_addButton);
    layout.member("filterNode", m_filterNode);
    layout.member("combatCoutLabel", m_combatCoutLabel);
    layout.member("equipBubble", m_equipBubble);
    layout.member("freeCoutLabel", m_freeCoutLabel);
    bindTitleBar(layout);
    layout.selector("onRobScrollClick", &EquipScrollListLayer::_onRobScrollClick);
    layout.selector("onAddClick", &EquipScrollListLayer::_onAddClick);
}

void EquipScrollListLayer::onLoaded()
{
    m_tabs = TabControl::create(m_tabNode, this, &EquipScrollListLayer::_onTabChangeHandler);
    addChild(m_tabs, m_tabNode->zOrder());
    // Selecting the page's own tab sends nothing, as _onTabChangeHandler has no branch for
    // kScrollTab.
    m_tabs->select(kScrollTab);

    m_table = make<RowList<ScrollListItemLayer>>(
        m_originItem->contentSize(), [] { return ScrollListItemLayer::Create(); },
        [this](ScrollListItemLayer& row, int index) {
            // The index is used unchecked, which holds as long as the table is given exactly
            // m_scrolls.size() rows.
            row.setScroll(m_scrolls[static_cast<std::size_t>(index)]);
            row.setIsUseMode(false);
        });
    m_table->placeIn(m_listRect, m_scrollBar);
    m_table->setTouchPriority(kListPriority);
    m_table->rowTapped.connect(this, [this](ScrollListItemLayer* row, Touch) { onRowTapped(row->index()); });
    m_originItem->setVisible(false);

    // Tags run from 1 to 4 while m_filters counts from 0, hence the tag - 1 below. The tag also
    // carries the star of the box, which getSelectedTypes works out from it.
    for (int tag = 1; tag <= static_cast<int>(m_filters.size()); ++tag) {
        const auto box = CheckBox::create("UI/all_bg/equip_bag_check_bg_0.png", "UI/all_bg/equip_bag_check_bg_1.png");
        if (const Node* place = m_filterNode->childByTag(tag))
            box->setPosition(place->position());
        box->setTag(tag);
        // The new value is ignored because the boxes keep their own state, and getSelectedTypes
        // reads all of them at once.
        box->setChangeHandler(this, [](bool) { mvc::send(ModuleNames::EQUIP, Notify::SWITCH_SCROLL_LIST_TYPE); });
        m_filters[static_cast<std::size_t>(tag - 1)] = box;
    }
    // The placeholders may go only now, after their positions were read, and the boxes are added
    // afterwards, or they would be removed along with them.
    m_filterNode->removeAllChildren();
    for (const auto& box : m_filters)
        m_filterNode->addChild(box);

    m_equipBubble->addHintKeys({"equipCount"});
    m_equipBubble->setZOrder(kBubbleZ);
}

void EquipScrollListLayer::onEnter()
{
    GameScreen::onEnter();
    // The counts below come from what the proxy holds already and don't wait for the answer to
    // this request.
    NetRequest::sendGetSynthesisScrollsListReq();
    const auto& model = proxy<EquipmentProxy>();
    setTokenCount(model.m_robTokenItems, model.m_robTokens);
}

// Keeps a copy, which the rows draw from until the next call. The copy has to be in place before
// the table is told the new count, since drawing a row reads m_scrolls.
void EquipScrollListLayer::refreshScrollData(const std::vector<qv_proto::Scroll>& scrolls)
{
    m_scrolls = scrolls;
    m_table->showRowsFromTop(m_scrolls.size());
}

void EquipScrollListLayer::refreshSynthesisInfo()
{
    // The scrolls are the same, so the rows are drawn again without asking for the top of the
    // list.
    m_table->showRows(m_scrolls.size());
}

void EquipScrollListLayer::setTokenCount(int itemTokens, int freeChances)
{
    m_combatCoutLabel->setText(fmt::format("{}", itemTokens));
    m_freeCoutLabel->setText(fmt::format("{}", freeChances));
}

std::vector<int> EquipScrollListLayer::getSelectedTypes() const
{
    std::vector<int> stars;
    for (const auto& box : m_filters)
        if (box && box->isSelected())
            stars.push_back(kLowestStar - 1 + box->tag());
    return stars;
}

void EquipScrollListLayer::onRowTapped(int index)
{
    // std::ssize is signed, so the comparison with an int index stays correct for an empty list
    // too.
    if (index < 0 || index >= std::ssize(m_scrolls))
        return;
    logDebug("selcet item index {}", index);
    mvc::send(ModuleNames::EQUIP, Notify::SHOW_SCROLL_DETAIL, m_scrolls[static_cast<std::size_t>(index)]);
}

void EquipScrollListLayer::_onTabChangeHandler(int tab)
{
    if (tab == kEquipTab)
        mvc::send(ModuleNames::EQUIP, Notify::SHOW_EQUIP_LIST);
    else if (tab == kFragmentTab)
        mvc::send(ModuleNames::EQUIP, Notify::SHOW_EQUIP_FRAGMENT_LIST);
}

void EquipScrollListLayer::goBack()
{
    PageStackManager::instance().popPage();
}

void EquipScrollListLayer::_onRobScrollClick()
{
    mvc::send(ModuleNames::EQUIP, Notify::SHOW_EQUIP_SYNTHESIS, EvolutionPageVO{});
    // The pushed entry names this page's own notification, so that going back from the synthesis
    // can show the scroll list again.
    PageStackManager::instance().pushPage({ModuleNames::EQUIP, Notify::SHOW_SCROLL_LIST, std::int64_t{0}});
}

void EquipScrollListLayer::_onAddClick()
{
    // If the shop table has no such row, the tap does nothing.
    if (const auto* row = configTable<qv_res::GoodsMall>().find(kRaidTokenRow))
        mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_ITEM_BUY, *row);
}
