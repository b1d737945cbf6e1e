#include "NeedForFight/Model/NeedForFightProxy.h"

#include "Common/Util/Find.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "proto/combat.h"

#include <charconv>

using namespace qv_proto;

namespace {

constexpr int kFightsPerDay = 2;
constexpr int kClaimsPerRound = 2;

template <class Record>
Record orZeros(const Record* record)
{
    return record ? *record : Record{};
}

} // namespace

TeamFightRoomActor NeedForFightProxy::getActorByIdx(int slot) const
{
    return orZeros(elementAt(status.room_info.each_actor_list(), slot));
}

TeamFightRoomActor NeedForFightProxy::getRoomActorByRid(std::uint64_t rid) const
{
    return getActorByIdx(slotOf(rid).value_or(-1));
}

bool NeedForFightProxy::isReadyForFight() const
{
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
    return orZeros(index < getFriendRoomListSize() ? elementAt(m_friendRooms, index)
                                                   : elementAt(m_randomRooms, index - getFriendRoomListSize()));
}

void NeedForFightProxy::removeRoomFromList(int roomId)
{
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

bool NeedForFightProxy::isTodayTimesOver() const
{
    const std::time_t now = Global::serverTime();
    return now < activeTime.start_ts || now > activeTime.end_ts || status.today_times >= kFightsPerDay;
}

bool NeedForFightProxy::hasUnGotReward(int round) const
{
    const auto claimant = claimantIn(round);
    return claimant && status.reward_list[round].actor_reward[*claimant].got_num < kClaimsPerRound;
}

bool NeedForFightProxy::hasUnGotReward() const
{
    for (int round = 0; round < status.reward_rounds; ++round)
        if (hasUnGotReward(round))
            return true;
    return false;
}

bool NeedForFightProxy::updateCurRoundGotCount()
{
    const auto claimant = claimantIn(curRewardRound);
    return claimant && ++status.reward_list[curRewardRound].actor_reward[*claimant].got_num == kClaimsPerRound;
}

int NeedForFightProxy::setAtkPlayerIndex(std::uint64_t rid)
{
    return atkPlayerIndex = slotOf(rid).value_or(atkPlayerIndex);
}

bool NeedForFightProxy::initPlayeVoByCombatPlayer(const CombatPlayer& fighter, PlayerVO& player) const
{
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

bool NeedForFightProxy::fliterRoomIdFromChatMsg(std::uint64_t chatMsgId, std::string& text)
{
    constexpr char kMark = '\x01';
    const auto first = text.find(kMark);
    const auto second = first == text.npos ? text.npos : text.find(kMark, first + 1);
    if (second == text.npos)
        return false;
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

std::optional<int> NeedForFightProxy::claimantIn(int round) const
{
    const TeamFightReward* reward = elementAt(status.each_reward_list(), round);
    if (!reward)
        return std::nullopt;
    return indexIf(reward->each_actor_reward(),
                   [](const auto& each) { return each.actor_id == PlayerProxy::ACTOR_ID; });
}
