/*
 * Shows the friend list as rows that fold open, loads it page by page and offers extra friend
 * slots beneath it. The tab feeds its table from the friend proxy's list, where a row's index is
 * also the index in that list. Each row copies its friend's record and uses the copy for its
 * buttons, which open other screens or send requests. The offer for slots lies under the table and
 * fades in when the player scrolls to the end. Calls that change m_rowCount do so before the table
 * is told to reload or remove.
 */
#include "Friend/View/FriendListTab.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/ScreenLink.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Find.h"
#include "Common/Util/LastOnline.h"
#include "Common/Util/Layouts.h"
#include "Friend/FriendNotifications.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "Rank/RankNotifications.h"
#include "System/Model/VIPProxy.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "net/service/NetRequest.h"

using namespace engine;
using ombrel_kbr::textOf;
using Notify = FriendNotifications;

namespace {

constexpr float kFoldSeconds = 0.2f;
constexpr std::uint8_t kPageSize = 5;
constexpr int kRemoveRow = 12002;
constexpr int kBuySlotsRow = 12009;
constexpr int kMostVipShown = 20;
constexpr int kRedVipAbove = 8;
constexpr const char* kRowSound = "230";

FriendProxy& friends()
{
    return proxy<FriendProxy>();
}

// Puts the friend list on the page stack, so that going back from the next screen leads here.
void pushReturnToList()
{
    PageStackManager::instance().pushPage({ModuleNames::FRIEND, Notify::SHOW_FRIEND_LIST, {}});
}

} // namespace

// A friend's row

Ref<FriendListItemLayer> FriendListItemLayer::create()
{
    return readLayout<FriendListItemLayer, HomeCardLayer, HintBubble>(kLayout);
}

void FriendListItemLayer::bind(Binder& layout)
{
    layout.member("friendInfoNode", m_friendInfoNode);
    layout.member("chatButton", m_chatButton);
    layout.member("btnSetInviter", m_btnSetInviter);
    layout.member("fightButton", m_fightButton);
    layout.member("deleteButton", m_deleteButton);
    layout.member("portaitSprite", m_portaitSprite);
    layout.member("upFlag", m_upFlag);
    layout.member("downFlag", m_downFlag);
    layout.member("vipSprite", m_vipSprite);
    layout.member("vipNumber", m_vipNumber);
    layout.member("nameLabel", m_nameLabel);
    layout.member("levelLabel", m_levelLabel);
    layout.member("hpLabel", m_hpLabel);
    layout.member("combatForceLabel", m_combatForceLabel);
    layout.member("nationLabel", m_nationLabel);
    layout.member("nationRankLabel", m_nationRankLabel);
    layout.member("onlineSecLabel", m_onlineSecLabel);
    layout.member("newMsgHintBubble", m_newMsgHintBubble);
    layout.selector("onChatClick", &FriendListItemLayer::onChatClick);
    layout.selector("onClick_SetInviter", &FriendListItemLayer::onSetInviterClick);
    layout.selector("onFightClick", &FriendListItemLayer::onFightClick);
    layout.selector("onDelClick", &FriendListItemLayer::onDelClick);
}

void FriendListItemLayer::onLoaded()
{
    // The nodes have to be bound before this, and the row starts folded. Opacity cascades so that
    // fading the info node or the whole row also fades what is inside.
    m_team.watch(*m_friendInfoNode, *this, *this, kFriendRowFirstTag);
    m_friendInfoNode->setCascadeOpacity(true);
    setCascadeOpacity(true);
    m_newMsgHintBubble->setVisible(false);
    doFoldAction(false);
}

// Runs on fresh and on reused rows, so it sets every label and flag again and leaves nothing of
// the former friend.
void FriendListItemLayer::setData(const ActorFriendInfoEx& entry, int index)
{
    m_entry = entry;
    (void)index;
    const int vip = entry.vip_level;
    // Levels outside 1 to 20 hide the badge. Within it the colour changes above 8: VIP 8 is white,
    // VIP 9 is red.
    const bool hasVip = vip >= 1 && vip <= kMostVipShown;
    m_vipSprite->setVisible(hasVip);
    m_vipNumber->setVisible(hasVip);
    m_vipNumber->setText(fmt::format("VIP{}", vip));
    const Color vipColor = vip > kRedVipAbove ? colors::Red : colors::White;
    m_vipSprite->setColor(vipColor);
    m_vipNumber->setColor(vipColor);
    CharacterSourceUtil::showHead(m_portaitSprite, entry.avatar);
    m_nameLabel->setText(textOf(entry.name));
    m_levelLabel->setText(std::to_string(entry.level));
    m_hpLabel->setText(std::to_string(entry.cultivation));
    m_combatForceLabel->setText(std::to_string(static_cast<std::uint32_t>(entry.gear_score)));
    m_nationLabel->setText(NationProxy::getNationName(entry.nation));
    setRankInfo(entry.rank_pos);
    m_onlineSecLabel->setText(lastOnlineText(static_cast<std::uint32_t>(entry.online_seconds)));
    m_team.show(entry.each_team_cards());
    m_team.setPlayer(entry.actor_id, entry.each_team_cards());
    const int unread = friends().getNewMsgCount(entry.actor_id);
    m_newMsgHintBubble->updateHint({}, unread);
    // Set after updateHint, so that the unread count alone decides: at 0 the bubble is hidden.
    m_newMsgHintBubble->setVisible(unread > 0);
}

void FriendListItemLayer::setRankInfo(int rank)
{
    // Zero and below mean that there is no rank, and a text stands in for the number.
    m_nationRankLabel->setText(rank > 0 ? std::to_string(rank) : tr("friendRankNone", "friend"));
}

bool FriendListItemLayer::tableCellTouchedSwallow(const Touch& touch)
{
    // A tap on a button of the open row is the button's, and does not fold the row.
    if (foldState() != FoldState::Unfolded)
        return false;
    // The buttons are looked at only in an open row, as folding hides them.
    return isOnShownButton(touch, {m_chatButton, m_fightButton, m_deleteButton, m_btnSetInviter});
}

void FriendListItemLayer::clickHandler(Node*, const Touch&)
{
    m_team.view();
}

// The two flags are opposites: an open row shows the one for folding, a folded row the other. The
// casts give the braced list a single element type, which the loop needs.
void FriendListItemLayer::showButtons(bool shown)
{
    for (Node* node :
         {static_cast<Node*>(m_chatButton), static_cast<Node*>(m_fightButton), static_cast<Node*>(m_deleteButton),
          static_cast<Node*>(m_btnSetInviter), static_cast<Node*>(m_upFlag)})
        node->setVisible(shown);
    m_downFlag->setVisible(!shown);
}

void FriendListItemLayer::doUnFoldAction(bool animated)
{
    // Undoes both ways of folding: the immediate one hides the node, while the animated one leaves
    // it visible at opacity 0.
    m_friendInfoNode->setVisible(true);
    // A fade that is still running would go on changing the opacity against the new one.
    m_friendInfoNode->stopAllActions();
    if (animated) {
        playSound(kRowSound);
        m_friendInfoNode->setOpacity(0);
        m_friendInfoNode->runAction(act::fadeIn(kFoldSeconds));
    } else {
        m_friendInfoNode->setOpacity(255);
    }
    showButtons(true);
}

void FriendListItemLayer::doFoldAction(bool animated)
{
    m_friendInfoNode->stopAllActions();
    if (animated) {
        m_friendInfoNode->runAction(act::fadeOut(kFoldSeconds));
    } else {
        m_friendInfoNode->setOpacity(0);
        m_friendInfoNode->setVisible(false);
    }
    showButtons(false);
}

// With start false the fade is stopped and full opacity restored, so that the same row object can
// be shown again.
void FriendListItemLayer::doRemoveAction(bool start)
{
    if (start) {
        runAction(act::fadeOut(kFoldSeconds));
        showButtons(false);
    } else {
        stopAllActions();
        setOpacity(255);
    }
}

void FriendListItemLayer::onChatClick()
{
    // The way back is pushed only if the chat could be opened; otherwise the stack would gain a
    // page for a screen that the player never left.
    if (ScreenLink::open(ModuleNames::FRIEND, Notify::SHOW_FRIEND_CHAT, +m_entry.actor_id))
        pushReturnToList();
}

void FriendListItemLayer::onSetInviterClick()
{
    pushReturnToList();
    mvc::send(ModuleNames::FRIEND, Notify::CMD_SHOW_WRITE_INVITE_CODE_LAYER, m_entry);
}

void FriendListItemLayer::onFightClick()
{
    if (ScreenLink::open(ModuleNames::RANK, RankNotifications::FRIEND_DUEL_REQ, m_entry))
        pushReturnToList();
}

void FriendListItemLayer::onDelClick()
{
    // Without the question's text there is nothing to ask, and so nothing is deleted.
    const std::string question = errorText(kRemoveRow);
    if (question.empty())
        return;
    // The id is captured by value when the question is asked. A row can be refilled with another
    // friend while the box is open, and the answer must still concern the friend in question.
    askYesNo(question, this,
             [friendId = +m_entry.actor_id] { NetRequest::sendFriendDelReq(PlayerProxy::ACTOR_ID, friendId); });
}

// The loading row

void FriendLoadingItemLayer::bind(Binder& layout)
{
    layout.member("loadingNode", m_loadingNode);
    layout.member("dragTips", m_dragTips);
}

// Exactly one of the two is visible: the loading sign while a page is on its way, the drag tip
// otherwise.
void FriendLoadingItemLayer::setState(bool loading)
{
    m_loadingNode->setVisible(loading);
    m_dragTips->setVisible(!loading);
}

// The slots for sale

int FriendBuyItemLayer::priceFor(int extraSlots)
{
    constexpr std::array kPrices{500, 1000, 2000, 5000};
    constexpr int kSlotsPerPurchase = 5;
    const int purchases = extraSlots / kSlotsPerPurchase;
    // std::ssize is signed, so the comparison with a signed count mixes no types.
    return purchases >= 0 && purchases < std::ssize(kPrices) ? kPrices[purchases] : 0;
}

void FriendBuyItemLayer::bind(Binder& layout)
{
    layout.member("buyButton", m_buyButton);
    layout.member("goldLabel", m_goldLabel);
    layout.selector("onBuyClick", &FriendBuyItemLayer::onBuyClick);
}

void FriendBuyItemLayer::refreshConsume()
{
    // Beyond the last price nothing is looked up, and the shown price stays.
    if (const int price = priceFor(proxy<PlayerProxy>().m_extraFriendSlots); price > 0)
        m_price = price;
    m_goldLabel->setText(std::to_string(m_price));
    // The guard still holds back a second purchase while the first is out.
    m_buyButton->setEnabled(true);
}

void FriendBuyItemLayer::onBuyClick()
{
    // Ignores a tap while the item is faded out, or while no price has been found yet.
    if (displayedOpacity() == 0 || m_price == 0)
        return;
    const std::string format = errorText(kBuySlotsRow);
    if (format.empty())
        return;
    askYesNo(formatText(format, m_price), this, [this] {
        // Refused, the purchase may be tried again; bought, the refresh that follows gives the button back.
        if (m_buying.send<qv_proto::FriendSlotBuyReq, qv_proto::FriendSlotBuyAck>(
                NetRequest::sendFriendSlotBuyReq, [this] { m_buyButton->setEnabled(true); }))
            m_buyButton->setEnabled(false);
    });
}

// The list

Ref<FriendListTab> FriendListTab::create(Node* area, Size folded, Size unfolded, ScrollBarLayer* scrollBar)
{
    auto tab = make<FriendListTab>();
    // Sizes and scroll bar are stored before the table is created with this tab as its source, so
    // they are in place should it ask for them.
    tab->m_folded = folded;
    tab->m_unfolded = unfolded;
    tab->m_scrollBar = scrollBar;
    tab->setContentSize(area->contentSize());
    tab->setPosition(area->boundingBox().origin);
    tab->m_table = QCCTableView::create(tab.get(), area->contentSize());
    tab->m_table->setDelegate(tab.get());
    tab->m_table->setHasExtraData(false);
    tab->addChild(tab->m_table);
    return tab;
}

Ref<QCCTableViewCell> FriendListTab::tableCellAtIndex(QCCTableView* table, int index)
{
    // The table's spare rows are used up before a new layout is read. If that fails, the result is
    // null; if the index has no friend, the row is returned unfilled.
    Ref<FriendListItemLayer> row = table->dequeueCell<FriendListItemLayer>();
    if (!row)
        row = FriendListItemLayer::create();
    if (const ActorFriendInfoEx* entry = elementAt(friends().m_friends, index); row && entry)
        row->setData(*entry, index);
    return row;
}

void FriendListTab::setData()
{
    auto& model = friends();
    m_rowCount = static_cast<int>(model.m_friends.size());
    // An empty list gets no loading row, whatever the model says about further pages.
    m_table->setHasExtraData(m_rowCount >= 1 && model.hasExtraData());
    m_table->loadExtra();
    constexpr int kVipForMoreSlots = 7, kMostExtraSlots = 19;
    constexpr float kBuyItemRoom = 330;
    // Slots are offered from VIP 8 on, while at most 19 extra ones are owned, which is as far as
    // priceFor has prices, and only when the whole list is loaded, as the offer stands after the
    // last row.
    const bool offersSlots = proxy<VIPProxy>().m_vipLevel > kVipForMoreSlots &&
                             proxy<PlayerProxy>().m_extraFriendSlots <= kMostExtraSlots && !model.hasExtraData();
    // Must be set before refreshBuyItem, which reads it to decide whether the item may be seen. It
    // also serves as the sign that an offer exists: 0 means none.
    m_extraHeight = offersSlots ? kBuyItemRoom * Global::g_scale : 0;
    m_table->setScrollBuffSize({0, m_extraHeight});
    if (offersSlots) {
        refreshBuyItem();
        constexpr int kRowsThatLeaveRoom = 2;
        // With one or two rows the offer is shown at once, without waiting for a scroll to the
        // end.
        if (m_rowCount <= kRowsThatLeaveRoom) {
            m_buyItem->setOpacity(255);
            m_buyItemShown = true;
            m_buyItem->setVisible(true);
        }
    } else if (m_buyItem) {
        m_buyItem->setVisible(false);
    }
}

void FriendListTab::reloadAllData()
{
    m_rowCount = static_cast<int>(friends().m_friends.size());
    m_table->reloadData();
}

// Expects the model to hold the removed friend still: with 10 entries there, the table is left
// with 9 rows. A negative index means that the row is not known, and everything is reloaded.
void FriendListTab::delFriend(int index)
{
    if (index < 0) {
        reloadAllData();
        return;
    }
    m_rowCount = static_cast<int>(friends().m_friends.size()) - 1;
    m_table->removeItem(index);
}

// Refills only the rows that have a cell at the moment; the others get their data in
// tableCellAtIndex when they come into view.
void FriendListTab::refreshVisistState()
{
    for (int i = 0; i < m_rowCount; ++i)
        if (auto* row = static_cast<FriendListItemLayer*>(m_table->cellAtIndex(i)))
            if (const ActorFriendInfoEx* entry = elementAt(friends().m_friends, i))
                row->setData(*entry, i);
}

// Changes the rank label alone, so portraits, teams and hints are not set up again.
void FriendListTab::refreshRankPos()
{
    for (int i = 0; i < m_rowCount; ++i)
        if (auto* row = static_cast<FriendListItemLayer*>(m_table->cellAtIndex(i)))
            if (const ActorFriendInfoEx* entry = elementAt(friends().m_friends, i))
                row->setRankInfo(entry->rank_pos);
}

void FriendListTab::refreshBuyItem()
{
    // Read from its layout on first use and kept from then on. It starts at opacity 0 and with a
    // negative order, so it is drawn beneath the table.
    if (!m_buyItem) {
        m_buyItem = readLayout<FriendBuyItemLayer>(FriendBuyItemLayer::kLayout);
        if (!m_buyItem)
            return;
        m_buyItem->setCascadeOpacity(true);
        m_buyItem->setOpacity(0);
        m_buyItem->setPosition({0, 65 * Global::g_scale});
        addChild(m_buyItem, -1);
    }
    m_buyItem->refreshConsume();
    // Faded out, it lies under the rows: hidden, it takes no touch meant for them.
    m_buyItem->setVisible(m_extraHeight > 0 && (m_buyItemShown || m_buyItem->opacity() > 0));
}

Ref<QCCTableViewLoadingItem> FriendListTab::tableOnloadingItem()
{
    return readLayout<FriendLoadingItemLayer>(FriendLoadingItemLayer::kLayout);
}

// Reaching the end of the table asks the server for the next page of 5, starting where the model's
// loaded part ends.
void FriendListTab::tableScrollend()
{
    loadExtraData();
}

void FriendListTab::loadExtraData()
{
    NetRequest::sendFriendListReq(static_cast<std::uint8_t>(friends().getNextStartIdx()), kPageSize);
}

void FriendListTab::scrollViewDidScroll(ScrollView* view)
{
    if (const auto bar = m_scrollBar.lock())
        bar->scrollViewDidScroll(view);
    // Without an offer only the scroll bar follows the movement.
    if (m_extraHeight == 0 || !m_buyItem)
        return;
    // Called on each scroll so that an item whose fade-out has finished gets hidden: until its
    // opacity reaches 0, it stays visible.
    refreshBuyItem();
    constexpr float kFadeSeconds = 0.5f;
    const bool atTheEnd = view->contentOffset().y >= m_table->maxContainerOffset().y;
    // m_buyItemShown remembers the direction of the last fade, so one starts only when the end is
    // reached or left, and not at every scroll step in between.
    if (m_buyItemShown && !atTheEnd) {
        m_buyItem->runAction(act::fadeOut(kFadeSeconds));
        m_buyItemShown = false;
    } else if (!m_buyItemShown && atTheEnd) {
        m_buyItem->runAction(act::fadeIn(kFadeSeconds));
        m_buyItemShown = true;
        // refreshBuyItem hides an item at opacity 0, so it has to be made visible again for the
        // fade-in to be seen.
        m_buyItem->setVisible(true);
    }
}
