#pragma once

/// What is sent on the "loginReward" facade.
struct LoginRewardNotifications {
    static constexpr const char* REFRESH_REWARD = "refreshReward";
    static constexpr const char* HIDE_REWARD = "hideReward";
    static constexpr const char* SHOW_REWARD = "showReward";
};
