/*
 * Keeps the marker's position and the month, passes the dice count on to the goods model, and cuts
 * one month's rows out of the config table.
 */
#include "DailySign/Model/DailySignProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Game.h"
#include "res/reward.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr int kMonthsOfBoards = 12;
constexpr int kSquaresPerMonth = DailySignProxy::kLastSquare;

/// Until the server tells, the board is the device's month.
int deviceMonth()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mon + 1;
}

} // namespace

DailySignProxy::DailySignProxy() : m_currentMonth(deviceMonth()) {}

void DailySignProxy::setCurrentPos(int pos)
{
    // Saved before the overwrite, since the walk runs from the last position to the current one.
    m_lastPos = m_currentPos;
    m_currentPos = std::clamp(pos, 0, kLastSquare);
}

void DailySignProxy::setDiceCount(int count)
{
    m_diceCount = count;
    proxy<GoodsProxy>().updateGoodsInfo(GoodsId::kDie, count);
}

int DailySignProxy::getDiceCount() const
{
    return proxy<GoodsProxy>().getGoodsCountByID(GoodsId::kDie);
}

std::vector<const qv_res::DiceSigninConfig*> DailySignProxy::monthRows(int month)
{
    const auto& table = configTable<qv_res::DiceSigninConfig>();
    constexpr int kPastLastId = kMonthsOfBoards * kSquaresPerMonth + 1;
    // Only the first id of each block is probed: 1, 109, 217 and so on, so with months in order
    // March starts at 217. A missing first row ends the search too, and the result is then empty.
    int first = 1;
    for (; first < kPastLastId; first += kSquaresPerMonth) {
        const auto* row = table.find(first);
        if (!row || row->month == month)
            break;
    }
    std::vector<const qv_res::DiceSigninConfig*> rows;
    for (int id = first; id < first + kSquaresPerMonth && id < kPastLastId; ++id) {
        const auto* row = table.find(id);
        if (!row || row->month != month)
            break;
        rows.push_back(row);
    }
    return rows;
}
