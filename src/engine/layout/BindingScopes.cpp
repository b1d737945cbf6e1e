/*
 * Keeps a stack of objects whose layouts are being read, and matches names in the layout to what
 * those objects asked for. open() and close() must pair up, innermost first; between them assign()
 * and resolve() search from the innermost scope outwards and mark the wishes they meet, so that
 * close() can report the rest.
 */
#include "engine/layout/BindingScopes.h"

#include <fmt/format.h>

namespace engine {

void BindingScopes::open(Node* object)
{
    Scope scope{object};
    Binder binder(scope.bindings);
    object->bind(binder);
    m_scopes.push_back(std::move(scope));
}

// Needs an open scope.
std::vector<BindingScopes::Unmet> BindingScopes::close()
{
    std::vector<Unmet> unmet;
    for (const Bindings::Member& member : m_scopes.back().bindings.members)
        if (member.awaited)
            unmet.push_back({fmt::format("member '{}'", member.name), true});
    for (const Bindings::Selector& selector : m_scopes.back().bindings.selectors)
        if (selector.awaited)
            unmet.push_back({fmt::format("selector '{}'", selector.name), false});
    m_scopes.pop_back();
    return unmet;
}

BindingScopes::Outcome BindingScopes::assign(const std::string& name, Node* node)
{
    Outcome outcome = Outcome::Unwanted;
    for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend() && outcome == Outcome::Unwanted; ++scope) {
        for (Bindings::Member& member : scope->bindings.members) {
            if (member.name != name)
                continue;
            // Cleared even if the class turns out wrong, so close() does not report the same
            // member again as unmet.
            member.awaited = false;
            // Every member of that name in the scope gets the node, as a base and its subclass may
            // both ask for it. One mismatch decides the outcome: true, false, true gives
            // WrongClass, though the third slot is filled.
            outcome = member.assign(node) && outcome != Outcome::WrongClass ? Outcome::Bound : Outcome::WrongClass;
        }
    }
    return outcome;
}

std::function<void()> BindingScopes::resolve(const std::string& name, Node* sender)
{
    std::function<void()> call;
    for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend() && !call; ++scope) {
        // Of a selector that is named twice the later counts, which is the subclass's.
        for (Bindings::Selector& selector : scope->bindings.selectors) {
            if (selector.name != name)
                continue;
            selector.awaited = false;
            // The handler is copied because the scope is gone by the time of the call. The locked
            // reference keeps the object alive until the handler returns.
            call = [target = Weak<Node>(scope->object), from = Weak<Node>(sender), handler = selector.call] {
                if (const Ref<Node> object = target.lock())
                    handler(object, from);
            };
        }
    }
    return call;
}

} // namespace engine
