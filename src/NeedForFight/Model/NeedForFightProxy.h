#pragma once

#include "engine/base/Signal.h"
#include "mvc/Roles.h"
#include "proto/combat.h"
#include "proto/team_fight.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

class PlayerVO;

/// Team fights: three players meet in a room, the server fights a series of battles for them, and each plays the
/// records back and then flips two reward cards per round earned. Times are seconds of the server's clock.
///
/// A look-up that finds nothing gives a record of zeros. Nothing empties the model but a log-out (`clear`): each status
/// reply replaces the whole status, each members notice the room, each list reply its list.
class NeedForFightProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "NeedForFightProxy";
    static constexpr int kFightsPerDay = 2;
    static constexpr int kClaimsPerRound = 2;
    static constexpr int kMostFriends = 100;

    /// Back to the state of a game just started. The room's timers listen to `cleared` and end.
    void clear();
    engine::Signal<> cleared;

    // The current room. Slot 0 is its leader's.

    void setRoomInfo(const qv_proto::TeamFightRoomInfo& room) { status.room_info = room; }
    qv_proto::TeamFightRoomInfo& getRoomInfo() { return status.room_info; }
    qv_proto::TeamFightRoomActor getActorByIdx(int slot) const;
    qv_proto::TeamFightRoomActor getRoomActorByRid(std::uint64_t rid) const;
    bool isMemberReady(std::uint64_t rid) const { return getRoomActorByRid(rid).is_ready != 0; }
    bool isReadyForFight() const;
    /// The room is private while its is_public byte is set: the byte is the lock of the screens.
    bool getLeaderRoomFlag() const { return m_isRoomLeader; }
    void setLeaderRoomFlag(bool leader) { m_isRoomLeader = leader; }
    /// The leader's choice to start the fight as soon as the room is ready.
    bool getAutoFightFlag() const { return m_autoFight; }
    void setAutoFightFlag(bool automatic) { m_autoFight = automatic; }
    bool getLockRoomFlag() const { return status.room_info.is_public != 0; }
    void setLockRoomFlag(bool locked) { status.room_info.is_public = locked ? 1 : 0; }
    /// Leaving the room, by a reply or because it has gone: no room, and no timer of it waits.
    void leaveRoom();
    /// After a fight the room has gone; its members come back from the status's teammates, so that the records find
    /// their fighters. Levels, gear scores and ready marks stay.
    void copyTeammatesIntoRoom();

    // The rooms on offer: the friends', then random ones.

    void setFriendRoomList(const qv_proto::TeamFightGetFriendRoomsAck& ack);
    void setRandomRoomList(const qv_proto::TeamFightGetRandomRoomsAck& ack);
    int getFriendRoomListSize() const { return static_cast<int>(m_friendRooms.size()); }
    int getRoomListSize() const { return static_cast<int>(m_friendRooms.size() + m_randomRooms.size()); }
    qv_proto::TeamFightRoomInfo getRoomInfoByIndex(int index) const;
    void removeRoomFromList(int roomId);
    /// The next list of friends' rooms opens a screen.
    bool getEnterRoomLstFlag() const { return m_enterRoomList; }
    void setEnterRoomLstFlag(bool opens) { m_enterRoomList = opens; }

    // The friends that can be invited, and which of them are ticked.

    void setFriendLst(const qv_proto::TeamFightGetFriendListAck& ack);
    int getFriendLstSize() const { return static_cast<int>(m_friends.size()); }
    qv_proto::ActorFriendInfo getFriendInfoByIndex(int index) const;
    void setFriendSelected(int slot, bool selected);
    bool getFriendSelected(int slot) const;
    void clearFriendSelection() { m_selected.fill(false); }

    // Fights and rewards.

    void setStatus(const qv_proto::TeamFightStatusAck& ack) { status = ack; }
    qv_proto::TeamFightStatusAck& getStatus() { return status; }
    void setActiveTime(const qv_proto::TeamFightTimeAck& ack) { m_activeTime = ack; }
    const qv_proto::TeamFightTimeAck& getActiveTime() const { return m_activeTime; }
    /// Outside the daily window, or after two fights.
    bool isTodayTimesOver() const;
    bool isInActiveWindow() const;
    /// Fights left today, never below 0.
    int fightsLeft() const;
    /// Records of the last fight not yet played back; none for a count that makes no sense.
    bool hasRecordsLeft() const { return status.record_played >= 0 && status.record_played < status.combat_num; }
    bool hasUnGotReward(int round) const;
    bool hasUnGotReward() const;
    /// The first round in which the player has a claim left.
    std::optional<int> firstUnclaimedRound() const;
    /// Counts a claim in the current reward round, and says whether it was the player's last there.
    bool updateCurRoundGotCount() { return recordPick(m_curRewardRound, ownId(), std::nullopt); }
    /// Counts a member's claim of card `index` in a round, keeping which card it was for the next redraw. False for
    /// a round or a member that is not there; else whether it was that member's last claim of the round.
    bool recordPick(int round, std::uint64_t actorId, std::optional<int> index);
    /// The goods of the player's claims that a fresh status holds beyond those counted here: claims whose reply was
    /// lost, which the server has credited. Only rounds held here are looked at.
    std::vector<qv_proto::normal_goods> ownClaimsNotCounted(const qv_proto::TeamFightStatusAck& fresh) const;
    /// Makes the member with this id the attacker, if there is one, and gives the attacker's slot.
    int setAtkPlayerIndex(std::uint64_t rid);
    /// False if the fighter is not in the room.
    bool initPlayeVoByCombatPlayer(const qv_proto::CombatPlayer& fighter, PlayerVO& player) const;

    int getCurPlayProgress() const { return status.record_played; }
    void setCurPlayProgress(int played) { status.record_played = played; }
    /// The round whose cards are being flipped, -1 for none.
    int getCurRewardRound() const { return m_curRewardRound; }
    void setCurRewardRound(int round) { m_curRewardRound = round; }

    bool getSkipFlag() const { return skipPlayback; }
    void setSkipFlag(bool skip) { skipPlayback = skip; }
    void setCombatRound(int rounds) { combatRound = rounds; }
    int getCombatRound() const { return combatRound; }
    void setTFFlag(bool inside) { isInTeamFight = inside; }
    bool getTFFlag() const { return isInTeamFight; }
    /// Does nothing: the status reply replaces what a fight leaves.
    void clearFightData() {}

    // Adverts in the chat: byte 1, the room id, byte 1, the message.

    /// If `text` is an advert: remembers its room, and leaves only the message.
    bool fliterRoomIdFromChatMsg(std::uint64_t chatMsgId, std::string& text);
    /// -1 for a message that is no advert.
    int getRoomIdByChatId(std::uint64_t chatMsgId) const;
    /// The room of an advert that the player has tapped, until the entry check takes it; -1 for none.
    int getRoomIdFromChat() const { return m_roomIdFromChat; }
    void setRoomIdFromChat(int roomId) { m_roomIdFromChat = roomId; }
    /// When the player last advertised their room in the chat.
    int getLastChatSendTS() const { return m_lastChatSendTS; }
    void setLastChatSendTS(int time) { m_lastChatSendTS = time; }

    qv_proto::TeamFightStatusAck status{};
    int invitedCount = 0;
    int enterRoomTS = 0;
    int allReadyTS = 0;
    int combatRound = 0; ///< How many rounds the last record played had.
    int atkPlayerIndex = 0;
    /// The lock that the last lock request asked for, until its reply.
    std::optional<bool> requestedLock;
    /// The player has asked to be ready in this room: until a refusal, asking again sends nothing.
    bool readyRequested = false;
    bool startPending = false; ///< The next status reply belongs to a fight that has just started.
    /// The room was asked for again after a repair: the next status reply tells it as it now stands.
    bool roomAskedAgain = false;
    /// The reward cards were asked for again after a pick that the server had already taken: the next status reply
    /// deals the table anew.
    bool rewardsAskedAgain = false;
    bool isInTeamFight = false; ///< From entering the mode until the home or activity screen.
    bool skipPlayback = false;

private:
    static std::uint64_t ownId();
    std::optional<int> slotOf(std::uint64_t rid) const;
    /// A member's entry in a reward round.
    qv_proto::TeamFightActorReward* rewardOf(int round, std::uint64_t actorId);
    const qv_proto::TeamFightActorReward* rewardOf(int round, std::uint64_t actorId) const;

    qv_proto::TeamFightTimeAck m_activeTime{};
    int m_lastChatSendTS = 0;
    int m_roomIdFromChat = -1;
    int m_curRewardRound = -1;
    bool m_enterRoomList = false;
    bool m_isRoomLeader = false;
    bool m_autoFight = false;

    std::vector<qv_proto::TeamFightRoomInfo> m_friendRooms;
    std::vector<qv_proto::TeamFightRoomInfo> m_randomRooms;
    std::vector<qv_proto::ActorFriendInfo> m_friends;
    std::array<bool, kMostFriends> m_selected{};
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
    /// All four, as at a log-out.
    void clearAll() { lists = {{{}, {}, {}, {.startPos = 0}}}; }

    std::array<NFFRankList, 4> lists{{{}, {}, {}, {.startPos = 0}}};
};
