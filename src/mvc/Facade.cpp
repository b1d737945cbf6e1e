#include "mvc/Facade.h"

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/TypeName.h"

#include <algorithm>
#include <cstdlib>
#include <typeindex>
#include <unordered_map>

namespace mvc {

namespace {

struct Registry : engine::Singleton<Registry> {
    std::map<std::string, Facade, std::less<>> facades;
    std::unordered_map<std::type_index, Notifier*> byClass;
};

} // namespace

Facade& Facade::named(std::string_view key)
{
    auto& facades = Registry::instance().facades;
    if (const auto found = facades.find(key); found != facades.end())
        return found->second;
    return facades.try_emplace(std::string(key), std::string(key)).first->second;
}

void Facade::clearAll()
{
    // The models go last, since the others may use them as they end.
    for (const Role role : {Role::Command, Role::Mediator, Role::Proxy}) {
        for (auto& [key, facade] : Registry::instance().facades) {
            std::vector<std::string> names;
            for (const auto& [place, notifier] : facade.m_registered)
                if (place.first == role)
                    names.push_back(place.second);
            for (const std::string& name : names)
                facade.remove(role, name);
        }
    }
}

void Facade::sendNotification(std::string_view name, Body body, std::string_view type)
{
    const auto found = m_listeners.find(name);
    if (found == m_listeners.end())
        return;

    const Notification notification(found->first, body, type);
    for (const auto listeners = found->second; const Listener& listener : listeners) {
        const auto notifier = listener.notifier.lock();
        if (!notifier || !notifier->m_registered)
            continue;
        if (listener.role == Role::Command)
            static_cast<Command&>(*notifier).execute(notification);
        else
            static_cast<Mediator&>(*notifier).handleNotification(notification);
    }
}

bool Facade::isHeard(std::string_view name) const
{
    const auto found = m_listeners.find(name);
    return found != m_listeners.end() && std::ranges::any_of(found->second, [](const Listener& listener) {
               const auto notifier = listener.notifier.lock();
               return notifier && notifier->m_registered;
           });
}

Notifier& Facade::add(Role role, std::string_view name, engine::Ref<Notifier> notifier)
{
    remove(role, name);
    m_registered[{role, std::string(name)}] = notifier;
    notifier->m_facade = this;
    notifier->m_registered = true;

    if (role == Role::Command)
        m_listeners[std::string(name)].push_back({role, notifier});
    else
        Registry::instance().byClass[typeid(*notifier.get())] = notifier;
    if (role == Role::Mediator)
        for (const std::string& interest : static_cast<Mediator&>(*notifier).listNotificationInterests())
            m_listeners[interest].push_back({role, notifier});

    notifier->onRegister();
    return *notifier;
}

void Facade::remove(Role role, std::string_view name)
{
    const auto entry = m_registered.extract({role, std::string(name)});
    if (!entry)
        return;
    Notifier* const notifier = entry.mapped();
    for (auto& [interest, listeners] : m_listeners)
        std::erase_if(listeners, [notifier](const Listener& each) { return each.notifier == notifier; });
    std::erase_if(Registry::instance().byClass, [notifier](const auto& each) { return each.second == notifier; });
    notifier->m_registered = false;
    notifier->onRemove();
}

Notifier* Facade::find(Role role, std::string_view name) const
{
    const auto found = m_registered.find({role, std::string(name)});
    return found == m_registered.end() ? nullptr : found->second.get();
}

Notifier* Facade::findByClass(const std::type_info& type)
{
    const auto& byClass = Registry::instance().byClass;
    const auto found = byClass.find(type);
    return found == byClass.end() ? nullptr : found->second;
}

Notifier& Facade::requireByClass(const std::type_info& type)
{
    if (Notifier* notifier = findByClass(type))
        return *notifier;
    engine::logDefect("{} is used before it is registered", engine::typeName(type));
    std::abort();
}

} // namespace mvc
