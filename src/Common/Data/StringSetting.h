#pragma once

#include "engine/base/Singleton.h"
#include "engine/io/PropertyList.h"

/// Every text that the player sees, by key and table; `tr` is the short way to ask.
///
/// The tables "preload" and "HLOX" come from a dictionary that is read on first use, since they are needed before the
/// updater has run. All others are empty until the configuration has been loaded.
class StringSetting : public engine::Singleton<StringSetting> {
public:
    StringSetting();

    void loadStringPlist(std::string_view path);

    /// Empty if there is no such text. The result lasts until the next `loadStringPlist`.
    const std::string& getStringForKey(std::string_view key, std::string_view table) const;
    /// Whether there is such a text, for keys that are built from data and may rightly have none. Logs nothing.
    bool hasString(std::string_view key, std::string_view table) const;
    /// An entry of any kind from the main dictionary, or null.
    const engine::Property* getObjectForKay(std::string_view key, std::string_view table) const;

private:
    const engine::Property& dictionaryOf(std::string_view table) const;

    engine::Property m_preload;
    engine::Property m_main;
};
