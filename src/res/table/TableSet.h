#pragma once

#include "res/table/Managers.h"
#include "res/table/TableHost.h"

#include <memory>
#include <span>
#include <typeindex>

/// All tables of one program, each empty until it is loaded. The client has one set (Common/KbrResLoader/Config.h) and
/// a server its own. A set is used by one thread.
///
///     TableSet tables(TableHost::ofDirectory(package, log));
///     tables.loadAll();
///     const qv_res::Goods* pearl = tables.row<qv_res::Goods>(3);
///     for (const qv_res::Drama& drama : tables.table<qv_res::Drama>()) ...
class TableSet {
public:
    explicit TableSet(TableHost host) : m_host(std::move(host)) {}
    TableSet(const TableSet&) = delete;
    TableSet& operator=(const TableSet&) = delete;

    /// Loads every file of `tableFiles()` and builds the indexes. A file that fails is logged, and the others load.
    void loadAll();

    /// A table, named by its manager or by its record.
    template <class T>
    qv_res::ManagerOf<T>& table()
    {
        using Manager = qv_res::ManagerOf<T>;
        std::unique_ptr<SeedConfigLoader>& table = m_tables[typeid(Manager)];
        if (!table) {
            table = std::make_unique<Manager>(m_host);
        }
        return static_cast<Manager&>(*table);
    }

    /// The row of a key, which may be an enumerator; else null and a log line.
    template <class T>
    auto row(auto key, CallSite caller = CallSite::here())
    {
        return table<T>().GetConfigData(static_cast<typename qv_res::ManagerOf<T>::KeyType>(key), caller);
    }

private:
    TableHost m_host;
    std::map<std::type_index, std::unique_ptr<SeedConfigLoader>> m_tables;
};

/// A table file and the table that it fills. A file may fill two tables, and a table be filled by two files.
struct TableFile {
    std::string_view name;
    const ombrel_kbr::RecordInfo& record;
    /// Reads the file into a set, and brings the table's indexes up to date.
    bool (*loader)(TableSet& tables, std::string_view name);

    bool loadInto(TableSet& tables) const { return loader(tables, name); }
};

/// The files of the configuration, in the order in which they are loaded.
std::span<const TableFile> tableFiles();

/// The loading screen's tips, which are wanted before the configuration and so are no part of it.
extern const TableFile kLoadingTipsFile;
