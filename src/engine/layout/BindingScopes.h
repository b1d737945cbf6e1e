// The objects that may take a layout's members and selectors, while it is being read.
#pragma once

#include "engine/layout/Binder.h"
#include "engine/scene/Node.h"

namespace engine {

class BindingScopes {
public:
    /// Asks the object for its wishes; it now comes before those opened earlier.
    void open(Node* object);
    struct Unmet {
        std::string wish; ///< "member 'x'" or "selector 'y'"
        bool isMember;
    };
    /// Ends the innermost scope, and gives what its object required and did not get.
    std::vector<Unmet> close();

    enum class Outcome { Bound, Unwanted, WrongClass };
    /// Hands a node to the innermost object that asks for that name.
    Outcome assign(const std::string& name, Node* node);

    /// The call of a selector by `sender`, which does nothing once its object is gone. Null if nobody has the selector.
    std::function<void()> resolve(const std::string& name, Node* sender);

private:
    struct Scope {
        Ref<Node> object;
        Bindings bindings;
    };

    std::vector<Scope> m_scopes;
};

} // namespace engine
