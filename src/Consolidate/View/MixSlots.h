#pragma once

// The small pictures in the rows of the mix screen. A tap on one opens what there is to know of the thing.

#include "Common/UI/ClickHandle.h"
#include "Consolidate/Model/FormulaOrder.h"
#include "engine/scene/Sprite.h"

/// The head of a card template, in its frame.
class DebrisCardComponent : public engine::Object, public ClickDelegate {
public:
    DebrisCardComponent(engine::Sprite* head, engine::Sprite* frame);

    /// 0 hides it.
    void setCardData(int templateId);

private:
    void clickHandler(engine::Node*, const engine::Touch&) override;

    engine::Ref<engine::Sprite> m_head, m_frame;
    int m_templateId = 0;
};

/// A material or the product of a formula. It shows one of two nodes, whose children are tagged: 1 the picture, 2 its
/// frame, 3 the mark of a fragment and 4 the count.
class EvolutionCardComponent : public engine::Object, public ClickDelegate {
public:
    EvolutionCardComponent(engine::Node* cardNode, engine::Node* equipNode);

    void showMaterial(const FormulaOrder::Material& material);
    void showProduct(const FormulaSlot& product);
    void clear() { setCardData({}, "", true); }

private:
    void setCardData(const FormulaSlot& slot, std::string_view count, bool isEnough);
    void showEquipment();
    void clickHandler(engine::Node*, const engine::Touch&) override;

    engine::Ref<engine::Node> m_cardNode, m_equipNode;
    engine::Ref<DebrisCardComponent> m_card;
    int m_templateId = 0;
};
