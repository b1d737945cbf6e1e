/*
 * Checks the table compiler at three depths: how CSV text becomes cells, what the errors for a
 * single table say, and what a whole content folder compiles to. The first two work on text in
 * memory under the name t.csv. The last writes two features into a temporary folder and reads one
 * compiled table back through its config manager.
 */
#include "tables/TableCompiler.h"
#include "res/table/TableSet.h"
#include "support/TemporaryDirectory.h"

#include <gmock/gmock.h>

#include <fstream>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The header goes into the parsed table's columns, so it is not among these rows.
std::vector<std::vector<std::string>> cellsOf(std::string_view text)
{
    std::vector<std::vector<std::string>> rows;
    for (const tables::Csv::Row& row : tables::parseCsv(text, "t.csv").rows) {
        rows.push_back(row.cells);
    }
    return rows;
}

TEST(Csv, ReadsQuotesBlanksCommentsAndShortRows)
{
    // Blanks around a cell go, but those inside quotes stay, as does a quote in the middle of an
    // unquoted cell. The rows 2 and 3 are filled up to three cells.
    EXPECT_THAT(
        cellsOf("# note\na, b, c\r\n\n 1 , \" x, \"\"y\"\"\" , 5\" nail\r\n2\n3,,\"\""),
        ElementsAre(ElementsAre("1", " x, \"y\"", "5\" nail"), ElementsAre("2", "", ""), ElementsAre("3", "", "")));
}

TEST(Csv, SpellsOutARowThatBeginsWithASeries)
{
    // The first cell sets the number of rows, here four, and later series spread over them: 0..10
    // goes by 10/3 and is rounded to 0, 3, 7, 10. Row 7 has no series in front, so its 1..2 stays
    // text.
    EXPECT_THAT(cellsOf("id, up, down, text\n10..40/10, 0..10, 3..-3, so..so\n7, 1..2"),
                ElementsAre(ElementsAre("10", "0", "3", "so..so"), ElementsAre("20", "3", "1", "so..so"),
                            ElementsAre("30", "7", "-1", "so..so"), ElementsAre("40", "10", "-3", "so..so"),
                            ElementsAre("7", "1..2", "", "")));
}

TEST(TableCompiler, NamesFileLineAndFieldOfAMistake)
{
    const std::pair<const char*, const char*> cases[] = {
        {"key, tittle\n1, x", "t.csv:2: tittle: "},
        {"key, group\n1, 1\n# note\n2, many", "t.csv:4: group: "},
        {"key, group\n1, 2147483648", "t.csv:2: group: "},
        {"key, title\n1, sixteen letters!", "t.csv:2: title: "},
        {"key, rewards[3].rewardType\n1, 1", "t.csv:2: rewards[3].rewardType: "},
        {"key\n1..3\n2", "t.csv:3: key: 2 is taken by t.csv:2"},
        {"key\n3..1", "t.csv:2: key: '3..1' is no usable series"},
        {"key\n1..4/0", "t.csv:2: key: '1..4/0' is no usable series"},
        {"key\n1..4/2", "t.csv:2: key: '1..4/2' is no usable series"},
        {"key, title\n1, Hello, you", "t.csv:2: 3 cells for 2 columns"},
        {"key, title\n1, \"open", "t.csv:2: a quoted cell"},
        {"key, title\n1, \"shut\" early", "t.csv:2: a quoted cell"},
        {"key, key", "t.csv:1: a column is named twice"},
    };
    for (const auto& [text, message] : cases) {
        const auto compile = [text = text] {
            tables::compileTable(qv_res::BossSpecialRewardConf::kInfo, std::vector{tables::parseCsv(text, "t.csv")});
        };
        // Only the start of the message is compared; the rest of its wording is free.
        EXPECT_THAT(compile, testing::ThrowsMessage<tables::SourceError>(testing::StartsWith(message))) << text;
    }
}

TEST(TableCompiler, JoinsTheRowsOfAllFeatures)
{
    const TemporaryDirectory content;
    const auto write = [&](const char* name, const char* text) {
        std::filesystem::create_directories((content.path() / name).parent_path());
        std::ofstream(content.path() / name) << text;
    };
    // The features name different columns in a different order, so cells must find their fields by
    // column name.
    write("A/tables/NationWelfare.csv", "rank, welfare[2].fareCount, _emoji\n1, 70, x");
    write("B/tables/NationWelfare.csv", "welfare[0].fareType, rank\n3, 2");
    write("A/tables/RandomMessage.csv", "id, message\n1, Hello");
    write("A/tables/Card.csv", "id, name, msg, _emoji\n7, Cat & <Dog>, , x");
    // Both features claim the key 5: the error must name both places, and no file may come out for
    // Goods.
    write("A/tables/Goods.csv", "id\n5");
    write("B/tables/Goods.csv", "id\n5");
    write("B/tables/Godos.csv", "id\n5");

    const tables::Compiled compiled = tables::compileAll(content.path());

    EXPECT_THAT(compiled.errors,
                ElementsAre(HasSubstr("no table named Godos"),
                            AllOf(HasSubstr("B/tables/Goods.csv:2"), HasSubstr("A/tables/Goods.csv:2"))));
    ASSERT_THAT(compiled.files, ElementsAre(testing::Key("config/Card.xml"), testing::Key("config/NationWelfare.bin"),
                                            testing::Key("preloadConf/RandomMessage.bin")));
    // The empty msg leaves no element, nor does `_emoji`.
    EXPECT_THAT(compiled.files.at("config/Card.xml"),
                HasSubstr("<id>7</id>\n    <name>Cat &amp; &lt;Dog></name>\n  </Card>"));

    const TableHost host;
    NationWelfareConfigManager welfare(host);
    ASSERT_TRUE(welfare.LoadKbrResData(compiled.files.at("config/NationWelfare.bin")));
    ASSERT_EQ(welfare.size(), 2U);
    EXPECT_EQ(+welfare.find(1)->welfare[2].fareCount, 70);
    EXPECT_EQ(+welfare.find(2)->welfare[0].fareType, 3);
    // Only the other feature's file has this column, so the field must read as zero.
    EXPECT_EQ(+welfare.find(2)->welfare[2].fareCount, 0);
}

} // namespace
