#pragma once

#include <cstdint>
#include <functional>

/// What is sent on the "rank" facade.
struct RankNotifications {
    static constexpr const char* PLAYBACK_PVP_FIGHT = "playbackPvpFight";
    static constexpr const char* SHOW_SHAQI = "showShaqi";
    static constexpr const char* ARENA_REMAIN_COUNT_REFRESH = "arenaRemainCountRefresh";
    static constexpr const char* ARENA_PK_VALUE_RESTORE = "areanPKValueRestore";
    static constexpr const char* PROTECT_COUNT_DOWN_REFRESH = "refreshProtectCountdown";
    static constexpr const char* SHOW_RANK_MAIN = "showRankMain";
    static constexpr const char* FRIEND_DUEL_REQ = "friendDuelReq";
    static constexpr const char* ARENA_REVENGE_WITH_MAIL_REQ = "arenaRevengeWithMailReq";
    static constexpr const char* FRIEND_DUEL_WITH_MAIL_REQ = "friendDuelWithMailReq";
    static constexpr const char* ARENA_LIST_DATA = "arenaListData";
    static constexpr const char* RANK_LIST_DATA = "rankListData";
    static constexpr const char* MY_RANK_LIST_DATA = "myRankListData";
    static constexpr const char* REFRESH_KING_REWARD = "refreshKingReward";
    static constexpr const char* ARENA_CD_RESET_SUCCESS = "arenaCdResetSuccess";
    static constexpr const char* SHOW_PVP_RESULT = "showPvpResult";
    static constexpr const char* SHOW_RANK = "showRank";
    static constexpr const char* SHOW_HERO_RANK = "showHeroRank";
    static constexpr const char* CHANLLENGE_ACTOR_CLICK = "chanllengeActorClick";
    static constexpr const char* CHANGE_TACTIC_CLICK = "changeTacticClick";
    static constexpr const char* ARENA_TACTIC_SET_CLICK = "arenaTacticSetClick";
    static constexpr const char* ARENA_REVENGE_REQ = "arenaRevengeReq";
};

/// The body of `ARENA_REVENGE_WITH_MAIL_REQ` and `FRIEND_DUEL_WITH_MAIL_REQ`: the battle report that is answered, and
/// what puts its row back when the server refuses the answer or none is sent, so that it may be tried again.
struct MailAnswer {
    std::uint64_t mail_rid = 0;
    std::function<void()> putBack;
};
