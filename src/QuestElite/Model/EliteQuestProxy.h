#pragma once

#include "Quest/Model/LevelState.h"
#include "QuestElite/Model/EliteMapData.h"
#include "mvc/Roles.h"

namespace qv_proto {
struct GetEliteDungeonFightCountAck;
}

/// The player's progress through the elite campaign: one chain of levels, numbered by serials from 1.
class EliteQuestProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "EliteQuestProxy";
    static constexpr int kFirstLevel = 1010101;
    static constexpr int kMap = 101;
    // The frontier when it is no level.
    static constexpr int kNotKnown = -1;
    static constexpr int kAllConquered = 0;

    void clear();
    /// Reads a map once. One that cannot be read leaves `m_mapData` as it was.
    void loadEliteMap(int map);
    void updateFightCounts(const qv_proto::GetEliteDungeonFightCountAck& ack);
    /// Records a win over the last combat of the level with that serial.
    void updateDongeonProgess(int serial);

    // These give 0 for what does not exist.
    static int getSerialNumByLevelId(int level);
    static int getLevelIdByLevelSerialNum(int serial);
    static int getNextLevelId(int level) { return getLevelIdByLevelSerialNum(getSerialNumByLevelId(level) + 1); }
    static int getDungeonIdByLevelId(int level) { return level / 100; }
    static bool isEliteLevel(int level) { return getSerialNumByLevelId(level) != 0; }
    static bool isLastCombat(int level, int combat);

    /// How often the level has been conquered.
    int getLevelFightLeft(int level) const;
    int getFightCountToday() const { return m_fightCountToday; }
    LevelState getLevelState(int level) const;
    /// The furthest level that the map shows.
    int getTopShowLevel() const;

    EliteMapData m_mapData;
    /// Where the map centres.
    int m_locateLevel = kFirstLevel;
    /// The first level that is not conquered.
    int m_frontierLevel = kNotKnown;
    int m_progressSerial = 0;
    int m_fightCountToday = 0;
    bool m_fightCountSynced = false;
    bool m_useFreeGoldLarge = true;

private:
    static constexpr int kMaxSerial = 200;

    /// By serial; entry 0 is unused.
    std::array<std::uint8_t, kMaxSerial + 1> m_conquerCount{};
};
