/*
 * Collects the functions that declare routes as Feature objects are constructed, and runs them in
 * order of name to fill one Routes.
 */
#include "standin/Feature.h"

#include <fmt/format.h>

namespace standin {

static auto& features()
{
    // Built on first use, so static Feature objects can register in whatever order they are
    // initialised.
    static std::multimap<std::string, void (*)(Routes&)> byName;
    return byName;
}

void Routes::add(std::uint16_t requestId, Route route)
{
    if (!m_routes.emplace(requestId, std::move(route)).second)
        throw std::logic_error(fmt::format("{} has two handlers", Packet::messageInfo(requestId)->name));
}

Feature::Feature(const char* name, void (*declare)(Routes&))
{
    features().emplace(name, declare);
}

Routes Feature::routesOfAll()
{
    Routes routes;
    for (const auto& [name, declare] : features())
        declare(routes);
    return routes;
}

} // namespace standin
