/*
 * Turns the guild fight's replies into state in `GuildProxy` and tells the fight's pages, and for
 * some changes the activity hub, to redraw. The stage must be stored before the fighters arrive
 * for the player's own attacks to be noted, because `noteOwnAttacks` reads it. For a player
 * without a guild no stage is stored: the fighters are asked for instead, and that reply or its
 * refusal decides what is shown. Ranking and records come in pages that `takePage` joins into one
 * list.
 */
#include "Guild/Controller/GuildFightReplies.h"

#include "Active/ActiveNotifications.h"
#include "Fight/Controller/BattleFiller.h"
#include "Fight/FightNotifications.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Main/Global.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "net/service/NetRequest.h"
#include "proto/kbr/Text.h"

using namespace qv_proto;
using ombrel_kbr::setText;
using ombrel_kbr::textOf;

namespace {

/// Codes that these replies take as answers rather than refusals.
enum GuildFightCode : int {
    kNotInGuild = 9407,
    kNoFightData = 9437,
    kFightNotOpen = 9439,
    kNoRecords = 9440,
};
constexpr std::uint8_t kFighting = 2;
constexpr int kAttacksPerFight = 2;
constexpr int kFullPage = 10;
constexpr const char* kAttacksHint = "activeGuildFightAvaiable";

void post(const char* name)
{
    mvc::send(ModuleNames::GUILD, name);
}

void tellActivityHub()
{
    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::UPDATE_GUILD_FIGHT_STATE);
}

bool hasGuild()
{
    return proxy<GuildProxy>().guildInfo.guild_id != 0;
}

/// A page of a list that a `start_index` of 0 starts anew.
template <class Row>
void takePage(int startIndex, std::span<const Row> rows, std::vector<Row>& list, auto& loadedCount, bool& hasMore)
{
    if (startIndex == 0) {
        list.clear();
        loadedCount = 0;
    }
    list.insert(list.end(), rows.begin(), rows.end());
    loadedCount += static_cast<int>(rows.size());
    // A page of 10 rows promises another, and one of 7 is the last. When a list ends on a full
    // page, the next reply is empty and turns `hasMore` off.
    hasMore = std::ssize(rows) >= kFullPage;
}

void applyState(const GuildFightStateQueryAck& ack)
{
    if (!hasGuild()) {
        NetRequest::sendGuildFightMemberQuery(false);
        return;
    }
    auto& guild = proxy<GuildProxy>();
    guild.guildFightState = ack.state;
    guild.guildFightTimeLeft = ack.time_left;
    // The time left goes stale, while an end in server time stays true: 300 left at server time
    // 1000 gives 1300.
    guild.guildFightEndTime = Global::serverTime() + std::int64_t{ack.time_left};
    guild.guildFightMatching = ack.is_matching != 0;
    tellActivityHub();
    post(GuildNotifications::CMD_UPDATE_GUILD_FIGHT);
}

/// The player's own line notes the attacks made, during the fighting only.
void noteOwnAttacks(const GuildFightMemberInfo& member)
{
    auto& guild = proxy<GuildProxy>();
    // Other members in the list are passed over, and outside the fighting the stored count and the
    // hint stay as they were.
    if (member.actor_rid != proxy<PlayerProxy>().player().m_actorId || guild.guildFightState != kFighting)
        return;
    guild.myAttackCount = member.attack_count;
    // The hint gets the attacks left: 2 after none, 1 after one, 0 after both.
    proxy<HintProxy>().updateHint(kAttacksHint, kAttacksPerFight - member.attack_count);
}

/// Entries past a member's counts are never read, so the reply is kept whole.
void copyMemberAck(const GuildFightMemberQueryAck& ack, GuildFightMemberQueryAck& into)
{
    into = ack;
    for (const GuildFightMemberInfo& member : ack.each_members())
        noteOwnAttacks(member);
}

// `member_count` is left alone here; `blankOpenPage` zeroes it for the side whose tab is open, the
// enemy's on tab 1 and the player's own on tab 2, and then posts that side's notice.
void blankFightInfo(GuildFightMemberQueryAck& info, std::string_view guildName)
{
    setText(info.guild_name, guildName);
    info.fight_member_count = 0;
    info.fight_count = 0;
    info.acquired_stars = 0;
}

/// Nobody has signed up: the open page shows both guilds empty.
void blankOpenPage()
{
    auto& guild = proxy<GuildProxy>();
    if (!guild.guildFightPageOpen)
        return;
    blankFightInfo(guild.selfFightInfo, textOf(guild.guildInfo.guild_name));
    blankFightInfo(guild.enemyFightInfo, "");
    post(GuildNotifications::CMD_UPDATE_GUILD_FIGHT);
    if (guild.guildFightTab == 1) {
        guild.enemyFightInfo.member_count = 0;
        post(GuildNotifications::CMD_UPDATE_GUILD_FIGHT_ENEMY_INFO);
    } else if (guild.guildFightTab == 2) {
        guild.selfFightInfo.member_count = 0;
        post(GuildNotifications::CMD_UPDATE_GUILD_FIGHT_SELF_INFO);
    }
}

} // namespace

void GuildFightStateQueryAckCMD::onSuccess(const GuildFightStateQueryAck& ack)
{
    applyState(ack);
}

void GuildFightStateQueryAckCMD::onFailure(const GuildFightStateQueryAck& ack)
{
    // This refusal still carries the stage, so it is stored as a success would be; other codes
    // leave the stored stage as it was.
    if (ack.result == kFightNotOpen)
        applyState(ack);
    else
        showServerError(ack.result);
}

void GuildFightRankQueryAckCMD::onSuccess(const GuildFightRankQueryAck& ack)
{
    auto& guild = proxy<GuildProxy>();
    takePage(ack.start_index, ack.each_guilds(), guild.guildFightRankList, guild.guildFightRankLoadedCount,
             guild.guildFightRankHasMore);
    post(GuildNotifications::CMD_UPDATE_GUILD_FIGHT_RANK);
}

void GuildFightMemberQueryAckCMD::onSuccess(const GuildFightMemberQueryAck& ack)
{
    auto& guild = proxy<GuildProxy>();
    // The guild's id alone tells the sides apart: whatever does not match the player's `guild_id`
    // is taken as the enemy's. Without a guild that id is 0, so a reply with a nonzero id lands in
    // `enemyFightInfo`.
    if (ack.guild_rid == guild.guildInfo.guild_id) {
        copyMemberAck(ack, guild.selfFightInfo);
        post(GuildNotifications::CMD_UPDATE_GUILD_FIGHT);
        post(GuildNotifications::CMD_UPDATE_GUILD_FIGHT_SELF_INFO);
        return;
    }
    guild.enemyGuildName = textOf(ack.guild_name);
    tellActivityHub();
    copyMemberAck(ack, guild.enemyFightInfo);
    post(GuildNotifications::CMD_UPDATE_GUILD_FIGHT);
    post(GuildNotifications::CMD_UPDATE_GUILD_FIGHT_ENEMY_INFO);
}

void GuildFightMemberQueryAckCMD::onFailure(const GuildFightMemberQueryAck& ack)
{
    auto& guild = proxy<GuildProxy>();
    switch (ack.result) {
    case kFightNotOpen:
        guild.guildFightAvailable = false;
        tellActivityHub();
        return;
    case kNoFightData:
        // With the activity shown, a player without a guild is told that reason instead of the
        // code received. Otherwise no error appears, and the fight page is blanked if it is open.
        if (guild.guildFightActivityShown && !hasGuild()) {
            showServerError(kNotInGuild);
            tellActivityHub();
        } else {
            blankOpenPage();
        }
        return;
    case kNotInGuild:
        if (guild.guildFightActivityShown) {
            showServerError(kNotInGuild);
            tellActivityHub();
        }
        return;
    default: showServerError(ack.result);
    }
}

void GuildFightChallengeAckCMD::onSuccess(const GuildFightChallengeAck& ack)
{
    auto& guild = proxy<GuildProxy>();
    guild.challengeStar = ack.star;
    BattleKind kind = BattleKind::ofPlayer(FightType::GuildFight);
    // The opponent's name and avatar are read from the proxy, so they must be set there before the
    // reply arrives.
    kind.defender.m_name = guild.challengeOpponentName;
    kind.defender.m_avatar = guild.challengeOpponentAvatar;
    kind.won = ack.star != 0;
    fillBattle(CombatRecord::of(ack.combat_flow), kind);
    auto& round = proxy<RoundProxy>();
    round.m_isFirstClear = false;
    // Without rounds it ends here, before a record is saved or the battle is told to start.
    if (round.m_roundList.empty())
        return;
    round.saveFightRecord();
    mvc::send(ModuleNames::FIGHT, FightNotifications::ROUND_DATA_READY);
}

void GuildFightCombatRecordQueryAckCMD::onSuccess(const GuildFightCombatRecordQueryAck& ack)
{
    auto& guild = proxy<GuildProxy>();
    takePage(ack.start_index, ack.each_records(), guild.fightRecordList, guild.fightRecordLoadedCount,
             guild.fightRecordHasMore);
    post(GuildNotifications::CMD_UPDATE_GUILD_FIGHT_RECORD);
}

void GuildFightCombatRecordQueryAckCMD::onFailure(const GuildFightCombatRecordQueryAck& ack)
{
    // An empty history goes through `onSuccess`, so that a `start_index` of 0 clears the old rows
    // and the record page redraws instead of an error showing.
    if (ack.result == kNoRecords)
        onSuccess(ack);
    else
        showServerError(ack.result);
}
