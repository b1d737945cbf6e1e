/*
 * Keeps the flags of requests in flight and finds or removes rows in the guild's lists. Flags join
 * the back of a queue per request id and leave at the front, so replies must come in the order of
 * their requests. Each queued send therefore needs exactly one matching `getReqFlag`.
 */
#include "Guild/Model/GuildProxy.h"

#include "Common/Util/Find.h"
#include "Main/Game.h"

namespace {

auto isActor(std::uint64_t rid)
{
    return [rid](const auto& actor) { return actor.actor_rid == rid; };
}

} // namespace

bool GuildProxy::sendFlagged(int requestId, bool opensScreen, const std::function<bool()>& send)
{
    const bool queued = send();
    noteReqFlag(requestId, opensScreen, queued);
    return queued;
}

void GuildProxy::noteReqFlag(int requestId, bool opensScreen, bool queued)
{
    auto& flags = reqFlags[requestId];
    // With [false] pending, a refused repeat that wants the screen makes it [true] and adds no
    // entry. With nothing pending, a refused send leaves no flag.
    if (queued)
        flags.push_back(opensScreen);
    else if (!flags.empty())
        flags.back() = flags.back() || opensScreen;
}

bool GuildProxy::getReqFlag(int requestId)
{
    auto& flags = reqFlags[requestId];
    if (flags.empty())
        return false;
    const bool opensScreen = flags.front();
    flags.pop_front();
    return opensScreen;
}

void GuildProxy::restartGuildList()
{
    guildList.clear();
    guildListApplied.clear();
    guildListHasMore = false;
    guildListLoadedCount = 0;
    ++guildListRestarts;
}

bool GuildProxy::hasPermission(int permission) const
{
    // A permission without an entry counts as not granted.
    const auto* granted = elementAt(permissions, permission);
    return granted && *granted;
}

std::string GuildProxy::getTitleStr(int title)
{
    return tr(fmt::format("Title_{}", title), "Guild");
}

qv_proto::GuildActor* GuildProxy::getMemberByRid(std::uint64_t rid)
{
    return findIf(memberList, isActor(rid));
}

int GuildProxy::getActorIdxByRid(std::uint64_t rid) const
{
    return indexIf(memberList, isActor(rid)).value_or(0);
}

int GuildProxy::refreshGuildApplicantStatus(std::uint64_t guildId)
{
    // An unknown guild becomes index -1, so no row is marked, though 0 is returned.
    const auto index = indexIf(guildList, [guildId](const auto& guild) { return guild.guild_id == guildId; });
    if (auto* applied = elementAt(guildListApplied, index.value_or(-1)))
        *applied = 1;
    return index.value_or(0);
}

int GuildProxy::removeGuildApplicantFromLst(std::uint64_t rid)
{
    return eraseFirst(applicantList, isActor(rid)).value_or(0);
}

int GuildProxy::removeMemberFromLst(std::uint64_t rid)
{
    return eraseFirst(memberList, isActor(rid)).value_or(0);
}
