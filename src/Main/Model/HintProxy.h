#pragma once

#include "mvc/Roles.h"

#include <map>
#include <span>

/// Something that shows hint counters. It is implemented by an engine object, which the proxy does not keep alive.
class HintObserver {
public:
    virtual ~HintObserver() = default;
    /// `count` is the sum of the watched counters; `name` is the one that changed, and empty on registering.
    virtual void updateHint(std::string_view name, int count) = 0;
};

/// The named counters behind the red dots.
class HintProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "HintProxy";
    using Names = std::vector<std::string>;

    /// Sets a counter, to 0 at the least, and tells those who watch it.
    void updateHint(std::string_view name, int value);
    /// A counter that nobody has set is 0.
    int getHintCount(std::string_view name) const;
    int getHintSum(std::span<const std::string> names) const;

    /// Empty names are skipped. On registering and on each change the observer is told the sum of all its names, so
    /// that a tab which watches many counters agrees with the tiles behind it.
    void registerUpdate(HintObserver* observer, const Names& names);
    void unregisterUpdate(HintObserver* observer);

    void clear();

private:
    struct Watcher {
        engine::Weak<HintObserver> observer;
        Names names;
    };

    std::map<std::string, int, std::less<>> m_counters;
    std::vector<std::shared_ptr<Watcher>> m_watchers;
};
