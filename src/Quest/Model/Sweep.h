#pragma once

#include "proto/sweep.h"

#include <vector>

/// The rules of a sweep, in which the server fights a cleared level again and again on the player's behalf.
namespace Sweep {

/// The chest that is opened after each round, as requests and reports name it.
enum Lottery : std::uint8_t { kFree, kStone, kGold, kLotteryCount };

inline constexpr int kMostRounds = 20;
/// The `stat_type` of the report of all rounds so far. Any other tells of one round.
inline constexpr int kFullReport = 1;

// For one round.
inline constexpr int kSeconds = 300;
inline constexpr int kEnergy = 5;
inline constexpr int kStonePrice = 20;
inline constexpr int kGoldPrice = 2;
inline constexpr int kSpeedUpPrice = 5;

using Report = qv_proto::GetCleanUpStatAck;

/// One line of a round's result.
struct Gain {
    /// Stands among the `qv_proto::MoneyType`s.
    static constexpr int kExperience = 5;

    int kind = 0; ///< A `qv_proto::GoodsKind`.
    int id = 0;
    std::int64_t count = 0;
    int multiple = 1;

    bool operator==(const Gain&) const = default;
};

void requestFullReport();
/// A full report as one report for each round. If the sweep broke off, the last holds only the reason.
std::vector<Report> splitIntoRounds(const Report& full, int level);
/// Silver, stone and experience, and then the things, summed by template.
std::vector<Gain> gainsOf(const Report& round);

} // namespace Sweep
