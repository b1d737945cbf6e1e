#pragma once

#include "Character/Model/Development.h"
#include "Common/UI/RichDescription.h"
#include "Common/Util/CountDownHelper.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "engine/widget/ScrollView.h"

/// A page of the character screen: a button for each line of development, and the selected line's next step.
class CharacterImproveLayer : public engine::Layer {
public:
    /// Call this once.
    void initPage(CharacterTabType tab);
    void switchType(int type);
    void updatePage();

private:
    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onExit() override;

    void addTypeButtons(const std::vector<tabButtons>& lines);
    /// The experience page has no lines, only the player's progress to the next level.
    void showExperience();
    void showLine(const DevelopmentLine& line);
    void restartCountDown();
    void _onImprove();
    void _onClearCdClick();
    void _onDoFuncHandler() { Development::finishNow(m_page); }

    CharacterTabType m_page = CHARACTER_TAB_EXPERIENCE;
    int m_selectedType = -1;
    /// Null unless an upgrade runs.
    engine::Ref<CountDownHelper> m_countDown;

    engine::Ref<engine::ScrollView> m_scrollView;
    RichDescription m_effect, m_effect2;
    engine::Ref<engine::Node> m_typeList, m_typeListBox, m_details, m_emptyNote, m_experienceBox, m_secondCaption;
    engine::Ref<engine::Label> m_typeCount, m_countTimeLabel, m_typeNameLabel, m_typeLevelLabel, m_rangeLabel,
        m_requireTimeLabel, m_requireSilverLabel, m_requireLevelLabel, m_experienceLabel, m_toNextLevelLabel;
    engine::Ref<engine::Sprite> m_icon;
    engine::Ref<engine::Button> m_improveButton, m_clearCdButton;
};
