#pragma once

#include "Common/UI/Cards/CardLayer.h"
#include "Consolidate/Model/CardRules.h"
#include "engine/base/Signal.h"
#include "engine/scene/Layer.h"

/// One place for a material: a card, or an empty place that invites one. It stands on its bottom edge.
class ConsolidataCardComponent : public engine::Node {
public:
    void setData(const CardVO* card);
    void setFlagVisible(bool visible) { m_addFlag->setVisible(visible); }

    void bind(engine::Binder& layout) override;
    void onLoaded() override { setCascadeOpacity(true); }

private:
    engine::Ref<CardLayer> m_card;
    engine::Ref<engine::Node> m_addFlag;
};

/// The stage of the feeding screen: the main card in a ring of material places, which the player can turn.
class ConsolidataPlaceLayer : public engine::Layer {
public:
    /// Shows the selected card and the chosen materials. Without a card the ring is hidden too.
    void initData();
    void setMainCard(const CardVO* card);
    /// Fills the places from the front.
    void setMaterialCards(const CardRules::Cards& materials);
    /// Draws the materials into the main card, in a storm.
    void startAnimation();
    /// Ends that at once.
    void stopAnimation();
    bool isAnimating() const { return m_animating; }
    /// Brings the ring back after the animation.
    void reset();

    engine::Signal<> m_animationCompleteSignal;
    engine::Signal<> m_mainCardSignal;
    engine::Signal<> m_materialSignal;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;

private:
    using Slots = std::array<engine::Ref<ConsolidataCardComponent>, CardRules::kMostFeedMaterials>;

    Slots slotsFromTheFront() const;
    engine::Vec2 radii() const;
    void turnTo(float degrees);
    void placeSlots(float degrees, float spread, float lift);
    void glide();
    void tap(engine::Vec2 world);
    void spiral(float frame);
    void startStorm();

    Slots m_slots;
    engine::Ref<CardLayer> m_mainCard;
    engine::Ref<engine::Node> m_touchArea, m_front, m_back, m_left, m_centre, m_mainCardContainer, m_movieNode;
    engine::Weak<engine::Node> m_storm;
    float m_turn = 0; ///< Of the ring, in degrees.
    float m_restingTurn = 0;
    bool m_animating = false;
};
