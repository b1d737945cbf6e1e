/*
 * Turns the wishes that a class states in its bind() into entries of the Bindings, each marked as
 * awaited unless it came through optional().
 */
#include "engine/layout/Binder.h"

namespace engine {

void Binder::selector(std::string_view name, std::function<void()> handler)
{
    addSelector(name, [handler = std::move(handler)](Object*, Node*) { handler(); });
}

// Replaces only the first "{}": "star{}" with 3 gives "star3". A pattern without one gives the
// same name for every number.
std::string Binder::numbered(std::string_view pattern, int number)
{
    std::string name(pattern);
    if (const size_t hole = name.find("{}"); hole != std::string::npos)
        name.replace(hole, 2, std::to_string(number));
    return name;
}

void Binder::addMember(std::string_view name, std::function<bool(Node*)> assign)
{
    m_bindings.members.push_back({std::string(name), std::move(assign), m_required});
}

void Binder::addSelector(std::string_view name, std::function<void(Object*, Node*)> call)
{
    m_bindings.selectors.push_back({std::string(name), std::move(call), m_required});
}

} // namespace engine
