#pragma once

#include "mvc/Roles.h"
#include "proto/friend.h"

#include <map>
#include <span>

/// A friend: the server's record, and what arrives beside it.
struct ActorFriendInfoEx : qv_proto::ActorFriendInfo {
    bool visited = false;
    int online_seconds = 0; ///< Since the friend was last online.
    int rank_pos = 0;       ///< In the arena; 0 when unknown.
};

/// The order of the list after a friend has been added: by VIP level, then by force.
bool sortFriendListFun(const ActorFriendInfoEx& first, const ActorFriendInfoEx& second);

/// One private message.
struct ChatVO {
    bool isOwn = false;
    std::string text;
    std::string secondText; ///< Empty in a private chat.
    int avatar = 0;         ///< The writer's; 0 when not known.
    std::uint64_t senderId = 0;
    std::uint64_t spareId = 0;
    int time = 0; ///< Seconds of the server's clock.

    /// Two of one second are different messages unless their writer and text are the same too.
    bool isRepeatOf(const ChatVO& other) const
    {
        return time == other.time && senderId == other.senderId && text == other.text;
    }
};

/// One line of the list of conversations.
struct ChatRecordListData {
    std::uint64_t actorId = 0;
    std::uint16_t avatar = 0;
    int time = 0;
    std::string name;
    std::string lastMessage;
};

/// The friend list as far as it has been fetched, page by page, and the private chats.
class FriendProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "FriendProxy";

    void clear();

    /// Asks for the first page, unless the list is loaded or loading.
    void initFriendData() const;
    /// Asks for the whole list afresh, from the first page, for what may have changed on the server meanwhile: who has
    /// come online or gone. What is held stays until the first page comes. Nothing changes while a page is awaited,
    /// whose reply would otherwise be taken for the first.
    void reloadFriendData();
    int getNextStartIdx() const { return m_nextStartIdx; }
    void clearReqIdx() { m_nextStartIdx = 0; }
    void moveStartIdx(int delta) { m_nextStartIdx = std::max(m_nextStartIdx + delta, 0); }
    /// Whether the server has friends that the list lacks. A friend made here counts in the total, but is held
    /// already and moves no page.
    bool hasExtraData() const
    {
        return m_nextStartIdx < m_totalFriendCount && static_cast<int>(m_friends.size()) < m_totalFriendCount;
    }

    ActorFriendInfoEx* getFriendInfo(std::uint64_t actorId);
    /// -1 for a stranger.
    int indexOfFriend(std::uint64_t actorId) const;
    /// A new friend goes to the front. One who is held already is replaced there, and counts once.
    void addFriendInfo(const ActorFriendInfoEx& entry);
    void deleteFriendInfo(std::uint64_t actorId);

    bool getVisisted(int index) const;
    void setVisisted(int index);
    void setAllVisited();
    bool isAllVisited() const;

    /// Keeps the first 100.
    void setFriendRankPos(std::span<const qv_proto::FriendRankPos> positions);
    void clearFriendRankPos() { m_rankPos.clear(); }
    /// The team whose equipment is asked for next: at most 7 cards.
    void setArmTeam(std::span<const qv_proto::CardMiniInfo> cards);
    /// 0 when unknown.
    int getRankPos(std::uint64_t actorId) const;

    ChatRecordListData* inChatRecord(std::uint64_t actorId);
    /// Notes a conversation's latest message. Only a friend or a guild member starts one; time 0 is now.
    void addChatRecord(std::uint64_t actorId, std::string_view text, int time);
    /// Forgets a conversation, its stored messages included.
    void delChatRecord(std::uint64_t actorId);
    std::vector<ChatVO>& getChatInfosByActorID(std::uint64_t actorId) { return m_chatInfos[actorId]; }
    /// Refuses a message that the conversation already has: of the same second, writer and text.
    bool addNewChatVO(std::uint64_t actorId, ChatVO message);

    void addNewMsgCount(std::uint64_t actorId, int count) { m_newMsgCounts[actorId] += count; }
    void removeMsgCount(std::uint64_t actorId) { m_newMsgCounts.erase(actorId); }
    int getNewMsgCount(std::uint64_t actorId) const;
    int getTotalNewMsgCount() const;
    /// How many of the messages that wait on the server to ask for at once.
    int getOfflineReqPerCount() const;

    std::vector<ActorFriendInfoEx> m_friends;
    int m_totalFriendCount = 0; ///< As the server counts them.
    std::vector<int> m_searchRankPos;
    std::vector<std::uint64_t> m_pendingInviterIds; ///< Invitations that have not been announced yet.
    /// The friend whose visit is under way, by id, since the list may change before the answer; 0 for all friends.
    std::uint64_t m_visitFriendId = 0;
    std::vector<qv_proto::CardMiniInfo> m_armTeamCards; ///< The team whose equipment was last asked for.

    std::vector<ChatRecordListData> m_chatRecords;
    ActorFriendInfoEx m_chatPartner{};
    int m_offlineChatCount = 0;
    bool m_historyLoaded = false;

private:
    std::optional<ChatRecordListData> newConversationWith(std::uint64_t actorId);

    int m_nextStartIdx = 0;
    std::map<std::uint64_t, int> m_rankPos;
    std::map<std::uint64_t, int> m_newMsgCounts;
    std::map<std::uint64_t, std::vector<ChatVO>> m_chatInfos;
};
