#pragma once

// The pictures of equipment and scrolls that other features show as rewards. Both are anchored at their centre, and
// opacity reaches all their parts.

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace qv_proto {
struct Equipment;
struct EquipFragment;
struct Scroll;
} // namespace qv_proto

/// An icon, 104 points square, in a frame of the colour of its stars.
class EquipIconInfoLayer : public engine::Node {
public:
    static engine::Ref<EquipIconInfoLayer> createEquipIconInfoLayer();

    void setEquipData(const qv_proto::Equipment& item);
    void setEquipFragmentData(const qv_proto::EquipFragment& fragment);
    void setScrollData(const qv_proto::Scroll& scroll);

    void bind(engine::Binder& layout) override;
    void onLoaded() override { setCascadeOpacity(true); }

private:
    void showEquipment(int templateId, bool isFragment);

    engine::Ref<engine::Sprite> m_icon, m_outline, m_debrisMask;
};

/// A card of 375 x 536 points, with picture, name and stars.
class EquipCardLayer : public engine::Node {
public:
    static engine::Ref<EquipCardLayer> create();
    /// The pictures that setEquipData() shows of the item, which a screen may have decoded ahead.
    static std::vector<std::string> picturesOf(int templateId);

    void setEquipData(const qv_proto::Equipment& item);
    void setEquipFragmentData(const qv_proto::EquipFragment& fragment);
    void setScrollData(const qv_proto::Scroll& scroll);
    void setFree(bool isFree);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void showEquipment(int templateId, bool isFragment);
    void showKind(bool isScroll);
    void showGrade(std::string_view name, int star);

    engine::Ref<engine::Sprite> m_background, m_equipIcon, m_scrollPicture, m_typeIcon;
    engine::Ref<engine::Node> m_debrisMask, m_starBox, m_scrollIcon, m_freeLight, m_freeIcon;
    engine::Ref<engine::Label> m_name;
};
