#pragma once

#include "proto/kbr/RecordInfo.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Json {
class Value;
}

namespace standin {

/// A value in its saved form. It never changes, so copies share it.
using Saved = std::shared_ptr<const Json::Value>;

/// Puts `fresh` in the place of `kept` unless the two are alike, and tells whether it did. A state that did not change
/// keeps the blocks that it has, and the new ones go at once.
bool keepUnlessChanged(Saved& kept, Saved fresh);

/// Saves or loads a struct through the one list that the struct gives:
///
///     void fields(Archive& archive) { archive("day", day)("claimed", claimed); }
///
/// A member is an integer, a bool, an enumerator, a string, a protocol record, another such struct, or a vector, array,
/// set or map of these. One that the saved form lacks keeps its default, so adding a member breaks no saved account.
class Archive {
public:
    template <class T>
    Archive& operator()(const std::string& name, T& value)
    {
        if (Json::Value* member = memberNamed(name))
            Archive(*member, m_loading).transfer(value);
        return *this;
    }

    template <class T>
    static Saved save(T& value)
    {
        return saveWith([&](Archive& archive) { archive.transfer(value); });
    }

    /// Throws `std::exception` when the saved form has another shape.
    template <class T>
    static void load(const Saved& saved, T& value)
    {
        loadWith(saved, [&](Archive& archive) { archive.transfer(value); });
    }

private:
    Archive(Json::Value& node, bool loading) : m_node(node), m_loading(loading) {}

    static Saved saveWith(const std::function<void(Archive&)>& write);
    static void loadWith(const Saved& saved, const std::function<void(Archive&)>& read);

    /// Null when loading and there is none.
    Json::Value* memberNamed(const std::string& name);
    /// Empty when saving.
    std::vector<std::string> savedNames();
    /// The number of elements to transfer.
    std::size_t listSize(std::size_t present);
    Archive element(std::size_t index);

    void transfer(std::int64_t& number);
    void transfer(std::string& text);
    void transfer(Saved& saved);
    void transferRecord(const ombrel_kbr::RecordInfo& info, std::span<std::byte> record);

    template <class T>
    void transfer(T& value)
    {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            auto wide = static_cast<std::int64_t>(value);
            transfer(wide);
            value = static_cast<T>(wide);
        } else if constexpr (requires { T::kInfo; }) {
            transferRecord(T::kInfo, std::as_writable_bytes(std::span(&value, 1)));
        } else if constexpr (requires { value.fields(*this); }) {
            value.fields(*this);
        } else {
            const std::size_t size = listSize(value.size());
            if constexpr (requires { value.resize(size); })
                value.resize(size);
            for (std::size_t index = 0; index < std::min(size, value.size()); ++index)
                element(index).transfer(value[index]);
        }
    }

    template <class T>
    void transfer(std::set<T>& set)
    {
        std::vector<T> list(set.begin(), set.end());
        transfer(list);
        set = {list.begin(), list.end()};
    }

    template <class Key, class T>
    void transfer(std::map<Key, T>& map)
    {
        constexpr bool kByText = std::is_same_v<Key, std::string>;
        if (m_loading)
            map.clear();
        for (const std::string& name : savedNames()) {
            if constexpr (kByText)
                map[name];
            else
                map[static_cast<Key>(std::stoll(name))];
        }
        for (auto& [key, value] : map) {
            if constexpr (kByText)
                (*this)(key, value);
            else
                (*this)(std::to_string(static_cast<std::int64_t>(key)), value);
        }
    }

    Json::Value& m_node;
    bool m_loading;
};

} // namespace standin
