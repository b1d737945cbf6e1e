// Guilds: finding, founding and joining one, and running it. The world's guilds and who belongs to them are in
// game/Population.h; what happens in a guild is told to every member who is online, as news.

#include "proto/guild.h"
#include "standin/Feature.h"
#include "standin/game/Population.h"
#include "standin/handlers/Friends.h"
#include "standin/handlers/GuildDungeon.h"
#include "standin/handlers/GuildNews.h"
#include "standin/handlers/Players.h"

#include <algorithm>

using namespace qv_proto;

namespace standin {
namespace {

// Rows of the error table.
constexpr int kNotInGuild = 9407, kJoinedElsewhere = 9416, kGuildFull = 9450, kNotAllowed = 9422, kNameTaken = 9452,
              kMustWait = 9453, kAppliedAlready = 9454, kInGuildAlready = 9455;

// Counts guilds, not pages: a request names the index of its first guild, so the second page
// starts at 10.
constexpr int kPageSize = 10;
// Checked before a player is let in, both when they join at once and when an officer approves
// them.
constexpr int kMostMembers = 30;
// Limits the rows of one reply, not how many may apply; the rest are reached by asking again with
// a later start_pos.
constexpr int kMostApplicants = 50;
constexpr std::size_t kNewsKept = 50;
/// As the founding and renaming windows show them.
constexpr std::int64_t kFoundingGold = 500, kFoundingSilver = 100'000, kRenameGold = 200;
// Any other payment type in a founding request is charged in gold.
constexpr int kPayWithSilver = 1;
/// After leaving or being removed, before the player may join or found a guild again.
constexpr std::int64_t kJoinCoolDown = 60 * 60;
constexpr std::int64_t kRenameCoolDown = 24 * 60 * 60;

/// What the world's record of a guild leaves out.
struct GuildRecord {
    std::vector<GuildNews> news; ///< newest last
    // Zero until the first renaming, so a guild without a record of its own may be renamed at
    // once.
    std::int64_t renameCoolDownEnd = 0;
    bool admitsAtOnce = false;                   ///< takes applicants without an officer's approval
    std::uint32_t experienceOfFormerMembers = 0; ///< what those who have left brought it, which it keeps
    /// Of that, each one's share by her id, which she brings again with her activity if she comes back.
    std::map<std::uint64_t, std::uint32_t> sharesOfFormerMembers;

    void fields(Archive& archive)
    {
        archive("news", news)("renameCoolDownEnd", renameCoolDownEnd)("admitsAtOnce", admitsAtOnce)(
            "experienceOfFormerMembers", experienceOfFormerMembers)("sharesOfFormerMembers", sharesOfFormerMembers);
    }

    // Adds the same amount to the total and to the member's own share, so the total stays the sum
    // of the shares. Someone who leaves at level 20 leaves 3 * (10 + 20) = 90 behind.
    void keepShareOf(const Account& member, std::uint32_t share)
    {
        experienceOfFormerMembers += share;
        sharesOfFormerMembers[member.actor.id] += share;
    }

    // Undoes keepShareOf for a member who comes back, whose experience is from then on counted
    // from her level again; leaving the share in place would count her twice. If she left 90 at
    // level 20 and returns at level 25, 90 goes and 105 is counted live. Whoever has no share here
    // changes nothing.
    void returnShareOf(const Account& member)
    {
        const auto share = sharesOfFormerMembers.find(member.actor.id);
        if (share == sharesOfFormerMembers.end())
            return;
        // The total is unsigned, so the smaller of the two is taken off to keep it from wrapping
        // below zero.
        experienceOfFormerMembers -= std::min(experienceOfFormerMembers, share->second);
        sharesOfFormerMembers.erase(share);
    }
};

// Kept by guild id beside the world's guilds. Indexing byId makes an empty record on first use, so
// a guild needs no set-up here, but the record has to be erased together with its guild because
// ids are reused.
struct GuildRecords {
    static constexpr auto kName = "guildRecords";
    std::map<std::uint64_t, GuildRecord> byId;
    void fields(Archive& archive) { archive("byId", byId); }
};

/// A player's own part.
struct Membership {
    static constexpr auto kName = "guildMembership";
    // Zero means that the player need not wait. Set by leaveGuild, read by requireFreeToJoin and
    // sent with the guild status.
    std::int64_t mayJoinAt = 0;
    void fields(Archive& archive) { archive("mayJoinAt", mayJoinAt); }
};

/// What each title may do, by GuildPermission.
std::array<std::uint8_t, 9> permissionsOf(int title)
{
    // The columns stand in the order of the GuildPermission values, since may() uses a permission
    // as the index; a new permission needs a column in all three rows. A title that is neither
    // head nor elder gets a plain member's rights.
    switch (title) {
    case kGuildHead: return {1, 1, 1, 1, 1, 1, 1, 1, 1};
    case kGuildElder: return {1, 1, 1, 1, 0, 0, 0, 1, 0};
    default: return {1, 0, 0, 0, 0, 0, 0, 0, 0};
    }
}

// The guild is checked first because leaveGuild sets the title back to kGuildMember, which by
// itself would still grant the first permission to someone in no guild. The permission must lie
// between 0 and 8.
bool may(const Account& player, int permission)
{
    return player.actor.guild != 0 && permissionsOf(player.actor.guildTitle)[permission] != 0;
}

// Fails with kNotInGuild for an id that no guild has, so callers may use the reference without a
// check of their own.
Guild& guildOf(Call& call, std::uint64_t id)
{
    auto& guilds = call.shared<Guilds>().byId;
    const auto guild = guilds.find(id);
    require(guild != guilds.end(), kNotInGuild);
    return guild->second;
}

Guild& ownGuild(Call& call)
{
    require(call.account.actor.guild != 0, kNotInGuild);
    return guildOf(call, call.account.actor.guild);
}

// Found by going through all accounts, as a guild holds no list of its members: actor.guild alone
// decides who belongs. An id of 0 would therefore gather everyone who is in no guild, so callers
// rule it out first.
std::vector<const Account*> membersOf(const Call& call, std::uint64_t guildId)
{
    std::vector<const Account*> members;
    for (const Account* account : call.everyone())
        if (account->actor.guild == guildId)
            members.push_back(account);
    // A lower title number is a higher rank, so the head comes first; members of equal title keep
    // the order of everyone().
    std::ranges::stable_sort(members, {}, [](const Account* member) { return member->actor.guildTitle; });
    return members;
}

// Gives an empty name if no member holds the head's title.
std::string headOf(const Call& call, std::uint64_t guildId)
{
    for (const Account* member : membersOf(call, guildId))
        if (member->actor.guildTitle == kGuildHead)
            return member->actor.name;
    return {};
}

/// What a member adds to the guild's activity.
std::uint32_t activityOf(const Account& member)
{
    return static_cast<std::uint32_t>(10 + member.actor.level);
}

/// A guild earns experience by its members' activity, and what a member brought stays with it when they go.
std::uint32_t experienceOf(const Account& member)
{
    // A member of level 20 has an activity of 30 and so counts for 90 experience.
    constexpr std::uint32_t kExperiencePerActivity = 3;
    return kExperiencePerActivity * activityOf(member);
}

/// The guilds by level, then by activity, the two that the list shows beside the rank, then by strength.
std::vector<std::uint64_t> ranking(Call& call)
{
    // The order of the fields is the order of comparison, because the defaulted operator goes
    // through them from top to bottom. Moving one changes the ranking.
    struct Standing {
        int level = 0;
        std::uint32_t activity = 0;
        std::int64_t strength = 0;
        auto operator<=>(const Standing&) const = default;
    };
    std::map<std::uint64_t, Standing> standings;
    // Entering all guilds first lets one without members rank too, and lets the loop below pass
    // over players whose guild is 0.
    for (const auto& [id, guild] : call.shared<Guilds>().byId)
        standings[id].level = guild.level;
    for (const Account* account : call.everyone())
        if (const auto standing = standings.find(account->actor.guild); standing != standings.end()) {
            standing->second.activity += activityOf(*account);
            standing->second.strength += gearScoreOf(call, *account);
        }
    std::vector<std::uint64_t> ids;
    for (const auto& [id, standing] : standings)
        ids.push_back(id);
    // Sorts from highest to lowest. The ids come out of the map in ascending order and the sort is
    // stable, so of two equal guilds the one with the lower id ranks higher.
    std::ranges::stable_sort(ids, std::greater{}, [&](std::uint64_t id) { return standings[id]; });
    return ids;
}

// Works everything out afresh from the members, so nothing has to be updated when someone joins,
// leaves or gains a level.
GuildInfo describeGuild(Call& call, std::uint64_t id)
{
    // Comes first because it fails on an unknown id; past this line the id is sure to be found in
    // the ranking below.
    const Guild& guild = guildOf(call, id);
    const auto members = membersOf(call, id);
    const auto ranks = ranking(call);
    // The rank counts from 1, so the first guild in the ranking gets 1 + 0. The experience for the
    // next level grows with the level: 3000 at level 3.
    GuildInfo info{.guild_id = id,
                   .guild_level = static_cast<std::uint32_t>(guild.level),
                   .rank_idx = static_cast<std::uint16_t>(1 + std::ranges::find(ranks, id) - ranks.begin()),
                   .curr_member_count = static_cast<std::uint16_t>(members.size()),
                   .max_member_count = kMostMembers,
                   .levelup_guild_exp = static_cast<std::uint32_t>(1000 * guild.level)};
    ombrel_kbr::setText(info.guild_name, guild.name);
    ombrel_kbr::setText(info.boss_name, headOf(call, id));
    ombrel_kbr::setText(info.slogan, guild.slogan);
    const auto& records = call.shared<GuildRecords>().byId;
    // Looked up with find, not by index, so that merely showing a guild makes no record for it.
    const auto record = records.find(id);
    std::uint32_t experience = record == records.end() ? 0 : record->second.experienceOfFormerMembers;
    for (const Account* member : members) {
        info.gear_score += static_cast<std::uint64_t>(gearScoreOf(call, *member));
        info.active_point += activityOf(*member);
        experience += experienceOf(*member);
    }
    // Shown experience stops at what the level asks for: a guild of level 3 with 3400 shows 3000
    // of 3000.
    info.guild_exp = std::min(experience, info.levelup_guild_exp);
    return info;
}

} // namespace

// Stores the news with the guild, then sends it to the members who are online at this moment.
// Whoever should hear it must therefore belong to the guild when this is called: join calls it
// after the change, leaving and kicking before it. Unless told is Everyone, the player who made
// the request is left out.
void tellNews(Call& call, std::uint64_t guildId, int type, std::initializer_list<std::string_view> params, Told told)
{
    GuildNews news{.time = static_cast<std::int32_t>(call.now), .type = static_cast<std::int8_t>(type)};
    // para_count is both the number of texts and the next free place. The caller keeps the number
    // of params within what news.paras holds.
    for (const std::string_view param : params)
        ombrel_kbr::setText(news.paras[news.para_count++], param);
    auto& kept = call.shared<GuildRecords>().byId[guildId].news;
    kept.push_back(news);
    // One entry is added per call, so dropping the single oldest is enough to go from 51 back to
    // 50.
    if (kept.size() > kNewsKept)
        kept.erase(kept.begin());
    for (const Account* member : membersOf(call, guildId))
        if (call.isOnline(*member) && (told == Told::Everyone || member != &call.account))
            call.pushTo<GuildNewsNotifyAck>(*member).news = news;
}

namespace {

// Changes the player and the guild's record only. Callers send the news before it, while the
// player still belongs, and remove a guild that is left empty after it.
void leaveGuild(Call& call, Account& player)
{
    // Must come before the guild is set to 0, since the player's guild is the key of the record
    // that keeps the share.
    call.shared<GuildRecords>().byId[player.actor.guild].keepShareOf(player, experienceOf(player));
    player.actor.guild = 0;
    player.actor.guildTitle = kGuildMember;
    call.stateOf<Membership>(player).mayJoinAt = call.now + kJoinCoolDown;
}

// The one way in for applicants, approved or admitted at once. Callers check beforehand that there
// is room and that the player is in no guild.
void join(Call& call, Account& player, std::uint64_t guildId)
{
    // Withdraws the player's applications everywhere, so that no other guild goes on listing
    // someone who is taken. A player who has none is no special case.
    for (auto& [id, guild] : call.shared<Guilds>().byId)
        std::erase(guild.applicants, player.actor.id);
    call.shared<GuildRecords>().byId[guildId].returnShareOf(player);
    player.actor.guild = guildId;
    player.actor.guildTitle = kGuildMember;
    tellNews(call, guildId, GUILD_NEWS_JOINED, {player.actor.name});
}

// Refuses a name that is empty or all spaces with the same error as a taken one. Names are
// compared exactly, so a difference in case makes another name. A guild's present name counts as
// taken for itself too.
void requireNameFree(Call& call, std::string_view name)
{
    require(!name.empty() && name.find_first_not_of(' ') != name.npos, kNameTaken);
    for (const auto& [id, guild] : call.shared<Guilds>().byId)
        require(guild.name != name, kNameTaken);
}

// Shared by founding and joining. The player may go ahead from the very second at which the
// waiting time ends.
void requireFreeToJoin(Call& call)
{
    require(call.account.actor.guild == 0, kInGuildAlready);
    require(call.now >= call.state<Membership>().mayJoinAt, kMustWait);
}

// Fills one page from the index start, which must not be negative. Of 23 guilds, a start of 20
// gives three rows; a start past the end gives none.
void listGuilds(Call& call, GuildListAck& ack, const std::vector<std::uint64_t>& ids, int start)
{
    ack.start_pos = start;
    for (int index = start; index < std::ssize(ids) && ack.count < kPageSize; ++index) {
        const std::uint64_t id = ids[index];
        // Has to be written before the next line, which moves ack.count on to the next row.
        ack.applyed[ack.count] = std::ranges::count(guildOf(call, id).applicants, call.account.actor.id) > 0;
        ack.guild_list[ack.count++] = describeGuild(call, id);
    }
}

// Registers the handlers of all guild requests, told apart by the request type that each takes. A
// handler fills the ack it is given; what other players are to learn goes out through pushTo.
const Feature kGuild("guild", [](Routes& on) {
    on.request([](Call& call, const GuildStatusReq&, GuildStatusAck& ack) {
        const Actor& actor = call.account.actor;
        // Set before the check for a guild, because it is the player without one who needs to know
        // when joining is possible again.
        ack.enter_guild_ts = static_cast<std::int32_t>(call.state<Membership>().mayJoinAt);
        if (actor.guild == 0)
            return;
        ack.guild_id = actor.guild;
        ack.title = static_cast<std::int8_t>(actor.guildTitle);
        ack.guild_info = describeGuild(call, actor.guild);
        ack.applicant_count = static_cast<std::uint32_t>(ownGuild(call).applicants.size());
        ack.guild_dungeon_remain_count = static_cast<std::uint8_t>(dungeonFightsLeft(call));
        std::ranges::copy(permissionsOf(actor.guildTitle), ack.permission);
        ack.rename_cd_end_time =
            static_cast<std::int32_t>(call.shared<GuildRecords>().byId[actor.guild].renameCoolDownEnd);
    });
    on.request([](Call& call, const GuildListReq& request, GuildListAck& ack) {
        // Checked here because listGuilds uses the number as an index as it is.
        require(request.start_pos >= 0);
        listGuilds(call, ack, ranking(call), request.start_pos);
    });
    // Answers with a pushed GuildListAck, the same message as the list, and always from the first
    // match, so at most ten guilds are shown. Matches by name or id keep the order of the ranking;
    // a name matches if the text occurs anywhere in it. An unknown type finds nothing.
    on.request([](Call& call, const GuildSearchReq& request) {
        std::vector<std::uint64_t> found;
        for (const std::uint64_t id : ranking(call)) {
            const std::string& name = guildOf(call, id).name;
            if (request.type == GUILD_SEARCH_RANDOM ||
                (request.type == GUILD_SEARCH_BY_NAME &&
                 name.find(ombrel_kbr::textOf(request.ctx.name)) != name.npos) ||
                (request.type == GUILD_SEARCH_BY_ID && id == request.ctx.id))
                found.push_back(id);
        }
        // Seeded with the time, so the selection changes from one second to the next but is the
        // same within one.
        if (request.type == GUILD_SEARCH_RANDOM)
            std::ranges::shuffle(found, std::mt19937(static_cast<std::uint32_t>(call.now)));
        listGuilds(call, call.push<GuildListAck>(), found, 0);
    });
    on.request([](Call& call, const GuildCreateReq& request, GuildCreateAck& ack) {
        requireFreeToJoin(call);
        const std::string name(ombrel_kbr::textOf(request.guild_name));
        // Stands before the payment, so that a refused name costs nothing.
        requireNameFree(call, name);
        if (request.type == kPayWithSilver) {
            call.account.pay(MONEY_SILVER, kFoundingSilver);
            ack.silver_cost = kFoundingSilver;
        } else {
            call.account.pay(MONEY_GOLD, kFoundingGold);
            ack.gold_cost = kFoundingGold;
        }
        auto& guilds = call.shared<Guilds>().byId;
        // One more than the highest id, since the map is ordered by id: after 12 comes 13, and the
        // first guild of all gets 1. If the guild with the highest id goes, its number is given
        // out again.
        const std::uint64_t id = guilds.empty() ? 1 : guilds.rbegin()->first + 1;
        guilds[id] = {.name = name};
        // The founder's own applications are withdrawn as in join, which is not used here because
        // it would make her a plain member.
        for (auto& [other, guild] : guilds)
            std::erase(guild.applicants, call.account.actor.id);
        call.account.actor.guild = id;
        call.account.actor.guildTitle = kGuildHead;
        // Read after the payment, so the client gets the new balances.
        ack.gold = call.account.gold();
        ack.silver = call.account.silver();
    });
    on.request([](Call& call, const GuildJoinReq& request, GuildJoinAck& ack) {
        requireFreeToJoin(call);
        Guild& guild = guildOf(call, request.guild_id);
        // With 29 members there is still room for this one; with 30 there is not.
        require(std::ssize(membersOf(call, request.guild_id)) < kMostMembers, kGuildFull);
        require(std::ranges::count(guild.applicants, call.account.actor.id) == 0, kAppliedAlready);
        ack.guild_id = request.guild_id;
        if (call.shared<GuildRecords>().byId[request.guild_id].admitsAtOnce)
            return join(call, call.account, request.guild_id);
        // Added before the officers are told, so that the count they receive includes this
        // application.
        guild.applicants.push_back(call.account.actor.id);
        for (const Account* member : membersOf(call, request.guild_id))
            if (may(*member, GUILD_MAY_APPROVE) && call.isOnline(*member))
                call.pushTo<GuildJoinNotifyAck>(*member).applicant_count =
                    static_cast<std::uint32_t>(guild.applicants.size());
    });
    on.request([](Call& call, const GuildJoinApproveReq& request, GuildJoinApproveAck& ack) {
        require(may(call.account, GUILD_MAY_APPROVE), kNotAllowed);
        Guild& guild = ownGuild(call);
        // An officer can take in only someone who has applied to this very guild.
        require(std::ranges::count(guild.applicants, request.actor_rid) > 0);
        ack.actor_rid = request.actor_rid;
        Account* applicant = call.other(request.actor_rid);
        // Also covers an id for which no account is found. The result goes into ack.ret and the
        // handler returns normally, instead of failing through require.
        if (!applicant || applicant->actor.guild != 0) {
            // Whoever has joined elsewhere leaves the list all the same.
            std::erase(guild.applicants, request.actor_rid);
            ack.ret = kJoinedElsewhere;
            return;
        }
        std::erase(guild.applicants, request.actor_rid);
        // Any other value turns the applicant down, for which being taken off the list is all that
        // happens.
        if (request.approve_op == 1) {
            require(std::ssize(membersOf(call, call.account.actor.guild)) < kMostMembers, kGuildFull);
            join(call, *applicant, call.account.actor.guild);
        }
    });
    on.request([](Call& call, const GuildLeaveReq&, GuildLeaveAck&) {
        require(may(call.account, GUILD_MAY_LEAVE), kNotAllowed);
        const std::uint64_t guildId = call.account.actor.guild;
        // The head hands the guild on first, to the next in rank.
        if (call.account.actor.guildTitle == kGuildHead) {
            const auto members = membersOf(call, guildId);
            // A head can leave only as the last member, so no guild with members left is without a
            // head through this request.
            require(members.size() == 1, kNotAllowed);
        }
        // Sent while the player and the guild are still there. After the erasing below, tellNews
        // would make a new record for a guild that is gone.
        tellNews(call, guildId, GUILD_NEWS_LEFT, {call.account.actor.name});
        leaveGuild(call, call.account);
        if (membersOf(call, guildId).empty()) {
            // A guild founded later may take its number.
            call.shared<Guilds>().byId.erase(guildId);
            // Otherwise the next guild with this number would start with the old one's news,
            // experience and renaming time.
            call.shared<GuildRecords>().byId.erase(guildId);
        }
    });
    on.request([](Call& call, const GuildTitleTransferReq& request, GuildTitleTransferAck& ack) {
        require(may(call.account, GUILD_MAY_APPOINT) && call.account.actor.guildTitle == kGuildHead, kNotAllowed);
        Account* member = call.other(request.actor_rid);
        require(member && member != &call.account && member->actor.guild == call.account.actor.guild);
        // Holds because the titles are numbered from the head, the lowest, up to the plain member.
        require(request.title >= kGuildHead && request.title <= kGuildMember);
        const std::uint64_t guildId = call.account.actor.guild;
        // Kept because the next line overwrites it; the comparison below needs it to tell a
        // promotion, a lower number, from a demotion. Giving the same title again makes no news.
        const int before = member->actor.guildTitle;
        member->actor.guildTitle = request.title;
        ack.title = request.title;
        ack.actor_rid = request.actor_rid;
        if (request.title == kGuildHead) {
            // The old head steps down to elder in the same request, so the guild has one head
            // before and after.
            call.account.actor.guildTitle = kGuildElder;
            tellNews(call, guildId, GUILD_NEWS_TITLE_TRANSFERRED, {call.account.actor.name, member->actor.name});
        } else if (request.title < before) {
            tellNews(call, guildId, GUILD_NEWS_APPOINTED, {member->actor.name});
        } else if (request.title > before) {
            tellNews(call, guildId, GUILD_NEWS_DISMISSED, {member->actor.name});
        }
    });
    on.request([](Call& call, const GuildGetMemberListReq&, GuildGetMemberListAck& ack) {
        if (call.account.actor.guild == 0)
            return;
        for (const Account* member : membersOf(call, call.account.actor.guild)) {
            // The list ends where the message has no more rows; as members come sorted by title,
            // the highest ranks are the ones sure to be in it.
            if (ack.count == std::size(ack.member_list))
                break;
            GuildActor& row = ack.member_list[ack.count++];
            describePlayer(call, *member, row);
            row.title = static_cast<std::int8_t>(member->actor.guildTitle);
            row.max_active_point = 100;
            // Held to the maximum sent beside it: level 20 shows 30, level 95 shows 100 instead of
            // 105.
            row.active_point = static_cast<std::uint16_t>(std::min(100, 10 + member->actor.level));
            row.invcode = 100'000 + member->actor.id;
            // Looks in the list of the player who asks, not in the member's.
            row.is_friend = call.readState<Friends>(call.account).has(member->actor.id) ? 1 : 0;
        }
    });
    on.request([](Call& call, const GuildGetApplicantListReq& request, GuildGetApplicantListAck& ack) {
        // The number becomes an unsigned index below, where a negative one would turn into a huge
        // one.
        require(request.start_pos >= 0);
        ack.start_pos = request.start_pos;
        if (call.account.actor.guild == 0)
            return;
        const auto& applicants = ownGuild(call).applicants;
        // The index counts applications, not rows: one whose account is not found is passed over
        // and takes no row.
        for (std::size_t index = request.start_pos; index < applicants.size() && ack.count < kMostApplicants; ++index)
            if (const Account* applicant = call.other(applicants[index]))
                describePlayer(call, *applicant, ack.applicant_list[ack.count++]);
    });
    on.request([](Call& call, const GuildKickReq& request, GuildKickAck& ack) {
        require(may(call.account, GUILD_MAY_KICK), kNotAllowed);
        Account* member = call.other(request.kickee_rid);
        require(member && member != &call.account && member->actor.guild == call.account.actor.guild);
        // The other must be of strictly lower rank, so two of the same title cannot remove each
        // other.
        require(member->actor.guildTitle > call.account.actor.guildTitle, kNotAllowed);
        const std::uint64_t guildId = call.account.actor.guild;
        ack.kickee_rid = request.kickee_rid;
        // Comes before leaveGuild so that the removed member still counts among those who are
        // told.
        tellNews(call, guildId, GUILD_NEWS_KICKED, {member->actor.name});
        leaveGuild(call, *member);
        if (call.isOnline(*member)) {
            auto& notice = call.pushTo<GuildKickNotifyAck>(*member);
            ombrel_kbr::setText(notice.actor_name, call.account.actor.name);
            // The guild is sure to exist still, because the one who removes stays in it; that is
            // also why nothing is erased here.
            ombrel_kbr::setText(notice.guild_name, guildOf(call, guildId).name);
        }
    });
    on.request([](Call& call, const GuildSetSloganReq& request, GuildSetSloganAck&) {
        require(may(call.account, GUILD_MAY_SET_SLOGAN), kNotAllowed);
        ownGuild(call).slogan = ombrel_kbr::textOf(request.slogan);
        // Names who changed the slogan, not the new text.
        tellNews(call, call.account.actor.guild, GUILD_NEWS_SLOGAN, {call.account.actor.name});
    });
    on.request([](Call& call, const GuildGetNewsReq&, GuildGetNewsAck& ack) {
        if (call.account.actor.guild == 0)
            return;
        const auto& news = call.shared<GuildRecords>().byId[call.account.actor.guild].news;
        // The newest first.
        for (auto one = news.rbegin(); one != news.rend() && ack.count < std::size(ack.news); ++one)
            ack.news[ack.count++] = *one;
    });
    on.request([](Call& call, const GuildDisbandReq&, GuildDisbandAck&) {
        require(may(call.account, GUILD_MAY_DISBAND), kNotAllowed);
        const std::uint64_t guildId = call.account.actor.guild;
        // membersOf returns a list of its own, so taking members out of the guild does not disturb
        // the loop. Each of them, the head too, then has to wait before joining again.
        for (const Account* member : membersOf(call, guildId))
            if (Account* opened = call.other(member->actor.id))
                leaveGuild(call, *opened);
        call.shared<Guilds>().byId.erase(guildId);
        // Must follow the loop, in which leaveGuild writes the members' shares into this record
        // and would make it anew if it were gone.
        call.shared<GuildRecords>().byId.erase(guildId);
    });
    on.request([](Call& call, const GuildRenameReq& request, GuildRenameAck& ack) {
        require(call.account.actor.guild != 0 && call.account.actor.guildTitle == kGuildHead, kNotAllowed);
        GuildRecord& record = call.shared<GuildRecords>().byId[call.account.actor.guild];
        require(call.now >= record.renameCoolDownEnd, kMustWait);
        const std::string name(ombrel_kbr::textOf(request.new_name));
        requireNameFree(call, name);
        // Paid once the title, the waiting time and the name have passed, and before anything
        // about the guild changes.
        call.account.pay(MONEY_GOLD, kRenameGold);
        ownGuild(call).name = name;
        record.renameCoolDownEnd = call.now + kRenameCoolDown;
        ack.gold_cost = kRenameGold;
        ack.gold = call.account.gold();
    });

    // A guild of the world that takes whoever applies, so that one player alone can join one.
    on.arrangement("guild_admits_at_once", [](Call& call) {
        // Reaches the guilds that exist at this moment; one founded later starts with admitsAtOnce
        // off.
        for (auto& [id, guild] : call.shared<Guilds>().byId)
            call.shared<GuildRecords>().byId[id].admitsAtOnce = true;
    });
    // A second player of a script, who is to join the first one's guild, goes by a name of her own.
    on.arrangement("guild_newcomer", [](Call& call) { call.account.actor.name = "Bea"; });
    // The player heads a guild of their own, of which some of the world are members and more have applied.
    on.arrangement("guild_head", [](Call& call) {
        auto& guilds = call.shared<Guilds>().byId;
        const std::uint64_t id = guilds.empty() ? 1 : guilds.rbegin()->first + 1;
        guilds[id] = {.name = "Evening Bells", .slogan = "Ring when you need us.", .level = 3};
        call.account.actor.guild = id;
        call.account.actor.guildTitle = kGuildHead;
        int joined = 0;
        for (const Account* other : call.everyone()) {
            // Takes the world's own players who are in no guild, by the same prefix that isSeeded
            // looks for.
            if (other == &call.account || other->actor.guild != 0 || other->openId.rfind("world-", 0) != 0)
                continue;
            // The first three found become members, the very first an elder, and the next two
            // apply. With the player that makes four members and two applicants.
            if (joined < 3)
                if (Account* opened = call.other(other->actor.id)) {
                    opened->actor.guild = id;
                    opened->actor.guildTitle = joined == 0 ? kGuildElder : kGuildMember;
                }
            if (joined >= 3 && joined < 5)
                guilds[id].applicants.push_back(other->actor.id);
            // Counts whoever passed the check above, so it goes on past five, after which the rest
            // are left as they are.
            ++joined;
        }
        // Gives the new guild a first entry, so that its news is not empty.
        tellNews(call, id, GUILD_NEWS_SLOGAN, {call.account.actor.name});
    });
});

} // namespace
} // namespace standin
