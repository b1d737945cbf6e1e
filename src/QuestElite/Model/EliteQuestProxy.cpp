/*
 * Tracks how far the chain of elite levels is conquered and derives from that what the map shows.
 * The server's answer sets the progress and a won level can raise it; both then look up the
 * frontier, the level one serial further. Level states and the map's top are worked out from that
 * frontier on demand, through the config tables that link level ids and serials.
 */
#include "QuestElite/Model/EliteQuestProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Find.h"
#include "engine/base/Log.h"
#include "engine/io/Numbers.h"
#include "proto/dungeon.h"

namespace {

constexpr int kMaxConquests = 2;
constexpr int kLevelsShownAhead = 10;
/// The map reaches a little beyond the levels that it shows.
constexpr int kMapReach = 13;

const qv_res::Plot* rowOfLevel(int level)
{
    const auto* row = configTable<qv_res::Plot>().find(level);
    if (!row)
        engine::logError("error, not found elite level config id:{}", level);
    return row;
}

const qv_res::Plot* rowOfSerial(int serial)
{
    return serial > 0 ? configTable<PlotSerialConfigManager>().find(serial) : nullptr;
}

bool isSpecial(const qv_res::Plot& row)
{
    const int buttonKind = engine::toInt(row.icon);
    return buttonKind == 4 || buttonKind == 5;
}

} // namespace

void EliteQuestProxy::clear()
{
    m_frontierLevel = kNotKnown;
    m_progressSerial = 0;
    m_fightCountToday = 0;
    m_fightCountSynced = false;
    m_conquerCount = {};
    // The number falls back to 0, so the next loadEliteMap reads its file again.
    m_mapData = {};
}

void EliteQuestProxy::loadEliteMap(int map)
{
    if (map != m_mapData.number)
        m_mapData = EliteMapData::read(map).value_or(m_mapData);
}

void EliteQuestProxy::updateFightCounts(const qv_proto::GetEliteDungeonFightCountAck& ack)
{
    m_fightCountSynced = true;
    m_progressSerial = ack.progress;
    // Progress 0 gives the level with serial 1. Past the last level no row is found, and the
    // resulting 0 is kAllConquered.
    m_frontierLevel = getLevelIdByLevelSerialNum(m_progressSerial + 1);
    m_useFreeGoldLarge = ack.use_free_gold_large != 0;
    m_fightCountToday = ack.total_conquer_count;
    std::ranges::copy(ack.each_conquer_count(), m_conquerCount.begin() + 1);
}

void EliteQuestProxy::updateDongeonProgess(int serial)
{
    // An unknown level has serial 0, which must not be counted.
    if (serial < 1 || serial > kMaxSerial)
        return;
    m_conquerCount[serial] = static_cast<std::uint8_t>(std::min(m_conquerCount[serial] + 1, kMaxConquests));
    // Winning serial 5 again with progress 12 leaves it at 12.
    m_progressSerial = std::max(m_progressSerial, serial);
    m_frontierLevel = getLevelIdByLevelSerialNum(m_progressSerial + 1);
}

int EliteQuestProxy::getSerialNumByLevelId(int level)
{
    const auto* row = rowOfLevel(level);
    return row ? row->serialNum : 0;
}

int EliteQuestProxy::getLevelIdByLevelSerialNum(int serial)
{
    const auto* row = rowOfSerial(serial);
    if (!row)
        engine::logDebug("error, not found elite level config serialNum:{}", serial);
    return row ? row->id : 0;
}

bool EliteQuestProxy::isLastCombat(int level, int combat)
{
    const auto* row = rowOfLevel(level);
    return row && row->endID == combat;
}

int EliteQuestProxy::getLevelFightLeft(int level) const
{
    const auto* conquests = elementAt(m_conquerCount, getSerialNumByLevelId(level));
    return conquests ? *conquests : 0;
}

LevelState EliteQuestProxy::getLevelState(int level) const
{
    if (m_frontierLevel == kNotKnown)
        return LevelState::Locked;
    // Levels are compared by id, so this relies on ids rising along the chain. kAllConquered needs
    // its own test, as no level id lies below 0.
    if (m_frontierLevel == kAllConquered || level < m_frontierLevel)
        return LevelState::Cleared;
    if (level == m_frontierLevel)
        return LevelState::Open;
    const auto* row = rowOfLevel(level);
    // With the frontier at serial 20, serial 30 is still shown as next and 31 is locked.
    if (row && row->serialNum - getSerialNumByLevelId(m_frontierLevel) > kLevelsShownAhead)
        return LevelState::Locked;
    return row && isSpecial(*row) ? LevelState::NextSpecial : LevelState::Next;
}

int EliteQuestProxy::getTopShowLevel() const
{
    const int frontier = getSerialNumByLevelId(m_frontierLevel);
    // From a frontier at serial 20 it tries 33 first, then down to 22, so near the chain's end the
    // highest existing level is taken.
    for (int serial = frontier + kMapReach; serial > frontier + 1; --serial) {
        if (const auto* row = rowOfSerial(serial))
            return row->id;
    }
    return m_frontierLevel;
}
