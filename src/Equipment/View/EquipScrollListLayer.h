#pragma once

#include "Common/UI/CheckBox.h"
#include "Common/UI/GameScreen.h"
#include "Common/UI/RowList.h"
#include "Common/UI/TabControl.h"
#include "Equipment/View/ScrollListItems.h"

class HintBubble;
class ScrollBarLayer;

/// The second page of the equipment screen: the scrolls held whole or in fragments, filtered by star, each with the
/// action that its state allows; the robbery tokens and chances, the way to the synthesis and robbery, and the shop's
/// raid token.
class EquipScrollListLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "equip_scroll_list_page.ccbi";

    static engine::Ref<EquipScrollListLayer> Create();

    void refreshScrollData(const std::vector<qv_proto::Scroll>& scrolls);
    /// The rows show the syntheses under way.
    void refreshSynthesisInfo();
    void setTokenCount(int itemTokens, int freeChances);
    /// The stars of the ticked filters, 3 to 6; empty when none is ticked.
    std::vector<int> getSelectedTypes() const;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

private:
    void goBack() override;
    void _onTabChangeHandler(int tab);
    void onRowTapped(int index);
    void _onRobScrollClick();
    void _onAddClick();

    std::vector<qv_proto::Scroll> m_scrolls;
    std::array<engine::Ref<CheckBox>, 4> m_filters;
    engine::Ref<TabControl> m_tabs;
    engine::Ref<RowList<ScrollListItemLayer>> m_table;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Node> m_listRect, m_equipCountNode, m_originItem, m_tabNode, m_filterNode;
    engine::Ref<engine::Button> m_robScrollButton, m_addButton;
    engine::Ref<engine::Label> m_combatCoutLabel, m_freeCoutLabel;
    engine::Ref<HintBubble> m_equipBubble;
};
