/*
 * Keeps the client's copy of the team-fight state and answers questions about it by searching that
 * copy. Replies land through the setters, and the searches go through slotOf, rewardOf and the
 * bounds-checked elementAt, so a wrong index or id ends in an empty result. Most getters hand out
 * copies, which stay valid when the next reply replaces a list. The claim counts are changed
 * locally by recordPick between replies and compared with a fresh status by ownClaimsNotCounted,
 * which therefore has to run before setStatus stores that status.
 */
#include "NeedForFight/Model/NeedForFightProxy.h"

#include "Common/Util/Find.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "proto/combat.h"

#include <algorithm>
#include <charconv>

using namespace qv_proto;

namespace {

// Turns a pointer that may be null into a value, so callers test a field such as actor_rid or
// room_id for 0 instead of testing a pointer.
template <class Record>
Record orZeros(const Record* record)
{
    return record ? *record : Record{};
}

} // namespace

void NeedForFightProxy::clear()
{
    status = {};
    m_activeTime = {};
    // Zero is a real round and could pass for a room, so the two fields on the next line use -1
    // for none.
    invitedCount = enterRoomTS = allReadyTS = m_lastChatSendTS = combatRound = atkPlayerIndex = 0;
    m_roomIdFromChat = m_curRewardRound = -1;
    requestedLock.reset();
    startPending = roomAskedAgain = rewardsAskedAgain = readyRequested = m_enterRoomList = isInTeamFight =
        m_isRoomLeader = m_autoFight = skipPlayback = false;
    m_friendRooms.clear();
    m_randomRooms.clear();
    m_friends.clear();
    m_selected.fill(false);
    chatRoomIds.clear();
    // Emitted last, so that listeners find the model already emptied.
    cleared.emit();
}

std::uint64_t NeedForFightProxy::ownId()
{
    return PlayerProxy::ACTOR_ID;
}

void NeedForFightProxy::leaveRoom()
{
    // Only the room goes: the teammates and rewards in the same status stay, and so does the
    // auto-fight choice.
    status.room_info = {};
    m_isRoomLeader = readyRequested = false;
    cleared.emit();
}

void NeedForFightProxy::copyTeammatesIntoRoom()
{
    for (std::size_t slot = 0; slot < std::size(status.teammates); ++slot) {
        TeamFightRoomActor& member = status.room_info.actor_list[slot];
        const TeamFightRoomActorHistory& mate = status.teammates[slot];
        // A teammate record with id 0 makes the slot an empty one.
        member.actor_rid = mate.actor_rid;
        ombrel_kbr::setText(member.actor_name, ombrel_kbr::textOf(mate.actor_name));
        member.avatar = mate.avatar;
    }
}

TeamFightRoomActor NeedForFightProxy::getActorByIdx(int slot) const
{
    return orZeros(elementAt(status.room_info.each_actor_list(), slot));
}

TeamFightRoomActor NeedForFightProxy::getRoomActorByRid(std::uint64_t rid) const
{
    // The -1 stands for no slot, and getActorByIdx turns it into a record of zeros.
    return getActorByIdx(slotOf(rid).value_or(-1));
}

bool NeedForFightProxy::isReadyForFight() const
{
    // An empty slot counts as not ready, so a room with a free place can't start, and the leader's
    // own slot needs its mark too.
    const auto isReady = [](const TeamFightRoomActor& actor) { return actor.actor_rid != 0 && actor.is_ready == 1; };
    return status.room_info.room_id > 0 && std::ranges::all_of(status.room_info.each_actor_list(), isReady);
}

void NeedForFightProxy::setFriendRoomList(const TeamFightGetFriendRoomsAck& ack)
{
    invitedCount = ack.invited_num;
    m_friendRooms.assign(ack.each_room_list().begin(), ack.each_room_list().end());
}

void NeedForFightProxy::setRandomRoomList(const TeamFightGetRandomRoomsAck& ack)
{
    m_randomRooms.assign(ack.each_room_list().begin(), ack.each_room_list().end());
}

TeamFightRoomInfo NeedForFightProxy::getRoomInfoByIndex(int index) const
{
    // One index runs over both lists, friends' rooms first. With 3 friends' rooms, index 2 is the
    // last of them and index 4 is random room 1.
    return orZeros(index < getFriendRoomListSize() ? elementAt(m_friendRooms, index)
                                                   : elementAt(m_randomRooms, index - getFriendRoomListSize()));
}

void NeedForFightProxy::removeRoomFromList(int roomId)
{
    // Removing a friends' room moves the later combined indexes down by one, so an index taken
    // before this call may name another room afterwards.
    for (auto* rooms : {&m_friendRooms, &m_randomRooms})
        std::erase_if(*rooms, [roomId](const TeamFightRoomInfo& room) { return room.room_id == roomId; });
}

void NeedForFightProxy::setFriendLst(const TeamFightGetFriendListAck& ack)
{
    m_friends.assign(ack.each_friend_list().begin(), ack.each_friend_list().end());
}

ActorFriendInfo NeedForFightProxy::getFriendInfoByIndex(int index) const
{
    return orZeros(elementAt(m_friends, index));
}

void NeedForFightProxy::setFriendSelected(int slot, bool selected)
{
    if (bool* flag = elementAt(m_selected, slot))
        *flag = selected;
}

bool NeedForFightProxy::getFriendSelected(int slot) const
{
    const bool* flag = elementAt(m_selected, slot);
    return flag && *flag;
}

bool NeedForFightProxy::isInActiveWindow() const
{
    const std::time_t now = Global::serverTime();
    // Both ends belong to the window. Before the times have come both are 0, and the window counts
    // as closed.
    return now >= m_activeTime.start_ts && now <= m_activeTime.end_ts;
}

bool NeedForFightProxy::isTodayTimesOver() const
{
    return !isInActiveWindow() || status.today_times >= kFightsPerDay;
}

int NeedForFightProxy::fightsLeft() const
{
    // The count of today's fights is the server's, and may be anything: none left below zero, all left above it.
    return std::clamp(kFightsPerDay - std::max(status.today_times, 0), 0, kFightsPerDay);
}

bool NeedForFightProxy::hasUnGotReward(int round) const
{
    // A round without an entry for the player has nothing to claim.
    const TeamFightActorReward* own = rewardOf(round, ownId());
    return own && own->got_num < kClaimsPerRound;
}

std::optional<int> NeedForFightProxy::firstUnclaimedRound() const
{
    // The server's round count may exceed the rounds held, as rewardOf finds nothing for the extra
    // ones.
    for (int round = 0; round < status.reward_rounds; ++round)
        if (hasUnGotReward(round))
            return round;
    return std::nullopt;
}

bool NeedForFightProxy::hasUnGotReward() const
{
    return firstUnclaimedRound().has_value();
}

// Picks of card 0 and then card 1 set reward_idx1 to 0 and reward_idx2 to 1, returning false and
// then true. Without an index the claim is only counted.
bool NeedForFightProxy::recordPick(int round, std::uint64_t actorId, std::optional<int> index)
{
    TeamFightActorReward* member = rewardOf(round, actorId);
    if (!member)
        return false;
    // Each resync deals the members' cards from these, so they must name what was picked.
    if (index && *index >= 0 && *index < static_cast<int>(std::size(status.reward_list[round].reward_all))) {
        if (member->got_num == 0)
            member->reward_idx1 = static_cast<std::uint8_t>(*index);
        else if (member->got_num == 1)
            member->reward_idx2 = static_cast<std::uint8_t>(*index);
    }
    // Stopping at 255 keeps a one-byte count from wrapping to 0, which would make the claims look
    // open again.
    if (member->got_num < UINT8_MAX)
        ++member->got_num;
    // Equality, not at least: a surplus claim returns false, so the end of a round is reported
    // once.
    return member->got_num == kClaimsPerRound;
}

std::vector<normal_goods> NeedForFightProxy::ownClaimsNotCounted(const TeamFightStatusAck& fresh) const
{
    std::vector<normal_goods> claims;
    const std::uint64_t own = ownId();
    for (int round = 0; const TeamFightReward& reward : fresh.each_reward_list()) {
        // The round advances inside this call, so that the continue below can't leave it behind.
        const TeamFightActorReward* counted = rewardOf(round++, own);
        const TeamFightActorReward* held =
            findIf(reward.each_actor_reward(), [own](const auto& each) { return each.actor_id == own; });
        if (!counted || !held)
            continue;
        // A card is turned once in a round, so the cards tell the claims apart: the lost one may have come first.
        const auto cardsOf = [](const TeamFightActorReward& member) {
            // The count says how many of the two card fields are filled, and the clamp keeps a
            // larger count from reading past them.
            const std::array cards{member.reward_idx1, member.reward_idx2};
            return std::vector(cards.begin(), cards.begin() + std::clamp<int>(member.got_num, 0, kClaimsPerRound));
        };
        const auto known = cardsOf(*counted);
        // With card 4 counted here and cards 2 and 4 in the fresh status, only the goods of card 2
        // are returned.
        for (const std::uint8_t card : cardsOf(*held))
            if (std::ranges::find(known, card) == known.end())
                if (const normal_goods* goods = elementAt(reward.reward_all, card))
                    claims.push_back(*goods);
    }
    return claims;
}

int NeedForFightProxy::setAtkPlayerIndex(std::uint64_t rid)
{
    // An unknown id leaves the previous attacker in place.
    return atkPlayerIndex = slotOf(rid).value_or(atkPlayerIndex);
}

bool NeedForFightProxy::initPlayeVoByCombatPlayer(const CombatPlayer& fighter, PlayerVO& player) const
{
    // Name and avatar come from the room, health and level from the combat record. On false,
    // player is untouched.
    const auto slot = slotOf(fighter.leader_id);
    if (!slot)
        return false;
    const TeamFightRoomActor member = getActorByIdx(*slot);
    player.m_actorId = fighter.leader_id;
    player.m_name = ombrel_kbr::textOf(member.actor_name);
    player.m_avatar = member.avatar;
    player.m_hpNow = fighter.hp_now;
    player.m_hpMax = fighter.hp_max;
    player.setLv(fighter.level);
    return true;
}

// Byte 1, "57", byte 1, "hello" stores room 57 and leaves "hello". Anything before the first mark
// is dropped too. With fewer than two marks, neither the text nor the map changes.
bool NeedForFightProxy::fliterRoomIdFromChatMsg(std::uint64_t chatMsgId, std::string& text)
{
    constexpr char kMark = '\x01';
    const auto first = text.find(kMark);
    const auto second = first == text.npos ? text.npos : text.find(kMark, first + 1);
    if (second == text.npos)
        return false;
    // Stays 0 when no number can be read between the marks.
    int roomId = 0;
    std::from_chars(&text[first + 1], &text[second], roomId);
    chatRoomIds[chatMsgId] = roomId;
    text.erase(0, second + 1);
    return true;
}

int NeedForFightProxy::getRoomIdByChatId(std::uint64_t chatMsgId) const
{
    const auto found = chatRoomIds.find(chatMsgId);
    return found == chatRoomIds.end() ? -1 : found->second;
}

std::optional<int> NeedForFightProxy::slotOf(std::uint64_t rid) const
{
    return indexIf(status.room_info.each_actor_list(), [rid](const auto& actor) { return actor.actor_rid == rid; });
}

const TeamFightActorReward* NeedForFightProxy::rewardOf(int round, std::uint64_t actorId) const
{
    const TeamFightReward* reward = elementAt(status.each_reward_list(), round);
    return reward
               ? findIf(reward->each_actor_reward(), [actorId](const auto& each) { return each.actor_id == actorId; })
               : nullptr;
}

TeamFightActorReward* NeedForFightProxy::rewardOf(int round, std::uint64_t actorId)
{
    // as_const picks the const overload; without it this would call itself forever. The cast is
    // sound because this object isn't const here.
    return const_cast<TeamFightActorReward*>(std::as_const(*this).rewardOf(round, actorId));
}
