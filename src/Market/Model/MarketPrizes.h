#pragma once

#include "res/reward.h"
#include "res/table/SeedConfigLoader.h"

#include <ctime>

/// The boxes of the lottery's two groups and the prizes in them. The table holds a row for each group and weekday; the
/// server's clock, read in the device's time zone, says which weekday it is.
namespace MarketPrizes {

inline constexpr int kSmallGroup = 1;
inline constexpr int kLargeGroup = 2;
inline constexpr int kMostBoxes = 9;

/// One box's prize, as the table names it: an item type, an id and a count.
struct Prize {
    int kind = 0;
    int id = 0;
    int count = 0;
};

/// 6 boxes for the first group, 9 for the second, 0 for any other.
int boxCountOf(int group);
/// Box 1 to 9; nothing for any other.
Prize prizeOf(const qv_res::Market& row, int box);
/// 0 for Sunday to 6 for Saturday, in the device's time zone.
int weekdayOf(std::time_t serverTime);
bool isRowOf(const qv_res::Market& row, int group, int weekday);
/// The first row of the group for that weekday, in the order of ids; null if there is none.
const qv_res::Market* rowOfTheDay(int group, std::time_t serverTime);

/// Logs a prize whose goods row or card template is missing, naming the caller's file and line.
void logMissingPrize(CallSite caller = CallSite::here());

} // namespace MarketPrizes

/// The body of "showMarketGoodsInfo": which prize of which row to tell about.
struct MarketGoodsInfo {
    const qv_res::Market* row = nullptr;
    int index = 0; ///< 1 to 9
};
