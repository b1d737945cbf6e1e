#pragma once

#include "res/table/TableSet.h"

/// The client's tables, read through the search paths. They are empty until ConfigProxy has loaded them, and live as
/// long as the program: a pointer to a row may be kept.
TableSet& configTables();

/// A table, named by its manager or by its record: `configTable<VIPConfigManager>().getVIPConfByLevel(3)`,
/// `for (const auto& article : configTable<qv_res::GoodsMall>())`.
template <class T>
qv_res::ManagerOf<T>& configTable()
{
    static auto& table = configTables().table<T>();
    return table;
}

/// The row of a key, which may be an enumerator: `configRow<qv_res::Goods>(id)`. Without one it gives null and logs the
/// record, the key and the caller's line, so the caller has nothing to add.
template <class T>
auto configRow(auto key, CallSite caller = CallSite::here())
{
    return configTable<T>().GetConfigData(static_cast<typename qv_res::ManagerOf<T>::KeyType>(key), caller);
}
