/*
 * Checks the lookups and indexes of the game's tables against small sets of rows made up in each
 * test. The rows go through `tableOf`, which loads them as a table file's bytes into the fixture's
 * shared table set, so the queries run on tables filled by the real loader. Indexes such as
 * `dramaList` and `rewardsByGroup` are filled by `initList`, which a test must call after loading
 * and before reading them. Lookups such as `getMaxLevelByDropItem` work on the loaded rows
 * directly.
 */
#include "res/TableFixture.h"

using namespace qv_res;
using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using TableQueries = TableFixture;

// Both take a pointer, so they fit indexes that point at rows; `rewardList` below holds the rows
// themselves and needs a lambda of its own.
const auto idOf = [](const auto* row) { return row->id; };
const auto keyOf = [](const auto* row) { return row->key; };

TEST_F(TableQueries, CampaignIndexesAreInKeyOrderHoweverOftenTheyAreBuilt)
{
    auto& dramas = tableOf<Drama>({{.id = 201, .chapter = 2}, {.id = 102, .chapter = 1}, {.id = 101, .chapter = 1}});
    auto& loot = tableOf<DramaLoot>({{.id = 3, .lootId = 7}, {.id = 2, .lootId = 8}, {.id = 1, .lootId = 7}});
    // The second round must leave the lists as they were: an `initList` that appended without
    // clearing would list 101 twice.
    for (int round = 0; round < 2; ++round) {
        dramas.initList();
        loot.initList();
    }
    EXPECT_THAT(eachOf(dramas.dramaList, idOf), ElementsAre(101, 102, 201));
    EXPECT_THAT(eachOf(dramas.dramasByChapter[1], idOf), ElementsAre(101, 102));
    EXPECT_THAT(dramas.dramasByChapter[3], IsEmpty());
    EXPECT_THAT(eachOf(loot.lootsByGroup[7], idOf), ElementsAre(1, 3));
}

TEST_F(TableQueries, DropSearchesStayWithinTheirCampaign)
{
    // The reference is taken before any row is loaded and stays good, since `tableOf` fills this
    // same table in the set.
    const auto& plots = m_tables.table<Plot>();
    EXPECT_EQ(plots.getMaxLevelByDropItem(5, 0), -1) << "empty table";

    tableOf<Plot>({{.id = 10101, .card1 = 5}, {.id = 10102, .card2 = 6}, {.id = 10103, .card4 = 5}});
    // A start of 0 sets no upper limit, so the search begins at the highest level; 10103 matches
    // through its fourth card.
    EXPECT_EQ(plots.getMaxLevelByDropItem(5, 0), 10103) << "no elite level";
    EXPECT_EQ(plots.getMaxEliteLevelByDropItem(5, 0), -1);

    // This load adds to the rows already there: 10101 and 10102 are still found below.
    tableOf<Plot>({{.id = 1010101, .card3 = 5}, {.id = 1010102, .card1 = 7}});
    // The search goes down from the start and includes it: 10102 drops only 6, so item 5 is found
    // at 10101, while item 6 is found at 10102 itself.
    EXPECT_EQ(plots.getMaxLevelByDropItem(5, 10102), 10101);
    EXPECT_EQ(plots.getMaxLevelByDropItem(6, 10102), 10102);
    EXPECT_EQ(plots.getMaxLevelByDropItem(6, 10101), -1);
    // Item 7 drops only in elite level 1010102, which the search of ordinary levels must not
    // return.
    EXPECT_EQ(plots.getMaxLevelByDropItem(7, 10199), -1);
    EXPECT_EQ(plots.getMaxEliteLevelByDropItem(5, 0), 1010101);
    EXPECT_EQ(plots.getMaxEliteLevelByDropItem(7, 1010101), -1);
    // Item 6 drops in 10102, but an elite search that finds nothing must not go on into the
    // ordinary levels.
    EXPECT_EQ(plots.getMaxEliteLevelByDropItem(6, 1010102), -1);
    EXPECT_EQ(plots.getMaxEliteLevelByDropItem(5, 10103), -1) << "start below the first elite level";
}

TEST_F(TableQueries, LotteryGroupsMatchKindAndIdOfTheSameItem)
{
    // Group 300 holds kind 10 and id 7 in different slots, 10 with 8 and 4 with 7, so it must not
    // match. Without a limit the answer is therefore 200, through its sixth slot, and a limit of
    // 199 leaves 100.
    const auto& groups = tableOf<GeneralLotteryGroup>({
        {.group_id = 100, .type1 = 10, .ptt_id1 = 7},
        {.group_id = 200, .type6 = 10, .ptt_id6 = 7},
        {.group_id = 300, .type1 = 10, .ptt_id1 = 8, .type2 = 4, .ptt_id2 = 7},
    });
    EXPECT_EQ(groups.getLevelByDropItem(10, 7, 0), 200);
    EXPECT_EQ(groups.getLevelByDropItem(10, 7, 200), 200);
    EXPECT_EQ(groups.getLevelByDropItem(10, 7, 199), 100);
    EXPECT_EQ(groups.getLevelByDropItem(10, 7, 99), -1);
}

TEST_F(TableQueries, VipPrivilegesComeFromTheirNumberedFields)
{
    const auto& vip = tableOf<VIPConfig>({{.level = 3,
                                           .consume = 500,
                                           .giftPackageId = 103,
                                           .func1 = 1,
                                           .func16 = 17,
                                           .param16 = 40000,
                                           .cycle16 = 2,
                                           .funcDesc16 = "Quick fights",
                                           .param21 = 9}});
    const VIPConf conf = vip.getVIPConfByLevel(3);
    EXPECT_EQ(std::tuple(conf.level, conf.consume, conf.giftPackageId, conf.funcs[0].func), std::tuple(3, 500, 103, 1));
    // The fields count from 1 and the array from 0, so `func16` and its companions land in
    // `funcs[15]`.
    const VIPPrivilege& last = conf.funcs[15];
    EXPECT_EQ(std::tuple(last.func, last.param, last.cycle, last.funcDesc), std::tuple(17, 40000, 2, "Quick fights"));
    EXPECT_EQ(VIPConfigManager::privilege(*vip.find(3), 21).param, 9);
    EXPECT_EQ(VIPConfigManager::privilege(*vip.find(3), 22).param, 0);

    EXPECT_EQ(vip.getVIPConfByLevel(4).level, -1);
    // Exactly one miss is expected, so the successful lookups of level 3 above must not have
    // logged any.
    EXPECT_THAT(m_misses, ElementsAre("can not find tagVIPConfig by level in VipConfigManager"));
}

TEST_F(TableQueries, SoundListsAreIndexedOnlyInBrackets)
{
    // Each case is a text, an index and the id expected. An index outside the list gives -1, as
    // does the empty entry at the end of "[101|]", but an empty or unreadable entry before the end
    // gives 0. A lone number ignores the index.
    const std::tuple<const char*, int, int> cases[] = {
        {"[101|102|103]", 1, 102}, {"[101|102|103]", 3, -1}, {"[101|102]", -2, -1}, {"[101|]", 1, -1},
        {"[101||103]", 1, 0},      {"[x|102]", 0, 0},        {"205", 4, 205},       {"", 0, -1},
    };
    for (const auto& [text, index, id] : cases) {
        EXPECT_EQ(SoundConfigManager::getSoundIDByChar(text, index), id) << text << " at " << index;
    }
    // Without brackets the index 5 is not looked at, and in brackets -1 names no entry; either id
    // is a right answer in both cases.
    EXPECT_THAT(SoundConfigManager::getSoundIDByChar("101|102", 5), AnyOf(101, 102));
    EXPECT_THAT(SoundConfigManager::getSoundIDByChar("[101|102]", -1), AnyOf(101, 102));

    const auto& sounds = tableOf<SoundConfig>({{.id = 205, .type = 2, .path = "tap.mp3"}});
    EXPECT_STREQ(sounds.getSoundConfByChar("205")->path, "tap.mp3");
    EXPECT_EQ(sounds.getSoundConfByChar(""), nullptr);
}

TEST_F(TableQueries, ComposedKeys)
{
    // 1005 and 2 together make the key 10052. The unary plus passes `att` by value, where
    // `EXPECT_EQ` would otherwise bind a reference to the field inside the row.
    EXPECT_EQ(+tableOf<EquipProperty>({{.id = 10052, .att = 77}}).getEeuipProperty(1005, 2)->att, 77);

    const auto& rewards = tableOf<LoginRewardConfig>({{.id = 1000}, {.id = 1001}, {.id = 1999}, {.id = 2000}});
    EXPECT_EQ(rewards.getMapDataSize(1), 0);
    EXPECT_EQ(rewards.getMapDataSize(2), 2);
    // The largest int shows up arithmetic that overflows on the way to the key; no row belongs to
    // it, so the count is 0.
    EXPECT_EQ(rewards.getMapDataSize(std::numeric_limits<int>::max()), 0);
}

TEST_F(TableQueries, OnlyAOneOpensAFormationSlot)
{
    // The 2 in `pos_3` is set but is not a 1, so that slot stays shut and the count is 2, not 3.
    const TacticUnlock row{.pos_0 = 1, .pos_3 = 2, .pos_6 = 1};
    EXPECT_EQ(TacticUnlockConfManager::getUnlockCount(&row), 2);
    for (int pos = -1; pos <= 7; ++pos) {
        EXPECT_EQ(TacticUnlockConfManager::checkPosUnlock(pos, &row), pos == 0 || pos == 6) << pos;
    }
}

TEST_F(TableQueries, RankRewardSlotsHoldRowsOneToTwentyFour)
{
    // Slot i holds the row with id i + 1. Rows 0 and 25 fall outside the 24 slots, and their 9
    // must turn up nowhere; slots without a row read 0.
    auto& ranks = tableOf<RankRewardConf>(
        {{.id = 0, .rankStart = 9}, {.id = 1, .rankStart = 1}, {.id = 24, .rankStart = 5}, {.id = 25, .rankStart = 9}});
    ranks.initList();
    std::vector<long long> expected(24);
    expected.front() = 1;
    expected.back() = 5;
    EXPECT_EQ(eachOf(ranks.rewardList, [](auto& row) { return row.rankStart; }), expected);
}

TEST_F(TableQueries, ABossGroupListsOneOfItsFirstPlaceRows)
{
    auto& rewards = tableOf<BossRewardConf>({{.key = 1, .group = 5, .rankStart = 1},
                                             {.key = 2, .group = 5, .rankStart = 1},
                                             {.key = 3, .group = 5, .rankStart = 2},
                                             {.key = 4, .group = 6, .rankStart = 1}});
    rewards.initList();
    // Keys 1 and 2 share first place in group 5: the group's list takes only the first of them,
    // and the first-place list keeps both.
    EXPECT_THAT(eachOf(rewards.rewardsByGroup[5], keyOf), ElementsAre(1, 3));
    EXPECT_THAT(eachOf(rewards.firstRankRewardsByGroup[5], keyOf), ElementsAre(1, 2));
    EXPECT_THAT(eachOf(rewards.rewardsByGroup[6], keyOf), ElementsAre(4));
}

TEST_F(TableQueries, NewsIsWordedByTheVariantsThatExist)
{
    const auto& news =
        tableOf<GuildNews>({{.id = 30, .desc = "a"}, {.id = 32, .desc = "c"}, {.id = 34, .desc = "no variant"}});
    // Kind 3 has its variants at 30 and 32, with 31 missing. The number picks among those that
    // exist and wraps round: 0 gives "a", 1 gives "c", 2 gives "a" again. Row 34 is never picked,
    // and a kind without rows gives an empty text.
    EXPECT_EQ(news.pickTemplate(3, 0), "a");
    EXPECT_EQ(news.pickTemplate(3, 1), "c");
    EXPECT_EQ(news.pickTemplate(3, 2), "a");
    EXPECT_EQ(news.pickTemplate(4, 0), "");
}

} // namespace
