#pragma once

/// What is sent on the "quest" facade.
struct QuestNotifications {
    static constexpr const char* SHOW_QUEST_LIST = "showQuestList"; ///< Body: none, or the level to open on.
    static constexpr const char* SHOW_QUEST_MAP = "showQuestMap";
    static constexpr const char* UPDATE_QUEST_STATE = "updateQuestState";
    static constexpr const char* CHECK_CLEAN_UP_STATE = "checkCleanUpState";
    static constexpr const char* LOCK_MAP = "lockMap";                        ///< Body: true to lock.
    static constexpr const char* SET_LIST_POSITION = "setListPosition";       ///< Body: a `Vec2`.
    static constexpr const char* LOCK_LIST_POSITION = "lockListPosition";     ///< Body: a `Vec2`.
    static constexpr const char* ON_LEVELBUTTON_CLICK = "onLevelButtonClick"; ///< Body: the `QuestLevelButton`.
    static constexpr const char* ENLARGE_CARD = "enlargeCard";                ///< Body: the `QuestLevelButton`.
    static constexpr const char* REDUCE_CARD = "reduceCard";
    static constexpr const char* SHOW_SWEEPSLAYER = "showSweepsLayer"; ///< Body: the level.
    static constexpr const char* LEVEL_BUTTON_UNSELECT = "unSelect";
    static constexpr const char* UPDATE_SWEEP_ENERGY = "updateSweepEnergy";
    static constexpr const char* REFRESH_STARS = "refreshQuestStar";
    static constexpr const char* REFRESH_TREASURE = "refreshTreasure";
    static constexpr const char* REFRESH_REWARDS = "refreshRewards";
};
