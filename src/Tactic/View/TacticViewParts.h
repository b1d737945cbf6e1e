#pragma once

// The small nodes of the formation screen's layout.

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace qv_proto {
struct Equipment;
}

/// One of the four places for a card's equipment.
class TacticEquipItem : public engine::Node {
public:
    /// Shows the empty place for that type.
    void setDefualt(int equipType);
    void setEquipData(const qv_proto::Equipment& equipment);

    void bind(engine::Binder& layout) override;

private:
    void showWorn(bool isWorn);

    engine::Ref<engine::Sprite> m_equipIcon;
    engine::Ref<engine::Label> m_equipLvLabel;
    engine::Ref<engine::Node> m_lvLabel, m_armSprite, m_outline;
};

/// The light on the selected slot.
class TacticHighLightLayer : public engine::Node {
public:
    void playeAm();
};
