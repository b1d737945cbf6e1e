#pragma once

#include "Common/UI/PopupLayer.h"
#include "Equipment/Model/EquipVO.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "mvc/Notification.h"

namespace engine {
class Button;
}

/// One item in full, with the ways to improve it, to change or take it off the formation's selected card, and to
/// find where it drops. It keeps a copy of the item, so that the item may change or go while it is open. A tap
/// beside its buttons closes it, and so does each button.
class EquipDetailLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "equip_detail_window.ccbi";

    /// True for an item of the bag: it cannot be changed or taken off.
    void setNormal(bool normal);
    void setEquipmentData(const EquipVO* equip);
    void checkAdvanceState();
    const EquipVO& equip() const { return m_equip; }
    int dropLevel() const { return m_dropLevel; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

private:
    struct BonusLine {
        engine::Ref<engine::Sprite> icon;
        engine::Ref<engine::Label> value;
    };

    void _refreshUI();
    void _alignButtons();
    void _updateStar(int count);
    void showBonuses();
    void showSetBonus();
    void listActiveCards(const std::string& tip);
    void showDropLevel();
    void sendAndClose(std::string_view name, bool closeFirst, mvc::Body body);

    EquipVO m_equip;
    bool m_normal = false;
    int m_dropLevel = -1;
    float m_buttonGap = 0;
    bool m_mixMode = false;
    std::array<bool, 5> m_savedVisible{};
    engine::Ref<engine::Node> m_stars;

    engine::Ref<engine::Node> m_baseNode, m_starBox, m_propBox, m_activeInfoNode, m_buttonNode;
    engine::Ref<engine::Sprite> m_equipIcon, m_outLine, m_lvSprite;
    engine::Ref<engine::Label> m_equipTypeName, m_nameLabel, m_growLabel, m_lvLabel, m_scrollEatLabel, m_equipDesc,
        m_activeCardsLabel, m_questName;
    std::array<BonusLine, 2> m_bonusLines, m_setBonusLines;
    engine::Ref<engine::Button> m_composeButton, m_evolutionButton, m_advanceButton, m_changeButton, m_takeOffButton,
        m_questButton;
};
