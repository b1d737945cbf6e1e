#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The director's parent of all popups, with the one veil that dims the scene behind them.
class PopupStack : public Node {
public:
    void push(Node* popup, bool dim);
    /// The topmost last.
    std::vector<Node*> popups() const;
    /// The veil goes with the last popup, however that is removed.
    void removeChild(Node* child, bool cleanup = true) override;

private:
    Weak<Node> m_veil;
};

} // namespace engine
