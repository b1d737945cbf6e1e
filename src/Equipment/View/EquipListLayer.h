#pragma once

#include "Common/UI/CheckBox.h"
#include "Common/UI/TabControl.h"
#include "Equipment/View/EquipListLayerBase.h"

class HintBubble;

/// The equipment screen: the list with its tabs to the scrolls and the fragments, four filters by type, and the
/// controls of the sale and of the protection. Its owner knows it by a `Weak`.
class EquipListLayer : public EquipListLayerBase {
public:
    static constexpr const char* kLayout = "equip_list.ccbi";

    /// The types of the ticked filters, in the order 1 to 4; empty when none is ticked.
    std::vector<qv_res::EquipType> getSelectedTypes() const;
    void hideScrollTab();
    void setTotalIncome(std::int64_t amount, engine::Color color = engine::colors::White);
    /// The rows of the page that show this item show it advanced.
    void refreshEquipGrow(const qv_proto::Equipment& record);

    void setViewType(EquipViewType viewType) override;
    void setData(const Items& items, int page) override;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

private:
    void _refreshSelectedCount() override;
    void _checkSelectAllState();
    void _onOkButtonClick();
    void _onTabChangeHandler(int tab);
    void goBack() override;

    std::array<engine::Ref<CheckBox>, 4> m_filters;
    engine::Ref<TabControl> m_tabs;
    engine::Ref<engine::Node> m_filterNode, m_exchangeNode, m_protectSelectStatNode, m_selectStatNode, m_tabNode;
    engine::Ref<engine::Label> m_protectCountLabel, m_totalExchangeLabel, m_selectedCountTxt, m_totalIncomeTxt;
    engine::Ref<engine::Button> m_okButton, m_deselectButton, m_selectAllButton, m_equipSetButton, m_exchangeButton,
        m_protectButton;
    engine::Ref<HintBubble> m_equipBubble;
};

/// The items of one type that the player may put in a slot of the formation's selected card.
class SelectArmEquipListLayer : public EquipListLayerBase {
public:
    static constexpr const char* kLayout = "equip_list_for_select_tactic.ccbi";

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Button> m_upgradeButton, m_composeButton;
};

/// Four check boxes, one for each type of equipment, that take the places of the nodes tagged 1 to 4 in `filterNode`.
/// Each tells `changed` when the player ticks or unticks it.
std::array<engine::Ref<CheckBox>, 4> makeTypeFilters(engine::Node* filterNode, engine::Object* owner,
                                                     std::function<void()> changed);
/// The types of the ticked ones, in the order 1 to 4.
std::vector<qv_res::EquipType> tickedTypes(const std::array<engine::Ref<CheckBox>, 4>& filters);
