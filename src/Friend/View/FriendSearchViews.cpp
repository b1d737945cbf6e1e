/*
 * Two foldable tables of players who are not friends, a search's result and the invitations
 * received, share their row and table code here, beside a popup for choosing an inviter. A list's
 * setData copies the reply's records and reloads the table, which then asks for rows through
 * tableCellAtIndex and has the list's own fill write them. Arena places arrive in replies of their
 * own and are put into rows already in sight. The search result reads them by row number from
 * FriendProxy, the invitations by player id from a map. Rows get their template layout first, so
 * their nodes exist before any data is set.
 */
#include "Friend/View/FriendSearchViews.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Find.h"
#include "Common/Util/Layouts.h"
#include "Friend/FriendNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "System/Model/ShareProxy.h"
#include "engine/action/Actions.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "net/service/NetRequest.h"

using namespace engine;
using ombrel_kbr::textOf;

namespace {

constexpr float kFoldSeconds = 0.2f;
constexpr const char* kRowSound = "230";

} // namespace

// A row

Ref<FriendSearchItemLayer> FriendSearchItemLayer::create()
{
    return readLayout<FriendSearchItemLayer, HomeCardLayer>(kLayout);
}

void FriendSearchItemLayer::bind(Binder& layout)
{
    layout.member("friendInfoNode", m_friendInfoNode);
    layout.member("inviteActionNode", m_inviteActionNode);
    layout.member("nationLabel", m_nationLabel);
    layout.member("nationRankPosLabel", m_nationRankPosLabel);
    layout.member("nameLabel", m_nameLabel);
    layout.member("levelLabel", m_levelLabel);
    layout.member("hpLabel", m_hpLabel);
    layout.member("combatForceLabel", m_combatForceLabel);
    layout.member("inviteButton", m_inviteButton);
    layout.member("agreeButton", m_agreeButton);
    layout.member("disagreeButton", m_disagreeButton);
    layout.member("portaitSprite", m_portaitSprite);
    layout.selector("onAddFriendClick", &FriendSearchItemLayer::onAddFriendClick);
    layout.selector("onAgreeClick", &FriendSearchItemLayer::onAgreeClick);
    layout.selector("onDisagreeClick", &FriendSearchItemLayer::onDisagreeClick);
}

// Opacity has to cascade, or the fades of doUnFoldAction and doFoldAction would not reach what
// lies under the info node. The row then starts folded without a fade: opacity 0 and hidden, which
// is also the state in which setData puts the team off.
void FriendSearchItemLayer::onLoaded()
{
    m_team.watch(*m_friendInfoNode, *this, *this, kFriendRowFirstTag);
    m_friendInfoNode->setCascadeOpacity(true);
    doFoldAction(false);
}

// Rows are reused by the table, so each property is written for both cases: a row that showed an
// answered invitation must get its buttons enabled again for the next one. The record is copied,
// and the button handlers take the player's id from that copy.
void FriendSearchItemLayer::setData(const qv_proto::ActorFriendInfo& player, bool isInvitation, bool answering)
{
    m_player = player;
    m_inviteActionNode->setVisible(isInvitation);
    m_inviteButton->setVisible(!isInvitation);
    m_agreeButton->setEnabled(!answering);
    m_disagreeButton->setEnabled(!answering);
    CharacterSourceUtil::showHead(m_portaitSprite, player.avatar);
    m_nameLabel->setText(textOf(player.name));
    m_levelLabel->setText(std::to_string(player.level));
    m_hpLabel->setText(std::to_string(player.cultivation));
    m_combatForceLabel->setText(std::to_string(static_cast<std::uint32_t>(player.gear_score)));
    m_nationLabel->setText(NationProxy::getNationName(player.nation));
    // Clears the place left by the row's former player. A caller that knows the new one calls
    // setRankInfo after setData; in the other order this line would wipe it.
    setRankInfo(0);
    // A search's answer fills every row in sight in one frame: a folded row's team waits until it opens.
    if (m_friendInfoNode->isVisible())
        m_team.show(player.each_team_cards());
    else
        m_team.showWhenUnfolded(player.each_team_cards(), this);
    m_team.setPlayer(player.actor_id, player.each_team_cards());
}

// Places count from 1. A 0, which stands for a place unknown or not yet told, and any negative
// number give the "none" text.
void FriendSearchItemLayer::setRankInfo(int rank)
{
    m_nationRankPosLabel->setText(rank > 0 ? std::to_string(rank) : tr("friendRankNone", "friend"));
}

bool FriendSearchItemLayer::tableCellTouchedSwallow(const Touch& touch)
{
    return isOnShownButton(touch, {m_inviteButton, m_agreeButton, m_disagreeButton});
}

// Whichever node was clicked, the same team is opened, so both parameters go unused.
void FriendSearchItemLayer::clickHandler(Node*, const Touch&)
{
    m_team.view();
}

// The team that setData put off is handed over first, so that it is there when the node appears.
// Stopping the running actions keeps an unfinished fade-out from pulling the opacity down again.
// The fade-in starts from 0, and the unanimated way sets the full 255 at once.
void FriendSearchItemLayer::doUnFoldAction(bool animated)
{
    m_team.showPending();
    m_friendInfoNode->setVisible(true);
    m_friendInfoNode->stopAllActions();
    if (animated) {
        playSound(kRowSound);
        m_friendInfoNode->setOpacity(0);
        m_friendInfoNode->runAction(act::fadeIn(kFoldSeconds));
    } else {
        m_friendInfoNode->setOpacity(255);
    }
}

void FriendSearchItemLayer::doFoldAction(bool animated)
{
    m_friendInfoNode->stopAllActions();
    if (animated) {
        m_friendInfoNode->runAction(act::fadeOut(kFoldSeconds));
    } else {
        m_friendInfoNode->setOpacity(0);
        m_friendInfoNode->setVisible(false);
    }
}

void FriendSearchItemLayer::onAddFriendClick()
{
    NetRequest::sendFriendAddReq(m_player.actor_id);
}

// Rows of a search result are given no m_onAnswer, and calling an empty std::function would throw,
// hence the check here and in onDisagreeClick.
void FriendSearchItemLayer::onAgreeClick()
{
    if (m_onAnswer)
        m_onAnswer(m_player.actor_id, true);
}

void FriendSearchItemLayer::onDisagreeClick()
{
    if (m_onAnswer)
        m_onAnswer(m_player.actor_id, false);
}

// Both tables

void PlayerTable::placeTable(Node* area, Size folded, Size unfolded, ScrollBarLayer* scrollBar)
{
    m_folded = folded;
    m_unfolded = unfolded;
    m_scrollBar = scrollBar;
    m_table = QCCTableView::create(this, area->contentSize());
    m_table->setDelegate(this);
    m_table->setHasExtraData(false);
    m_table->setPosition(area->boundingBox().origin);
    area->parent()->addChild(m_table);
}

// Until placeTable has run there is no table, and the call does nothing.
void PlayerTable::reload()
{
    if (m_table)
        m_table->reloadData();
}

// Takes a used row from the table if there is one, else reads a new one from its layout, which may
// fail and then gives null. The cast to FriendSearchItemLayer made elsewhere on cellAtIndex relies
// on this being the one kind of row created here. An index past the players leaves the row
// unfilled rather than reading beyond the list.
Ref<QCCTableViewCell> PlayerTable::tableCellAtIndex(QCCTableView* table, int index)
{
    Ref<FriendSearchItemLayer> row = table->dequeueCell<FriendSearchItemLayer>();
    if (!row)
        row = FriendSearchItemLayer::create();
    if (row && index < std::ssize(players()))
        fill(*row, index);
    return row;
}

// The bar is held weakly, so a scroll that comes after it has gone is simply not passed on.
void PlayerTable::scrollViewDidScroll(ScrollView* view)
{
    if (const auto bar = m_scrollBar.lock())
        bar->scrollViewDidScroll(view);
}

// The search result

void SearchResultLayer::bind(Binder& layout)
{
    layout.member("mainBg", m_mainBg);
    layout.member("rectNode", m_rectNode);
    layout.member("scrollBar", m_scrollBar);
    layout.member("unfoldRect", m_unfoldRect);
    layout.member("normalRect", m_normalRect);
    layout.member("closeButton", m_closeButton);
    layout.member("blankTips", m_blankTips);
    // The panel does not remove itself: it asks the friend module to close it, so whoever shows it
    // also takes it away.
    layout.selector("onUnfoldClick", [] { mvc::send(ModuleNames::FRIEND, FriendNotifications::CLOSE_SEARCH_RESULT); });
}

void SearchResultLayer::onLoaded()
{
    // The two rect nodes serve as measures for a folded and an unfolded row. Their sizes are read
    // here, before they are taken out of the layout.
    placeTable(m_rectNode, m_normalRect->contentSize(), m_unfoldRect->contentSize(), m_scrollBar);
    m_normalRect->removeFromParent();
    m_unfoldRect->removeFromParent();
    // Over the friend screen it takes the touches that land on it and that its own rows and buttons leave.
    constexpr int kAfterButtons = 2;
    enableTouches(kAfterButtons);
}

// Claims a touch inside the background, so that it does not go on to what lies beneath the panel;
// one outside it is left to others.
bool SearchResultLayer::onTouchBegan(Touch& touch)
{
    return isTouchEnabled() && m_mainBg->containsWorldPoint(touch.location());
}

// Replaces the former result entirely. The places are not part of this reply: fill takes what
// FriendProxy holds at the time, and refreshRankPos writes those that come later.
void SearchResultLayer::setData(const qv_proto::ActorSearchAck& reply)
{
    const auto found = reply.each_actors();
    m_players.assign(found.begin(), found.end());
    reload();
    showWhetherEmpty();
}

/// Once every player found has been invited, the panel says there is no one else rather than standing empty.
void SearchResultLayer::showWhetherEmpty()
{
    m_blankTips->setVisible(m_players.empty());
    m_scrollBar->setVisible(!m_players.empty());
}

// With players A, B, C and ranks 5, 0, 9, removing B takes index 1 out of both lists and leaves A,
// C with 5, 9. The rank list may be shorter than the players, or still empty, so its entry is
// erased only if it exists. The row number has to be computed before the player is erased, which
// makes `found` invalid. An unknown id removes nothing.
void SearchResultLayer::delResult(std::uint64_t actorId)
{
    // Compared by value: the record is packed, and a reference to its field could be misaligned.
    const auto found =
        std::ranges::find_if(m_players, [actorId](const auto& each) { return each.actor_id == actorId; });
    if (found != m_players.end()) {
        // The ranks go in the order of the rows: the rows that move up take their own ranks along.
        auto& ranks = proxy<FriendProxy>().m_searchRankPos;
        if (const auto row = found - m_players.begin(); row < std::ssize(ranks))
            ranks.erase(ranks.begin() + row);
        m_players.erase(found);
    }
    reload();
    showWhetherEmpty();
}

void SearchResultLayer::fill(FriendSearchItemLayer& row, int index)
{
    row.setData(m_players[index], false, false);
    // While no rank is known for this row, the "none" text written by setData stays.
    if (const int* rank = elementAt(proxy<FriendProxy>().m_searchRankPos, index))
        row.setRankInfo(*rank);
}

// Stops at the shorter of the two lists. A row without a cell at the moment is passed over and
// gets its rank from fill when the table next asks for it.
void SearchResultLayer::refreshRankPos()
{
    const auto& ranks = proxy<FriendProxy>().m_searchRankPos;
    for (int i = 0; i < std::ssize(m_players) && i < std::ssize(ranks); ++i)
        if (auto* row = static_cast<FriendSearchItemLayer*>(m_table->cellAtIndex(i)))
            row->setRankInfo(ranks[i]);
}

// The invitations

void InviteListLayer::bind(Binder& layout)
{
    layout.member("scrollBar", m_scrollBar);
    layout.member("rectNode", m_rectNode);
    layout.member("unfoldRect", m_unfoldRect);
    layout.member("normalRect", m_normalRect);
    layout.member("blankTips", m_blankTips);
    layout.member("friendNumNode", m_friendNumNode);
    layout.member("friendNumLabel", m_friendNumLabel);
}

void InviteListLayer::onLoaded()
{
    placeTable(m_rectNode, m_normalRect->contentSize(), m_unfoldRect->contentSize(), m_scrollBar);
    m_normalRect->removeFromParent();
    m_unfoldRect->removeFromParent();
}

// The list is asked for anew each time the page comes on stage. Until the reply arrives, the
// invitations already held are shown.
void InviteListLayer::onEnter()
{
    PlayerTable::onEnter();
    NetRequest::sendFriendAddListReq();
    m_blankTips->setVisible(false);
    refreshUI();
}

// The order matters: askForRanks reads its ids from m_players and empties the old places, so it
// runs after the assignment and before the rows are filled. Answers still under way are forgotten,
// and all buttons of the new list start enabled.
void InviteListLayer::setData(const qv_proto::FriendAddListAck& reply)
{
    const auto invitations = reply.each_invitees();
    m_players.assign(invitations.begin(), invitations.end());
    m_answering.clear();
    askForRanks();
    reload();
    refreshUI();
}

/// The invitation records carry no arena place: the places are asked for as a search asks for those of its players, a
/// question at most as long as the server takes, so that an inviter shows the place that he shows once a friend.
void InviteListLayer::askForRanks()
{
    m_ranks.clear();
    m_rankAsked.clear();
    std::vector<std::uint64_t> ids;
    for (const auto& player : m_players)
        ids.push_back(player.actor_id);
    // The limit is the length of the request's own id array, so it follows the protocol if that
    // changes. With an array of 10, for example, 23 inviters would make three questions, of 10, 10
    // and 3 ids.
    constexpr std::size_t kMostPerQuestion = std::extent_v<decltype(qv_proto::ArenaPosQueryReq::actor_ids)>;
    for (std::size_t first = 0; first < ids.size(); first += kMostPerQuestion) {
        const auto part = std::span(ids).subspan(first, std::min(kMostPerQuestion, ids.size() - first));
        // Only ids whose question was really sent are noted, as takeRanks recognises its replies
        // by them.
        if (NetRequest::sendFriendRankPosReq(part))
            m_rankAsked.insert(part.begin(), part.end());
    }
}

int InviteListLayer::rankOf(std::uint64_t inviterId) const
{
    const auto found = m_ranks.find(inviterId);
    return found != m_ranks.end() ? found->second : 0;
}

// A reply carries no mark of who asked, so it is claimed by its ids: all must be waiting in
// m_rankAsked. With 1, 2 and 3 asked for, a reply for 1 and 2 is taken, while one for 1 and 9
// returns false and changes nothing, leaving it to another taker. An empty reply is refused too,
// because all_of would hold for it.
bool InviteListLayer::takeRanks(const qv_proto::ArenaPosQueryAck& reply)
{
    const auto ids = reply.each_actor_ids();
    if (ids.empty() || !std::ranges::all_of(ids, [this](std::uint64_t id) { return m_rankAsked.contains(id); }))
        return false;
    const auto places = reply.each_pos();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Once told, an id is no longer waiting, so a later reply with it is not claimed. An id
        // for which the reply has no place is stored as 0 and shows as none.
        m_rankAsked.erase(ids[i]);
        m_ranks[ids[i]] = i < places.size() ? static_cast<int>(places[i]) : 0;
    }
    for (int i = 0; i < std::ssize(m_players); ++i)
        if (auto* row = static_cast<FriendSearchItemLayer*>(m_table->cellAtIndex(i)))
            row->setRankInfo(rankOf(m_players[i].actor_id));
    return true;
}

// The answering mark goes with the row; otherwise a new invitation from the same player would
// appear with disabled buttons.
void InviteListLayer::delItem(std::uint64_t inviterId)
{
    std::erase_if(m_players, [inviterId](const auto& each) { return each.actor_id == inviterId; });
    m_answering.erase(inviterId);
    reload();
    refreshUI();
}

void InviteListLayer::refreshUI()
{
    // The bought slots are not counted here, only those of the level.
    if (const qv_res::Character* level = proxy<PlayerProxy>().player().m_levelRow)
        m_friendNumLabel->setText(fmt::format("{}/{}", proxy<FriendProxy>().m_totalFriendCount, +level->friends_max));
    else
        logError("ERROR: can't find config data at {}:{}", __FILE__, __LINE__);
    m_friendNumNode->setVisible(false);
    m_blankTips->setVisible(m_players.empty());
    m_scrollBar->setVisible(!m_players.empty());
}

void InviteListLayer::fill(FriendSearchItemLayer& row, int index)
{
    const auto& player = m_players[index];
    row.setData(player, true, m_answering.contains(player.actor_id));
    // Has to follow setData, which resets the place to none.
    row.setRankInfo(rankOf(player.actor_id));
    row.m_onAnswer = [this](std::uint64_t inviterId, bool accept) { answer(inviterId, accept); };
}

// A second tap before the confirmation is ignored. The mark is set only after the request has gone
// out, so a failed send leaves the buttons usable for another try. A row out of sight needs no
// redraw here, since fill reads the same mark.
void InviteListLayer::answer(std::uint64_t inviterId, bool accept)
{
    if (m_answering.contains(inviterId))
        return;
    if (!NetRequest::sendFriendAddConfirmReq(inviterId, accept))
        return;
    m_answering.insert(inviterId);
    for (int i = 0; i < std::ssize(m_players); ++i)
        if (m_players[i].actor_id == inviterId)
            if (auto* row = static_cast<FriendSearchItemLayer*>(m_table->cellAtIndex(i)))
                row->setData(m_players[i], true, true);
}

// The inviter's code

void FriendWriteInviteCodeLayer::bind(Binder& layout)
{
    layout.member("backSprite", m_backSprite);
    layout.member("lbInviterInfo", m_inviterInfo);
    layout.member("lbResetCost", m_resetCost);
    layout.member("btnCancel", m_cancelButton);
    layout.member("btnOK", m_okButton);
    layout.selector("onClick_Cancel", &FriendWriteInviteCodeLayer::onCancelClick);
    layout.selector("onClick_OK", &FriendWriteInviteCodeLayer::onOKClick);
}

void FriendWriteInviteCodeLayer::onLoaded()
{
    closeOnBackKey();
}

// The chosen code is kept in ShareProxy rather than in the popup, so it outlives the popup's
// closing and is there when a reset has to come first. The cost reads 0 for a player without an
// inviter, as nothing needs resetting then.
void FriendWriteInviteCodeLayer::setData(std::uint64_t invitationCode, std::string_view name)
{
    auto& share = proxy<ShareProxy>();
    share.m_pendingInviterCode = invitationCode;
    m_inviterInfo->setText(engine::formatText(trOr("%llu （%s）", "inviterInfo", "friend"), invitationCode, name));
    m_resetCost->setText(std::to_string(share.m_inviterCode != 0 ? share.m_resetFee : 0));
}

void FriendWriteInviteCodeLayer::onCancelClick()
{
    close();
}

void FriendWriteInviteCodeLayer::onOKClick()
{
    auto& share = proxy<ShareProxy>();
    // Copied before closing: from close() on, the method works with this value and the proxy and
    // touches no member of the popup.
    const std::uint64_t chosen = share.m_pendingInviterCode;
    close();
    share.m_resendAfterReset = true;
    if (share.m_inviterCode != 0)
        NetRequest::sendResetInviterReq();
    else
        NetRequest::sendInviterReq(chosen);
}
