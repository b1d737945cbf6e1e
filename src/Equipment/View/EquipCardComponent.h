#pragma once

#include "Main/Model/CardVO.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

/// One place in a row of the team's heads: a card with its place in the order of battle, or a blank or locked place.
/// Its layout is "equip_card_component.ccbi".
class EquipCardComponent : public engine::Node {
public:
    void setCardData(CardVO* card, bool locked, bool showSpeed);
    CardVO* card() const { return m_card; }
    /// Drops the badge into place, over and over; the faster the card, the sooner.
    void showSpeedInfoAm();

    void bind(engine::Binder& layout) override;
    void onLoaded() override { m_badgeHome = m_badge->position(); }

private:
    engine::Ref<CardVO> m_card;
    engine::Vec2 m_badgeHome;
    engine::Ref<engine::Node> m_lockNode, m_blankNode, m_cardNode, m_badge, m_badgeBack, m_leaderFlag;
    engine::Ref<engine::Sprite> m_head, m_outline;
    engine::Ref<engine::Label> m_speedRank;
};
