/*
 * Declares the screen that CharacterMediator opens on SHOW_CHARACTER and keeps a weak reference
 * to. The mediator writes m_page after the layout is read and before the scene changes, then
 * forwards data notifications to the public update methods. Those may arrive at any time while the
 * screen lives, whichever page is up.
 */
#pragma once

#include "Character/Model/CharacterProxy.h"
#include "Common/UI/GameScreen.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"

class Bar;
class CharacterImproveLayer;
class DujieLayer;
class HintBubble;

/// The player's own character: outfit and attributes above, and one page of its development below.
class CharacterLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "character.ccbi";

    /// The page to open on entering.
    CharacterTabType m_page = CHARACTER_TAB_SKILL;

    // Both are defined out of line, where the types that this header only forward-declares can be
    // complete.
    CharacterLayer();
    ~CharacterLayer() override;

    void updatePlayerInfo();
    void switchPage(CharacterTabType tab);
    /// These do nothing unless their page is shown.
    void updatePage(CharacterTabType tab);
    void updateDujie_data();
    void updateDujie_up_data();
    void updateDujie_confirm_data();

private:
    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;
    void goBack() override;
    void navigate() override;

    void updateVIP();
    void onChangeCloth();
    void onVipClick();

    CharacterTabType m_shownPage = CHARACTER_TAB_IMPROVE;
    // Weak, so holding a page here does not keep it alive; test the reference before each use.
    engine::Weak<CharacterImproveLayer> m_improveLayer;
    engine::Weak<DujieLayer> m_dujieLayer;

    engine::Ref<Bar> m_expBar;
    engine::Ref<engine::Node> m_userXPBar, m_vipNumLabel, m_childBox;
    engine::Ref<engine::Sprite> m_playerDisplay;
    engine::Ref<engine::Label> m_playerNameLabel, m_userLevelLabel;
    std::array<engine::Ref<engine::Label>, 7> m_attributes;
    std::array<engine::Ref<engine::Button>, 4> m_tabs;
    engine::Ref<HintBubble> m_improveBubble, m_crossBubble;
};
