/*
 * Turns the nation war's replies into state and then into notifications for the screens. The
 * field, queue and round times go to `NationFightProxy`; the kill feed, countdowns, members and
 * score list go to `PlayerProxy`. Handlers store first and post afterwards, because a notification
 * carries only a name and its receiver has to read the stored state. The periodic state is the
 * busiest path: it takes kills, players and scores, and its arrival is also the clock by which old
 * kill and chat lines drop away. Flag counts kept from it are used later, when a score reply
 * builds the ranking.
 */
#include "NationFight/Controller/NationFightReplies.h"

#include "Active/ActiveNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Common/UI/MessageBoxConf.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "NationFight/Model/NationFightProxy.h"
#include "NationFight/NationFightNotifications.h"
#include "engine/base/Clock.h"

#include <algorithm>

using namespace qv_proto;
using Notify = NationFightNotifications;

namespace {

/// Codes that these replies take as answers rather than refusals.
enum NationFightCode : int {
    // Arrives as a failed join, yet `NationFightJoinAckCMD::onFailure` treats it as being on the
    // field.
    kAlreadyOnField = 9562,
    kJoinWait = 9565,
    kDeadWait = 9566,
};
constexpr std::uint8_t kOnField = 1, kQueued = 0;
constexpr std::size_t kKillFeedSize = 4;
/// States without news after which the oldest kill or chat line drops from the screen.
constexpr std::uint8_t kKillFeedLife = 14, kRecentChatLife = 29;
constexpr int kNations = 10;

NationFightProxy& war()
{
    return proxy<NationFightProxy>();
}

PlayerProxy& me()
{
    return proxy<PlayerProxy>();
}

void post(const char* name)
{
    mvc::send(ModuleNames::NATION_FIGHT, name);
}

std::int64_t nowMs()
{
    return engine::Clock::instance().nowMs();
}

void notice(const char* key)
{
    mvc::core().sendNotification(Notifications::SHOW_MESSAGE_BOX,
                                 MessageBoxConf::createMessageBoxConf(MB_TYPE_OK, tr(key, "nationFight")));
}

/// The field as a reply lists it. Join and observe replies also tell the player where he stands.
void takePlayers(std::span<const PlayerMiniInfo> players, int count, bool ownPosition)
{
    // The new list replaces the old one whole. If the player is not in it, the position known
    // before stays as it was.
    auto& nf = war();
    nf.m_players.assign(players.begin(), players.end());
    nf.m_playerCount = count;
    for (const PlayerMiniInfo& player : players) {
        if (ownPosition && player.player_id == PlayerProxy::ACTOR_ID) {
            nf.m_ownX = player.pos.x;
            nf.m_ownY = player.pos.y;
            nf.m_ownPositionKnown = true;
        }
    }
    // Must come after the list is replaced: it walks `m_players` from the start, skips those
    // already asked about, and stops at the limit of questions in flight.
    nf.askAboutField(true);
}

void takeKill(const KillInfo& kill)
{
    auto& player = me();
    if (kill.victim == PlayerProxy::ACTOR_ID)
        player.m_nfKilledTime = nowMs();
    auto& feed = player.m_nfKillFeed;
    // The feed holds keys 0 to 3, oldest first. While there is room a kill takes the next key;
    // once full, 1 to 3 move down to 0 to 2 and the new kill takes 3, so the count stays at 4.
    if (player.m_nfKillFeedCount < kKillFeedSize) {
        feed[player.m_nfKillFeedCount++] = kill;
    } else {
        for (std::uint64_t key = 1; key < kKillFeedSize; ++key)
            feed[key - 1] = feed[key];
        feed[kKillFeedSize - 1] = kill;
    }
    player.m_nfKillFeedAge = 0;
    post(Notify::GET_FIGHT_MESSAGE);
}

void takeScores(const NFSyncStatAck& ack)
{
    auto& nf = war();
    const auto scores = ack.each_nation_score();
    // An empty list means no news, so the scores held before are kept; the same goes for the flag
    // owners below. Positions count from 0 but nations and capture points from 1, hence the `+ 1`.
    if (!scores.empty()) {
        nf.m_nationScores.clear();
        for (std::size_t i = 0; i < scores.size(); ++i)
            nf.m_nationScores[static_cast<int>(i) + 1] = scores[i];
    }
    const auto owners = ack.each_flag_owner();
    if (!owners.empty()) {
        nf.m_flagOwners.clear();
        auto& counts = me().m_nfFlagCounts;
        // The counts are set to zero first, or each state would add to the last. Owners 3, 3, 7
        // give nation 3 two flags, nation 7 one, and the other nations none.
        for (int nation = 1; nation <= kNations; ++nation)
            counts[static_cast<std::uint8_t>(nation)] = 0;
        for (std::size_t i = 0; i < owners.size(); ++i) {
            nf.m_flagOwners[static_cast<int>(i) + 1] = owners[i];
            ++counts[owners[i]];
        }
    }
    if (!scores.empty() || !owners.empty())
        post(Notify::UPDATE_JIFEN);
}

/// The war screen's chat strip loses its oldest line when the nation has been silent for thirty states.
void ageRecentChat()
{
    auto& chat = proxy<ChatProxy>();
    if (++chat.recentAge <= kRecentChatLife)
        return;
    // Starts the wait anew even when there is nothing to drop, so lines leave one at a time,
    // thirty states apart while the age is not set back.
    chat.recentAge = 0;
    if (chat.recent.empty())
        return;
    chat.recent.pop_front();
    post(Notify::SHOW_RECEIVE_MESSAGE);
}

void ageKillFeed()
{
    auto& player = me();
    // A kill sets the age to 0 and the same state raises it to 1, so the oldest line goes with the
    // fourteenth state after the last kill.
    if (++player.m_nfKillFeedAge <= kKillFeedLife)
        return;
    player.m_nfKillFeedAge = 0;
    if (player.m_nfKillFeedCount == 0)
        return;
    auto& feed = player.m_nfKillFeed;
    // Moves the lines down one key and erases the last. With three lines, 1 and 2 move to 0 and 1,
    // key 2 is erased and the count becomes 2.
    for (std::uint64_t key = 1; key < player.m_nfKillFeedCount; ++key)
        feed[key - 1] = feed[key];
    feed.erase(--player.m_nfKillFeedCount);
    post(Notify::GET_FIGHT_MESSAGE);
}

std::uint8_t titleOf(std::uint64_t id)
{
    const auto& officials = me().m_nationOfficialIds; // king, prime minister, general
    // An office whose stored id is 0 must not give its title to a player without an id.
    if (id == 0)
        return kNoTitle;
    if (id == officials[0])
        return kKing;
    if (id == officials[1])
        return kPrimeMinister;
    if (id == officials[2])
        return kGeneral;
    return kNoTitle;
}

/// Online members first, the strongest and then the most harmful ahead; offline ones by the time they have been away.
bool listedBefore(const MemberInfo& a, const MemberInfo& b)
{
    if (a.offlineSecond != b.offlineSecond)
        return a.offlineSecond < b.offlineSecond;
    // Two members away equally long count as equal, whatever their gear, and the stable sort
    // leaves them in the reply's order.
    if (a.offlineSecond != 0)
        return false;
    if (a.gearScore != b.gearScore)
        return a.gearScore > b.gearScore;
    return a.damage > b.damage;
}

} // namespace

void NationFightJoinAckCMD::onSuccess(const NFJoinAck& ack)
{
    auto& nf = war();
    // Lets the notice for watching appear again the next time the player observes after this join.
    nf.m_observeNoticeShown = false;
    takePlayers(ack.each_player_info(), ack.player_count, true);
    post(Notify::ALL_PARTICIPANT_MOVE);
    // The field has been taken by now, so a closed war screen or another `is_in_bf` value skips
    // only the player's own change of standing.
    if (!nf.m_warScreenOpen || (ack.is_in_bf != kOnField && ack.is_in_bf != kQueued))
        return;
    auto& player = me();
    if (ack.is_in_bf == kOnField) {
        nf.m_isJoined = true;
        nf.m_locateSelf = true;
        player.m_nfJoinTime = nowMs();
        // A player who was not on the field before starts the join countdown from the time just
        // stored; one who was there already only ends his death countdown.
        if (ack.is_in_bf_before == 0) {
            player.m_nfJoinCountDown = true;
            post(Notify::COUNT_DOWN);
        } else {
            player.m_nfDeadCountDown = false;
        }
        nf.m_inQueue = false;
        post(Notify::NATION_FIGHT_PAIDUI);
        post(Notify::ENTER_NATION_FIGHT);
        return;
    }
    nf.m_isJoined = false;
    nf.m_locateSelf = false;
    player.m_nfJoinCountDown = false;
    nf.m_inQueue = true;
    post(Notify::NATION_FIGHT_PAIDUI);
}

void NationFightJoinAckCMD::onFailure(const NFJoinAck& ack)
{
    if (ack.result != kAlreadyOnField)
        return;
    auto& nf = war();
    // This answer is not used for a list of players, so the old field is emptied until the next
    // state fills it.
    nf.m_players.clear();
    nf.m_playerCount = 0;
    post(Notify::ENTER_NATION_FIGHT);
    nf.m_isJoined = true;
    nf.m_locateSelf = true;
    auto& player = me();
    // A countdown already running keeps its start time and shows no second notice.
    if (!player.m_nfJoinCountDown) {
        player.m_nfJoinCountDown = true;
        player.m_nfJoinTime = nowMs();
        notice("join");
        post(Notify::COUNT_DOWN);
    }
    post(Notify::ENTER_NATION_FIGHT);
}

void NationFightObserveAckCMD::onSuccess(const NFObserverJoinAck& ack)
{
    auto& nf = war();
    nf.m_isJoined = false;
    me().m_nfJoinCountDown = false;
    takePlayers(ack.each_player_info(), ack.player_count, true);
    // Shown once for repeated observe replies, until a successful join sets the flag back.
    if (!nf.m_observeNoticeShown) {
        notice("observe");
        nf.m_observeNoticeShown = true;
    }
    post(Notify::ALL_PARTICIPANT_MOVE);
}

void NationFightLeaveAckCMD::onSuccess(const NFLeaveAck&)
{
    auto& nf = war();
    nf.m_isJoined = false;
    // The last place on the field no longer holds, and a later join or observe reply has to give
    // it again.
    nf.m_ownPositionKnown = false;
    me().m_nfJoinCountDown = false;
    post(Notify::QUIT_NATION_FIGHT);
}

void NationFightMoveAckCMD::onSuccess(const NFMoveAck&)
{
    post(Notify::SHOW_BLINK);
}

void NationFightMoveAckCMD::onFailure(const NFMoveAck& ack)
{
    if (ack.result == kJoinWait)
        notice("join_wait");
    else if (ack.result == kDeadWait)
        notice("dead_wait");
}

void NationFightSyncStatAckCMD::onSuccess(const NFSyncStatAck& ack)
{
    // Kills come before the ageing below, since each sets the feed's age to 0; the other way
    // round, a line could drop in the very state that brings news.
    for (const KillInfo& kill : ack.each_kill_info())
        takeKill(kill);
    // Passes false, so the periodic list never overwrites the player's own position.
    takePlayers(ack.each_info(), ack.player_count, false);
    takeScores(ack);
    ageRecentChat();
    ageKillFeed();
    post(Notify::ALL_PARTICIPANT_MOVE);
    post(Notify::SHOW_FIGHT_MESSAGE);
}

void NationFightSubAckCMD::onSuccess(const NFSubInfoAck& ack)
{
    auto& nf = war();
    nf.m_queueSize = ack.sub_queue_size;
    nf.m_queuePos = ack.my_pos;
    post(Notify::SET_PAIDUI_INFO);
}

void NationFightQuitNotifyAckCMD::onSuccess(const NFQuitNotifyAck& ack)
{
    war().m_quitPlayerId = ack.player_rid;
    post(Notify::QUIT_NATION_FIGHT_MESSAGE);
}

void NationFightKickNotifyAckCMD::onSuccess(const NFKickNotifyAck& ack)
{
    auto& nf = war();
    nf.m_kickerId = ack.kicker_rid;
    nf.m_kickeeId = ack.kickee_rid;
    // Everyone's kick comes through here; only the player's own takes him off the field and shows
    // a notice, while `KICK_PLAYER` is posted in both cases.
    nf.m_wasKicked = ack.kickee_rid == PlayerProxy::ACTOR_ID;
    if (nf.m_wasKicked) {
        nf.m_isJoined = false;
        nf.m_ownPositionKnown = false;
        me().m_nfJoinCountDown = false;
        notice("beKicked");
    }
    post(Notify::KICK_PLAYER);
}

void NationFightGetMemberListAckCMD::onSuccess(const GetNFMemberListAck& ack)
{
    auto& nf = war();
    nf.m_subPlayerCount = ack.sub_player_count;
    nf.m_memberCount = ack.member_count;
    auto& members = me().m_nfMembers;
    members.clear();
    const auto ids = ack.each_team_member();
    const auto offline = ack.each_offline_second();
    const auto damage = ack.each_damage();
    // The three lists run side by side by `m`, so a skipped member does not shift the others.
    // Where damage or offline time is missing it counts as 0, which lists the member as online.
    for (std::size_t m = 0; m < ids.size(); ++m) {
        const std::uint64_t id = ids[m];
        const PlayerNameNationInfo* info = nf.extraInfo(id);
        // A member whose name has not been answered yet is left out, and appears only with a later
        // member list; a repeated id is taken once.
        if (!info || std::ranges::find(members, id, &MemberInfo::id) != members.end())
            continue;
        members.push_back({.id = id,
                           .name = info->name,
                           .level = static_cast<std::uint16_t>(info->level),
                           .avatar = info->avatar,
                           .gearScore = info->gearScore,
                           .damage = m < damage.size() ? damage[m] : 0,
                           .offlineSecond = m < offline.size() ? offline[m] : 0,
                           .selected = 0,
                           .title = titleOf(id)});
    }
    std::ranges::stable_sort(members, listedBefore);
    post(Notify::REFRESH_MEMBER_LIST_UI);
}

void NationFightModifyNfMemberAckCMD::onSuccess(const ModifyNFMemberAck&)
{
    // The marked rows are removed here without asking for the list again, so the marks must still
    // be those of the request when the reply comes.
    std::erase_if(me().m_nfMembers, [](const MemberInfo& member) { return member.selected != 0; });
    post(Notify::REFRESH_MEMBER_LIST_UI);
}

void NationFightGetNFScoreAckCMD::onSuccess(const GetNFScoreAck& ack)
{
    auto& nf = war();
    auto& player = me();
    // Every reply tells the times of the round and of the next, which the war's screen counts to while it stays open
    // from one round into the next.
    nf.m_roundStartTime = ack.curr_start_time;
    nf.m_roundEndTime = ack.curr_end_time;
    nf.m_nextRoundStartTime = ack.next_start_time;
    nf.m_nextRoundEndTime = ack.next_end_time;
    player.m_nfRound = static_cast<std::int16_t>(ack.curr_nf_round);
    // With the entry page open only the times are wanted, and the score list stays as it was.
    if (player.m_nfEntryPageOpen) {
        mvc::send(ModuleNames::ACTIVE, ActiveNotifications::NATION_FIGHT_COUNT_DOWN);
        return;
    }
    auto& list = player.m_nfScoreList;
    list.clear();
    const auto scores = ack.each_score();
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const auto nation = static_cast<std::uint8_t>(i + 1);
        list.push_back({.nation = nation,
                        .score = scores[i],
                        .flagCount = nf.m_rankOpenedFromHub ? std::uint8_t{0} : player.m_nfFlagCounts[nation]});
    }
    // Stable, so nations with equal scores stay in the order of their numbers.
    std::ranges::stable_sort(list, std::greater{}, &NationJifen::score);
    // Equal scores share a rank and the next lower score takes the following one: 50, 30, 30, 10
    // rank 1, 2, 2, 3. It relies on the sort above.
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i].rank = i == 0 ? 1 : static_cast<std::uint8_t>(list[i - 1].rank + (list[i].score < list[i - 1].score));
    if (nf.m_rankOpenedFromHub)
        mvc::send(ModuleNames::ACTIVE, ActiveNotifications::SHOW_NATION_SCORE);
    else
        post(Notify::SHOW_NATION_SCORE);
}
