#pragma once

#include "Equipment/Model/EquipVO.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"

/// What the items of an equipment list are shown for. It decides what a tap does and which marks a row shows.
enum EquipViewType : int {
    Browse = 0,
    ChooseForCard = 1, ///< The item to put in a card's slot.
    Sell = 3,
    Protect = 4,
    ChooseForEvolution = 5,
};

/// One row of an equipment list: the item, its figures and who wears it.
class EquipListItemLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "equip_list_item.ccbi";

    /// Takes effect with the next item.
    void setViewType(EquipViewType viewType) { m_viewType = viewType; }
    void setEquipData(const EquipVO& equip);
    const EquipVO& equip() const { return m_equip; }
    void setCheckAble(bool checkable);
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    bool isIconTouch(const engine::Touch& touch) const;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void _udpateUI();
    void showBuffs(const qv_res::EquipData& data);
    void showWearer();
    void _onAdvanceClick();

    EquipVO m_equip;
    EquipViewType m_viewType = Browse;
    bool m_checked = false;
    engine::Ref<engine::Button> m_bgButton, m_advanceButton;
    engine::Ref<engine::Sprite> m_outLine, m_iconSprite, m_checkBox, m_addPropSprite, m_addPropSprite2;
    engine::Ref<engine::Node> m_lvSprite, m_protectedFlag;
    engine::Ref<engine::Label> m_lvLabel, m_nameLabel, m_addLabel, m_addLabel2, m_armCardLabel, m_growLabel,
        m_scrollEatLabel, m_typeLabel;
};

class EquipListItemTableViewCell : public engine::TableViewCell {
public:
    bool init() override;

    EquipListItemLayer& row() const { return *m_row; }
    void setSeleted(bool selected);
    bool isSelected() const { return m_selected; }
    bool isHeadTouchInside(const engine::Touch& touch) const { return m_row->isIconTouch(touch); }

private:
    engine::Ref<EquipListItemLayer> m_row;
    bool m_selected = false;
};
