#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/ScrollView.h"

#include <span>

class CardLayer;
class CardVO;

/// One cheer slot: a card, an empty frame, or that frame with a lock. It is a point; all three are centred on it.
class FurnaceCardComponent : public engine::Node {
public:
    FurnaceCardComponent(engine::Texture* emptyTexture, engine::Texture* lockedTexture);

    void setData(const CardVO* card);
    void setLock(bool isLocked) { m_lock->setVisible(isLocked); }
    bool getLocked() const { return m_lock->isVisible(); }
    /// Scales the card and the frame. The lock keeps its size.
    void setCardScale(float scale) { m_frame->setScale(scale); }

private:
    engine::Ref<engine::Sprite> m_frame, m_lock;
    engine::Ref<CardLayer> m_card;
};

/// The carousel of cheer slots. The one in the middle is large; a swipe moves on by one, as far as the first locked.
class FurnaceListComponent : public engine::ScrollView {
public:
    struct Shape {
        float centreScale = 1;
        float sideScale = 1;
        float gap = 0;       ///< From the middle card to its neighbours.
        float cellWidth = 0; ///< From one small card to the next.
    };

    FurnaceListComponent(engine::Size viewSize, const Shape& shape);

    void initFurnaceList(int count, engine::Texture* emptyTexture, engine::Texture* lockedTexture);
    /// `cards` has an entry for each slot.
    void setData(std::span<const engine::Weak<CardVO>> cards, int unlockedCount);
    /// Jumps there.
    void setSelectedIndex(int slot);
    int getCurrentSelectedIndex() const { return m_selected; }

    /// A swipe has ended on this slot.
    engine::Signal<int> settled;
    /// A tap while an unlocked slot is in the middle.
    engine::Signal<> tapped;

    engine::Vec2 minContainerOffset() const override { return offsetOf(lastSlot()); }
    engine::Vec2 maxContainerOffset() const override { return offsetOf(0); }
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;

private:
    void onScrolled() override;
    void glideTo(int slot);
    engine::Vec2 offsetOf(int slot) const { return {-m_shape.cellWidth * static_cast<float>(slot), 0}; }
    int lastSlot() const { return std::max(static_cast<int>(m_slots.size()) - 1, 0); }
    bool isSelectedLocked() const { return m_slots.empty() || m_slots[m_selected]->getLocked(); }

    Shape m_shape;
    std::vector<engine::Ref<FurnaceCardComponent>> m_slots;
    int m_selected = 0;
};
