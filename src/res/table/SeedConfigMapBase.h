#pragma once

#include "res/table/RowRange.h"
#include "res/table/SeedConfigLoader.h"

#include <cstring>
#include <functional>
#include <map>

/// The rows of one table by key. A range-for visits them in ascending order of their keys.
///
/// A later row replaces an earlier one with the same key, in place: a pointer to a row is good as long as the table
/// lives.
template <class Record, class Key = typename Record::TableKey, auto keyOf = &Record::tableKey>
class SeedConfigMapBase : public SeedConfigLoader {
public:
    using RecordType = Record;
    using KeyType = Key;
    using Rows = RowRange<Key, Record>;

    explicit SeedConfigMapBase(const TableHost& host) : SeedConfigLoader(host, Record::kInfo) {}

    /// The row of that key, or null and a log line.
    const Record* GetConfigData(Key key, CallSite caller = CallSite::here()) const
    {
        const Record* row = find(key);
        if (!row) {
            logMissingKey(key, caller);
        }
        return row;
    }

    /// As GetConfigData() without the log line, for keys that need not have a row.
    const Record* find(Key key) const
    {
        const auto found = m_rows.find(key);
        return found != m_rows.end() ? &found->second : nullptr;
    }

    /// The first row that `matches`, or null.
    template <class Predicate>
    const Record* findFirst(Predicate matches) const
    {
        for (const Record& row : *this) {
            if (matches(row)) {
                return &row;
            }
        }
        return nullptr;
    }

    /// The rows whose keys lie from `first` to `last`, both included.
    Rows between(Key first, Key last) const
    {
        const auto from = m_rows.lower_bound(first);
        return {from, first <= last ? m_rows.upper_bound(last) : from};
    }

    typename Rows::Iterator begin() const { return {m_rows.begin()}; }
    typename Rows::Iterator end() const { return {m_rows.end()}; }
    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }

    /// Drops every row, and so every pointer to one: only for a program that holds none. The indexes of a manager
    /// are stale until its file is loaded again.
    void clear() { m_rows.clear(); }

private:
    void LoadResCallback(std::string_view image) final
    {
        Record row;
        std::memcpy(&row, image.data(), sizeof row);
        // Files are mostly in key order, which the hint turns into constant time.
        m_rows.insert_or_assign(m_rows.end(), std::invoke(keyOf, row), row);
    }

    std::map<Key, Record> m_rows;
};
