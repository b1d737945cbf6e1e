#pragma once

#include "mvc/Roles.h"

#include <map>

namespace mvc {

/// The proxies, mediators and commands of one module, and the channel on which they talk.
///
/// Sending is synchronous and may nest. Listeners hear in the order in which they were registered; one that is
/// removed meanwhile no longer hears, one that is added hears the next send. A name without listeners is silent.
class Facade {
public:
    static constexpr std::string_view kCoreKey = "core";

    /// The facade with this key; it appears when first asked for and stays.
    static Facade& named(std::string_view key);
    /// Removes all that is registered on any facade.
    static void clearAll();

    explicit Facade(std::string key) : m_key(std::move(key)) {}
    Facade(const Facade&) = delete;
    Facade& operator=(const Facade&) = delete;

    const std::string& key() const { return m_key; }
    void sendNotification(std::string_view name, Body body = {}, std::string_view type = {});
    /// Whether a command or a mediator would hear the name now.
    bool isHeard(std::string_view name) const;

    /// Each `add` makes a new object, which replaces the one registered under the same name.
    template <std::derived_from<Proxy> T, class... Args>
    T& addProxy(Args&&... args)
    {
        return static_cast<T&>(add(Role::Proxy, T::NAME, engine::make<T>(std::forward<Args>(args)...)));
    }
    template <std::derived_from<Mediator> T, class... Args>
    T& addMediator(Args&&... args)
    {
        return static_cast<T&>(add(Role::Mediator, T::NAME, engine::make<T>(std::forward<Args>(args)...)));
    }
    template <std::derived_from<Command> T, class... Args>
    T& addCommand(std::string_view notification, Args&&... args)
    {
        return static_cast<T&>(add(Role::Command, notification, engine::make<T>(std::forward<Args>(args)...)));
    }

    void removeProxy(std::string_view name) { remove(Role::Proxy, name); }
    void removeMediator(std::string_view name) { remove(Role::Mediator, name); }
    void removeCommand(std::string_view notification) { remove(Role::Command, notification); }

    /// These give null for a name that nothing is registered under.
    Proxy* retrieveProxy(std::string_view name) const { return static_cast<Proxy*>(find(Role::Proxy, name)); }
    Mediator* retrieveMediator(std::string_view name) const
    {
        return static_cast<Mediator*>(find(Role::Mediator, name));
    }
    Command* retrieveCommand(std::string_view notification) const
    {
        return static_cast<Command*>(find(Role::Command, notification));
    }

    /// The proxy or mediator of exactly this class on any facade, or null.
    static Notifier* findByClass(const std::type_info& type);
    /// Likewise, but its absence is a fault in the start-up order and ends the program.
    static Notifier& requireByClass(const std::type_info& type);

private:
    enum class Role { Proxy, Mediator, Command };
    struct Listener {
        Role role;
        engine::Weak<Notifier> notifier;
    };

    Notifier& add(Role role, std::string_view name, engine::Ref<Notifier> notifier);
    void remove(Role role, std::string_view name);
    Notifier* find(Role role, std::string_view name) const;

    std::string m_key;
    std::map<std::pair<Role, std::string>, engine::Ref<Notifier>> m_registered;
    std::map<std::string, std::vector<Listener>, std::less<>> m_listeners;
};

inline Facade& facade(std::string_view key)
{
    return Facade::named(key);
}

/// The facade of what all modules share, and of the server's replies.
inline Facade& core()
{
    return Facade::named(Facade::kCoreKey);
}

/// Sends on the facade with the key `module`.
inline void send(std::string_view module, std::string_view name, Body body = {}, std::string_view type = {})
{
    facade(module).sendNotification(name, body, type);
}

/// The registered proxy of this class, whichever facade holds it.
template <std::derived_from<Proxy> T>
T& proxy()
{
    return static_cast<T&>(Facade::requireByClass(typeid(T)));
}

/// The registered mediator of this class, whichever facade holds it.
template <std::derived_from<Mediator> T>
T& mediator()
{
    return static_cast<T&>(Facade::requireByClass(typeid(T)));
}

/// The proxy or mediator of this class, or null while there is none.
template <std::derived_from<Notifier> T>
T* find()
{
    return static_cast<T*>(Facade::findByClass(typeid(T)));
}

} // namespace mvc
