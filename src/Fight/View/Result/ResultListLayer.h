#pragma once

#include "engine/scene/Layer.h"
#include "proto/dungeon.h"

namespace engine {
class Label;
}

/// The last screen of a won level: it counts up what was won, fills the experience bar, and shows stars, cards and
/// equipment. A touch or the back key closes it.
class ResultListLayer : public engine::Layer {
public:
    void setData(const qv_proto::DungeonRewardAck& ack);

private:
    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch&) override;
    void onBackKey() override;
    void close();

    void showRewardMovie();
    void countUp(engine::Label* label, int amount);
    void showXpRewardMovie(float gained);
    void passLevel(int levelExp);
    void showStarMoive(int stars);
    std::vector<engine::Ref<engine::Node>> cardLayers() const;
    void initCards(const std::vector<engine::Ref<engine::Node>>& cards);
    void showEquip();

    engine::Ref<engine::Node> m_cardBox, m_xpBar, m_goldNode, m_starNode, m_expNode, m_equipBox;
    engine::Ref<engine::Label> m_levelLabel, m_expLabel, m_expMultipleLabel, m_silverLabel, m_stoneLabel, m_goldLabel;

    qv_proto::DungeonRewardAck m_rewardAck{};
    int m_barLevel = 0;
    int m_barExp = 0; ///< Within `m_barLevel`, before the gain; negative once a level has been passed.
    bool m_canClose = true;
};
