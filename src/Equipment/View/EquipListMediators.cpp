/*
 * Opens the equipment lists and carries out what the player does in them. Each mediator fills the
 * list from the equipment model and later turns the indexes it reports back into items, for which
 * the main list, the protection and the sale share `m_displayEquips`. All three hear the same
 * filter notification, and each acts only when its own list shows one of its views. The sale has
 * no screen of its own but changes the one the main mediator opened. Lists are held weakly, so
 * handlers lock them first and do nothing once the screen is gone.
 */
#include "Equipment/View/EquipListMediators.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/Util/Find.h"
#include "Common/Util/Layouts.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Equipment/View/EquipFragmentList.h"
#include "Equipment/View/EquipListLayer.h"
#include "Equipment/View/EquipScrollListLayer.h"
#include "Equipment/View/ScrollDetailWindow.h"
#include "Main/Game.h"
#include "Tactic/Model/TacticProxy.h"
#include "net/service/NetRequest.h"

using namespace engine;
using Notify = EquipNotifications;

namespace {

// Limits both the checks in the list and the ids in one request. The list's counter shows its own
// copy of this number.
constexpr int kMostSold = 20;
constexpr int kSoldRow = 14002;

EquipmentProxy& equipment()
{
    return proxy<EquipmentProxy>();
}

/// The ticked types, or all of them.
std::vector<qv_res::EquipType> typesOf(const std::vector<qv_res::EquipType>& ticked)
{
    return ticked.empty() ? std::vector(qv_res::kEquipTypesAsShown.begin(), qv_res::kEquipTypesAsShown.end()) : ticked;
}

// Works on its own copy, so the caller's list keeps its order. Items that compare equal may come
// out in any order.
std::vector<EquipVO> sorted(std::vector<EquipVO> items, bool (*order)(const EquipVO&, const EquipVO&))
{
    std::ranges::sort(items, order);
    return items;
}

// The result fits only a list in this same order, so call it after sorting and give the very same
// items to `setData`. If the first and third of five items are protected, it returns {0, 2}.
std::vector<int> protectedIndexes(const std::vector<EquipVO>& items)
{
    std::vector<int> indexes;
    for (int i = 0; i < std::ssize(items); ++i)
        if (items[i].isProtected)
            indexes.push_back(i);
    return indexes;
}

} // namespace

// The lists

EquipmentUIMediator::EquipmentUIMediator()
{
    on(Notify::SHOW_EQUIP_LIST, &EquipmentUIMediator::showList);
    on(Notify::SWITCH_EQUIP_LIST_TYPE, &EquipmentUIMediator::refilter);
    on(Notify::SHOW_SCROLL_LIST, &EquipmentUIMediator::showScrollList);
    on(Notify::SHOW_SLECT_EQUIP_FOR_UPGRADE, &EquipmentUIMediator::showEvolutionChoice);
    on(Notify::SWITCH_SCROLL_LIST_TYPE, &EquipmentUIMediator::refilterScrolls);
    // Without a record in the notification, or with the list already closed, nothing happens.
    on(Notify::EQUIP_ADVANCE_COMPLETED, [this](const mvc::Notification& notification) {
        const auto* record = notification.body<qv_proto::Equipment>();
        if (const auto list = m_list.lock(); list && record)
            list->refreshEquipGrow(*record);
    });
    on(Notify::SHOW_SCROLL_DETAIL, [this](const mvc::Notification& notification) {
        if (const auto* scroll = notification.body<qv_proto::Scroll>())
            if (ScrollDetailWindow* window = openOnce(m_scrollDetail, &ScrollDetailWindow::Create))
                window->setScrollData(*scroll);
    });
    forward(Notify::CHANGE_SCROLL_DETAIL_ROB, m_scrollDetail,
            [](ScrollDetailWindow& window) { window.setIsRobMode(true); });
    on(Notify::SHOW_EQUIP_FRAGMENT_LIST, &EquipmentUIMediator::showFragmentList);
    forward(Notify::ROBBERY_TOKEN_DATA, m_scrollList, [](EquipScrollListLayer& list) {
        list.setTokenCount(equipment().m_robTokenItems, equipment().m_robTokens);
    });
    for (const char* news : {Notify::SYNTHESIS_LIST_UPDATED, Notify::SYNTHESIS_SCROLL_REFRESH})
        forward(news, m_scrollList, &EquipScrollListLayer::refreshSynthesisInfo);
    on(Notify::SWITCH_EQUIP_FRAGMENT_LIST_TYPE, &EquipmentUIMediator::_showEquipFragmentData);
    on(Notify::EQUIP_FRAGMENT_DATA_UPDATED, &EquipmentUIMediator::_showEquipFragmentData);
}

// `m_list` does not keep the layer alive, so the caller must hold the returned reference until
// `changeScene` has taken the layer over.
Ref<EquipListLayer> EquipmentUIMediator::_loadEquiplistLayer()
{
    const auto list = readLayout<EquipListLayer>(EquipListLayer::kLayout);
    m_list = list;
    return list;
}

void EquipmentUIMediator::showList()
{
    const auto list = _loadEquiplistLayer();
    if (!list)
        return;
    list->initUI(DetailOnTap);
    list->setViewType(Browse);
    // Finds the layer through `m_list`, which is why loading comes first. All types are passed
    // because the filters of a new screen start unticked.
    _showEquipData(qv_res::kEquipTypesAsShown);
    changeScene(list, EquipListLayer::kLayout);
}

void EquipmentUIMediator::showEvolutionChoice()
{
    const auto list = _loadEquiplistLayer();
    if (!list)
        return;
    // Checking is not turned on, so a tap beside the icon reports the item's index through
    // `m_selectSignal`, while a tap on the icon opens the detail.
    list->initUI(CheckOnTap);
    list->setViewType(ChooseForEvolution);
    list->hideScrollTab();
    list->m_maxCheckCount = 1;
    list->m_selectSignal.connect(this, &EquipmentUIMediator::_onListCheckedHandler);
    _showEquipData(qv_res::kEquipTypesAsShown);
    changeScene(list, EquipListLayer::kLayout);
}

void EquipmentUIMediator::refilter()
{
    const auto list = m_list.lock();
    // During a sale `m_list` points to the same layer the sale uses. Without this test a tap on a
    // filter would make both mediators fill it, and this one would bring back items chosen for
    // browsing.
    if (list && (list->getViewType() == Browse || list->getViewType() == ChooseForEvolution))
        _showEquipData(typesOf(list->getSelectedTypes()));
}

void EquipmentUIMediator::_showEquipData(std::span<const qv_res::EquipType> types)
{
    const auto list = m_list.lock();
    if (!list)
        return;
    auto& model = equipment();
    // Stored in the model in exactly the order the list gets, because a picked index is later
    // looked up in `m_displayEquips`.
    model.m_displayEquips = sorted(model.getEquiplistByType(types, false), sortEquipDesc);
    list->setData(model.m_displayEquips, EquipListLayerBase::kSamePage);
}

void EquipmentUIMediator::showScrollList()
{
    const auto list = EquipScrollListLayer::Create();
    if (!list)
        return;
    m_scrollList = list;
    constexpr std::array kAllStars{3, 4, 5, 6};
    auto scrolls = equipment().getScrollFilterFragment(kAllStars);
    // Opened, the list comes by what is held; refiltered, by the filter's order alone.
    std::ranges::stable_sort(scrolls, sortScrollDesc);
    list->refreshScrollData(scrolls);
    changeScene(list, EquipScrollListLayer::kLayout);
}

void EquipmentUIMediator::refilterScrolls()
{
    const auto list = m_scrollList.lock();
    if (!list)
        return;
    // No ticked star means no filter, so all four from 3 to 6 are asked for, as when the list
    // opens.
    std::vector<int> stars = list->getSelectedTypes();
    if (stars.empty())
        stars = {3, 4, 5, 6};
    list->refreshScrollData(equipment().getScrollFilterFragment(stars));
}

void EquipmentUIMediator::showFragmentList()
{
    const auto list = readLayout<EquipFragmentListLayer>(EquipFragmentListLayer::kLayout);
    if (!list)
        return;
    // Must be set before the next call, which reaches the list only through this member.
    m_fragmentList = list;
    _showEquipFragmentData();
    changeScene(list, EquipFragmentListLayer::kLayout);
}

// Serves the opening of the list, a change of its filter and the arrival of new fragment data
// alike. The ticked types are read anew each time, so fresh data keeps the player's filter.
void EquipmentUIMediator::_showEquipFragmentData()
{
    const auto list = m_fragmentList.lock();
    if (!list)
        return;
    auto& model = equipment();
    model.m_displayFragments = model.getEquipFragmentListByType(typesOf(list->getSelectedTypes()));
    std::ranges::sort(model.m_displayFragments, sortEquipFragmentDesc);
    list->setData(model.m_displayFragments, EquipListLayerBase::kSamePage);
}

void EquipmentUIMediator::_onListCheckedHandler(const std::vector<int>& indexes)
{
    const auto list = m_list.lock();
    const auto& shown = equipment().m_displayEquips;
    // `m_displayEquips` is shared and may have been replaced since the list was filled, so the
    // index is checked against what it holds now.
    if (!list || indexes.empty() || !elementAt(shown, indexes.front()))
        return;
    list->clearCheck();
    const EvolutionPageVO page{.equipId = static_cast<int>(shown[indexes.front()].id), .scrollId = 0};
    sendNotification(Notify::SHOW_EQUIP_EVOLUTION, page);
}

// A card's slot

SelectEquipForArmUIMediator::SelectEquipForArmUIMediator()
{
    on(Notify::SHOW_SLECT_EQUIP_FOR_TACTIC, &SelectEquipForArmUIMediator::show);
    on(Notify::ARM_EQUIP_ITEM_CLICK, &SelectEquipForArmUIMediator::wear);
}

void SelectEquipForArmUIMediator::show(const mvc::Notification& notification)
{
    const auto list = readLayout<SelectArmEquipListLayer>(SelectArmEquipListLayer::kLayout);
    if (!list)
        return;
    m_list = list;
    auto& model = equipment();
    // Remembered in the model because `wear()` runs on a later notification that brings only the
    // item's id, not the slot.
    model.m_changingSlotType = notification.number(qv_res::EQUIP_ATTACK);
    const std::array type{model.m_changingSlotType};
    list->initUI(DetailOnTap);
    list->setViewType(ChooseForCard);
    // `m_displayEquips` is left alone here: a tap in this view sends the item's id, so no index
    // has to be looked up afterwards.
    list->setData(sorted(model.getEquiplistByType(type, false), sortEquipDesc), EquipListLayerBase::kSamePage);
    changeScene(list, SelectArmEquipListLayer::kLayout);
}

void SelectEquipForArmUIMediator::wear(const mvc::Notification& notification)
{
    const auto& tactic = proxy<TacticProxy>();
    const CardVO* card = tactic.getTeamCardVO(tactic.m_selectedSlot);
    const auto equipId = notification.number<std::uint32_t>();
    // The selected slot may have no card, and an id of 0 stands for no item. In either case
    // nothing is changed or sent.
    if (!card || equipId == 0)
        return;
    auto& model = equipment();
    // Comes before the request, which sends the model's `m_pendingArmIds`.
    model.changeCardArminfo(card->m_cardId, model.m_changingSlotType, equipId);
    NetRequest::sendChangeArmedEquipReq(card->m_cardId, model.m_pendingArmIds);
}

// Protection

SelectEquipForProtectMediator::SelectEquipForProtectMediator()
{
    on(Notify::SHOW_EQUIP_PROTECT, &SelectEquipForProtectMediator::_showEquipList);
    on(Notify::SWITCH_EQUIP_LIST_TYPE, &SelectEquipForProtectMediator::refilter);
}

void SelectEquipForProtectMediator::_showEquipList()
{
    const auto list = readLayout<EquipListLayer>(EquipListLayer::kLayout);
    if (!list)
        return;
    m_list = list;
    auto& model = equipment();
    model.m_displayEquips = model.getEquiplistByType(typesOf(list->getSelectedTypes()), false);
    list->clear();
    list->setCanCheck(true);
    list->initUI(CheckOnTap);
    list->setViewType(Protect);
    // As high as the number of items, so that all of them can be protected at once.
    list->m_maxCheckCount = static_cast<int>(model.m_displayEquips.size());
    list->m_buttonSignal.connect(this, &SelectEquipForProtectMediator::_onButtonClickHandler);
    list->clearCheck();
    // The checks are set before the items so that the rows already show them when `setData` fills
    // the page.
    list->setCheckIndexs(protectedIndexes(model.m_displayEquips));
    list->setData(model.m_displayEquips, EquipListLayerBase::kSamePage);
    changeScene(list, EquipListLayer::kLayout);
}

void SelectEquipForProtectMediator::refilter()
{
    const auto list = m_list.lock();
    if (!list || list->getViewType() != Protect)
        return;
    auto& model = equipment();
    // The old indexes would point at other items in the new list. The checks start again from the
    // protection stored in the model, so ticks not yet confirmed with OK are dropped.
    list->clearCheck();
    model.m_displayEquips = sorted(model.getEquiplistByType(typesOf(list->getSelectedTypes()), false), sortEquipDesc);
    // The limit follows the new list, whose length changes with the filter.
    list->m_maxCheckCount = static_cast<int>(model.m_displayEquips.size());
    list->setCheckIndexs(protectedIndexes(model.m_displayEquips));
    list->setData(model.m_displayEquips, EquipListLayerBase::kSamePage);
}

void SelectEquipForProtectMediator::_onButtonClickHandler(std::string_view button)
{
    const auto list = m_list.lock();
    if (!list || button != EquipListButton::kOk)
        return;
    // With nothing checked the player has unprotected every item listed, the last one too.
    auto& model = equipment();
    // A copy, so the loops below do not depend on what `setEquipProtected` does to the model's
    // lists.
    const auto shown = model.m_displayEquips;
    // Protection is first taken from every listed item and then given back to the checked ones.
    // With A, B and C listed and only B checked, B ends up protected and the others do not. Items
    // hidden by the filter are not touched.
    for (const EquipVO& item : shown)
        model.setEquipProtected(item.id, false);
    for (const int index : list->getCheckIndexs())
        if (const EquipVO* item = elementAt(shown, index))
            model.setEquipProtected(item->id, true);
    list->clearCheck();
    sendNotification(Notify::SHOW_EQUIP_LIST);
}

// The sale

SelectEquipForExchangeMediator::SelectEquipForExchangeMediator()
{
    on(Notify::SHOW_EQUIP_EXCHANGE, &SelectEquipForExchangeMediator::_showEquipList);
    on(Notify::EXCHANGE_EQUIP_SUCCESS, &SelectEquipForExchangeMediator::onSold);
    on(Notify::SWITCH_EQUIP_LIST_TYPE, &SelectEquipForExchangeMediator::refilter);
}

void SelectEquipForExchangeMediator::_showEquipList()
{
    // The sale takes over the list that is already open instead of loading one, so there is no
    // change of scene.
    const auto* lists = mvc::find<EquipmentUIMediator>();
    const Ref<EquipListLayer> list = lists ? lists->listLayer() : nullptr;
    // Assigned before the test, so that with no open list the other handlers find nothing rather
    // than a list from before.
    m_list = list;
    if (!list)
        return;
    auto& model = equipment();
    model.m_displayEquips = sorted(model.getEquiplistByType(typesOf(list->getSelectedTypes()), true), sortEquipAsc);
    // This layer can be set up for a sale more than once, as `onSold()` does after each sale.
    // Dropping the old connections keeps an OK press from being handled twice.
    list->clear();
    list->setCanCheck(true);
    // Before `setViewType`, which already reads it to decide on the select-all button.
    list->setCanSelectAll(true);
    list->initUI(CheckOnTap);
    list->setViewType(Sell);
    list->setTotalIncome(0);
    list->m_maxCheckCount = kMostSold;
    list->m_buttonSignal.connect(this, &SelectEquipForExchangeMediator::_onButtonClickHandler);
    list->m_checkSignal.connect(this, &SelectEquipForExchangeMediator::_onListCheckedHandler);
    list->clearCheck();
    list->setData(model.m_displayEquips, 1);
}

void SelectEquipForExchangeMediator::refilter()
{
    const auto list = m_list.lock();
    if (!list || list->getViewType() != Sell)
        return;
    auto& model = equipment();
    list->clearCheck();
    // `clearCheck()` does not emit the check signal, so the total is reset by hand.
    list->setTotalIncome(0);
    model.m_displayEquips = sorted(model.getEquiplistByType(typesOf(list->getSelectedTypes()), true), sortEquipDesc);
    list->setData(model.m_displayEquips, 1);
}

// Stays in the sale and builds it again from the model: new items, no checks, a total of 0 and the
// first page.
void SelectEquipForExchangeMediator::onSold()
{
    floatSuccessText(kSoldRow);
    _showEquipList();
}

// The list sends all of its checks at every change, so the total is added up afresh and not
// adjusted. Two checked items priced 300 and 500 give 800, and after one is unchecked the next
// call starts from 0 again. An index with no item behind it adds nothing.
void SelectEquipForExchangeMediator::_onListCheckedHandler(const std::vector<int>& indexes)
{
    const auto list = m_list.lock();
    if (!list)
        return;
    std::int64_t total = 0;
    for (const int index : indexes)
        if (const EquipVO* item = elementAt(equipment().m_displayEquips, index))
            total += EquipmentProxy::getEquipSellPrice(item->level, item->star);
    list->setTotalIncome(total);
}

void SelectEquipForExchangeMediator::_onButtonClickHandler(std::string_view button)
{
    const auto list = m_list.lock();
    auto& model = equipment();
    // A second sale before the first's reply would overwrite what the reply removes.
    if (!list || button != EquipListButton::kOk || model.m_selling)
        return;
    std::vector<std::uint64_t> ids;
    // The server is sent ids, not indexes, so each check is looked up in the list as shown. The
    // size test keeps a request to 20 ids even if more were checked.
    for (const int index : list->getCheckIndexs())
        if (const EquipVO* item = elementAt(model.m_displayEquips, index); item && ids.size() < kMostSold)
            ids.push_back(item->id);
    if (ids.empty())
        return;
    // The ids and the flag are recorded only when the request was sent. After a failed send
    // `m_selling` stays off, so the player can press OK again.
    if (NetRequest::sendExchangeEquipReq(ids)) {
        model.m_sellIds = ids;
        model.m_selling = true;
    }
    // The checks go whether or not the request was sent, so another try starts with a new choice.
    list->clearCheck();
}
