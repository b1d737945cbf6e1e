#pragma once

#include "mvc/Notification.h"

/// The three kinds of object that a facade holds. Each is an engine object, so it can own timers and connections.
namespace mvc {

class Facade;

/// Something that is registered on one facade and speaks through it.
class Notifier : public engine::Object {
public:
    /// The facade that it is registered on; before that, the core facade.
    Facade& facade() const;
    /// Sends on that facade. For another one, see `mvc::send`.
    void sendNotification(std::string_view name, Body body = {}, std::string_view type = {}) const;

protected:
    virtual void onRegister() {}
    virtual void onRemove() {}

private:
    friend class Facade;
    friend class MacroCommand;
    Facade* m_facade = nullptr;
    bool m_registered = false;
};

/// A model. Its class has a constant `NAME`, and `mvc::proxy<Class>()` finds it from anywhere.
class Proxy : public Notifier {};

/// The controller of some screens. Its class has a constant `NAME`, and its constructor lists what it listens for:
///
///     on(HomeNotifications::SHOW_ITEMlIST, &ItemUIMediator::showBag);
///     forward(HomeNotifications::ITEMLIST_UI_UPDATE, m_itemList, &ItemListLayer::refreshUI);
class Mediator : public Notifier {
public:
    using Handler = std::function<void(const Notification&)>;

    std::vector<std::string> listNotificationInterests() const;
    /// Calls the handlers given for the notification's name.
    void handleNotification(const Notification& notification);

protected:
    void on(std::string_view name, Handler handler);
    /// `method` takes the notification, or nothing.
    template <class T, class... Params>
    void on(std::string_view name, void (T::*method)(Params...))
    {
        on(name, [self = static_cast<T*>(this), method]([[maybe_unused]] const Notification& notification) {
            if constexpr (sizeof...(Params) == 0)
                (self->*method)();
            else
                (self->*method)(notification);
        });
    }

    /// Passes a notification on to a screen, and drops it while there is none. `screen` is a member of the mediator.
    /// `action` is a method of the screen, or a function that takes the screen and perhaps the notification.
    template <class Screen, class Action>
    void forward(std::string_view name, const engine::Weak<Screen>& screen, Action action)
    {
        on(name, [&screen, action]([[maybe_unused]] const Notification& notification) {
            const auto shown = screen.lock();
            if (!shown)
                return;
            if constexpr (std::invocable<Action, Screen&>)
                std::invoke(action, *shown);
            else
                std::invoke(action, *shown, notification);
        });
    }

private:
    std::vector<std::pair<std::string, Handler>> m_handlers;
};

/// What is done on one notification. It is one object for the life of its registration, and may remove itself.
class Command : public Notifier {
public:
    virtual void execute(const Notification& notification) = 0;
};

/// Runs its sub-commands in the order added, on its own facade, and each only once.
class MacroCommand : public Command {
public:
    void execute(const Notification& notification) override;

protected:
    template <class... Commands>
    void addSubCommands()
    {
        (m_subCommands.push_back(engine::make<Commands>()), ...);
    }

private:
    std::vector<engine::Ref<Command>> m_subCommands;
};

} // namespace mvc
