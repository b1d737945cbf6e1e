#pragma once

#include "engine/base/Object.h"

#include <algorithm>
#include <vector>

namespace engine {

/// Handlers in the order of their arrival, each known weakly. Any of them may change the list while it is called.
template <class Handler>
class HandlerList {
public:
    void add(Handler* handler)
    {
        if (!contains(handler))
            m_handlers.emplace_back(handler);
    }
    void remove(const Handler* handler)
    {
        std::erase_if(m_handlers, [handler](const auto& known) { return !known || known.get() == handler; });
    }
    bool contains(const Handler* handler) const
    {
        return std::ranges::any_of(m_handlers, [handler](const auto& known) { return known.get() == handler; });
    }

    /// Calls `visit` for those that are on the list now and still are when their turn comes.
    template <class Visit>
    void forEach(Visit visit) const
    {
        for (const auto handlers = m_handlers; const auto& known : handlers)
            if (const Ref<Handler> handler = known.lock(); handler && contains(handler))
                visit(*handler);
    }

private:
    std::vector<Weak<Handler>> m_handlers;
};

} // namespace engine
