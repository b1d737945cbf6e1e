#pragma once

#include "Common/KbrResLoader/Config.h"
#include "res/table/TableImage.h"

#include <gtest/gtest.h>

/// Adds rows to one of the client's tables, in place of the sample's rows with the same keys.
template <class Table>
void addRows(const std::vector<typename qv_res::ManagerOf<Table>::RecordType>& rows)
{
    const std::string_view bytes(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof rows[0]);
    ASSERT_TRUE(configTable<Table>().LoadKbrResData(qv_res::imageOfRows(bytes, sizeof rows[0])));
}
