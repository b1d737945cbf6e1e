/*
 * Holds the logged-in player's friends, arena ranks, unread counts and private chats in memory,
 * and asks the server for the first page of friends. The next start index and the total together
 * tell how far the list has been fetched, so whatever adds or removes a friend has to keep them in
 * step. A chat lives in two places: m_chatRecords has one summary line per partner and m_chatInfos
 * the messages themselves. Changes to the summary lines are announced with CHAT_FRIENDS_REFRESH.
 */
#include "Friend/Model/FriendProxy.h"

#include "Common/Util/Find.h"
#include "Friend/FriendNotifications.h"
#include "Friend/Model/ChatRecordManager.h"
#include "Guild/Model/GuildProxy.h"
#include "Main/Game.h"
#include "engine/base/Clock.h"
#include "net/service/NetRequest.h"

using ombrel_kbr::textOf;

namespace {

constexpr int kFirstPageSize = 4;

// Searches with find, so asking about an unknown actor adds no entry to the map.
int valueOrZero(const std::map<std::uint64_t, int>& values, std::uint64_t actorId)
{
    const auto found = values.find(actorId);
    return found == values.end() ? 0 : found->second;
}

auto isWith(std::uint64_t actorId)
{
    return [actorId](const ChatRecordListData& conversation) { return conversation.actorId == actorId; };
}

} // namespace

// VIP level decides first: level 3 with score 100 comes before level 2 with score 900. Equal
// entries give false both ways, as a sort requires.
bool sortFriendListFun(const ActorFriendInfoEx& first, const ActorFriendInfoEx& second)
{
    return first.vip_level != second.vip_level ? first.vip_level > second.vip_level
                                               : first.gear_score > second.gear_score;
}

// Empties memory only and sends no notification; the messages in the device's store stay.
void FriendProxy::clear()
{
    m_friends.clear();
    m_rankPos.clear();
    m_newMsgCounts.clear();
    m_chatRecords.clear();
    m_chatInfos.clear();
    m_nextStartIdx = m_totalFriendCount = m_offlineChatCount = 0;
    m_historyLoaded = false;
    // The next account on this device must not inherit what the last one was doing.
    m_searchRankPos.clear();
    m_pendingInviterIds.clear();
    m_visitFriendId = 0;
    m_armTeamCards.clear();
    m_chatPartner = {};
}

void FriendProxy::initFriendData() const
{
    // A player without friends keeps a total of 0, so each call asks again.
    if (m_totalFriendCount == 0 || m_nextStartIdx == 0)
        NetRequest::sendFriendListReq(0, kFirstPageSize);
}

void FriendProxy::reloadFriendData()
{
    // The request goes first: if it is not sent, the index and the ranks stay as they were.
    if (!NetRequest::sendFriendListReq(0, kFirstPageSize))
        return;
    clearReqIdx();
    clearFriendRankPos();
}

ActorFriendInfoEx* FriendProxy::getFriendInfo(std::uint64_t actorId)
{
    // The pointer leads into m_friends, so adding or deleting a friend makes it invalid. Callers
    // test it for null.
    return elementAt(m_friends, indexOfFriend(actorId));
}

int FriendProxy::indexOfFriend(std::uint64_t actorId) const
{
    return indexIf(m_friends, [actorId](const auto& each) { return each.actor_id == actorId; }).value_or(-1);
}

void FriendProxy::addFriendInfo(const ActorFriendInfoEx& entry)
{
    // Mutual invitations, or an acceptance that races a reload, bring one friend twice.
    if (eraseFirst(m_friends, [&entry](const auto& each) { return each.actor_id == entry.actor_id; }))
        --m_totalFriendCount;
    // With 12 friends counted, one held already goes to 11 and back to 12, while a new one makes
    // 13. The front insertion shifts the index of the others.
    m_friends.insert(m_friends.begin(), entry);
    ++m_totalFriendCount;
}

void FriendProxy::deleteFriendInfo(std::uint64_t actorId)
{
    const int index = indexOfFriend(actorId);
    if (index < 0)
        return;
    m_friends.erase(m_friends.begin() + index);
    // The friends behind the deleted one move up a place, so the next page must start one earlier
    // or it would skip one: start 8 of 20 becomes 7 of 19.
    moveStartIdx(-1);
    m_totalFriendCount = std::max(m_totalFriendCount - 1, 0);
}

bool FriendProxy::getVisisted(int index) const
{
    const ActorFriendInfoEx* entry = elementAt(m_friends, index);
    return entry && entry->visited;
}

void FriendProxy::setVisisted(int index)
{
    if (ActorFriendInfoEx* entry = elementAt(m_friends, index))
        entry->visited = true;
}

void FriendProxy::setAllVisited()
{
    for (ActorFriendInfoEx& entry : m_friends)
        entry.visited = true;
}

bool FriendProxy::isAllVisited() const
{
    // True for an empty list too.
    return std::ranges::all_of(m_friends, &ActorFriendInfoEx::visited);
}

void FriendProxy::setFriendRankPos(std::span<const qv_proto::FriendRankPos> positions)
{
    constexpr std::size_t kMostKept = 100;
    // Entries are merged into those held; older ones stay until clearFriendRankPos(). The size is
    // capped because first() must not be asked for more than the span has.
    for (const auto& position : positions.first(std::min(positions.size(), kMostKept)))
        m_rankPos[+position.actor_id] = position.rank_pos;
}

void FriendProxy::setArmTeam(std::span<const qv_proto::CardMiniInfo> cards)
{
    constexpr std::size_t kTeamSlots = 7;
    // Replaces the former team entirely, so an empty span leaves no cards.
    m_armTeamCards.assign(cards.begin(), cards.begin() + std::min(cards.size(), kTeamSlots));
}

int FriendProxy::getRankPos(std::uint64_t actorId) const
{
    return valueOrZero(m_rankPos, actorId);
}

ChatRecordListData* FriendProxy::inChatRecord(std::uint64_t actorId)
{
    // Points into m_chatRecords: do not keep it across a call that adds or removes a conversation.
    return findIf(m_chatRecords, isWith(actorId));
}

void FriendProxy::addChatRecord(std::uint64_t actorId, std::string_view text, int time)
{
    ChatRecordListData* conversation = inChatRecord(actorId);
    if (!conversation) {
        // Someone who is neither friend nor guild member gets no line, and nothing is announced.
        const auto started = newConversationWith(actorId);
        if (!started)
            return;
        conversation = &m_chatRecords.emplace_back(*started);
        if (time == 0)
            time = static_cast<int>(engine::Clock::instance().now());
    } else if (conversation->time > time) {
        // An older line, as one read back from the device's store after a newer one came, changes nothing. One of the
        // same second is newer: the lines come in order, and two sent within a second would keep the first.
        return;
    }
    // With a line of time 100 held, one of 99 has already returned above, while one of 100 or 101
    // gets here and replaces it.
    conversation->time = time;
    conversation->lastMessage = text;
    sendNotification(FriendNotifications::CHAT_FRIENDS_REFRESH);
}

std::optional<ChatRecordListData> FriendProxy::newConversationWith(std::uint64_t actorId)
{
    // The friend list is asked before the guild, so it supplies name and avatar for someone in
    // both. Time and message are left for the caller to fill.
    if (const ActorFriendInfoEx* known = getFriendInfo(actorId))
        return ChatRecordListData{
            .actorId = actorId, .avatar = known->avatar, .name = std::string(textOf(known->name))};
    if (const auto* member = proxy<GuildProxy>().getMemberByRid(actorId))
        return ChatRecordListData{.actorId = actorId,
                                  .avatar = static_cast<std::uint16_t>(member->avatar),
                                  .name = std::string(textOf(member->actor_name))};
    return std::nullopt;
}

void FriendProxy::delChatRecord(std::uint64_t actorId)
{
    // The line is erased before the notice goes out, so a receiver sees the shortened list.
    // Messages and stored rows go even if there was no line; the unread count is left to the
    // caller.
    if (eraseFirst(m_chatRecords, isWith(actorId)))
        sendNotification(FriendNotifications::CHAT_FRIENDS_REFRESH);
    m_chatInfos.erase(actorId);
    ChatRecordManager::deleteRecord(actorId, false);
}

bool FriendProxy::addNewChatVO(std::uint64_t actorId, ChatVO message)
{
    std::vector<ChatVO>& messages = getChatInfosByActorID(actorId);
    // "hi" at second 100 is refused if the same writer's "hi" of second 100 is held, but accepted
    // at 101.
    if (std::ranges::any_of(messages, [&message](const ChatVO& held) { return held.isRepeatOf(message); }))
        return false;
    messages.push_back(std::move(message));
    return true;
}

int FriendProxy::getNewMsgCount(std::uint64_t actorId) const
{
    return valueOrZero(m_newMsgCounts, actorId);
}

int FriendProxy::getTotalNewMsgCount() const
{
    int total = 0;
    for (const auto& [actorId, count] : m_newMsgCounts)
        total += count;
    return total;
}

int FriendProxy::getOfflineReqPerCount() const
{
    constexpr int kMostAtOnce = 10;
    // 23 waiting messages give 10, and 4 give 4; the waiting count itself is not lowered here.
    return std::min(m_offlineChatCount, kMostAtOnce);
}
