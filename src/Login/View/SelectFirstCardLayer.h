#pragma once

#include "Main/Model/CardVO.h"
#include "engine/base/Signal.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

/// The starting cards in an endless row, the chosen one large and bright in the middle.
class FirstCardListComponent : public engine::Layer {
public:
    /// `centre` and `side` mark two neighbouring places, by their positions and scales.
    FirstCardListComponent(engine::Size viewSize, const engine::Node& centre, const engine::Node& side);

    /// 1 brings in the next card, -1 the one before. Nothing happens while the row moves.
    void scroll(int direction);
    /// Null only if no starting card is in the card table.
    const CardVO* selectedCard() const;

    engine::Signal<> moved;
    engine::Signal<> settled;

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;

private:
    struct Item {
        engine::Ref<CardVO> card;
        engine::Ref<engine::Node> widget;
    };

    void initList();
    void glideTo(int index);
    void _scheduleCompete();
    void _updataListData(float middle);

    std::vector<Item> m_items;
    float m_sideOffset;
    float m_slotWidth;
    float m_bigScale;
    float m_smallScale;

    // Places in the endless row, in which place i holds card i modulo their number.
    int m_selectedIndex = 1;
    float m_middle = 1; ///< Fractional while the row moves.
    bool m_isBusy = false;
};

/// The screen on which a new player picks the first card.
class SelectFirstCardLayer : public engine::Layer {
public:
    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;

private:
    void _cardSelectChangeHandler();
    void _onEnterGame();

    engine::Ref<engine::Sprite> m_professionInfoSprite;
    engine::Ref<engine::Node> m_listContainer;
    engine::Ref<engine::Node> m_leftCard;
    engine::Ref<engine::Node> m_bigCard;
    engine::Ref<engine::Label> m_nameLabel;
    engine::Ref<engine::Label> m_professionDescLabel;
    engine::Ref<engine::Node> m_backGlow;
    engine::Ref<FirstCardListComponent> m_list;
};
