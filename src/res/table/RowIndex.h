#pragma once

#include <map>
#include <span>
#include <vector>

/// The rows of a table sorted into groups, each in the order in which its rows were added.
template <class Record>
class RowIndex {
public:
    using Rows = std::span<const Record* const>;

    /// The rows of a group; none if there is no such group.
    Rows operator[](int group) const
    {
        const auto found = m_groups.find(group);
        return found != m_groups.end() ? Rows(found->second) : Rows();
    }

    void add(int group, const Record& row) { m_groups[group].push_back(&row); }
    void clear() { m_groups.clear(); }

private:
    std::map<int, std::vector<const Record*>> m_groups;
};
