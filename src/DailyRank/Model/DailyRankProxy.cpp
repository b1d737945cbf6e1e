/*
 * Holds the ranking on show and a queue of opinions counted before the server has answered, so
 * that a refusal can be taken off the same row again.
 */
#include "DailyRank/Model/DailyRankProxy.h"

#include <algorithm>

// The awaited opinions stay queued: their answers still come after a change of ranking and are
// matched by order alone.
void DailyRankProxy::clearCacheRankData()
{
    elements.clear();
    selfPos = -1;
    pageIndex = 0;
}

void DailyRankProxy::clear()
{
    clearCacheRankData();
    m_awaited.clear();
    hasMorePages = false;
    currentType = -1;
}

void DailyRankProxy::showOpinion(std::uint64_t actorId, int op)
{
    countOpinion(actorId, op, 1);
    m_awaited.push_back({actorId, op});
}

bool DailyRankProxy::settleOpinion(bool accepted)
{
    if (m_awaited.empty())
        return false;
    const Opinion opinion = m_awaited.front();
    m_awaited.pop_front();
    if (!accepted)
        countOpinion(opinion.actorId, opinion.op, -1);
    return true;
}

void DailyRankProxy::countOpinion(std::uint64_t actorId, int op, int change)
{
    constexpr int kLike = 0;
    for (qv_proto::DailyRankElement& element : elements) {
        if (element.actor_id != actorId)
            continue;
        // In 64 bits 0 - 1 is -1, which clamps to 0 instead of wrapping to 4294967295.
        const std::int64_t count = std::int64_t{op == kLike ? element.up : element.down} + change;
        const auto counted = static_cast<std::uint32_t>(std::clamp<std::int64_t>(count, 0, UINT32_MAX));
        (op == kLike ? element.up : element.down) = counted;
    }
}
