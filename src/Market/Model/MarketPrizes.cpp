/*
 * Maps a lottery group and a server time to the table row that applies, and picks single prizes
 * out of such a row. rowOfTheDay turns the time into a weekday and searches with isRowOf; callers
 * then pass the row and a box number to prizeOf.
 */
#include "Market/Model/MarketPrizes.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/LocalTime.h"
#include "engine/base/Log.h"

namespace MarketPrizes {

namespace {
constexpr int kDaysPerWeek = 7;
constexpr int kSmallGroupBoxes = 6;
} // namespace

int boxCountOf(int group)
{
    return group == kSmallGroup ? kSmallGroupBoxes : group == kLargeGroup ? kMostBoxes : 0;
}

Prize prizeOf(const qv_res::Market& row, int box)
{
    // Each box has its own three columns, so the number is mapped case by case; 0, 10 or another
    // stray number gives a Prize of zeros.
    switch (box) {
    case 1: return {row.r1_item_type, row.r1_item_id, row.r1_item_num};
    case 2: return {row.r2_item_type, row.r2_item_id, row.r2_item_num};
    case 3: return {row.r3_item_type, row.r3_item_id, row.r3_item_num};
    case 4: return {row.r4_item_type, row.r4_item_id, row.r4_item_num};
    case 5: return {row.r5_item_type, row.r5_item_id, row.r5_item_num};
    case 6: return {row.r6_item_type, row.r6_item_id, row.r6_item_num};
    case 7: return {row.r7_item_type, row.r7_item_id, row.r7_item_num};
    case 8: return {row.r8_item_type, row.r8_item_id, row.r8_item_num};
    case 9: return {row.r9_item_type, row.r9_item_id, row.r9_item_num};
    default: return {};
    }
}

int weekdayOf(std::time_t serverTime)
{
    return localTime(serverTime).tm_wday;
}

bool isRowOf(const qv_res::Market& row, int group, int weekday)
{
    // Both 0 and 7 are Sunday.
    return row.group == group && row.weekday % kDaysPerWeek == weekday;
}

const qv_res::Market* rowOfTheDay(int group, std::time_t serverTime)
{
    const int weekday = weekdayOf(serverTime);
    return configTable<qv_res::Market>().findFirst(
        [&](const qv_res::Market& row) { return isRowOf(row, group, weekday); });
}

// The caller is a default argument, filled in where the function is called, so the log names that
// place and not this one.
void logMissingPrize(CallSite caller)
{
    engine::logError("ERROR: can't find config data at {}:{}", caller.file, caller.line);
}

} // namespace MarketPrizes
