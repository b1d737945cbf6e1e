#pragma once

#include "Common/UI/TabControl.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/ListView.h"

class CardVO;

/// What the cards of a list are shown for. It decides the note on each row, and which rows can be checked.
enum ViewType : int {
    VIEW_TYPE_BROWSE,
    VIEW_TYPE_TEAM,
    VIEW_TYPE_CHEER,
    VIEW_TYPE_FEED_MAIN,
    VIEW_TYPE_EVOLVE_MAIN,
    VIEW_TYPE_FEED_MATERIAL,
    VIEW_TYPE_SELL_SILVER,
    VIEW_TYPE_SELL_STONE,
    VIEW_TYPE_FETE_MATERIAL,
    VIEW_TYPE_PROTECT,
};

/// False for a card that cannot be fed, or evolved, any further in the list that offers just that.
bool mayBeChecked(const CardVO& card, ViewType viewType);

/// One row of a card list. Its buttons only light up: the list acts on the taps.
class CardListItemTemplate : public engine::Layer {
public:
    /// Takes effect with the next card.
    void setViewType(ViewType viewType) { m_viewType = viewType; }
    void setCardData(const CardVO* card);
    void setCheckAble(bool checkable);
    /// The row has no check box until this is called for its card.
    void setChecked(bool checked);
    engine::Sprite* getHeadSprite() const { return m_head; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void _setStar(const CardVO& card);
    void _setLvMaxState(bool atMaxLevel);
    void _updateFlag(const CardVO& card);

    ViewType m_viewType = VIEW_TYPE_BROWSE;
    bool m_hasCheckBox = true;
    engine::Ref<StateControlButton> m_backButton, m_headButton;
    engine::Ref<engine::Sprite> m_head, m_headBack, m_profBack, m_prof, m_element, m_checkBox;
    engine::Ref<engine::Node> m_headGlow, m_headDisable, m_lvSprite, m_protectedFlag, m_maxFlag;
    engine::Ref<engine::Label> m_name, m_growth, m_flag, m_level, m_hp, m_attack, m_defence, m_speed;
};

class CardListItemTableViewCell : public engine::TableViewCell {
public:
    bool init() override;

    CardListItemTemplate& row() const { return *m_row; }
    void setSeleted(bool selected) { m_row->setChecked(selected); }
    bool isHeadTouchInside(const engine::Touch& touch) const;

private:
    engine::Ref<CardListItemTemplate> m_row;
};
