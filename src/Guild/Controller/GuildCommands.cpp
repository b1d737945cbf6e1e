/*
 * Handles the server's guild replies and notices: each command writes the reply into GuildProxy,
 * adjusts the hint counts and tells the open screens through module notifications. Requests for
 * status, members, applicants, news and dungeon go out with a flag that says whether the reply may
 * open its screen. FlaggedReplyCommand picks that flag up in onReply, and onSuccess reads it as
 * m_opensScreen, so onReply has to come first. Notices about members seldom change the model
 * themselves; they ask for fresh data, whose replies then redraw the screens.
 */
#include "Guild/Controller/GuildCommands.h"

#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "net/service/NetRequest.h"
#include "proto/guild_dungeon.h"

#include <algorithm>

using namespace qv_proto;
using Notify = GuildNotifications;
using ombrel_kbr::textOf;

namespace {

constexpr auto kTexts = "Guild";
constexpr auto kApproveHint = "GUILD_APPROVE";
constexpr auto kDungeonHint = "GUILD_DUNGEON";
constexpr auto kNewsHint = "GUILD_NEWS";
constexpr auto kChatHint = "GUILD_CHAT";
/// The approve reply for an applicant who has joined another guild meanwhile.
constexpr int kJoinedElsewhere = 9416;
/// Kinds of news of the dungeon, beside those of `GuildNewsType`; the last is not listed among the news.
constexpr int kStageOpenedNews = 6, kStagePassedNews = 7, kDungeonEventNews = 9;

GuildProxy& guild()
{
    return proxy<GuildProxy>();
}

HintProxy& hints()
{
    return proxy<HintProxy>();
}

void tell(std::string_view text)
{
    if (!text.empty())
        floatMessage(text);
}

void sendToGuild(const char* name, mvc::Body body = {})
{
    mvc::send(ModuleNames::GUILD, name, body);
}

/// The reply opens its screen, or only has the open ones redraw.
void showOrRefresh(bool opensScreen, const char* screen)
{
    sendToGuild(opensScreen ? screen : Notify::CMD_DATA_UPDATED);
}

// By default the reply only has open screens redraw. With true it opens the main guild screen, or
// leads to the list of guilds if the player has none.
void refreshStatus(bool opensScreen = false)
{
    guild().sendFlagged(GuildStatusReq::kMsgId, opensScreen, NetRequest::sendGuildStatusReq);
}

void refreshMembers()
{
    guild().sendFlagged(GuildGetMemberListReq::kMsgId, false, NetRequest::sendGuildGetMemberListReq);
}

void refreshApplicants()
{
    // The sender takes a start position, so it is wrapped to ask from 0, which makes the reply
    // replace the held applicants instead of adding to them.
    guild().sendFlagged(GuildGetApplicantListReq::kMsgId, false,
                        [] { return NetRequest::sendGuildGetApplicantListReq(0); });
}

void refreshNews()
{
    guild().sendFlagged(GuildGetNewsReq::kMsgId, false, NetRequest::sendGuildGetNewsReq);
}

void refreshDungeon()
{
    guild().sendFlagged(GuildDungeonStatusReq::kMsgId, false, NetRequest::sendGuildDungeonStatusReq);
}

/// Leaving the guild, in whatever way: the rest of the record and the permissions stay until the next status.
void forgetGuild()
{
    auto& model = guild();
    model.myTitle = GuildProxy::kNoTitle;
    model.guildInfo = {};
    for (const char* hint : {kApproveHint, kDungeonHint, kNewsHint})
        hints().updateHint(hint, 0);
}

// News carry players' names as parameters, not their ids, so the comparison is by name.
bool isMe(std::string_view name)
{
    return name == proxy<PlayerProxy>().player().m_name;
}

/// A parameter of a news; empty past those that it has.
std::string_view paramOf(const GuildNews& news, int index)
{
    return index < news.para_count && index < static_cast<int>(std::size(news.paras)) ? textOf(news.paras[index]) : "";
}

// Chat and dungeon events arrive through the same notice as the rest, but neither enters the news
// list nor raises its hint.
bool isListedNews(int type)
{
    return type != GUILD_NEWS_CHAT && type != kDungeonEventNews;
}

} // namespace

template <class Ack, int kRequest>
void FlaggedReplyCommand<Ack, kRequest>::onReply(const Ack&)
{
    m_opensScreen = guild().getReqFlag(kRequest);
}

// The result is dropped on purpose: the call matters for what it does to the flag of a request
// that got no reply.
void GuildFlagTimeOutCMD::execute(const mvc::Notification&)
{
    guild().getReqFlag(m_requestId);
}

void GuildStatusAckCMD::onSuccess(const GuildStatusAck& ack)
{
    auto& model = guild();
    model.myTitle = static_cast<std::uint8_t>(ack.title);
    model.enterGuildTime = ack.enter_guild_ts;
    model.renameCdEndTime = ack.rename_cd_end_time;
    model.guildInfo = ack.guild_info;
    std::ranges::copy(ack.permission, model.permissions.begin());
    // The slogan just taken over is the server's. Were the remembered one kept, a later refusal
    // would put back a text older than this status.
    model.sloganBeforeChange.reset();

    hints().updateHint(kDungeonHint, ack.guild_dungeon_remain_count);
    // One who may no longer approve keeps no dot for it.
    hints().updateHint(kApproveHint,
                       model.hasPermission(GUILD_MAY_APPROVE) ? static_cast<int>(ack.applicant_count) : 0);

    // A quiet refresh just redraws. Otherwise guild id 0 means no guild, and the list is asked for
    // instead; its first page opens the list screen by itself.
    if (!m_opensScreen)
        sendToGuild(Notify::CMD_DATA_UPDATED);
    else if (ack.guild_id == 0)
        NetRequest::sendGuildListReq(0);
    else
        sendToGuild(Notify::CMD_SHOW_GUILD_MAIN_LAYER);
}

// A reply from position 0 starts the list afresh and opens its screen; any other is added at the
// end and only extends the open one.
void GuildListAckCMD::onSuccess(const GuildListAck& ack)
{
    auto& model = guild();
    if (ack.start_pos == 0)
        model.restartGuildList();
    const auto guilds = ack.each_guild_list();
    model.guildList.insert(model.guildList.end(), guilds.begin(), guilds.end());
    // guildListApplied runs parallel to guildList, so exactly one mark is added for each guild
    // added.
    for (std::size_t i = 0; i < guilds.size(); ++i)
        model.guildListApplied.push_back(ack.applyed[i]);
    model.guildListLoadedCount += static_cast<std::uint32_t>(guilds.size());
    // Ten guilds in a reply mean that there may be more to load; nine or fewer are taken as the
    // end.
    model.guildListHasMore = guilds.size() > 9;
    sendToGuild(ack.start_pos == 0 ? Notify::CMD_SHOW_GUILD_LIST_LAYER : Notify::CMD_LOAD_EXTRA_GUILD_LIST_ITEM);
}

void GuildCreateAckCMD::onSuccess(const GuildCreateAck& ack)
{
    auto& player = proxy<PlayerProxy>().player();
    // The reply carries the balances that remain, so they are assigned and not subtracted from.
    player.m_gold = ack.gold;
    player.m_silver = ack.silver;
    tell(tr("CreateGuildTips", kTexts));
    refreshStatus(true);
    refreshMembers();
}

void GuildJoinAckCMD::onSuccess(const GuildJoinAck& ack)
{
    const int row = guild().refreshGuildApplicantStatus(ack.guild_id);
    const auto& list = guild().guildList;
    // The message needs the guild's name, which only the loaded list can give. If the guild is no
    // longer in it, the message is left out, but the update still goes out.
    if (const auto joined = std::ranges::find(list, ack.guild_id, &GuildInfo::guild_id); joined != list.end())
        tell(tr("JoinGuildTips", kTexts, std::string(textOf(joined->guild_name))));
    sendToGuild(Notify::CMD_UPDATE_GUILD_LIST_ITEM, row);
}

void GuildJoinApproveAckCMD::onSuccess(const GuildJoinApproveAck& ack)
{
    removeApplicant(ack.actor_rid);
}

// An applicant who has joined elsewhere can no longer be approved, so the row goes just as on
// success, after the error has been shown. Other errors leave it in place.
void GuildJoinApproveAckCMD::onFailure(const GuildJoinApproveAck& ack)
{
    showServerError(ack.ret);
    if (ack.ret == kJoinedElsewhere)
        removeApplicant(ack.actor_rid);
}

void GuildJoinApproveAckCMD::removeApplicant(std::uint64_t actorRid)
{
    auto& model = guild();
    // A reply for one who is no longer listed would take another's row.
    if (std::ranges::none_of(model.applicantList, [actorRid](const auto& one) { return one.actor_rid == actorRid; }))
        return;
    // The model returns the row the applicant had, which the open page needs to take out the same
    // one. The hint follows by one, say from 3 to 2, but only for a player who may approve, since
    // others are kept at 0.
    const int row = model.removeGuildApplicantFromLst(actorRid);
    if (model.hasPermission(GUILD_MAY_APPROVE))
        hints().updateHint(kApproveHint, hints().getHintCount(kApproveHint) - 1);
    sendToGuild(Notify::CMD_DELETE_GUILD_APPROVE_ITEM, row);
}

void GuildLeaveAckCMD::onSuccess(const GuildLeaveAck&)
{
    // The name has to be read before forgetGuild empties guildInfo.
    tell(tr("LeaveGuildTips", kTexts, std::string(textOf(guild().guildInfo.guild_name))));
    forgetGuild();
    // Both requests are needed: the status reply only refreshes the data, while the list reply
    // opens the list of guilds.
    refreshStatus();
    NetRequest::sendGuildListReq(0);
}

void GuildTitleTransferAckCMD::onSuccess(const GuildTitleTransferAck& ack)
{
    auto& model = guild();
    if (auto* member = model.getMemberByRid(ack.actor_rid)) {
        member->title = ack.title;
        tell(tr("TitleTransferTips", kTexts, std::string(textOf(member->actor_name)),
                GuildProxy::getTitleStr(ack.title)));
    }
    sendToGuild(Notify::CMD_UPDATE_GUILD_MEMBER_ITEM, model.getActorIdxByRid(ack.actor_rid));
}

// The full list also corrects two values that otherwise come with the status: the player's own
// title and the member count, which the screens would else show from an older reply.
void GuildGetMemberListAckCMD::onSuccess(const GuildGetMemberListAck& ack)
{
    auto& model = guild();
    const auto members = ack.each_member_list();
    model.memberList.assign(members.begin(), members.end());
    if (const auto* me = model.getMemberByRid(PlayerProxy::ACTOR_ID))
        model.myTitle = static_cast<std::uint8_t>(me->title);
    model.guildInfo.curr_member_count = static_cast<std::uint16_t>(members.size());
    showOrRefresh(m_opensScreen, Notify::CMD_SHOW_GUILD_MEMBER_LAYER);
}

// Position 0 replaces the applicants and the count of those loaded; a later position adds to both.
void GuildGetApplicantListAckCMD::onSuccess(const GuildGetApplicantListAck& ack)
{
    auto& model = guild();
    if (ack.start_pos == 0) {
        model.applicantList.clear();
        model.applicantLoadedCount = 0;
    }
    const auto applicants = ack.each_applicant_list();
    model.applicantList.insert(model.applicantList.end(), applicants.begin(), applicants.end());
    model.applicantLoadedCount += static_cast<int>(applicants.size());
    // The server sends all applicants at once.
    model.applicantHasMore = false;
    showOrRefresh(m_opensScreen, Notify::CMD_SHOW_GUILD_APPROVE_LAYER);
}

// Only the message is given here, with the name from the list still held. The list itself is
// renewed when the news of the kick arrives, through onMembershipNews.
void GuildKickAckCMD::onSuccess(const GuildKickAck& ack)
{
    if (const auto* member = guild().getMemberByRid(ack.kickee_rid))
        tell(tr("KickSuccessTips", kTexts, std::string(textOf(member->actor_name))));
}

void GuildSetSloganAckCMD::onSuccess(const GuildSetSloganAck&)
{
    guild().sloganBeforeChange.reset();
    tell(tr("SetSloganSuccessTips", kTexts));
}

// The remembered slogan is taken out as it is put back, so it is restored at most once. Without
// one, only the error is shown.
void GuildSetSloganAckCMD::onFailure(const GuildSetSloganAck& ack)
{
    showServerError(ack.ret);
    auto& model = guild();
    if (const auto before = std::exchange(model.sloganBeforeChange, std::nullopt)) {
        ombrel_kbr::setText(model.guildInfo.slogan, *before);
        sendToGuild(Notify::CMD_DATA_UPDATED);
    }
}

// Replaces the whole list and drops the unlisted kinds, so that it matches what raises the news
// hint in GuildNewsNotifyAckCMD.
void GuildGetNewsAckCMD::onSuccess(const GuildGetNewsAck& ack)
{
    auto& news = guild().newsList;
    news.clear();
    for (const GuildNews& one : ack.each_news())
        if (isListedNews(one.type))
            news.push_back(one);
    showOrRefresh(m_opensScreen, Notify::CMD_SHOW_GUILD_NEWS_LAYER);
}

void GuildDisbandAckCMD::onSuccess(const GuildDisbandAck&)
{
    auto& model = guild();
    tell(tr("GuildDisbandTips", kTexts, std::string(textOf(model.guildInfo.guild_name))));
    model.guildInfo.guild_id = 0;
    refreshStatus();
    NetRequest::sendGuildListReq(0);
}

void GuildGetFlowerKingAckCMD::onSuccess(const GetFlowerHistoryAck& ack)
{
    guild().flowerKingRid = ack.last_season_champion_rid;
}

void GuildReNameAckCMD::onSuccess(const GuildRenameAck& ack)
{
    tell(tr("RenameGuildTips", kTexts));
    proxy<PlayerProxy>().player().m_gold = ack.gold;
    // The new name is not written here: it comes with the status, whose reply then opens the main
    // screen.
    refreshStatus(true);
}

void GuildJoinNotifyAckCMD::onSuccess(const GuildJoinNotifyAck& ack)
{
    // The notice tells the total of applicants, so the hint is set to it rather than raised by
    // one.
    if (guild().hasPermission(GUILD_MAY_APPROVE))
        hints().updateHint(kApproveHint, static_cast<int>(ack.applicant_count));
    refreshApplicants();
}

void GuildKickNotifyAckCMD::onSuccess(const GuildKickNotifyAck& ack)
{
    // Both names come from the notice itself, so the message does not depend on the guild data
    // that is cleared next.
    tell(tr("KickNotifyTips", kTexts, std::string(textOf(ack.actor_name)), std::string(textOf(ack.guild_name))));
    forgetGuild();
    refreshStatus();
    sendToGuild(Notify::CMD_DATA_UPDATED);
}

namespace {

// Parameter 0 is compared with the player's name to decide on a personal message, except for a
// title transfer, where it is parameter 1. In nearly all cases the status and the members are then
// asked for again; only the player's own kick or leaving skips that, as those are handled by
// commands of their own.
void onMembershipNews(const GuildNews& news)
{
    const auto statusAndMembers = [] {
        refreshStatus();
        refreshMembers();
    };
    switch (news.type) {
    case GUILD_NEWS_JOINED:
        // One who has just joined knows none of the members yet: the guild's chat names their ranks from the list.
        if (isMe(paramOf(news, 0)))
            tell(tr("JoinApproveNotifyTips", kTexts));
        statusAndMembers();
        break;
    case GUILD_NEWS_KICKED:
    case GUILD_NEWS_LEFT:
        // One who was kicked hears it by a notice of their own. The guild's activity is its members', so it goes
        // with the one who went, as the members' page shows beside the count.
        if (!isMe(paramOf(news, 0)))
            statusAndMembers();
        break;
    case GUILD_NEWS_APPOINTED:
        if (isMe(paramOf(news, 0)))
            tell(tr("AppointNotifyTips", kTexts));
        statusAndMembers();
        break;
    case GUILD_NEWS_DISMISSED:
        if (isMe(paramOf(news, 0)))
            tell(tr("DischargeNotifyTips", kTexts));
        statusAndMembers();
        break;
    case GUILD_NEWS_TITLE_TRANSFERRED:
    case GUILD_NEWS_TITLE_AUTO_TRANSFERRED:
        if (isMe(paramOf(news, 1)))
            tell(tr("TitleTransferNotifyTips", kTexts));
        statusAndMembers();
        break;
    default: break;
    }
}

// Stage news, dungeon events and a new level touch both the guild's record and the dungeon, so
// both are asked for. Chat only raises its own count. Kinds not named here go on to
// onMembershipNews, which ignores those it does not know.
void onGuildNews(const GuildNews& news)
{
    switch (news.type) {
    case kStageOpenedNews:
    case kStagePassedNews:
    case kDungeonEventNews:
    case GUILD_NEWS_LEVEL_UP:
        refreshStatus();
        refreshDungeon();
        break;
    case GUILD_NEWS_SLOGAN: refreshStatus(); break;
    case GUILD_NEWS_CHAT: hints().updateHint(kChatHint, hints().getHintCount(kChatHint) + 1); break;
    default: onMembershipNews(news); break;
    }
}

} // namespace

// The two steps are independent. News of a new member raises the news hint, reloads the list and
// then renews status and members; a chat notice skips the first step and adds 1 to the chat hint
// alone.
void GuildNewsNotifyAckCMD::onSuccess(const GuildNewsNotifyAck& ack)
{
    if (isListedNews(ack.news.type)) {
        hints().updateHint(kNewsHint, hints().getHintCount(kNewsHint) + 1);
        refreshNews();
    }
    onGuildNews(ack.news);
}
