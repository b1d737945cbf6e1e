/*
 * Turns each server answer about team-fight rooms into a change of the shared NeedForFightProxy
 * and then a notification that opens or refreshes a screen. The model is written before the
 * notification goes out, so that a screen reading it finds the new state. Entering a room starts a
 * single delayed check that asks for readiness; a room reply that finds the room ready starts a
 * repeating check that asks for the fight. Both checks read the model again when they fire, and
 * both stop when the model signals `cleared`.
 */
#include "NeedForFight/Controller/RoomReplies.h"

#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Friend/Model/FriendProxy.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "net/service/NetRequest.h"

using namespace qv_proto;
using Notify = NeedForFightNotifications;

namespace {

constexpr auto kTexts = "TeamFight";

NeedForFightProxy& teamFight()
{
    return proxy<NeedForFightProxy>();
}

void post(const char* name)
{
    mvc::send(ModuleNames::NEED_FOR_FIGHT, name);
}

int serverNow()
{
    return static_cast<int>(Global::serverTime());
}

} // namespace

void floatTeamFightTip(std::string_view key)
{
    if (StringSetting::instance().hasString(key, kTexts))
        floatMessage(tr(key, kTexts));
}

void askToBeReady()
{
    // The mark is set only if the request was sent; a new entry or a refusal takes it back.
    if (NetRequest::sendNFFMemberReadyReq())
        teamFight().readyRequested = true;
}

void NFFCreateRoomAckCMD::onSuccess(const TeamFightCreateRoomAck&)
{
    auto& model = teamFight();
    // Left set from an earlier room, this flag would let autoFightChecker() start the new one
    // without the wait.
    model.setAutoFightFlag(false);
    model.setLeaderRoomFlag(true);
    model.setLastChatSendTS(0);
    post(Notify::SHOW_LEADER_ROOM_LAYER);
}

void NFFEnterRoomAckCMD::onRegister()
{
    teamFight().cleared.connect(this, [this] { unschedule(&NFFEnterRoomAckCMD::autoReadyChecker); });
}

void NFFEnterRoomAckCMD::onSuccess(const TeamFightEnterRoomAck&)
{
    teamFight().enterRoomTS = serverNow();
    teamFight().setLeaderRoomFlag(false);
    teamFight().readyRequested = false;
    post(Notify::SHOW_MEMBER_ROOM_LAYER);
    // A second entry starts the wait afresh.
    unschedule(&NFFEnterRoomAckCMD::autoReadyChecker);
    scheduleOnce(&NFFEnterRoomAckCMD::autoReadyChecker, kAutoReadySeconds);
}

void NFFEnterRoomAckCMD::autoReadyChecker()
{
    unschedule(&NFFEnterRoomAckCMD::autoReadyChecker);
    auto& model = teamFight();
    // Leaving the room does not stop the timer, so the check may fire after the player has gone;
    // it then finds no room and asks nothing.
    if (model.getRoomInfo().room_id > 0 && !model.isMemberReady(PlayerProxy::ACTOR_ID))
        askToBeReady();
}

void NFFLeaveRoomAckCMD::onSuccess(const TeamFightLeaveRoomAck&)
{
    // Read before leaveRoom(), so that the choice of screen does not depend on what that call
    // resets.
    const bool wasLeader = teamFight().getLeaderRoomFlag();
    // The room is gone for this player: neither the start check nor the next entry may find it.
    teamFight().leaveRoom();
    post(wasLeader ? Notify::SHOW_NEED_FOR_FIGHT_LAYER : Notify::SHOW_JOIN_LAYER);
}

void NFFKickMemberAckCMD::onSuccess(const TeamFightKickAck& ack)
{
    for (TeamFightRoomActor& member : teamFight().getRoomInfo().actor_list)
        if (member.actor_rid == ack.kickee_rid) {
            // The seat is emptied in place, so the other members keep their positions in the list.
            member.actor_rid = 0;
            break;
        }
    post(Notify::UPDATE_ROOM_INFO);
}

void NFFRoomMemberAckCMD::onRegister()
{
    teamFight().cleared.connect(this, [this] { unschedule(&NFFRoomMemberAckCMD::autoFightChecker); });
}

void NFFRoomMemberAckCMD::onSuccess(const TeamFightRoomMembersAck& ack)
{
    auto& model = teamFight();
    // The room is stored first, because isReadyForFight() judges the stored one.
    model.setRoomInfo(ack.room_info);
    const bool ready = model.isReadyForFight();
    if (ready)
        model.allReadyTS = serverNow();
    post(Notify::UPDATE_ROOM_INFO);
    if (ready) {
        // Removing the running check first leaves one timer, however many replies report a ready
        // room. Each such reply also renews `allReadyTS`, so the minute counts from the latest.
        unschedule(&NFFRoomMemberAckCMD::autoFightChecker);
        schedule(&NFFRoomMemberAckCMD::autoFightChecker, kCheckSeconds);
    }
}

void NFFRoomMemberAckCMD::autoFightChecker()
{
    // While the room is not ready the timer keeps running, and a later tick looks again.
    const auto& model = teamFight();
    if (!model.isReadyForFight())
        return;
    // With `allReadyTS` at 1000, a server time of 1060 still waits and 1061 starts the fight; the
    // auto-fight flag skips the wait.
    if (!model.getAutoFightFlag() && Global::serverTime() - std::int64_t{model.allReadyTS} <= kReadyWaitSeconds)
        return;
    // Stopped before the request, so that the next tick, 0.2 s later, does not send another.
    unschedule(&NFFRoomMemberAckCMD::autoFightChecker);
    NetRequest::sendTeamFightStartReq();
}

void NFFReconnectedCMD::execute(const mvc::Notification&)
{
    auto& model = teamFight();
    if (model.getRoomInfo().room_id <= 0)
        return;
    // Lets the status reply post UPDATE_ROOM_INFO; that handler takes the mark back, so it serves
    // one reply.
    model.roomAskedAgain = true;
    NetRequest::sendTeamFightStatusReq();
}

void NFFMemberReadyAckCMD::onSuccess(const TeamFightReadyAck&)
{
    post(Notify::DISABLE_READY_BTN);
}

void NFFMemberReadyAckCMD::onFailure(const TeamFightReadyAck& ack)
{
    // Cleared before UPDATE_ROOM_INFO, so that the refreshed room no longer counts a request as
    // pending.
    teamFight().readyRequested = false;
    ReplyCommand::onFailure(ack);
    post(Notify::UPDATE_ROOM_INFO);
}

void NFFRoomPublicAckCMD::onSuccess(const TeamFightRoomPublicAck&)
{
    auto& model = teamFight();
    // Two replies in a row must not cancel each other out, as flipping would.
    if (const auto requested = std::exchange(model.requestedLock, std::nullopt))
        model.setLockRoomFlag(*requested);
    post(Notify::UPDATE_LOCK_ROOM_BTN);
}

void NFFInviteAckCMD::onSuccess(const TeamFightInviteAck&)
{
    floatTeamFightTip("InviteFriendSuccessTips");
}

void NFFInviteFriendNotifyAckCMD::onSuccess(const TeamFightInviteNotifyAck& ack)
{
    constexpr auto kKey = "InvitedNotifyTips";
    if (!StringSetting::instance().hasString(kKey, kTexts))
        return;
    if (const auto* inviter = proxy<FriendProxy>().getFriendInfo(ack.inviter_rid))
        floatMessage(tr(kKey, kTexts, ombrel_kbr::textOf(inviter->name)));
}

void NFFGetFriendListAckCMD::onSuccess(const TeamFightGetFriendListAck& ack)
{
    if (ack.num <= 0) {
        floatRefusal(tr("NoAvailableFriendTips", kTexts));
        return;
    }
    teamFight().setFriendLst(ack);
    teamFight().clearFriendSelection();
    post(Notify::SHOW_INVITE_LAYER);
}

void NFFGetFriendRoomListAckCMD::onSuccess(const TeamFightGetFriendRoomsAck& ack)
{
    auto& model = teamFight();
    model.setFriendRoomList(ack);
    // The flag is set by the entry check, so only that request's reply picks a screen: with a
    // count of 0 the entry page, with 3 the list to join. Clearing it afterwards lets later
    // replies just store their list.
    if (model.getEnterRoomLstFlag())
        post(ack.count <= 0 ? Notify::SHOW_NEED_FOR_FIGHT_LAYER : Notify::SHOW_JOIN_LAYER);
    model.setEnterRoomLstFlag(false);
}

void NFFGetRandomRoomListAckCMD::onSuccess(const TeamFightGetRandomRoomsAck& ack)
{
    teamFight().setRandomRoomList(ack);
    post(Notify::UPDATE_ROOM_LIST);
}

void NFFTimeAckCMD::onReply(const TeamFightTimeAck& ack)
{
    teamFight().setActiveTime(ack);
}

void NFFTimeAckCMD::onSuccess(const TeamFightTimeAck&)
{
    NetRequest::sendTeamFightStatusReq();
}
