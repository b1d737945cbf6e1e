#include "Common/KbrResLoader/Config.h"
#include "res/table/Managers.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

namespace {

constexpr int kCard = 4, kGiftPack = 5, kCardFragments = 7;

/// The rank lists of the arena, the flower ranking and the world boss show a row's first prize without its amount.
/// What the sample puts there must therefore be one of a kind whose picture tells the rest: a gift pack, whose
/// details it opens, or on the boss's list a card or its fragments, which it shows large with their count.
using SampleRewardLists = GameTest;

template <class Row>
std::vector<std::string> uncountedFirstPrizes(std::string_view list, std::initializer_list<int> toldByTheirPicture)
{
    std::vector<std::string> found;
    for (const auto& row : configTable<Row>()) {
        const auto& first = row.rewards[0];
        const bool one = first.rewardCount == 1 || first.rewardType == kCardFragments;
        if (std::ranges::find(toldByTheirPicture, +first.rewardType) == toldByTheirPicture.end() || !one)
            found.push_back(fmt::format("{}: type {} x {}", list, +first.rewardType, +first.rewardCount));
    }
    return found;
}

TEST_F(SampleRewardLists, EachFirstPrizeIsOneWhoseAmountItsPictureTells)
{
    EXPECT_GT(configTable<qv_res::RankRewardConf>().size(), 0u);
    EXPECT_GT(configTable<qv_res::TopFlowerRewardConfig>().size(), 0u);
    EXPECT_GT(configTable<qv_res::BossRewardConf>().size(), 0u);
    EXPECT_THAT(uncountedFirstPrizes<qv_res::RankRewardConf>("arena", {kGiftPack}), testing::IsEmpty());
    EXPECT_THAT(uncountedFirstPrizes<qv_res::TopFlowerRewardConfig>("flowers", {kGiftPack}), testing::IsEmpty());
    EXPECT_THAT(uncountedFirstPrizes<qv_res::BossRewardConf>("boss", {kGiftPack, kCard, kCardFragments}),
                testing::IsEmpty());
    EXPECT_THAT(
        uncountedFirstPrizes<qv_res::BossSpecialRewardConf>("boss's special", {kGiftPack, kCard, kCardFragments}),
        testing::IsEmpty());
}

} // namespace
