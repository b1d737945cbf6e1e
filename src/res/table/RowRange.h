#pragma once

#include <cstddef>
#include <iterator>
#include <map>

/// A stretch of a map, seen as its rows without their keys.
/// `std::views::values` would do, but the compiler that builds the fuzz targets cannot compile it.
template <class Key, class Row>
class RowRange {
    using Entry = typename std::map<Key, Row>::const_iterator;

public:
    struct Iterator {
        using iterator_category = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = Row;
        using reference = const Row&;
        using pointer = const Row*;

        const Row& operator*() const { return entry->second; }
        const Row* operator->() const { return &entry->second; }
        Iterator& operator++()
        {
            ++entry;
            return *this;
        }
        Iterator operator++(int) { return {entry++}; }
        bool operator==(const Iterator&) const = default;

        Entry entry;
    };

    RowRange(Entry first, Entry end) : m_first(first), m_end(end) {}

    Iterator begin() const { return {m_first}; }
    Iterator end() const { return {m_end}; }
    /// Walks the range.
    int count() const { return static_cast<int>(std::distance(m_first, m_end)); }

    /// The row with the highest key that `matches`, or null.
    template <class Predicate>
    const Row* findLast(Predicate matches) const
    {
        for (Entry entry = m_end; entry != m_first;) {
            if (matches((--entry)->second))
                return &entry->second;
        }
        return nullptr;
    }

private:
    Entry m_first;
    Entry m_end;
};
