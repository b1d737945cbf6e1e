#pragma once

/// What is sent on the "dailyRank" facade.
struct DailyRankNotifications {
    static constexpr const char* SHOW_DAILY_RANK_MAIN = "showDailyRankMain";
};
