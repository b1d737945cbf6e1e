#include "shell/play/Durations.h"

#include <gmock/gmock.h>

#include <fmt/format.h>
#include <string>
#include <vector>

namespace {

using play::Durations;
using testing::ElementsAre;
using testing::SizeIs;

std::vector<std::string> shown(const Durations& durations)
{
    std::vector<std::string> lines;
    durations.forEach([&](double ms) { lines.push_back(fmt::format("{:.2f}", ms)); });
    return lines;
}

TEST(Durations, GiveBackWhatCameToTheHundredthOfAMillisecondShortestFirst)
{
    Durations durations;
    for (const double ms : {2.5, 0.004, 1.23456, 2.5, 0.006, 17.0, 1.2371})
        durations.add(Durations::Milliseconds(ms));
    EXPECT_THAT(shown(durations), ElementsAre("0.00", "0.01", "1.23", "1.24", "2.50", "2.50", "17.00"));
}

TEST(Durations, KeepAsManyEntriesAsDistinctHundredthsHoweverManyCame)
{
    // Some hours of a monkey's frames, sampled, under 5 ms each.
    Durations durations;
    for (int frame = 0; frame < 2'000'000; ++frame)
        durations.add(Durations::Milliseconds((frame * 7919LL % 5000) / 1000.0));
    EXPECT_THAT(durations.counts(), SizeIs(501));
    std::size_t total = 0;
    for (const auto& count : durations.counts())
        total += count.times;
    EXPECT_EQ(total, 2'000'000u);
}

TEST(Durations, KeepTheLongOnesToTheTenthAndBeyondAFifthOfASecondToTheMillisecond)
{
    Durations durations;
    for (const double ms : {19.994, 23.456, 20.04, 199.96, 250.4, 1234.5})
        durations.add(Durations::Milliseconds(ms));
    EXPECT_THAT(shown(durations), ElementsAre("19.99", "20.00", "23.50", "200.00", "250.00", "1235.00"));
}

TEST(Durations, KeepABoundedNumberOfEntriesHoweverLongTheRunsTail)
{
    // A loaded machine's frames and openings, spread evenly up to a second, to the microsecond: 2,000 hundredths below
    // 20 ms, 1,800 tenths from there to 200 ms, and 801 milliseconds from 200 to 1,000, against 100,000 hundredths.
    Durations durations;
    for (int frame = 0; frame < 1'000'000; ++frame)
        durations.add(Durations::Milliseconds((frame * 7919LL % 1'000'000) / 1000.0));
    EXPECT_THAT(durations.counts(), SizeIs(2'000 + 1'800 + 801));
}

} // namespace
