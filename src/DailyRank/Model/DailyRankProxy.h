#pragma once

#include "mvc/Roles.h"
#include "proto/daily_rank.h"

#include <deque>
#include <vector>

/// The daily ranking shown last: its entries, ten to a page, the player's own place and whether more pages exist.
class DailyRankProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "DailyRankProxy";
    static constexpr int kTypes = 4;

    static bool isRankType(int type) { return type >= 0 && type < kTypes; }

    /// Forgets the entries and the pages asked for; the type shown and whether more pages exist stay.
    void clearCacheRankData();
    void clear();

    /// A like or a despise shown ahead of the server's answer, which is awaited in turn.
    void showOpinion(std::uint64_t actorId, int op);
    /// The server's answer to the oldest opinion that awaits one: a refusal takes it back. False if none awaits.
    bool settleOpinion(bool accepted);

    std::vector<qv_proto::DailyRankElement> elements;
    int selfPos = -1; ///< 0-based; -1 is not ranked.
    bool hasMorePages = false;
    std::int8_t currentType = -1; ///< -1 is none.
    int pageSize = 10;
    int pageIndex = 0; ///< Further pages asked for after the first.

private:
    struct Opinion {
        std::uint64_t actorId;
        int op;
    };
    void countOpinion(std::uint64_t actorId, int op, int change);

    std::deque<Opinion> m_awaited;
};
