#pragma once

// Rearranging the own cards between two waves.

#include "Common/UI/DragDrop.h"
#include "engine/scene/Layer.h"

class CardComponent;
class FightLayer;

/// Holds the card view of one team slot. A view dropped on it changes places with its own, and the server is told.
class DragDropCard : public BaseDragDropNode {
public:
    explicit DragDropCard(CardComponent* view);

    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onDragDrop(engine::Object* data, engine::Node* item) override;
};

/// The blinking outlines of the slots.
class ChangeTacticAm : public engine::Node {
public:
    void addOutline(engine::Vec2 place);
};

/// The arrow that points at the way on.
class FightJianTouLayer : public engine::Layer {};

/// From its construction until end(), the views of the unlocked slots are held by drag cards.
class CardDragMode : public engine::Object {
public:
    explicit CardDragMode(FightLayer& screen);
    /// Gives the views back to the screen, also one that is in mid-air.
    void end();
    static bool isDragging();

private:
    FightLayer& m_screen;
    std::vector<engine::Ref<DragDropCard>> m_holders;
    engine::Ref<ChangeTacticAm> m_outlines;
};
