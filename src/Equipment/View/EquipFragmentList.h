#pragma once

#include "Common/UI/CheckBox.h"
#include "Common/UI/GameScreen.h"
#include "Common/UI/RowList.h"
#include "Common/UI/SpendGuard.h"
#include "Common/UI/TabControl.h"
#include "Equipment/Model/EquipVO.h"
#include "proto/common.h"

class HintBubble;
class ScrollBarLayer;

/// One row of the fragment list: an item, how many of its fragments are held of how many it takes, and the button
/// that joins them.
class EquipFragmentListItemLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "equip_fragment_list_item.ccbi";

    static engine::Ref<EquipFragmentListItemLayer> createEquipFragmentListItemLayer();
    void setEquipFragment(const qv_proto::EquipFragment& fragment);

    /// The player asks to join the fragments of this template.
    engine::Signal<int> synthesize;

    void bind(engine::Binder& layout) override;

private:
    qv_proto::EquipFragment m_fragment{};
    engine::Ref<engine::Button> m_bgButton, m_synthesisButton;
    engine::Ref<engine::Sprite> m_outLine, m_iconSprite;
    engine::Ref<engine::Label> m_nameLabel, m_forNumLabel;
    std::array<engine::Ref<engine::Label>, 4> m_typeNames;
};

class EquipFragmentListItemTableViewCell : public engine::TableViewCell {
public:
    bool init() override;
    EquipFragmentListItemLayer& row() const { return *m_row; }

private:
    engine::Ref<EquipFragmentListItemLayer> m_row;
};

/// The third page of the equipment screen: the fragments held, filtered by type, each joined into an item once
/// enough are held. One join is asked for at a time.
class EquipFragmentListLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "equip_fragment_list.ccbi";

    void setData(const std::vector<qv_proto::EquipFragment>& fragments, int page);
    std::vector<qv_res::EquipType> getSelectedTypes() const;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void goBack() override;
    void showRow(EquipFragmentListItemTableViewCell& cell, int index);
    void onTabChanged(int tab);
    void synthesize(int templateId);

    std::vector<qv_proto::EquipFragment> m_fragments;
    SpendGuard m_synthesizing;
    std::array<engine::Ref<CheckBox>, 4> m_filters;
    engine::Ref<TabControl> m_tabs;
    engine::Ref<RowList<EquipFragmentListItemTableViewCell>> m_table;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Node> m_listRect, m_equipCountNode, m_pageCountNode, m_filterNode, m_originItem, m_tabNode;
    engine::Ref<HintBubble> m_equipBubble;
};
