#pragma once

#include "Character/Model/CharacterProxy.h"
#include "Common/UI/GameScreen.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"

/// The outfits that fit the character, on a strip to drag. The one nearest the light is selected.
class DressLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "dress_mainPage.ccbi";

    /// Whether the selected outfit is worn, is owned, and for how long.
    void showOwnership();

private:
    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch&) override { _movieToIndex(m_currentIndex); }
    void goBack() override;
    void navigate() override;

    void _initClip();
    void _init();
    void _loadNewSprite(int index);
    void keepSpritesAround(int index);
    void _selectIndex(int index);
    void _scrollToIndex(int index);
    void _movieToIndex(int index);
    void _updateAvatar();
    /// Where the strip stands when that outfit is in the light.
    engine::Vec2 stripPosition(int index) const;
    void _onOKClick();

    std::vector<const qv_res::CharacterImage*> m_rows;
    /// One for each row; null far from the selection.
    std::vector<engine::Ref<engine::Sprite>> m_sprites;
    int m_currentIndex = -1;
    float m_itemWidth = 0;

    engine::Ref<engine::Node> m_container = engine::make<engine::Node>();
    engine::Ref<engine::Node> m_light, m_touchAreaNode, m_foreverLabel, m_usingLabel, m_canuseLabel, m_aLabel;
    engine::Ref<engine::Label> m_nameLabel, m_timeLimitLabel, m_addTypeNameLabel, m_addValueLabel, m_descLabel,
        m_numLabel, m_output, m_curNumLabel;
    engine::Ref<engine::Button> m_changeDressBtn;
};
