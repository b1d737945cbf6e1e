#include "mvc/Roles.h"

#include "mvc/Facade.h"

#include <algorithm>
#include <utility>

namespace mvc {

Facade& Notifier::facade() const
{
    return m_facade ? *m_facade : core();
}

void Notifier::sendNotification(std::string_view name, Body body, std::string_view type) const
{
    facade().sendNotification(name, body, type);
}

std::vector<std::string> Mediator::listNotificationInterests() const
{
    std::vector<std::string> names;
    for (const auto& [name, handler] : m_handlers)
        if (std::ranges::find(names, name) == names.end())
            names.push_back(name);
    return names;
}

void Mediator::handleNotification(const Notification& notification)
{
    for (const auto& [name, handler] : m_handlers)
        if (name == notification.name())
            handler(notification);
}

void Mediator::on(std::string_view name, Handler handler)
{
    m_handlers.emplace_back(name, std::move(handler));
}

void MacroCommand::execute(const Notification& notification)
{
    for (const auto& command : std::exchange(m_subCommands, {})) {
        command->m_facade = &facade();
        command->execute(notification);
    }
}

} // namespace mvc
