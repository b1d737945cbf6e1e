#include "shell/play/Durations.h"

#include <gmock/gmock.h>

#include <fmt/format.h>
#include <string>
#include <vector>

namespace {

using play::Durations;
using testing::ElementsAre;
using testing::SizeIs;

std::vector<std::string> printed(const Durations& durations)
{
    std::vector<std::string> lines;
    durations.forEach([&](double ms) { lines.push_back(fmt::format("{:.3f}", ms)); });
    return lines;
}

TEST(Durations, GiveBackWhatCameAsProfileLinesPrintItShortestFirst)
{
    Durations durations;
    for (const double ms : {2.5, 0.0004, 1.23456, 2.5, 0.0006, 17.0})
        durations.add(Durations::Milliseconds(ms));
    EXPECT_THAT(printed(durations), ElementsAre("0.000", "0.001", "1.235", "2.500", "2.500", "17.000"));
}

TEST(Durations, KeepAsManyEntriesAsDistinctMicrosecondsHoweverManyCame)
{
    // Some hours of a monkey's frames, sampled, at most 5 ms each.
    Durations durations;
    for (int frame = 0; frame < 2'000'000; ++frame)
        durations.add(Durations::Milliseconds((frame * 7919LL % 5000) / 1000.0));
    EXPECT_THAT(durations.counts(), SizeIs(5000));
    std::size_t total = 0;
    for (const auto& [microseconds, count] : durations.counts())
        total += count;
    EXPECT_EQ(total, 2'000'000u);
}

} // namespace
