/*
 * Wires the team-fight module together when the startup command runs. The module's facade gets the
 * mediator, the two proxies and the commands for notifications sent inside the module. The core
 * facade gets the commands for server replies, which carry what arrives from the network into the
 * module.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Main/NetNotifications.h"
#include "NeedForFight/Controller/FightReplies.h"
#include "NeedForFight/Controller/RoomReplies.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "NeedForFight/View/NeedForFightMediator.h"

using Net = NetNotifications;
using Notify = NeedForFightNotifications;

void NeedForFightModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& needForFight = mvc::facade(ModuleNames::NEED_FOR_FIGHT);
    mvc::Facade& core = mvc::core();
    needForFight.addMediator<NeedForFightMediator>();
    needForFight.addProxy<NeedForFightProxy>();
    needForFight.addProxy<NeedForFightRankProxy>();
    // A command has to be added to the facade on which its notification is sent. These five names
    // come from NeedForFightNotifications, so they belong to the module's facade.
    needForFight.addCommand<CheckCombatRecordCMD>(Notify::CHECK_COMBAT_RECORD);
    needForFight.addCommand<CheckTeamFightReward>(Notify::CHECK_TEAMFIGHT_REWARD);
    needForFight.addCommand<ClearTeamFightDataCMD>(Notify::CLEAR_TEAM_FIGHT_DATA);
    needForFight.addCommand<NFFCheckStatusCMD>(Notify::CHECK_NFF_STATUS);
    needForFight.addCommand<NFFReconnectedCMD>(Notify::RECONNECT_COMPLETED);
    // From here on the names are network notifications, which are listened for on the core facade.
    core.addCommand<NFFCreateRoomAckCMD>(Net::TEAMFIGHT_CREATE_ROOM_ACK);
    core.addCommand<NFFLeaveRoomAckCMD>(Net::TEAMFIGHT_LEAVE_ROOM_ACK);
    core.addCommand<NFFEnterRoomAckCMD>(Net::TEAMFIGHT_ENTER_ROOM_ACK);
    core.addCommand<NFFGetFriendRoomListAckCMD>(Net::TEAMFIGHT_GET_FRIEND_ROOMS_ACK);
    core.addCommand<NFFGetRandomRoomListAckCMD>(Net::TEAMFIGHT_GET_RANDOM_ROOMS_ACK);
    core.addCommand<NFFRoomMemberAckCMD>(Net::TEAMFIGHT_ROOM_MEMBERS_ACK);
    // This is a command, though qv_proto has a record of the same name. A using directive for that
    // namespace here would make the name ambiguous.
    core.addCommand<TeamFightStatusAck>(Net::TEAMFIGHT_STATUS_ACK);
    core.addCommand<NFFMemberReadyAckCMD>(Net::TEAMFIGHT_READY_ACK);
    core.addCommand<NFFKickMemberAckCMD>(Net::TEAMFIGHT_KICK_ACK);
    core.addCommand<NFFRoomPublicAckCMD>(Net::TEAMFIGHT_ROOM_PUBLIC_ACK);
    // The odd one out in this list, as it answers a request that timed out. GetCombatRecordAck
    // below handles the reply to the same kind of request.
    core.addCommand<TFightGetCombatRecordTimeOutCMD>(Net::COMBAT_RECORD_GET_REQ_TIMEOUT);
    core.addCommand<TeamFightRecieveRewardAck>(Net::TEAMFIGHT_RECIEVE_REWARD_ACK);
    core.addCommand<NeedForFightRankAckCMD>(Net::TEAMFIGHT_RANK_LIST_ACK);
    core.addCommand<NeedForFightSelfRankAckCMD>(Net::TEAMFIGHT_SELF_RANK_LIST_ACK);
    core.addCommand<NFFGetFriendListAckCMD>(Net::TEAMFIGHT_GET_FRIEND_LIST_ACK);
    core.addCommand<NFFInviteAckCMD>(Net::TEAMFIGHT_INVITE_ACK);
    core.addCommand<NFFInviteFriendNotifyAckCMD>(Net::TEAMFIGHT_INVITE_NOTIFY_ACK);
    core.addCommand<NFFOtherRewardAckCMD>(Net::TEAMFIGHT_OTHER_REWARD_ACK);
    core.addCommand<NFFTimeAckCMD>(Net::TEAMFIGHT_TIME_ACK);
    core.addCommand<TeamFightStartAck>(Net::TEAMFIGHT_START_ACK);
    core.addCommand<GetCombatRecordAck>(Net::COMBAT_RECORD_GET_ACK);
}
