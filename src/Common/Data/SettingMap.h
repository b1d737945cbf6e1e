#pragma once

#include <map>
#include <ranges>

/// The records of a settings file by key. A range-for visits them in ascending order of their keys.
/// Unlike in a table file, the first record of a key is the one that stays.
template <class Info>
class SettingMap {
public:
    /// The record of that key, or null. It lives as long as the setting.
    const Info* find(int key) const
    {
        const auto found = m_records.find(key);
        return found != m_records.end() ? &found->second : nullptr;
    }

    auto begin() const { return std::views::values(m_records).begin(); }
    auto end() const { return std::views::values(m_records).end(); }
    std::size_t size() const { return m_records.size(); }

protected:
    void add(int key, const Info& record) { m_records.try_emplace(key, record); }

private:
    std::map<int, Info> m_records;
};
