/*
 * Shows a leader the friends who can be asked into the room, as a table of rows that unfold to
 * reveal a friend's team, and sends one request for the ticked ones. The model returned by
 * teamFight() holds both the friends and their ticks, addressed by list index. Rows are recycled,
 * so a row keeps just its index and reads the rest again whenever it is filled. A tap on a tick
 * goes straight to the model, and sending reads the model rather than the rows. The layout has to
 * be bound before the screen enters, because the list takes its sizes from the bound rectangles.
 */
#include "NeedForFight/View/Layer/NeedForFightInviteLayer.h"

#include "Common/Data/StringSetting.h"
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/ClickHandle.h"
#include "Common/UI/QActions.h"
#include "Common/UI/RankLoadingItemLayer.h"
#include "Common/Util/LastOnline.h"
#include "Common/Util/Layouts.h"
#include "Friend/Model/FriendProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "NeedForFight/View/Layer/TeamFightViews.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

using namespace engine;
using namespace qv_proto;
using namespace TeamFightViews;
using ombrel_kbr::textOf;
using Notify = NeedForFightNotifications;

namespace {

// Shared by the fade in and the fade out, so opening and closing a row take equally long.
constexpr float kFoldSeconds = 0.2f;
constexpr auto kUnfoldSound = "230";

} // namespace

void NeedForFightInviteListItem::bind(Binder& layout)
{
    layout.member("spAvatar", m_avatar);
    layout.member("lbName", m_name);
    layout.member("lbLevel", m_level);
    layout.member("lbGS", m_gearScore);
    layout.member("lbNation", m_nation);
    layout.member("lbHP", m_hp);
    layout.member("lbLastOnline", m_lastOnline);
    layout.member("spCheck", m_check);
    layout.member("btnCheck", m_checkButton);
    layout.member("spUpFlag", m_upFlag);
    layout.member("spDownFlag", m_downFlag);
    layout.member("ndTactinInfo", m_team);
    layout.selector("onBtnClick_Check", &NeedForFightInviteListItem::toggleCheck);
}

void NeedForFightInviteListItem::setData(int index)
{
    // Set before anything is drawn, since showTeam and showLastOnline look the friend up through
    // it.
    m_index = index;
    const ActorFriendInfo info = teamFight().getFriendInfoByIndex(index);
    showPlayer({m_avatar, m_name, m_level, m_gearScore}, info.avatar, textOf(info.name), info.level,
               static_cast<std::int64_t>(info.gear_score));
    // A friend who has joined no nation says so, rather than leaving the line unfinished.
    m_nation->setText(NationProxy::isNation(info.nation) ? NationProxy::getNationName(info.nation)
                                                         : tr("inviteNoNation", "TeamFight"));
    // The label bound as lbHP shows the friend's cultivation.
    m_hp->setText(formatText("%d", info.cultivation));
    // The cards are filled here only while the team node is visible; for a hidden one, unfold
    // fills them when the row opens.
    if (m_team->isVisible())
        showTeam();
    m_check->setVisible(teamFight().getFriendSelected(index));
    showLastOnline();
}

void NeedForFightInviteListItem::showTeam()
{
    // A row has room for five; a team of more shows its first five.
    HomeCardLayer::showTeam(teamFight().getFriendInfoByIndex(m_index).each_team_cards(), *m_team, kFirstCardTag);
}

void NeedForFightInviteListItem::showLastOnline()
{
    // Two sources meet here: the row's index gives the friend's actor id, and the friend list,
    // searched by that id, gives the time away.
    const ActorFriendInfo info = teamFight().getFriendInfoByIndex(m_index);
    if (const auto* known = proxy<FriendProxy>().getFriendInfo(info.actor_id))
        m_lastOnline->setText(lastOnlineText(static_cast<std::uint32_t>(known->online_seconds)));
}

void NeedForFightInviteListItem::toggleCheck()
{
    // The tick's visibility is the row's own state: it is flipped first, then copied to the model.
    // Without that write the tick would be lost at the next setData, which draws it from the
    // model.
    m_check->setVisible(!m_check->isVisible());
    teamFight().setFriendSelected(m_index, m_check->isVisible());
}

bool NeedForFightInviteListItem::isOnCheck(const Touch& touch) const
{
    return isOnShownButton(touch, {m_checkButton});
}

void NeedForFightInviteListItem::unfold(bool animated)
{
    // Shown before the fade starts and filled at once, so the cards are already in place while
    // they appear.
    m_team->setVisible(true);
    showTeam();
    if (animated) {
        m_team->stopAllActions();
        m_team->runAction(QFadeIn::create(kFoldSeconds));
        m_upFlag->setVisible(true);
        m_downFlag->setVisible(false);
    } else {
        m_team->setOpacity(Node::kOpaque);
    }
}

void NeedForFightInviteListItem::fold(bool animated)
{
    if (animated) {
        // Ends a fade still running from a quick earlier tap, which would otherwise work against
        // this one on the same node.
        m_team->stopAllActions();
        m_team->runAction(QFadeOut::create(kFoldSeconds));
        m_upFlag->setVisible(false);
        m_downFlag->setVisible(true);
    } else {
        m_team->setVisible(false);
        m_team->setOpacity(0);
    }
}

bool NeedForFightInviteListTabCellView::init()
{
    m_item = readLayout<NeedForFightInviteListItem, HomeCardLayer>(NeedForFightInviteListItem::kLayout);
    if (!m_item)
        return false;
    addChild(m_item);
    // A new row starts closed without a fade: its team is hidden and fully transparent, so the
    // first setData does not fill the cards.
    m_item->fold(false);
    return true;
}

void NeedForFightInviteListTabCellView::doUnFoldAction(bool animated)
{
    if (animated)
        playSound(kUnfoldSound);
    m_item->unfold(animated);
}

void NeedForFightInviteListTabCellView::doFoldAction(bool animated)
{
    m_item->fold(animated);
}

void NeedForFightInviteListLayer::build(Size folded, Size unfolded, Size viewSize)
{
    // Both sizes are stored before the table is made, because the table gets this object as its
    // data source and reads the row sizes from it.
    m_folded = folded;
    m_unfolded = unfolded;
    setContentSize(viewSize);
    m_table = makeTable(this, this, viewSize);
    addChild(m_table);
}

void NeedForFightInviteListLayer::reload()
{
    if (m_table)
        m_table->reloadData();
}

void NeedForFightInviteListLayer::showLastOnline()
{
    if (!m_table)
        return;
    // Rewrites the one label in place instead of reloading the table. An index for which the table
    // returns no cell fails the cast and is skipped; that friend's time is read when setData next
    // fills a row.
    for (int i = 0; i < teamFight().getFriendLstSize(); ++i)
        if (auto* cell = dynamic_cast<NeedForFightInviteListTabCellView*>(m_table->cellAtIndex(i)))
            cell->showLastOnline();
}

int NeedForFightInviteListLayer::numberOfCellsInTableView(QCCTableView*)
{
    return teamFight().getFriendLstSize();
}

Ref<QCCTableViewCell> NeedForFightInviteListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    // A recycled row still shows its former friend until setData overwrites it, so old and new
    // rows alike go through setData.
    Ref<NeedForFightInviteListTabCellView> cell = table->dequeueCell<NeedForFightInviteListTabCellView>();
    if (!cell)
        cell = make<NeedForFightInviteListTabCellView>();
    if (cell)
        cell->setData(index);
    return cell;
}

Ref<QCCTableViewLoadingItem> NeedForFightInviteListLayer::tableOnloadingItem()
{
    // Made at the first request and kept, so later requests get the same item.
    if (!m_loadingItem)
        m_loadingItem = createRankLoadingItemLayer();
    return m_loadingItem;
}

Ref<NeedForFightInviteLayer> NeedForFightInviteLayer::create()
{
    return readLayout<NeedForFightInviteLayer>(kLayout);
}

void NeedForFightInviteLayer::bind(Binder& layout)
{
    layout.member("listRect", m_listRect);
    layout.member("listItemRect", m_listItemRect);
    layout.member("listItemUnfoldRect", m_listItemUnfoldRect);
    layout.selector("onBtnClick_SendInvite", &NeedForFightInviteLayer::sendInvitation);
    layout.selector("onBtnClick_SelectAll", &NeedForFightInviteLayer::selectAll);
    layout.selector("onNavigationClick", &NeedForFightInviteLayer::goBack);
    layout.selector("onBackHomeClick", &NeedForFightInviteLayer::navigate);
}

void NeedForFightInviteLayer::onEnter()
{
    GameScreen::onEnter();
    // The list is built on the first entry only; later entries place it again and reload it, which
    // picks up changes in the friends or their ticks.
    if (!m_list) {
        m_list = make<NeedForFightInviteListLayer>();
        m_list->build(m_listItemRect->contentSize(), m_listItemUnfoldRect->contentSize(), m_listRect->contentSize());
    }
    placeList(*m_list, *m_listRect, {m_listItemRect, m_listItemUnfoldRect});
    m_list->reload();
}

void NeedForFightInviteLayer::showLastOnline()
{
    if (m_list)
        m_list->showLastOnline();
}

void NeedForFightInviteLayer::sendInvitation()
{
    const auto& model = teamFight();
    std::vector<std::uint64_t> ids;
    // Walks the whole model, so ticked friends scrolled out of sight are included. With friends 0
    // to 4 and ticks on 1 and 3, ids holds the actor ids of those two.
    for (int i = 0; i < model.getFriendLstSize(); ++i)
        if (model.getFriendSelected(i))
            ids.push_back(model.getFriendInfoByIndex(i).actor_id);
    // With nothing ticked, no request goes out.
    if (!ids.empty())
        NetRequest::sendNFFInviteReq(ids);
}

void NeedForFightInviteLayer::selectAll()
{
    auto& model = teamFight();
    // Sets every tick and never clears one, so pressing it twice changes nothing more. The reload
    // then makes the rows draw their ticks from the model.
    for (int i = 0; i < model.getFriendLstSize(); ++i)
        model.setFriendSelected(i, true);
    m_list->reload();
}

void NeedForFightInviteLayer::goBack()
{
    post(Notify::SHOW_LEADER_ROOM_LAYER);
}

void NeedForFightInviteLayer::navigate()
{
    goHome();
}
