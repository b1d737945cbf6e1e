#pragma once

#include "Common/KbrResLoader/Config.h"
#include "res/table/TableImage.h"

#include <gtest/gtest.h>

namespace table_rows {

/// Notes a table that a test changes, with what empties it.
void changed(void (*clear)());
/// Gives every table that a test changed the sample's rows again, and only those. GameTest does this as a test ends,
/// since the client's tables outlive it.
void restore();

} // namespace table_rows

/// Adds rows to one of the client's tables, in place of the sample's rows with the same keys, for this test.
template <class Table>
void addRows(const std::vector<typename qv_res::ManagerOf<Table>::RecordType>& rows)
{
    table_rows::changed([] { configTable<Table>().clear(); });
    const std::string_view bytes(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof rows[0]);
    ASSERT_TRUE(configTable<Table>().LoadKbrResData(qv_res::imageOfRows(bytes, sizeof rows[0])));
}
