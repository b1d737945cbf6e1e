/*
 * Wires the guild module together when its start-up command runs. The mediator and the data model
 * go on the guild's own facade, while the commands go on the core facade, each under the name of
 * the notification that starts it. A server reply therefore reaches its command through the core
 * facade, and the screens are driven through the guild one. Four time-outs are registered beside
 * the replies, so that a request left unanswered is settled too.
 */
#include "Main/Controller/ModulesStartupCMD.h"

#include "Guild/Controller/GuildCommands.h"
#include "Guild/Controller/GuildDungeonReplies.h"
#include "Guild/Controller/GuildFightReplies.h"
#include "Guild/Controller/GuildShopReplies.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Guild/View/GuildMediator.h"
#include "Main/NetNotifications.h"

using namespace qv_proto;
using Net = NetNotifications;

void GuildModuleStartupCMD::execute(const mvc::Notification&)
{
    mvc::Facade& guild = mvc::facade(ModuleNames::GUILD);
    guild.addMediator<GuildMediator>();
    guild.addProxy<GuildProxy>();

    mvc::Facade& core = mvc::core();
    // Each line ties one notification to one command class, so a new kind of reply needs its own
    // line here.
    core.addCommand<GuildCreateAckCMD>(Net::GUILD_CREATE_ACK);
    core.addCommand<GuildStatusAckCMD>(Net::GUILD_STATUS_ACK);
    core.addCommand<GuildListAckCMD>(Net::GUILD_LIST_ACK);
    core.addCommand<GuildJoinAckCMD>(Net::GUILD_JOIN_ACK);
    core.addCommand<GuildGetMemberListAckCMD>(Net::GUILD_GET_MEMBER_LIST_ACK);
    core.addCommand<GuildDisbandAckCMD>(Net::GUILD_DISBAND_ACK);
    core.addCommand<GuildLeaveAckCMD>(Net::GUILD_LEAVE_ACK);
    core.addCommand<GuildGetApplicantListAckCMD>(Net::GUILD_GET_APPLICANT_LIST_ACK);
    core.addCommand<GuildJoinApproveAckCMD>(Net::GUILD_JOIN_APPROVE_ACK);
    core.addCommand<GuildKickAckCMD>(Net::GUILD_KICK_ACK);
    core.addCommand<GuildTitleTransferAckCMD>(Net::GUILD_TITLE_TRANSFER_ACK);
    core.addCommand<GuildSetSloganAckCMD>(Net::GUILD_SET_SLOGAN_ACK);
    core.addCommand<GuildGetNewsAckCMD>(Net::GUILD_GET_NEWS_ACK);
    core.addCommand<GuildNewsNotifyAckCMD>(Net::GUILD_NEWS_NOTIFY_ACK);
    core.addCommand<GuildCoinExchangeAckCMD>(Net::GUILD_COIN_EXCHANGE_ACK);
    // This reply is the V2 one, although the command's name leaves that out; its base class in the
    // header takes `GuildMallStatusV2Ack`.
    core.addCommand<GuildMallStatusAckCMD>(Net::GUILD_MALL_STATUS_V2_ACK);
    core.addCommand<GuildMallBuyAckCMD>(Net::GUILD_MALL_BUY_ACK);
    core.addCommand<GuildDungeonStatusAckCMD>(Net::GUILD_DUNGEON_STATUS_ACK);
    core.addCommand<GuildDungeonOpenAckCMD>(Net::GUILD_DUNGEON_OPEN_ACK);
    core.addCommand<GuildDungeonCombatAckCMD>(Net::GUILD_DUNGEON_COMBAT_ACK);
    core.addCommand<GuildBidStatusAckCMD>(Net::GUILD_BID_STATUS_ACK);
    core.addCommand<GuildBidAckCMD>(Net::GUILD_BID_ACK);
    core.addCommand<GuildBidRankAckCMD>(Net::GUILD_BID_RANK_ACK);
    core.addCommand<GuildCombatSettleAckCMD>(Net::GUILD_COMBAT_SETTLE_ACK);
    core.addCommand<GuildJoinNotifyAckCMD>(Net::GUILD_JOIN_NOTIFY_ACK);
    core.addCommand<GuildKickNotifyAckCMD>(Net::GUILD_KICK_NOTIFY_ACK);
    // The command and its notification differ in name here, so a search for one does not find the
    // other.
    core.addCommand<GuildGetFlowerKingAckCMD>(Net::GET_FLOWER_HISTORY_ACK);
    core.addCommand<GuildReNameAckCMD>(Net::GUILD_RENAME_ACK);
    core.addCommand<GuildFightStateQueryAckCMD>(Net::GUILD_FIGHT_STATE_QUERY_ACK);
    core.addCommand<GuildFightRankQueryAckCMD>(Net::GUILD_FIGHT_RANK_QUERY_ACK);
    core.addCommand<GuildFightMemberQueryAckCMD>(Net::GUILD_FIGHT_MEMBER_QUERY_ACK);
    core.addCommand<GuildFightChallengeAckCMD>(Net::GUILD_FIGHT_CHALLENGE_ACK);
    core.addCommand<GuildFightCombatRecordQueryAckCMD>(Net::GUILD_FIGHT_COMBAT_RECORD_QUERY_ACK);
    // The name comes from `GuildNotifications`, unlike the replies above, yet the command is
    // registered on the core facade with them.
    core.addCommand<PlayBackGuildFightCMD>(GuildNotifications::CMD_PLAY_BACK_GUILD_FIGHT);
    // The awaited requests whose replies take a flag: one that does not come takes it too.
    core.addCommand<GuildFlagTimeOutCMD>(timeOutOf<GuildStatusReq>(), +GuildStatusReq::kMsgId);
    // One command class serves three requests, and the id tells it which one timed out. The unary
    // plus passes a plain value rather than the constant itself.
    core.addCommand<GuildFlagTimeOutCMD>(timeOutOf<GuildGetMemberListReq>(), +GuildGetMemberListReq::kMsgId);
    core.addCommand<GuildFlagTimeOutCMD>(timeOutOf<GuildGetNewsReq>(), +GuildGetNewsReq::kMsgId);
    // A settle that does not come leaves the finished fight for the dungeon's map.
    core.addCommand<GuildCombatSettleTimeOutCMD>(timeOutOf<GuildCombatSettleReq>());

    // Logged last, so the line shows that every registration above has run.
    engine::logInfo("Guild module inited.");
}
