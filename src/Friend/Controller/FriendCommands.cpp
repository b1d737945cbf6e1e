/*
 * Applies the server's replies about friends to FriendProxy and the related hints, goods and
 * player data, then tells the screens by notification or through their mediators. The list comes
 * in pages: each reply advances the start index and schedules the request for the next page, and a
 * timeout asks again. Arena places travel in separate replies and are joined to the friends by id,
 * whichever arrives first. An invitation goes from a push to a fetched list and ends with a
 * confirmation, which adds the new friend if it was accepted.
 */
#include "Friend/Controller/FriendCommands.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Friend/FriendNotifications.h"
#include "Friend/Model/FriendProxy.h"
#include "Friend/View/FriendMediators.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "System/SystemNotifications.h"
#include "System/View/RecommendRewardLayer.h"
#include "net/service/NetRequest.h"

#include <cstdlib>

using Notify = FriendNotifications;

namespace {

constexpr int kPageSize = 5;
constexpr float kNextPageDelay = 0.05f;
constexpr const char* kInviteHint = "friendInvite";
constexpr const char* kChatHint = "friendChatRecord";
constexpr int kSpiritPearl = 3;
constexpr int kGoneInvitation = 41;

namespace Row {
constexpr int kNewFriend = 12000;
constexpr int kInvitationSent = 12001;
constexpr int kAccepted = 12003;
constexpr std::array kInvited{12008, 12014, 12015};
constexpr std::array kVisited{12010, 12011, 12013};
} // namespace Row

FriendProxy& friends()
{
    return proxy<FriendProxy>();
}

bool isMe(std::uint64_t actorId)
{
    return actorId == PlayerProxy::ACTOR_ID;
}

void tell(const char* notification)
{
    mvc::send(ModuleNames::FRIEND, notification);
}

void lowerInviteHint()
{
    auto& hints = proxy<HintProxy>();
    // The count stops at 0, even if more answers come in than the hint had counted.
    hints.updateHint(kInviteHint, std::max(hints.getHintCount(kInviteHint) - 1, 0));
}

/// One of three wordings, by chance, filled with a name.
std::string oneOf(std::span<const int> rows, std::string_view name)
{
    // lrand48 gives no negative number, so the remainder is a valid index as long as `rows` is not
    // empty. A draw of 7 with the three rows of kInvited gives 7 % 3 = 1, row 12014. A missing
    // wording comes back empty, and the callers then show nothing.
    const std::string format = errorText(rows[static_cast<std::size_t>(lrand48()) % rows.size()]);
    return format.empty() ? format : engine::formatText(format, std::string(name));
}

void requestNextPage()
{
    // The start index moves only when a page arrives, so after a timeout this asks for the same
    // page again.
    if (friends().hasExtraData())
        NetRequest::sendFriendListReq(static_cast<std::uint8_t>(friends().getNextStartIdx()), kPageSize);
}

void forgetFriendsAndAskForRanks()
{
    friends().m_friends.clear();
    friends().clearFriendRankPos();
    NetRequest::sendFriendRankPosReq();
}

ActorFriendInfoEx newFriend(const qv_proto::ActorFriendInfo& record, const qv_proto::FriendAddConfirmAck& ack)
{
    ActorFriendInfoEx entry;
    // Fills just the part that the server's record holds. The visit state and online time come
    // from the reply itself, and rank_pos waits for the request that befriend sends.
    static_cast<qv_proto::ActorFriendInfo&>(entry) = record;
    entry.visited = ack.visited != 0;
    entry.online_seconds = static_cast<int>(ack.online_seconds);
    return entry;
}

/// The new friend's arena place is not in the reply: the places of all friends are asked for again, so that the list
/// shows the place that a search showed, and not "none".
void befriend(const ActorFriendInfoEx& entry)
{
    friends().addFriendInfo(entry);
    // Sorted before the screen hears of the new friend, so that it finds the model's list in its
    // final order.
    std::ranges::stable_sort(friends().m_friends, sortFriendListFun);
    if (auto* main = mvc::find<FriendMainMediator>())
        main->addFriend(entry.actor_id);
    NetRequest::sendFriendRankPosReq();
}

FriendInviteMediator* invitations()
{
    return mvc::find<FriendInviteMediator>();
}

void dropInvitation(std::uint64_t inviterId)
{
    if (auto* invite = invitations())
        invite->delItem(inviterId);
}

} // namespace

// The list

void FriendListAckCMD::onSuccess(const qv_proto::FriendListAck& ack)
{
    auto& model = friends();
    // A start index of 0 marks the first page of a fresh read, so the old list goes before the new
    // entries are added.
    if (model.getNextStartIdx() == 0)
        forgetFriendsAndAskForRanks();
    model.m_totalFriendCount = ack.total_friend_count;
    const auto records = ack.each_friends();
    const auto visited = ack.each_visited();
    const auto offline = ack.each_online_seconds();
    for (std::size_t i = 0; i < records.size(); ++i) {
        // A friend may be in the list already, for instance when an invitation was accepted
        // between two pages.
        if (model.getFriendInfo(records[i].actor_id))
            continue;
        ActorFriendInfoEx& entry = model.m_friends.emplace_back();
        static_cast<qv_proto::ActorFriendInfo&>(entry) = records[i];
        // The two side lists run parallel to the records and may be shorter; an entry past their
        // end counts as not visited, with 0 seconds.
        entry.visited = i < visited.size() && visited[i] != 0;
        entry.online_seconds = i < offline.size() ? static_cast<int>(offline[i]) : 0;
        entry.rank_pos = model.getRankPos(records[i].actor_id);
    }
    // Counts the records received, skipped ones included, because the index follows the server's
    // list. A page of 5 with one known friend adds 4 entries and moves the start by 5.
    model.moveStartIdx(static_cast<int>(records.size()));
    mvc::send(ModuleNames::FRIEND, Notify::SET_FRIEND_LIST_DATA, ack);
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::UPDATE_INVITEE_LIST);
    mvc::send(ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::FRIEND_LIST_REFRESHED);
    scheduleOnce(&FriendListAckCMD::askForTheNextPage, kNextPageDelay);
}

void FriendListAckCMD::askForTheNextPage()
{
    requestNextPage();
}

void FriendListAckTimeOutCMD::execute(const mvc::Notification&)
{
    requestNextPage();
}

void FriendAddNotifyAckCMD::onSuccess(const qv_proto::FriendForceAddingNotifyAck& ack)
{
    friends().m_totalFriendCount = ack.total_count;
    forgetFriendsAndAskForRanks();
    // With the index back at 0, FriendListAckCMD will take the coming page as the first of a fresh
    // read.
    friends().clearReqIdx();
    if (friends().hasExtraData())
        NetRequest::sendFriendListReq(0, kPageSize);
}

void FriendRankPosAckCMD::onSuccess(const qv_proto::FriendRankPosAck& ack)
{
    // Friends already in the list get their place now. The whole reply is kept as well, because
    // FriendListAckCMD looks up the places of friends on later pages in it.
    for (const qv_proto::FriendRankPos& position : ack.each_frp())
        if (ActorFriendInfoEx* entry = friends().getFriendInfo(position.actor_id))
            entry->rank_pos = static_cast<int>(position.rank_pos);
    friends().setFriendRankPos(ack.each_frp());
    tell(Notify::REFRESH_FRIEND_RANK_POS);
}

// The search

void ActorSearchAckCMD::onSuccess(const qv_proto::ActorSearchAck& ack)
{
    constexpr int kShake = qv_proto::SEARCH_BY_SHAKE;
    mvc::send(ModuleNames::FRIEND,
              ack.search_type == kShake ? Notify::SHOW_SHAKE_SEARCH_RESULT : Notify::SHOW_FRIEND_SEARCH_RESULT, ack);
    // The invitation screen looks its inviter up by his code.
    if (RecommendRewardLayer* invitations = mediator<RecommendMediator>().layer(); invitations && ack.count > 0)
        invitations->showInviter(ombrel_kbr::textOf(ack.actors[0].name));
    std::vector<std::uint64_t> ids;
    for (const qv_proto::ActorFriendInfo& actor : ack.each_actors())
        ids.push_back(actor.actor_id);
    // The places of the previous search must not appear beside the new results while the reply is
    // on its way.
    friends().m_searchRankPos.clear();
    NetRequest::sendFriendRankPosReq(ids);
}

void ArenaPosQueryAckCMD::onSuccess(const qv_proto::ArenaPosQueryAck& ack)
{
    // The invitation screen is offered the reply first; if it takes it, the search's places stay
    // as they are.
    if (FriendInviteMediator* invite = invitations(); invite && invite->takeRanks(ack))
        return;
    // The places are kept without ids, so their order in the reply is what ties them to the
    // players.
    auto& positions = friends().m_searchRankPos;
    positions.clear();
    for (const std::uint32_t position : ack.each_pos())
        positions.push_back(static_cast<int>(position));
    tell(Notify::REFRESH_SEARCH_FRIEND_RANK_POS);
}

// Invitations

void FriendAddAckCMD::onSuccess(const qv_proto::FriendAddAck& ack)
{
    if (isMe(ack.actor_id)) {
        floatSuccessText(Row::kInvitationSent);
        return;
    }
    // The raised count is provisional: the list asked for below sets the hint to the true number.
    // That list also brings the name, so the id waits in m_pendingInviterIds until the inviter can
    // be announced.
    auto& hints = proxy<HintProxy>();
    hints.updateHint(kInviteHint, hints.getHintCount(kInviteHint) + 1);
    friends().m_pendingInviterIds.push_back(ack.actor_id);
    NetRequest::sendFriendAddListReq();
}

void FriendAddAckCMD::onFailure(const qv_proto::FriendAddAck& ack)
{
    showErrorText(ack.result);
}

void FriendAddListAckCMD::onSuccess(const qv_proto::FriendAddListAck& ack)
{
    proxy<HintProxy>().updateHint(kInviteHint, static_cast<int>(ack.each_invitees().size()));
    if (auto* invite = invitations())
        invite->setData(ack);
    auto& pending = friends().m_pendingInviterIds;
    for (const qv_proto::ActorFriendInfo& inviter : ack.each_invitees()) {
        // std::erase returns how many ids it removed, so an inviter who is not pending is passed
        // over. With 7 and 9 pending and a list of 7 and 8, 7 is announced, 8 is not, and 9 goes
        // on waiting. The plus sign passes a copy of the id.
        if (!std::erase(pending, +inviter.actor_id))
            continue;
        if (const std::string text = oneOf(Row::kInvited, ombrel_kbr::textOf(inviter.name)); !text.empty())
            floatMessage(text, Notifications::SHOW_HEAD_MESSAGE);
    }
}

void FriendAddConfirmAckCMD::onFailure(const qv_proto::FriendAddConfirmAck& ack)
{
    floatErrorText(ack.result);
    // An invitation that is gone can no longer be answered, so it leaves the player's screen and
    // count as a refused one does.
    if (ack.result == kGoneInvitation && isMe(ack.invitee.actor_id)) {
        dropInvitation(ack.inviter.actor_id);
        lowerInviteHint();
    }
}

void FriendAddConfirmAckCMD::onSuccess(const qv_proto::FriendAddConfirmAck& ack)
{
    const bool iWasInvited = isMe(ack.invitee.actor_id);
    // 0 is a refusal and changes something only for the invited player; 1 is an acceptance; other
    // values are ignored.
    if (ack.confirm_op == 0) {
        if (iWasInvited) {
            dropInvitation(ack.inviter.actor_id);
            lowerInviteHint();
        }
        return;
    }
    if (ack.confirm_op != 1)
        return;
    if (iWasInvited) {
        dropInvitation(ack.inviter.actor_id);
        lowerInviteHint();
        floatSuccessText(Row::kNewFriend);
        befriend(newFriend(ack.inviter, ack));
    } else if (isMe(ack.inviter.actor_id)) {
        // The new friend may also have invited the player. That entry goes too, and the list asked
        // for next corrects the hint.
        dropInvitation(ack.invitee.actor_id);
        NetRequest::sendFriendAddListReq();
        if (auto* main = mvc::find<FriendMainMediator>())
            main->delResult(ack.invitee.actor_id);
        if (const std::string format = errorText(Row::kAccepted); !format.empty())
            floatMessage(engine::formatText(format, std::string(ombrel_kbr::textOf(ack.invitee.name))));
        befriend(newFriend(ack.invitee, ack));
    }
    tell(Notify::FRIENDS_REFRESH);
}

// Removal, visits and slots

void FriendDelAckCMD::onSuccess(const qv_proto::FriendDelAck& ack)
{
    // A removal between two other players is none of this player's business.
    if (!isMe(ack.deleter_id) && !isMe(ack.deletee_id))
        return;
    const std::uint64_t other = isMe(ack.deleter_id) ? +ack.deletee_id : +ack.deleter_id;
    auto& model = friends();
    // The row's index has to be taken while the friend is still in the model, so deleteFriendInfo
    // comes later.
    if (auto* main = mvc::find<FriendMainMediator>())
        main->delFriend(other, model.indexOfFriend(other));
    model.delChatRecord(other);
    // Dropped before the hint is updated, or the total would still include this friend's unread
    // messages.
    model.removeMsgCount(other);
    proxy<HintProxy>().updateHint(kChatHint, model.getTotalNewMsgCount());
    model.deleteFriendInfo(other);
    tell(Notify::FRIENDS_REFRESH);
}

void FriendVisitAckCMD::onSuccess(const qv_proto::FriendVisitAck& ack)
{
    auto& model = friends();
    // An id of 0 stands for a visit to all friends at once; any other id marks that one friend.
    if (model.m_visitFriendId == 0)
        model.setAllVisited();
    else
        model.setVisisted(model.indexOfFriend(model.m_visitFriendId));
    // The goods take the new total, while the message names the reward alone.
    proxy<GoodsProxy>().updateGoodsInfo(kSpiritPearl, ack.curr_spirit_pearl);
    floatMessage(engine::formatText(tr("visitSuccess", "friend"), ack.reward_spirit_pearl),
                 Notifications::SHOW_FLOAT_MESSAGE_ORANGE);
    tell(Notify::REFRESH_VISIT_STATE);
}

void FriendBeVisitedAckCMD::onSuccess(const qv_proto::FriendBeVisitedAck& ack)
{
    // The stock is updated even if no wording is found for the message.
    proxy<GoodsProxy>().updateGoodsInfo(kSpiritPearl, ack.reward_goods_total_count);
    if (const std::string text = oneOf(Row::kVisited, ombrel_kbr::textOf(ack.visit_name)); !text.empty())
        floatMessage(text, Notifications::SHOW_HEAD_MESSAGE);
}

void FriendBuySlotAckCMD::onSuccess(const qv_proto::FriendSlotBuyAck& ack)
{
    auto& player = proxy<PlayerProxy>();
    // Both values replace the old ones; nothing is added up here.
    player.player().m_gold = ack.gold;
    player.m_extraFriendSlots = ack.friend_slot_inc;
    tell(Notify::FRIENDS_SLOT_REFRESH);
}
