#pragma once

/// What is sent on the "dailyRank" facade.
struct DailyRankNotifications {
    static constexpr const char* SHOW_DAILY_RANK_MAIN = "showDailyRankMain";
    static constexpr const char* DAILY_RANK_LIST_DATA = "dailyRankListData"; ///< Body: the ranking's type, an int8.
    /// The server refused a like or a despise, whose count has been taken back. Body: the player's actor id.
    static constexpr const char* DAILY_RANK_OPINION_REFUSED = "dailyRankOpinionRefused";
};
