#pragma once

/// What is sent on the "eliteQuest" facade.
struct EliteQuestNotifications {
    static constexpr const char* SYNC_ELITE_FIGHT_COUNT = "syncEliteFightCount";
    static constexpr const char* SHOW_ELITE_QUEST = "showEliteQuest";
    static constexpr const char* ELITE_FIGHT_COUNT_REFRESH = "eliteFightCountRefresh";
    static constexpr const char* ON_LEVEL_NODE_CLICK = "onLevelNodeClick";
};
