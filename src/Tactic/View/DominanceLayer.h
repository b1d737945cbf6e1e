#pragma once

#include "Character/Model/DominanceSkillVO.h"
#include "Common/UI/RowList.h"
#include "Tactic/View/TacticScreen.h"

/// One leader skill: a row with a button that makes it the active one, or the panel of the one that is.
class SkillListItemLayer : public engine::Layer {
public:
    void setAsMain();
    void setSkillData(const DominanceSkillVO& skill);

    void bind(engine::Binder& layout) override;

private:
    void onChangeClick();

    DominanceSkillVO m_skill;
    engine::Ref<engine::Node> m_back, m_mainBack, m_changeButton;
    engine::Ref<engine::Sprite> m_skillIcon;
    engine::Ref<engine::Label> m_skillNameTxt, m_skillRangeTxt, m_skillLvTxt, m_skillEffectTxt;
};

class SkillListItem : public engine::TableViewCell {
public:
    bool init() override;
    void setData(const DominanceSkillVO& skill) { m_item->setSkillData(skill); }

private:
    engine::Ref<SkillListItemLayer> m_item;
};

/// The screen on which the team's leader skill is chosen.
class DominanceLayer : public TacticScreen {
public:
    static constexpr const char* kLayout = "tactic_dominance.ccbi";
    static engine::Ref<DominanceLayer> create();

    void setSkillListData(std::vector<DominanceSkillVO> skills);
    /// Null hides the panel.
    void setCurrentSkill(const DominanceSkillVO* skill);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onTransitionFinished() override;

private:
    std::vector<DominanceSkillVO> m_skills;
    engine::Ref<TacticMenu> m_menu;
    engine::Ref<SkillListItemLayer> m_currentSkillItem;
    engine::Ref<engine::Node> m_noSkillTips, m_listRect;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<RowList<SkillListItem>> m_table;
};
