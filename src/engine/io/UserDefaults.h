#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

/// Small settings that outlive the process. Every value is kept as text, so a key may be read as any type.
/// A change reaches the disk at the next flush(), which replaces the file atomically. A file that cannot be understood
/// is set aside under another name, never overwritten. Engine thread only.
class UserDefaults {
public:
    /// The settings in the writable directory, which must have been named before the first call. Once another is
    /// named, what was changed is flushed and those of the new one are read, into the same object.
    static UserDefaults& instance();

    explicit UserDefaults(std::string path);

    bool contains(std::string_view key) const { return m_values.contains(key); }

    /// The fallback stands in for a key that was never set.
    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setDouble(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);

    /// Costs nothing when nothing has changed. After a failure, which is logged, the next call tries again.
    bool flush();

private:
    bool load();
    void setAside() const;

    std::string m_path;
    std::map<std::string, std::string, std::less<>> m_values;
    bool m_changed = false;
};

} // namespace engine
