/*
 * Holds settings as texts in memory and stores them as one flat JSON object. The typed getters and
 * setters convert to and from text and go through getString() and setString(). setString() marks
 * changes in m_changed, and flush() writes only when that is set.
 */
#include "engine/io/UserDefaults.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Numbers.h"

#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace engine {

UserDefaults& UserDefaults::instance()
{
    static UserDefaults defaults{std::string()};
    if (std::string path = FileSystem::instance().writablePath() + "UserDefaults.json"; path != defaults.m_path) {
        // Must come before the assignment, which replaces both the values and the path they belong
        // to.
        defaults.flush();
        defaults = UserDefaults(std::move(path));
    }
    return defaults;
}

UserDefaults::UserDefaults(std::string path) : m_path(std::move(path))
{
    std::error_code error;
    // A missing file is no damage, merely a start without settings.
    if (std::filesystem::exists(m_path, error) && !load())
        setAside();
}

bool UserDefaults::getBool(std::string_view key, bool fallback) const
{
    // The fallback is for missing keys only: a stored text that is no number reads as false.
    return contains(key) ? toBool(getString(key)) : fallback;
}

int UserDefaults::getInt(std::string_view key, int fallback) const
{
    return contains(key) ? toInt(getString(key)) : fallback;
}

double UserDefaults::getDouble(std::string_view key, double fallback) const
{
    return contains(key) ? toDouble(getString(key)) : fallback;
}

std::string UserDefaults::getString(std::string_view key, std::string_view fallback) const
{
    const auto entry = m_values.find(key);
    return entry != m_values.end() ? entry->second : std::string(fallback);
}

void UserDefaults::setBool(std::string_view key, bool value)
{
    setString(key, value ? "true" : "false");
}

void UserDefaults::setInt(std::string_view key, int value)
{
    setString(key, std::to_string(value));
}

void UserDefaults::setDouble(std::string_view key, double value)
{
    // Gives the shortest text that reads back as the same number, where std::to_string() would cut
    // 0.0000001 to zeros.
    setString(key, fmt::to_string(value));
}

void UserDefaults::setString(std::string_view key, std::string_view value)
{
    const auto [entry, added] = m_values.try_emplace(std::string(key));
    // A new key starts with an empty text, so setting it to an empty one shows no difference;
    // hence the test of "added".
    m_changed = m_changed || added || entry->second != value;
    entry->second = value;
}

bool UserDefaults::flush()
{
    if (!m_changed)
        return true;
    Json::Value root(Json::objectValue);
    for (const auto& [key, value] : m_values)
        root[key] = value;
    Json::StreamWriterBuilder writer;
    writer["emitUTF8"] = true; // Also keeps bytes that are not UTF-8 as they are.
    // After a failed write the mark stays, and the next call tries again.
    m_changed = !writeFile(m_path, Json::writeString(writer, root) + '\n');
    return !m_changed;
}

bool UserDefaults::load()
{
    Json::Value root;
    try {
        std::ifstream(m_path) >> root;
    } catch (const Json::Exception&) {
        return false;
    }
    // One value that is not a string rejects the whole file. Nothing is taken over before this
    // check, so a failed load leaves no partial settings.
    if (!root.isObject() || !std::all_of(root.begin(), root.end(), std::mem_fn(&Json::Value::isString)))
        return false;
    for (const auto& key : root.getMemberNames())
        m_values.emplace(key, root[key].asString());
    return true;
}

void UserDefaults::setAside() const
{
    // Qualified, because the member of the same name hides the free function.
    const auto refuge = engine::setAside(m_path);
    logWarning("{} cannot be read: kept as {}, starting with default settings", m_path, refuge.value_or("it was"));
}

} // namespace engine
