#pragma once

#include "Common/UI/Cards/EquipCardLayer.h"
#include "Common/UI/GameScreen.h"
#include "Common/UI/SequenceSprite.h"
#include "Consolidate/View/CardInfoDataLayer.h"

struct ConsolidataState;

/// Reveals what a formula has made, after a movie that a touch skips.
class EvolutionResultLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "card_evolution_result.ccbi";

    /// For the product of the last formula, which must have had one.
    static engine::Ref<EvolutionResultLayer> create(const ConsolidataState& model);

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;

private:
    bool showsCard() const;
    void setCardData(CardVO* card, int fragments);
    void setEquipPttId(std::uint16_t templateId);
    void _onMovieComplete();
    void _onFlipCardComplete();
    void goBack() override;
    void navigate() override;

    int m_kind = 0; ///< A goods kind.
    engine::Weak<SequenceSprite> m_movie;
    engine::Ref<engine::Node> m_movieNode, m_flipNode, m_lastCard;
    engine::Ref<CardLayer> m_summonCard;
    engine::Ref<EquipCardLayer> m_summonEquip;
    engine::Ref<CardInfoDataLayer> m_infoPage;
};
