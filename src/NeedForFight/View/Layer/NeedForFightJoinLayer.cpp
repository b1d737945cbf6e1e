/*
 * Lists the rooms a player can join, each row showing the leader, the other places, a message and
 * the time the room has left. Entering the screen or pressing refresh sends two requests, and
 * _refreshRoomList later redraws the table and counters from the model returned by teamFight().
 * Each row runs its own timer; when its room's time is up, it removes the room from the model and
 * posts a notification for the list to be updated. A tap on a member place asks to enter that
 * row's room.
 */
#include "NeedForFight/View/Layer/NeedForFightJoinLayer.h"

#include "Common/Util/CountDownHelper.h"
#include "Common/Util/Layouts.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "NeedForFight/View/Layer/TeamFightViews.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Director.h"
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

// The time left is held in whole seconds, so a shorter step would mostly write the same text
// again.
constexpr float kTickSeconds = 1;

} // namespace

void NeedForFightJoinListItem::bind(Binder& layout)
{
    layout.member("lbCountDown", m_countDown);
    layout.member("lbRoomMessage", m_message);
    layout.member("spAvatarLeader", m_leaderAvatar);
    layout.member("lbNameLeader", m_leaderName);
    layout.member("lbLevelLeader", m_leaderLevel);
    layout.member("lbGSLeader", m_leaderGearScore);
    for (int i = 0; i < std::ssize(m_members); ++i) {
        Member& member = m_members[i];
        // Layout names count from 1 while the array counts from 0: m_members[0] is bound to
        // emptyMember1, spMember1 and so on.
        const int n = i + 1;
        layout.member(fmt::format("emptyMember{}", n), member.empty);
        layout.member(fmt::format("spMember{}", n), member.filled);
        layout.member(fmt::format("spAvatarMember{}", n), member.avatar);
        layout.member(fmt::format("lbNameMember{}", n), member.name);
        layout.member(fmt::format("lbLevelMember{}", n), member.level);
        layout.member(fmt::format("lbGSMember{}", n), member.gearScore);
        // Only the room goes on the wire, whichever place was tapped.
        layout.selector(fmt::format("onEmptyMember{}", n), &NeedForFightJoinListItem::join);
    }
}

void NeedForFightJoinListItem::onExit()
{
    // Stops the countdown of a row that has left the scene; setData is what starts it again.
    unschedule(&NeedForFightJoinListItem::tick);
    Layer::onExit();
}

void NeedForFightJoinListItem::setData(const TeamFightRoomInfo& room)
{
    // Kept because tick, dropTheRoom and join run later and need the room's end time and id.
    m_room = room;
    showPlayer({m_leaderAvatar, m_leaderName, m_leaderLevel, m_leaderGearScore}, room.actor_list[0]);
    for (int i = 0; i < std::ssize(m_members); ++i) {
        Member& member = m_members[i];
        // The leader holds actor_list[0], so the members are shifted by one: place 0 shows
        // actor_list[1]. An actor_rid of 0 marks a place nobody has taken.
        const TeamFightRoomActor& actor = room.actor_list[i + 1];
        const bool empty = actor.actor_rid == 0;
        // Both nodes are set each time, since a recycled row may have shown the opposite state for
        // its former room.
        member.empty->setVisible(empty);
        member.filled->setVisible(!empty);
        if (!empty)
            showPlayer({member.avatar, member.name, member.level, member.gearScore}, actor);
    }
    m_message->setText(textOf(room.message));
    const int left = secondsUntil(room.destroy_ts);
    if (left > 0) {
        m_countDown->setText(CountDownHelper::minutesText(left));
        schedule(&NeedForFightJoinListItem::tick, kTickSeconds);
    } else {
        // A recycled row may still be ticking for its former room, so the timer is stopped even
        // though this room never started one.
        unschedule(&NeedForFightJoinListItem::tick);
        dropTheRoom();
    }
}

void NeedForFightJoinListItem::tick()
{
    // Worked out afresh from the room's end time rather than counted down by one, so a late or
    // missed tick adds no error. At 1 second left the text is still updated; at 0 the timer stops
    // and the room is dropped.
    const int left = secondsUntil(m_room.destroy_ts);
    if (left >= 1) {
        m_countDown->setText(CountDownHelper::minutesText(left));
        return;
    }
    unschedule(&NeedForFightJoinListItem::tick);
    dropTheRoom();
}

void NeedForFightJoinListItem::dropTheRoom()
{
    // Removed by id, not by row index, because indexes shift when other rooms leave the list. The
    // model changes at once, while the redraw waits. The delayed call belongs to the running scene
    // and captures nothing, so it does not depend on this row still existing.
    teamFight().removeRoomFromList(m_room.room_id);
    // The table may be asking for this very row: it is built again once it has done.
    Director::instance().runningScene()->after(0, [] { post(Notify::UPDATE_ROOM_LIST); });
}

void NeedForFightJoinListItem::join()
{
    NetRequest::sendEnterRoomReq(m_room.room_id);
}

bool NeedForFightJoinTabCellView::init()
{
    m_item = readLayout<NeedForFightJoinListItem>(NeedForFightJoinListItem::kLayout);
    if (m_item)
        addChild(m_item);
    return m_item != nullptr;
}

void NeedForFightJoinListLayer::build(Size rowSize, Size viewSize)
{
    m_rowSize = rowSize;
    setContentSize(viewSize);
    m_table = makeTable(this, this, viewSize);
    // Room rows have no unfolded form, which is why build takes a single row size.
    m_table->m_foldEnabled = false;
    addChild(m_table);
}

void NeedForFightJoinListLayer::reload()
{
    if (m_table)
        m_table->reloadData();
}

int NeedForFightJoinListLayer::numberOfCellsInTableView(QCCTableView*)
{
    return teamFight().getRoomListSize();
}

Ref<QCCTableViewCell> NeedForFightJoinListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    Ref<NeedForFightJoinTabCellView> cell = table->dequeueCell<NeedForFightJoinTabCellView>();
    if (!cell)
        cell = make<NeedForFightJoinTabCellView>();
    if (cell)
        cell->setData(teamFight().getRoomInfoByIndex(index));
    // The index is valid for the model as it stands now, and the row keeps the room itself, not
    // the index.
    return cell;
}

Ref<NeedForFightJoinLayer> NeedForFightJoinLayer::create()
{
    return readLayout<NeedForFightJoinLayer>(kLayout);
}

void NeedForFightJoinLayer::bind(Binder& layout)
{
    layout.member("listRect", m_listRect);
    layout.member("listItemRect", m_listItemRect);
    layout.member("lbChallengeCount", m_challengeCount);
    layout.member("lbRoomCount", m_roomCount);
    layout.member("lbFriendRoom", m_friendRoom);
    layout.member("ndRoomNum", m_roomNum);
    layout.member("btnRefreshRoom", m_refresh);
    layout.selector("onBtnClick_RefreshRoom", &NeedForFightJoinLayer::askForRooms);
    layout.selector("onNavigationClick", &NeedForFightJoinLayer::goBack);
    layout.selector("onBackHomeClick", &NeedForFightJoinLayer::navigate);
}

void NeedForFightJoinLayer::onLoaded()
{
    // Built once from the sizes of the bound rectangles; a later call only places the list again.
    // _refreshRoomList uses m_list without a check, so this has to run before it.
    if (!m_list) {
        m_list = make<NeedForFightJoinListLayer>();
        m_list->build(m_listItemRect->contentSize(), m_listRect->contentSize());
    }
    placeList(*m_list, *m_listRect, {m_listItemRect});
}

void NeedForFightJoinLayer::onEnter()
{
    GameScreen::onEnter();
    showFightsLeft();
    // Stands until _refreshRoomList writes the real number.
    m_roomCount->setText("0");
    askForRooms();
    m_roomNum->setZOrder(kCountersZOrder);
    // The smallest int there is, so no other control can have a lower priority value than the
    // refresh button.
    m_refresh->setTouchPriority(std::numeric_limits<int>::min());
}

void NeedForFightJoinLayer::askForRooms()
{
    // Friends' rooms and random rooms are asked for separately. Nothing is cleared or awaited
    // here, so the rows on screen stay until the list is refreshed.
    NetRequest::sendNFFGetFriendRoomReq();
    NetRequest::sendNFFGetRandomRoomReq();
}

void NeedForFightJoinLayer::_refreshRoomList()
{
    // The table takes its row count from the same getRoomListSize as the label below, so the
    // number shown agrees with the rows.
    m_list->reload();
    m_roomCount->setText(formatText("%d", teamFight().getRoomListSize()));
    m_friendRoom->setText(formatText("%d", teamFight().getFriendRoomListSize()));
    showFightsLeft();
}

void NeedForFightJoinLayer::showFightsLeft()
{
    m_challengeCount->setText(formatText("%d", teamFight().fightsLeft()));
}

void NeedForFightJoinLayer::goBack()
{
    post(Notify::SHOW_NEED_FOR_FIGHT_LAYER);
}

void NeedForFightJoinLayer::navigate()
{
    goHome();
}
