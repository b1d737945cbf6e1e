/*
 * Runs the equipment screen on top of the paged list: it picks the controls each view shows,
 * gathers the ticked type filters and turns taps on buttons and tabs into notifications. The
 * mediators set the view and then the items, and the select-all and deselect buttons are worked
 * out again after both. What is checked lives in the base class. This screen only asks for it, and
 * sends the OK press through the base's button signal.
 */
#include "Equipment/View/EquipListLayer.h"

#include "Common/UI/HintBubble.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Equipment/EquipNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "engine/layout/Binder.h"

using namespace engine;
using Notify = EquipNotifications;

namespace {

constexpr int kMostUrgent = std::numeric_limits<int>::min();
// Only the text of the counter. What stops a further check is `m_maxCheckCount`, which the sale
// sets to 20 as well, so the two numbers must change together.
constexpr int kShownSaleLimit = 20;
constexpr int kBubbleZ = 100;

// The values serve both as the tab numbers passed to `_onTabChangeHandler` and as the child tag in
// `hideScrollTab`.
enum Tab { kEquipTab, kScrollTab, kFragmentTab };

void send(std::string_view name)
{
    mvc::send(ModuleNames::EQUIP, name);
}

} // namespace

// The array place is the type less 1, so type 3 sits in `filters[2]`. The nodes already in
// `filterNode` serve only to give positions, and a type without such a node keeps the box's
// default position.
std::array<Ref<CheckBox>, 4> makeTypeFilters(Node* filterNode, Object* owner, std::function<void()> changed)
{
    std::array<Ref<CheckBox>, 4> filters;
    for (int type = qv_res::EQUIP_ATTACK; type <= qv_res::EQUIP_HP; ++type) {
        // The same picture for both states, as the filters have always had.
        const std::string picture = fmt::format("UI/common/equip_check_{}.png", type);
        const auto box = CheckBox::create(picture, picture);
        if (const Node* place = filterNode->childByTag(type))
            box->setPosition(place->position());
        box->setTag(type);
        box->setSelected(false);
        // Connected after `setSelected(false)`, so setting the first state cannot reach `changed`.
        box->setChangeHandler(owner, [changed](bool) { changed(); });
        filters[type - qv_res::EQUIP_ATTACK] = box;
    }
    // Has to wait until the loop above has read every position, because it removes the nodes that
    // hold them.
    filterNode->removeAllChildren();
    for (const auto& box : filters)
        filterNode->addChild(box);
    return filters;
}

// With the boxes tagged 2 and 4 ticked the result is {2, 4}. Null boxes are skipped, so an array
// that has not been filled yet gives an empty result, which the mediators take as no filter at
// all.
std::vector<qv_res::EquipType> tickedTypes(const std::array<Ref<CheckBox>, 4>& filters)
{
    std::vector<qv_res::EquipType> types;
    for (const auto& box : filters)
        if (box && box->isSelected())
            types.push_back(qv_res::EquipType{box->tag()});
    return types;
}

void EquipListLayer::bind(Binder& layout)
{
    EquipListLayerBase::bind(layout);
    layout.member("filterNode", m_filterNode);
    layout.member("exchangeNode", m_exchangeNode);
    layout.member("protectSelectStatNode", m_protectSelectStatNode);
    layout.member("selectStatNode", m_selectStatNode);
    layout.member("protectCountLabel", m_protectCountLabel);
    layout.member("totalExchangeLabel", m_totalExchangeLabel);
    layout.member("selectedCountTxt", m_selectedCountTxt);
    layout.member("totalIncomeTxt", m_totalIncomeTxt);
    layout.member("okButton", m_okButton);
    layout.member("deselectButton", m_deselectButton);
    layout.member("selectAllButton", m_selectAllButton);
    layout.member("equipSetButton", m_equipSetButton);
    layout.member("tabNode", m_tabNode);
    layout.member("exchangeButton", m_exchangeButton);
    layout.member("protectButton", m_protectButton);
    layout.member("equipBubble", m_equipBubble);
    layout.selector("onOkButtonClick", &EquipListLayer::_onOkButtonClick);
    layout.selector("onDeselectButtonClick", [this] {
        setCurrentPageSelected(false);
        _checkSelectAllState();
    });
    layout.selector("onSelectAllButtonClick", [this] {
        setCurrentPageSelected(true);
        _checkSelectAllState();
    });
    layout.selector("onExchangeButtonClick", [] { send(Notify::SHOW_EQUIP_EXCHANGE); });
    layout.selector("onProtectButtonClick", [] { send(Notify::SHOW_EQUIP_PROTECT); });
    layout.selector("onGoEquipSetClick", [] { send(Notify::SHOW_EQUIP_SET_PAGE); });
}

void EquipListLayer::onLoaded()
{
    EquipListLayerBase::onLoaded();
    m_tabs = TabControl::create(m_tabNode, this, &EquipListLayer::_onTabChangeHandler);
    addChild(m_tabs, m_tabNode->zOrder());
    m_tabs->select(kEquipTab);
    // The notification carries no types. Whoever handles it asks for them through
    // `getSelectedTypes()`.
    m_filters = makeTypeFilters(m_filterNode, this, [] { send(Notify::SWITCH_EQUIP_LIST_TYPE); });
    m_protectButton->setTouchPriority(kMostUrgent);
    m_equipBubble->addHintKeys({"equipCount"});
    m_equipBubble->setZOrder(kBubbleZ);
}

std::vector<qv_res::EquipType> EquipListLayer::getSelectedTypes() const
{
    return tickedTypes(m_filters);
}

void EquipListLayer::hideScrollTab()
{
    if (Node* tab = m_tabs->childByTag(kScrollTab))
        tab->setVisible(false);
}

// The colour is set on each call, so a call without one turns the text white again.
void EquipListLayer::setTotalIncome(std::int64_t amount, Color color)
{
    m_totalIncomeTxt->setText(std::to_string(amount));
    m_totalIncomeTxt->setColor(color);
}

void EquipListLayer::refreshEquipGrow(const qv_proto::Equipment& record)
{
    refreshItem(record);
}

// In a sale the urgent touch priority moves from the protect button to the select-all button.
// `_checkSelectAllState()` comes last because it may override the priorities and visibility set
// here. It reads `canSelectAll()`, so that flag should be set before the view type.
void EquipListLayer::setViewType(EquipViewType viewType)
{
    EquipListLayerBase::setViewType(viewType);
    const bool selling = viewType == Sell;
    m_selectAllButton->setTouchPriority(selling ? kMostUrgent : 0);
    m_deselectButton->setTouchPriority(0);
    m_protectButton->setTouchPriority(selling ? 0 : kMostUrgent);

    m_exchangeNode->setVisible(selling);
    for (Node* browsing : {m_protectButton.get(), m_exchangeButton.get(), m_equipSetButton.get()})
        browsing->setVisible(viewType == Browse);
    m_protectSelectStatNode->setVisible(viewType == Protect);
    m_okButton->setVisible(selling || viewType == Protect);
    _checkSelectAllState();
}

void EquipListLayer::setData(const Items& items, int page)
{
    // `kSamePage` becomes page 1 here, unlike in the base class: a list with a new filter starts
    // at its beginning. The buttons are judged afterwards, since they depend on the new items and
    // page.
    EquipListLayerBase::setData(items, page == kSamePage ? 1 : page);
    _checkSelectAllState();
}

void EquipListLayer::_checkSelectAllState()
{
    // An empty page would pass `isCurrentPageSelected()`, as 0 checked rows equal 0 rows, and the
    // deselect button would appear with nothing to deselect. This case therefore comes first and
    // shows a disabled select-all button.
    if (items().empty() && canSelectAll()) {
        m_selectAllButton->setVisible(true);
        m_selectAllButton->setEnabled(false);
        m_deselectButton->setVisible(false);
        return;
    }
    // Undoes the disabling left by an earlier empty list.
    m_selectAllButton->setEnabled(true);
    if (!canSelectAll()) {
        m_selectAllButton->setVisible(false);
        m_deselectButton->setVisible(false);
        return;
    }
    const bool pageChecked = isCurrentPageSelected();
    // Exactly one of the two buttons shows from here on, and the urgent priority goes with it so
    // that the hidden one does not compete for the touch.
    m_selectAllButton->setVisible(!pageChecked);
    m_deselectButton->setVisible(pageChecked);
    m_selectAllButton->setTouchPriority(pageChecked ? 0 : kMostUrgent);
    m_deselectButton->setTouchPriority(pageChecked ? kMostUrgent : 0);
}

void EquipListLayer::_refreshSelectedCount()
{
    // Three checked items read "3/20" here and "3" in the protection's counter. Both are written
    // whatever the view, and `setViewType` decides which controls can be seen.
    m_selectedCountTxt->setText(fmt::format("{}/{}", checkedCount(), kShownSaleLimit));
    m_protectCountLabel->setText(std::to_string(checkedCount()));
}

void EquipListLayer::_onOkButtonClick()
{
    // Goes out while the checks still stand, because the handlers read them with
    // `getCheckIndexs()`.
    m_buttonSignal.emit(EquipListButton::kOk);
    // Also emits the check signal. The sale's handler empties the checks with `clearCheck()`,
    // which is silent, so this is what brings the total income back to 0.
    setCurrentPageSelected(false);
    _checkSelectAllState();
}

void EquipListLayer::_onTabChangeHandler(int tab)
{
    // Set before the notification, which can replace the scene and so lead to `onExit()`.
    m_leaving = true;
    if (tab == kScrollTab)
        send(Notify::SHOW_SCROLL_LIST);
    else if (tab == kFragmentTab)
        send(Notify::SHOW_EQUIP_FRAGMENT_LIST);
}

void EquipListLayer::goBack()
{
    // Selling happens in this screen: back leaves the sale for the plain list.
    if (getViewType() == Sell)
        return send(Notify::SHOW_EQUIP_LIST);
    // Sets `m_leaving` and pops the page, so `onExit()` records nothing for a screen the player
    // has backed out of.
    EquipListLayerBase::goBack();
}

void EquipListLayer::onEnter()
{
    EquipListLayerBase::onEnter();
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::Equipment);
}

void EquipListLayer::onExit()
{
    EquipListLayerBase::onExit();
    // Leaving by another way, such as a button that opens a different screen, records the plain
    // list as the page to return to, whatever view was showing.
    if (!m_leaving)
        PageStackManager::instance().pushPage({ModuleNames::EQUIP, Notify::SHOW_EQUIP_LIST, std::int64_t{0}});
}

void SelectArmEquipListLayer::bind(Binder& layout)
{
    EquipListLayerBase::bind(layout);
    layout.member("upgradeButton", m_upgradeButton);
    layout.member("composeButton", m_composeButton);
    layout.selector("onUpgradeClick", [] {});
    layout.selector("onConsolidataClick", [] {});
}
