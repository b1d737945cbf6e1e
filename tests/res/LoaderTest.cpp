/*
 * Checks how configuration tables are read from binary images, and how their rows are then found.
 * The fixture stands in for the file system through m_files and gathers messages in m_errors and
 * m_misses, while tableOf() loads typed rows and imageOf() makes the bytes of a file. Loading adds
 * to what a table already holds, so several tests load twice and look at what was replaced, kept
 * or refused.
 */
#include "res/TableFixture.h"

using namespace qv_res;
using namespace std::string_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using TableLoader = TableFixture;

/// A header written out by hand, with rubbish where nothing is read.
std::string header(const std::string& rowSize, const std::string& count)
{
    // 8 + 4 + 4 + 120 = 136 bytes, with the row size and the count at offsets 8 and 12.
    return std::string(8, '?') + rowSize + count + std::string(120, '?');
}

// The suffix s keeps the zero bytes, at which a plain literal would end when turned into a string.
// Numbers are little endian, so 02 01 00 00 is 258.
const std::string kEight = "\x08\0\0\0"s;
const std::string kLevel7Exp258 = "\x07\0\0\0\x02\x01\0\0"s;

TEST_F(TableLoader, ReadsTheStatedRowsAndNoMore)
{
    // A second row, for level 9, follows in the file, but the stated count of 1 must keep it out.
    m_files["levels.bin"] = header(kEight, "\x01\0\0\0"s) + kLevel7Exp258 + "\x09\0\0\0\0\0\0\0"s;
    auto& levels = m_tables.table<CardLevel>();

    ASSERT_TRUE(levels.LoadConfig("levels.bin"));
    ASSERT_EQ(levels.size(), 1U);
    EXPECT_EQ(+levels.GetConfigData(7)->exp, 258);
    EXPECT_TRUE(levels.LoadKbrResData(header(kEight, "\0\0\0\0"s)));
}

TEST_F(TableLoader, SkipsADamagedFileWholeAndKeepsWhatItHad)
{
    auto& levels = tableOf<CardLevel>({{.level = 7, .exp = 1}});
    // Each image breaks one rule. The larger rows come with all 16 bytes they claim, so only their
    // size can give them away. The count 0x20000001 times 8 is 2^32 + 8, which wraps to 8 in 32
    // bits and would match the one row present.
    const std::pair<const char*, std::string> damaged[] = {
        {"empty", ""},
        {"cut header", header(kEight, "\0\0\0\0"s).substr(0, 135)},
        {"smaller rows", header("\x04\0\0\0"s, "\x01\0\0\0"s) + kLevel7Exp258},
        {"larger rows", header("\x10\0\0\0"s, "\x01\0\0\0"s) + kLevel7Exp258 + kLevel7Exp258},
        {"cut second row", header(kEight, "\x02\0\0\0"s) + kLevel7Exp258 + "1234567"},
        {"negative count", header(kEight, "\xff\xff\xff\xff") + kLevel7Exp258},
        {"count that overflows 32 bits", header(kEight, "\x01\0\0\x20"s) + kLevel7Exp258},
    };
    for (const auto& [name, image] : damaged) {
        SCOPED_TRACE(name);
        m_errors.clear();
        m_files["levels.bin"] = image;
        EXPECT_FALSE(levels.LoadConfig("levels.bin"));
        EXPECT_THAT(m_errors, ElementsAre(HasSubstr("/package/levels.bin")));
        // Any row taken from a damaged image would have set this to 258, even the whole first row
        // before a cut second one.
        EXPECT_EQ(+levels.find(7)->exp, 1);
    }
}

TEST_F(TableLoader, ALaterRowReplacesAnEarlierOneInPlace)
{
    auto& levels = tableOf<CardLevel>({{.level = 7, .exp = 1}, {.level = 3, .exp = 2}, {.level = 7, .exp = 3}});
    const CardLevel* seventh = levels.find(7);
    // Rows come in the order of their keys, so level 3 (exp 2) precedes level 7, whose last row
    // won with exp 3.
    EXPECT_THAT(eachOf(levels, [](auto& row) { return row.exp; }), ElementsAre(2, 3));

    tableOf<CardLevel>({{.level = 7, .exp = 4}});
    // The pointer from before the second load must stay valid and show the new values, as the row
    // is overwritten where it lies.
    EXPECT_EQ(+seventh->exp, 4);
    EXPECT_EQ(levels.size(), 2U);
}

TEST_F(TableLoader, KeysHaveTheirOwnPlaceWidthAndSign)
{
    // The fields full of ones would spoil a key read from the wrong place or too wide.
    EXPECT_TRUE(tableOf<EquipSellPrice>({{.star = 3, .level = 1, .stone = ~0ULL, .key = 3999}}).find(3999));
    EXPECT_TRUE(tableOf<EquipAdvance>({{.star = 5, .grow1 = ~0ULL}}).find(5));
    EXPECT_TRUE(tableOf<FeatureUnlock>({{.id = 1, .buttonKey = 47}}).find(47));
    EXPECT_TRUE(tableOf<GuildDungeonStage>({{.id = 1, .order = 6}}).find(6));
    // As a signed number 0x8000'0000 would be negative and come first.
    EXPECT_THAT(
        eachOf(tableOf<CardProperty>({{.ptt_id = 0x8000'0000}, {.ptt_id = 5}}), [](auto& row) { return row.ptt_id; }),
        ElementsAre(5, 0x8000'0000));
}

TEST_F(TableLoader, EndsATextThatFillsItsField)
{
    MonsterCharacter monster{.id = 1};
    // Leaves no closing zero in the 32 bytes; loading must put one in the last, which costs the
    // final x.
    std::memset(monster.name, 'x', sizeof monster.name);
    EXPECT_EQ(tableOf<MonsterCharacter>({monster}).find(1)->name, std::string(31, 'x'));
}

TEST_F(TableLoader, AMissingKeyIsLoggedWithItsCallerUnlessMerelyProbed)
{
    // find() only probes and logs nothing, so the single miss expected below comes from row().
    EXPECT_EQ(m_tables.table<Goods>().find(9), nullptr);
    EXPECT_EQ(m_tables.row<Goods>(9), nullptr);
    EXPECT_THAT(m_misses, ElementsAre(AllOf(testing::StartsWith("GetConfigData can't find key at "),
                                            HasSubstr("LoaderTest.cpp:"), HasSubstr("Goods 9"))));
}

TEST_F(TableLoader, LoadingAllGoesOnPastMissingFilesAndFillsSharedTables)
{
    m_files["config/Plot.bin"] = imageOf<Plot>({{.id = 1010102, .dramaID = 10101, .serialNum = 2}});
    // Both rows share nextUnlockPos 4. The table keyed by level keeps the two, while the one keyed
    // by position keeps only the later, of level 1.
    m_files["config/TacticUnlock.bin"] =
        imageOf<TacticUnlock>({{.level = 2, .nextUnlockPos = 4}, {.level = 1, .nextUnlockPos = 4}});
    m_files["config/CardProperty.bin"] =
        imageOf<CardProperty>({{.ptt_id = 1, .base_hp = 10}, {.ptt_id = 2, .base_hp = 20}});
    // Goes into the same table as CardProperty.bin and must be loaded after it, so that 99
    // replaces the 20 of id 2.
    m_files["config/BaalCardProperty.bin"] = imageOf<CardProperty>({{.ptt_id = 2, .base_hp = 99}});
    m_files["config/EvolutionFormula.bin"] = imageOf<EvolutionFormula>({{.id = 2}, {.id = 1}, {.id = 2}});

    m_tables.loadAll();

    EXPECT_THAT(m_errors, testing::Contains("Failed to read config,path=/package/config/Error.bin,fileSize=0"));
    // Five files serve seven loads, since the plots and the tactic unlocks each fill two tables;
    // every other load reports one error.
    EXPECT_EQ(m_errors.size(), 75U - 7U);
    EXPECT_EQ(+m_tables.row<PlotSerialConfigManager>(2)->id, 1010102);
    EXPECT_THAT(m_tables.table<Plot>().plotsByDrama[10101], ElementsAre(m_tables.row<Plot>(1010102)));
    EXPECT_EQ(m_tables.table<TacticUnlock>().size(), 2U);
    EXPECT_EQ(+m_tables.row<TacticUnlockLevelConfManager>(4)->level, 1);
    EXPECT_THAT(eachOf(m_tables.table<CardProperty>(), [](auto& row) { return row.base_hp; }), ElementsAre(10, 99));
    // The list is in order of id and holds the repeated id 2 once.
    EXPECT_THAT(eachOf(m_tables.table<EvolutionFormula>().formulaList, [](auto& row) { return row.id; }),
                ElementsAre(1, 2));
}

} // namespace
