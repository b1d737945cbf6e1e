#pragma once

#include "Quest/View/LevelButton.h"
#include "engine/text/Label.h"

class PicturePreload;

/// The icon that hovers over the open level, and over the special ones ahead.
class EliteLevelNormalAm : public engine::Node {
public:
    /// 0 to 3 are the plain icons, 4 and 5 the special ones.
    void showIconType(int type);

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Node> m_zijingNode, m_zijingNodeHeap;
};

/// One level on the elite map. It comes from a pool, and reads its level's state each time that it enters.
class EliteLevelButton : public LevelButton {
public:
    /// The level that is selected, or that will be once its button enters; 0 for none.
    static inline int g_selectLevelId = 0;

    void setLevel(int level, engine::Vec2 middle);
    /// Hands the idle animation back to the pool.
    void recycleLevelAm();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    void initLevel();
    void setState(LevelState state, int iconType);
    void _setSeltected(bool selected);
    void showSelection();
    void raiseCardOnceDecoded();
    void onFightClick2();

    engine::Ref<engine::Node> m_touchChectNode, m_normalNode, m_selectNode;
    engine::Ref<engine::Label> m_nameLabel;
    engine::Ref<engine::Node> m_unlockEffect;
    engine::Ref<EliteLevelNormalAm> m_idleAnimation;
    engine::Ref<PicturePreload> m_cardPictures;
    engine::Vec2 m_fightBtnPlace;
    bool m_isSelected = false;
};
