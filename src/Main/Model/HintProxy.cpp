/*
 * Keeps named counters and sends each observer the sum of those it watches, on registering and
 * whenever one of them changes. Observers are held weakly; the entries of those that are gone are
 * swept out at the next registering or unregistering.
 */
#include "Main/Model/HintProxy.h"

#include "Common/Util/Saturate.h"
#include "engine/base/Log.h"

#include <algorithm>

void HintProxy::updateHint(std::string_view name, int value)
{
    m_counters[std::string(name)] = std::max(value, 0);
    // Works on a copy of the list, because an observer may register or unregister while it is
    // being told.
    for (const auto watchers = m_watchers; const auto& watcher : watchers) {
        const std::span names = watcher->names;
        if (const auto observer = watcher->observer.lock(); observer && std::ranges::count(names, name) > 0)
            observer->updateHint(name, getHintSum(names));
    }
}

int HintProxy::getHintCount(std::string_view name) const
{
    const auto found = m_counters.find(name);
    return found == m_counters.end() ? 0 : found->second;
}

int HintProxy::getHintSum(std::span<const std::string> names) const
{
    // Added up in 64 bits and narrowed at the end. A name listed twice counts twice.
    std::int64_t sum = 0;
    for (const std::string& name : names)
        sum += getHintCount(name);
    return saturate(sum);
}

void HintProxy::registerUpdate(HintObserver* observer, const Names& names)
{
    if (std::ranges::any_of(m_watchers, [observer](const auto& each) { return each->observer == observer; }))
        engine::logError("register error!");
    unregisterUpdate(observer);

    Watcher& watcher = *m_watchers.emplace_back(std::make_shared<Watcher>(Watcher{observer, names}));
    std::erase(watcher.names, "");
    observer->updateHint("", getHintSum(watcher.names));
}

void HintProxy::unregisterUpdate(HintObserver* observer)
{
    // Resetting the pointer also reaches a loop in updateHint that still holds this watcher in its
    // copy.
    for (const auto& watcher : m_watchers)
        if (watcher->observer == observer)
            watcher->observer.reset();
    std::erase_if(m_watchers, [](const auto& watcher) { return !watcher->observer; });
}

void HintProxy::clear()
{
    m_counters.clear();
    m_watchers.clear();
}
