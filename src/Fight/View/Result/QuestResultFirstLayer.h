#pragma once

#include "Common/UI/Cards/CardFunnel.h"
#include "engine/scene/Layer.h"

#include <array>

namespace engine {
class Label;
}
class CardLayer;
class CardVO;

/// Presents the card won by clearing a level for the first time. One touch enlarges it, a second sends it into the
/// collection's icon, and then the results go on.
class QuestResultFirstLayer : public engine::Layer {
public:
    void setCardData(const CardVO& card);

private:
    enum class NextTouch { Ignored, Zooms, Collects };

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch&) override;

    void fadeInComplete();
    void zoomInComplete();
    void shakeCard();
    void doSuckEffect();
    void suckComplete();

    engine::Ref<CardLayer> m_card;
    engine::Ref<engine::Node> m_descNode, m_textBg, m_cardIcon;
    engine::Ref<engine::Label> m_descStar, m_descCardName, m_descLabel;
    CardFunnel m_funnel;
    NextTouch m_nextTouch = NextTouch::Ignored;
};
