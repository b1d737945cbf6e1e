#pragma once

#include "Quest/View/LevelButton.h"
#include "engine/text/Label.h"

/// One level on a chapter's picture. The layout tags it with its number, and on entering it takes its id as the tag.
class QuestLevelButton : public LevelButton {
public:
    /// The level that is selected; 0 for none.
    static inline int g_selectStage = 0;

    /// Selects the level, if it can be played and no other is selected. The map shows the selection, and calls
    /// showSelection(), once it has what that shows.
    void setClicked();
    /// Raises the reward card in place of the level's icon.
    void showSelection();
    /// Takes the marker of the selection.
    void onClick(engine::Node* marker);
    void refreshStar(int stars);
    bool isTreasureVisible() const { return isPlayable(); }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void visit(engine::Renderer& renderer, const engine::Affine& parentToWorld) override;

private:
    void initLevel();
    void setState(LevelState state);
    void showIcon();
    void showActions();
    void unselect();
    bool isSelected() const { return g_selectStage == m_levelId; }
    void _onFightClick();
    void _onSaodangClick();

    engine::Ref<engine::Button> m_touchCheckBtn, m_saodangBtn, m_fightBtn1;
    engine::Ref<engine::Sprite> m_clearFirstNode;
    engine::Ref<engine::Label> m_nameLabel;
    engine::Ref<engine::Node> m_backNode, m_normalStateNode, m_firstDownStateNode, m_questStarNode;
    engine::Ref<engine::Node> m_normalSelectNode, m_firstDownSelectNode, m_clearSelectNode;
    int m_iconType = 0;
    float m_actionsY = 0;
};
