/*
 * Looks up texts by table and key in two dictionaries: one loaded by the constructor, the other by
 * `loadStringPlist`. `dictionaryOf` picks between them by table name for the text lookups, while
 * `getObjectForKay` reads the main one only.
 */
#include "Common/Data/StringSetting.h"

#include "engine/base/Log.h"

namespace {

void logNotFound(std::string_view key, std::string_view table)
{
    engine::logDefect("error, not found string by key:{} in dictionary:{}", key, table);
}

} // namespace

StringSetting::StringSetting() : m_preload(engine::Property::load("preloadConf/PreloadConfig.xml")) {}

void StringSetting::loadStringPlist(std::string_view path)
{
    m_main = engine::Property::load(path);
}

const std::string& StringSetting::getStringForKey(std::string_view key, std::string_view table) const
{
    const engine::Property& dictionary = dictionaryOf(table);
    const engine::Property& entry = dictionary[table][key];
    // A dictionary that has not been loaded gives no log line, so asking early is quiet; an entry
    // of another kind than a string is logged like a missing one.
    if (dictionary && !entry.isString())
        logNotFound(key, table);
    return entry.string();
}

bool StringSetting::hasString(std::string_view key, std::string_view table) const
{
    return dictionaryOf(table)[table][key].isString();
}

const engine::Property* StringSetting::getObjectForKay(std::string_view key, std::string_view table) const
{
    // Only a missing table is logged. A missing key in an existing table just gives null.
    if (m_main && !m_main[table].isDictionary())
        logNotFound(key, table);
    const engine::Property& entry = m_main[table][key];
    return entry ? &entry : nullptr;
}

const engine::Property& StringSetting::dictionaryOf(std::string_view table) const
{
    return table == "preload" || table == "HLOX" ? m_preload : m_main;
}
