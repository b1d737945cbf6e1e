#pragma once

#include "Common/UI/GameScreen.h"
#include "proto/team_fight.h"

namespace engine {
class Button;
class EditBox;
class Sprite;
} // namespace engine

/// A room of the team fight, as its leader or a member sees it. The leader starts the fight, dismisses the room, kicks
/// and invites, locks or opens the room, lets it start by itself and advertises it in the chat; a member gets ready or
/// leaves. Both see the three places, the room's lifetime, its message and the countdowns to the automatic ready and
/// start. All of it is read from the model when drawn.
class NeedForFightCreateLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "need_for_fight_create.ccbi";
    static constexpr float kTickSeconds = 0.2f;
    static constexpr int kReadyWaitSeconds = 60;
    static constexpr int kAutoReadySeconds = 30;
    static constexpr int kAdvertPauseSeconds = 60;
    static constexpr std::size_t kMostAdvertCharacters = 24;
    static constexpr std::size_t kMostMessageCharacters = 127;
    static constexpr std::size_t kMostAdvertBytes = 255;
    static constexpr int kDefaultMessages = 4;
    static constexpr int kChatChannel = 1;

    static engine::Ref<NeedForFightCreateLayer> create();
    /// Before the screen enters.
    void setLeader(bool leader) { m_leader = leader; }
    bool isLeader() const { return m_leader; }

    void _updateRoomInfo();
    void updateLockRoomBtn();
    void updateAutoFightBtn();
    void _disableReadyBtn();

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;

private:
    struct MemberSlot {
        engine::Ref<engine::Sprite> filled, empty, avatar, ready, unready, readyBg, unreadyBg;
        engine::Ref<engine::Label> name, level, gearScore;
        engine::Ref<engine::Button> kick, invite;
    };

    void goBack() override;
    void navigate() override;
    /// Leaving the screen but not the room: a leader lets it start by itself, a member gets ready.
    void stayInTheRoom();
    void showDifficulty();
    void showRole();
    void fillLeader(const qv_proto::TeamFightRoomActor& leader);
    void fillMember(MemberSlot& slot, const qv_proto::TeamFightRoomActor& member);
    /// Once: the room has gone for this player, who is told why and then sent to the entry page.
    void leaveTheGoneRoom(std::string_view tip);
    void _backToMain();
    void _updateRoomCDS();
    void makeAdvertBox();
    void sendDefaultMessage();
    void onChatSend();
    void onStartFight();
    void onPrepare();
    void onLockRoom();
    /// The friends' times away are read afresh with the list, which the invitation page shows beside it.
    void askForFriendsToInvite();
    void winChangeCallbackHandler(int fullHeight, int visibleHeight);

    bool m_leader = false;
    bool m_leaving = false;
    bool m_roomShown = false; ///< A room that holds the player has been drawn.
    engine::Ref<engine::EditBox> m_advertBox;

    engine::Ref<engine::Sprite> m_hardLowSprite, m_hardHighSprite, m_leaderAvatar, m_chatMember, m_chatLeader,
        m_lockCheck, m_autoCheck;
    engine::Ref<engine::Label> m_teamLevel, m_challengeCount, m_leaderName, m_leaderLevel, m_leaderGearScore,
        m_leaderMessage, m_memberMessage, m_countDownLeader, m_countDownMember, m_autoFightCD, m_autoFightCDMember,
        m_autoReadyCD;
    std::array<MemberSlot, 2> m_members;
    engine::Ref<engine::Button> m_prepare, m_leaveRoom, m_dismissRoom, m_startFight, m_sendToChatRoom;
    engine::Ref<engine::Node> m_leaderMisc, m_memberMisc, m_desc, m_autoFightCDNode, m_autoFightCDMemberNode,
        m_autoReadyCDNode;
};
