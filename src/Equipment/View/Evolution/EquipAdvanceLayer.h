#pragma once

#include "Common/UI/PopupLayer.h"
#include "Common/UI/SpendGuard.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

#include <optional>

struct EquipVO;
namespace engine {
class Button;
class ParticleSystem;
} // namespace engine

/// The window in which an item advances to its next growth for silver, once it stands at the top level of its growth
/// and has eaten all the scrolls that the growth takes: the item, what the next growth brings, the price against the
/// silver held and a tip that tells what the advance does. It knows the item by id and looks it up whenever it draws,
/// so an item that has gone leaves the window as it was. The advance is asked for once until it is answered. Opened
/// over the card mix, it only shows. Any tap beside its button closes it.
class EquipAdvanceLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "equip_advance_window.ccbi";
    /// The most bytes of the growth mark and of the tip.
    static constexpr std::size_t kMostMarkBytes = 63, kMostTipBytes = 127;

    static engine::Ref<EquipAdvanceLayer> Create();

    /// Null changes nothing.
    void setEquipmentData(const EquipVO* equip);
    /// The advance has come: the sparks, and the window drawn as after it.
    void refreshData();

    std::uint32_t equipId() const { return m_equipId; }

    /// The tip before an advance from growth `grow`, or after one to it, of an item of `star` stars.
    static std::string advanceTip(int grow, int star, bool after);
    /// A tip's text of the texts file, given the growth's mark and, for a tip that tells of stars, their count. The
    /// text is checked against what it is given, and the result cut to whole characters.
    static std::string fillTip(std::string_view format, std::string_view mark, std::optional<int> stars);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

private:
    const EquipVO* equip() const;
    void _refreshUI(bool after);
    void refreshAfterUI(const EquipVO& equip, int grow);
    void _updateStar(int count);
    void setButtonState();
    void onAdvanceClick();

    std::uint32_t m_equipId = 0;
    SpendGuard m_advancing;
    bool m_mixMode = false;
    bool m_savedButtonVisible = true;
    engine::Ref<engine::Node> m_stars;

    engine::Ref<engine::Node> m_baseNode, m_propBox, m_starBox, m_descption, m_buttonNode;
    engine::Ref<engine::Label> m_prop1Label, m_prop2Label, m_nameLabel, m_growLabel, m_lvLabel, m_lvLimitLabelTitle,
        m_timeLimitLabelTitle, m_maxLevelLabel, m_advanceLabel, m_lvLimitLabel, m_timeLimitLabel, m_holdSilverLabel,
        m_consumeSilverLabel;
    engine::Ref<engine::Sprite> m_addProp1Sprite, m_addProp2Sprite, m_equipIcon, m_outLine, m_lvSprite;
    engine::Ref<engine::Button> m_advanceButton;
    engine::Ref<engine::ParticleSystem> m_upgradeParticle;
};
