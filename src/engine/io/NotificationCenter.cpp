/*
 * Keeps a list of observers for each name and calls them when that name is posted. post() walks a
 * copy of the list whose entries are shared with the original, so callbacks may change the
 * original meanwhile.
 */
#include "engine/io/NotificationCenter.h"

#include <algorithm>

namespace engine {

void NotificationCenter::addObserver(Object* owner, std::string_view name, Callback callback)
{
    auto& observers = m_observers[std::string(name)];
    std::erase_if(observers, [](const auto& observer) { return !observer->owner; });
    if (std::ranges::none_of(observers, [&](const auto& observer) { return observer->owner.get() == owner; }))
        observers.push_back(std::make_shared<Observer>(Observer{owner, std::move(callback)}));
}

void NotificationCenter::removeObserver(const Object* owner, std::string_view name)
{
    const auto entry = m_observers.find(name);
    if (entry == m_observers.end())
        return;
    auto& observers = entry->second;
    const auto found = std::ranges::find(observers, owner, [](const auto& observer) { return observer->owner.get(); });
    if (found == observers.end())
        return;
    // Held until the list is in order again, since what the callback captured may call back when it dies.
    const auto leaving = *found;
    // A post under way still has this observer in its copy, and only the flag keeps it from being
    // called.
    leaving->removed = true;
    observers.erase(found);
}

void NotificationCenter::post(std::string_view name, const Notice& notice)
{
    const auto entry = m_observers.find(name);
    if (entry == m_observers.end())
        return;
    // Keeps the object alive for the later observers, even if a callback drops the last other
    // reference.
    const Ref<Object> subject = notice.object;
    const auto audience = entry->second;
    for (const auto& observer : audience) {
        // The lock also keeps the owner alive until its callback returns.
        if (const auto owner = observer->owner.lock(); owner && !observer->removed)
            observer->callback(notice);
    }
}

} // namespace engine
