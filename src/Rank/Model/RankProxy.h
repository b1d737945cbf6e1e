#pragma once

#include "engine/base/Geometry.h"
#include "mvc/Roles.h"
#include "proto/arena.h"
#include "proto/friend.h"

class CardVO;
namespace qv_res {
struct RankRewardConf;
}

/// What the server has said of the arena. End times are seconds of the client's clock.
class RankProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "RankProxy";

    void clear();

    /// The score for beating the opponent at `index` of the list; at least 1, and no more than an int holds.
    static int getChanllengeScore(const qv_proto::ActorRankInfo& opponent, int index = 0);
    /// The reward of a section of the ranking, 1 being the top; null for a section that has none.
    const qv_res::RankRewardConf* getRankRewrdConfig(int section) const;
    /// The section of the reward table that a rank falls in; 0 for none.
    static int getCurrentSection(int rank);
    /// How many steps of `upRewardRank` ranks the player stands above the bottom of the section; 0 at the top three.
    static int getCurrentRankUpInSection(int rank, const qv_res::RankRewardConf& conf);
    /// Makes `card` show a card of another player's team; false if its template is unknown.
    static bool setCardVoByCard(const qv_proto::CardMiniInfo& mini, CardVO& card);

    std::vector<qv_proto::ActorRankInfo> opponentList;
    std::vector<qv_proto::ActorRankInfo> rankList;
    int rankListNextStart = 1; ///< The rank at which the next page must begin.
    bool rankListHasMore = false;
    std::vector<qv_proto::ActorRankInfo> myRankList; ///< The players around the player's own rank.
    int myRankListOffset = 0;                        ///< Entry i has the rank offset + i + 1.
    /// The rank of each entry of `myRankList`, as the reply placed it: an empty slot that the reply skipped leaves
    /// its rank unused.
    std::vector<int> myRankListRanks;
    std::uint32_t myRankPos = 0;

    std::uint32_t seasonEndTime = 0; ///< As the server sent it.
    std::uint64_t protectEndTime = 0;
    std::uint32_t challengeCdEndTime = 0;
    int remainChallengeCount = 8;
    int maxChallengeCount = 15;
    int resetCdCost = 0; ///< In gold.
    int score = 0;
    int kingRewardIndex = 0; ///< Seasons in a row at rank 1, modulo 5.
    bool showMainOnSeasonReply = false;

    qv_proto::ActorRankInfo currentOpponent{};
    qv_proto::ActorRankInfo duelOpponent{};
    std::uint64_t challengeTargetId = 0;
    int challengeTargetIndex = 0;
    int lastAddSpiritPearl = 0;
    int lastAddFerociousMien = 0;
    int lastCultivation = 0;

    // Kept whole, for replays.
    qv_proto::ArenaOpponentChallengeAck lastChallengeAck{};
    qv_proto::ArenaRevengeAck lastRevengeAck{};
    qv_proto::FriendDuelAck lastDuelAck{};

    // Where the opponent list was when the formation screen was opened from one of its rows.
    engine::Vec2 savedListOffset;
    std::uint64_t tacticTargetId = 0;
};
