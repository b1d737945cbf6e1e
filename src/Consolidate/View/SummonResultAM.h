#pragma once

#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/EquipCardLayer.h"
#include "Common/UI/SequenceSprite.h"
#include "Consolidate/Model/SummonVO.h"
#include "engine/scene/Layer.h"

/// Fills the widget with a result that is no card.
void showSummonedItem(EquipCardLayer& widget, const SummonVO& result);

/// The animation that reveals a draw, in place of the music. It opens with a movie, which a touch skips. One result
/// then flips into view; several are dealt face down, turned over and, after a while or a touch, gathered up.
class SummonResultAM : public engine::Layer {
public:
    using Results = std::vector<engine::Ref<SummonVO>>;

    /// Null without a result.
    static engine::Ref<SummonResultAM> create(Results results, LotteryType type);

    engine::Signal<> m_completeSignal;

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;

private:
    bool isMany() const { return m_results.size() > 1; }
    void _onMovieComplete();
    void flipOne();
    void _showMainCard();
    void deal(int index);
    engine::Vec2 placeOf(int index) const;
    float turnOf(int index, float secondsPerLateCard) const;
    void addLight(engine::Vec2 place);
    void _showTenFlipSimple();
    void _foldCardsSimple();

    Results m_results;
    int m_starsForLight = 0;
    bool m_isFolding = false;
    engine::Weak<SequenceSprite> m_movie;
    std::vector<engine::Ref<engine::Node>> m_faces, m_cardBacks, m_lights;

    engine::Ref<CardLayer> m_summonCard;
    engine::Ref<EquipCardLayer> m_equipCard;
    engine::Ref<engine::Sprite> m_cardBack, m_light;
    engine::Ref<engine::Node> m_lastCard, m_movieNode, m_clickArea, m_topCard, m_leftCard, m_bottomCard;
};
