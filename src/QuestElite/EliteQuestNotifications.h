#pragma once

/// What is sent on the "eliteQuest" facade.
struct EliteQuestNotifications {
    static constexpr const char* SYNC_ELITE_FIGHT_COUNT = "syncEliteFightCount";
    static constexpr const char* SHOW_ELITE_QUEST = "showEliteQuest"; ///< Body: none, or the level to open on.
    static constexpr const char* ELITE_FIGHT_COUNT_REFRESH = "eliteFightCountRefresh";
    static constexpr const char* ON_LEVEL_NODE_CLICK = "onLevelNodeClick"; ///< Body: the level.
    static constexpr const char* LEVEL_BUTTON_UNSELECT = "unSelect";
    static constexpr const char* ENLARGE_CARD = "enlargeCard"; ///< Body: the `EliteLevelButton`.
    static constexpr const char* REDUCE_CARD = "reduceCard";
};
