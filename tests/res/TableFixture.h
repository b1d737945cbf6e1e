/*
 * Gives each test its own `TableSet`, whose host reads files from a map and collects errors and
 * misses in lists that the test can check. Rows written as plain records become a table image and
 * go through the real loader.
 */
#pragma once

#include "res/table/TableImage.h"
#include "res/table/TableSet.h"

#include <gmock/gmock.h>

/// A set of tables over files in memory.
class TableFixture : public testing::Test {
protected:
    // Copies the records byte for byte, so a record must be plain data laid out as the table
    // expects.
    template <class Record>
    static std::string imageOf(const std::vector<Record>& rows)
    {
        return qv_res::imageOfRows({reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(Record)},
                                   sizeof(Record));
    }

    /// The table of a record, holding these rows.
    template <class Record>
    auto& tableOf(const std::vector<Record>& rows)
    {
        auto& table = m_tables.table<Record>();
        // A failed load is reported but does not stop the test, which goes on with the table as it
        // is.
        EXPECT_TRUE(table.LoadKbrResData(imageOf(rows)));
        return table;
    }

    // Declared before `m_tables`, whose callbacks use these three, so they are built first and
    // destroyed last.
    std::map<std::string, std::string, std::less<>> m_files;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_misses;
    TableSet m_tables{{
        .read =
            [this](std::string_view name) {
                const auto found = m_files.find(name);
                return TableHost::File{"/package/" + std::string(name),
                                       found != m_files.end() ? std::optional(found->second) : std::nullopt};
            },
        .logError = [this](std::string_view line) { m_errors.emplace_back(line); },
        .logMiss = [this](std::string_view line) { m_misses.emplace_back(line); },
    }};
};

/// One value from each row of a table or an index.
std::vector<long long> eachOf(const auto& rows, auto valueOf)
{
    // Wide enough for any int field, so one helper serves ids, keys and ranks.
    std::vector<long long> values;
    for (const auto& row : rows) {
        values.push_back(valueOf(row));
    }
    return values;
}
