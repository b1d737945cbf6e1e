#pragma once

#include "engine/scene/Node.h"

/// What shows on a card for as long as it is in a state. It belongs at the card's centre, and ends by being removed.
class CardStateEffectNode : public engine::Node {
public:
    /// The one state that is the client's own; the others are the server's states and buffs.
    static constexpr int kFullAnger = 100;

    /// Null for a state without a picture.
    static engine::Ref<CardStateEffectNode> create(int state);
    virtual void startPlay() = 0;
};
