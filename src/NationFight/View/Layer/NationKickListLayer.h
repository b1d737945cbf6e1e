#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/RowList.h"

struct MemberInfo;
class CheckBox;
class ScrollBarLayer;
namespace engine {
class Button;
class Sprite;
} // namespace engine

/// One member of the own nation on the field: head, name, level, gear score, damage and time offline, and for an
/// officer a box to mark him for removal. Officers themselves cannot be marked.
class NationKickItemLayer : public engine::TableViewCell {
public:
    static constexpr const char* kLayout = "nation_kick_item.ccbi";
    static constexpr int kTag = 1111;

    static engine::Ref<NationKickItemLayer> create();
    void setData(int index, const MemberInfo& member);
    void setSelected(bool selected);
    bool isSelected() const;
    /// "离线时间: " with days, hours and minutes where there are any, and always the seconds.
    static std::string offlineText(int seconds);

    void bind(engine::Binder& layout) override;

private:
    void onClickBG();

    int m_index = -1;
    engine::Ref<CheckBox> m_checkBox;
    engine::Ref<engine::Button> m_btnBG;
    engine::Ref<engine::Sprite> m_sprAvatar, m_sprSelect;
    engine::Ref<engine::Label> m_ttfName, m_ttfLevel, m_ttfGearScore, m_ttfDamage, m_ttfOfflineSecond;
};

/// The own nation's members on the field, which the king, the prime minister and the general may take off it.
class NationKickListLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "nation_kick_list.ccbi";

    static engine::Ref<NationKickListLayer> Create();
    void refreshTab();
    void refreshUI();
    RowList<NationKickItemLayer>* list() const { return m_table; }

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;

private:
    void goBack() override { onHomeClick(); }
    void onHomeClick();
    void onChangeClick();
    void onClickSelectAll();
    void onClickDeselectAll();
    void onClickRefresh();
    void onClickKick();
    void _initUI();
    bool _isAllSelected() const;
    void markAll(bool selected);

    engine::Ref<engine::Node> m_listRect, m_itemNode;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Label> m_tipsLabel, m_fightNum, m_paiduiNum;
    engine::Ref<engine::Button> m_btnDeselectAll, m_btnSelectAll, m_btnRefresh, m_btnKick;
    engine::Ref<RowList<NationKickItemLayer>> m_table;
};
