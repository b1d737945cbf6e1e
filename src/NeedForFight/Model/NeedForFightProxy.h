#pragma once

#include "mvc/Roles.h"
#include "proto/combat.h"
#include "proto/team_fight.h"

#include <map>
#include <set>

class PlayerVO;

/// Team fights: three players meet in a room, the server fights a series of battles for them, and each plays the
/// records back and then flips two reward cards per round earned. Times are seconds of the server's clock.
///
/// A look-up that finds nothing gives a record of zeros.
class NeedForFightProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "NeedForFightProxy";

    // The current room. Slot 0 is its leader's.

    qv_proto::TeamFightRoomInfo& getRoomInfo() { return status.room_info; }
    qv_proto::TeamFightRoomActor getActorByIdx(int slot) const;
    qv_proto::TeamFightRoomActor getRoomActorByRid(std::uint64_t rid) const;
    bool isMemberReady(std::uint64_t rid) const { return getRoomActorByRid(rid).is_ready != 0; }
    bool isReadyForFight() const;

    // The rooms on offer: the friends', then random ones.

    void setFriendRoomList(const qv_proto::TeamFightGetFriendRoomsAck& ack);
    void setRandomRoomList(const qv_proto::TeamFightGetRandomRoomsAck& ack);
    int getFriendRoomListSize() const { return static_cast<int>(m_friendRooms.size()); }
    int getRoomListSize() const { return static_cast<int>(m_friendRooms.size() + m_randomRooms.size()); }
    qv_proto::TeamFightRoomInfo getRoomInfoByIndex(int index) const;
    void removeRoomFromList(int roomId);

    // The friends that can be invited.

    void setFriendLst(const qv_proto::TeamFightGetFriendListAck& ack);
    int getFriendLstSize() const { return static_cast<int>(m_friends.size()); }
    qv_proto::ActorFriendInfo getFriendInfoByIndex(int index) const;

    // Fights and rewards.

    /// Outside the daily window, or after two fights.
    bool isTodayTimesOver() const;
    bool hasUnGotReward(int round) const;
    bool hasUnGotReward() const;
    /// Counts a claim in the current reward round, and says whether it was the player's last there.
    bool updateCurRoundGotCount();
    /// Makes the member with this id the attacker, if there is one, and gives the attacker's slot.
    int setAtkPlayerIndex(std::uint64_t rid);
    /// False if the fighter is not in the room.
    bool initPlayeVoByCombatPlayer(const qv_proto::CombatPlayer& fighter, PlayerVO& player) const;

    // Adverts in the chat: byte 1, the room id, byte 1, the message.

    /// If `text` is an advert: remembers its room, and leaves only the message.
    bool fliterRoomIdFromChatMsg(std::uint64_t chatMsgId, std::string& text);
    /// -1 for a message that is no advert.
    int getRoomIdByChatId(std::uint64_t chatMsgId) const;

    qv_proto::TeamFightStatusAck status{};
    qv_proto::TeamFightTimeAck activeTime{};
    std::set<int> selectedFriends; ///< By index.
    int invitedCount = 0;
    int enterRoomTS = 0;
    int allReadyTS = 0;
    int lastChatSendTS = 0;
    int roomIdFromChat = -1;
    int curRewardRound = -1;
    int combatRound = 0; ///< How many rounds the last record played had.
    int atkPlayerIndex = 0;
    bool startPending = false;  ///< The next status reply belongs to a fight that has just started.
    bool enterRoomList = false; ///< The next list of friends' rooms opens a screen.
    bool isInTeamFight = false; ///< From entering the mode until the home or activity screen.
    bool isRoomLeader = false;
    bool autoFight = false;
    bool skipPlayback = false;

private:
    std::optional<int> slotOf(std::uint64_t rid) const;
    /// The player's entry in a reward round.
    std::optional<int> claimantIn(int round) const;

    std::vector<qv_proto::TeamFightRoomInfo> m_friendRooms;
    std::vector<qv_proto::TeamFightRoomInfo> m_randomRooms;
    std::vector<qv_proto::ActorFriendInfo> m_friends;
    std::map<std::uint64_t, int> chatRoomIds;
};

enum NFF_RANK_TYPE { NFF_RANK_LOW, NFF_RANK_MID, NFF_RANK_HIGH, NFF_RANK_SELF };

struct NFFRankList {
    std::vector<qv_proto::TeamFightRankInfo> entries;
    int startPos = 1; ///< Of the next page; in the player's own list, the rank before the first entry's.
    bool hasMore = false;
};

/// The team-fight rankings, one for each difficulty and one of the player's own places.
class NeedForFightRankProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "NeedForFightRankProxy";

    /// Keeps the player's own list.
    void clear() { lists[NFF_RANK_LOW] = lists[NFF_RANK_MID] = lists[NFF_RANK_HIGH] = {}; }

    std::array<NFFRankList, 4> lists{{{}, {}, {}, {.startPos = 0}}};
};
