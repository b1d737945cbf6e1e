/*
 * Lays out cheer slots as a carousel whose middle card is large and whose neighbours shrink with
 * distance. The scroll offset decides the place, scale and depth of the slots, and onScrolled
 * derives them anew from it. Touch handlers turn a drag into a tap or a step of one slot, and
 * glideTo moves the offset to the result. Call initFurnaceList once, as it appends, and before
 * setData.
 */
#include "Tactic/View/FurnaceListComponent.h"

#include "Common/UI/Cards/CardLayer.h"
#include "Main/Model/CardVO.h"

#include <cmath>

using namespace engine;

namespace {

constexpr float kShortestSwipe = 5;
constexpr float kGlideSeconds = 0.25f;

} // namespace

// The card later becomes a child of the frame and so scales with it. The lock is a sibling, which
// keeps its size.
FurnaceCardComponent::FurnaceCardComponent(Texture* emptyTexture, Texture* lockedTexture)
    : m_frame(make<Sprite>(emptyTexture)), m_lock(make<Sprite>(lockedTexture))
{
    m_frame->setFixedSize(CardLayer::kSize);
    addChild(m_frame);
    addChild(m_lock);
}

void FurnaceCardComponent::setData(const CardVO* card)
{
    if (card && !m_card) {
        m_card = CardLayer::createWithLoader();
        m_frame->addChild(m_card);
    }
    // No card has been shown here yet, so there is nothing to hide. Once made, the card layer is
    // hidden and reused.
    if (!m_card)
        return;
    m_card->setPosition(CardLayer::kSize.width / 2, CardLayer::kSize.height / 2);
    m_card->setVisible(card != nullptr);
    if (card)
        m_card->setData(card);
}

FurnaceListComponent::FurnaceListComponent(Size viewSize, const Shape& shape) : ScrollView(viewSize), m_shape(shape)
{
    setDirection(ScrollDirection::Horizontal);
}

void FurnaceListComponent::initFurnaceList(int count, Texture* emptyTexture, Texture* lockedTexture)
{
    for (int slot = 0; slot < count; ++slot)
        container()->addChild(m_slots.emplace_back(make<FurnaceCardComponent>(emptyTexture, lockedTexture)));
    onScrolled();
}

void FurnaceListComponent::setData(std::span<const Weak<CardVO>> cards, int unlockedCount)
{
    for (int slot = 0; slot < std::ssize(m_slots); ++slot) {
        m_slots[slot]->setLock(slot >= unlockedCount);
        // Slots from unlockedCount on get null, so a card left from earlier data is hidden under
        // the lock.
        m_slots[slot]->setData(slot < unlockedCount ? cards[slot].get() : nullptr);
    }
}

void FurnaceListComponent::setSelectedIndex(int slot)
{
    if (slot == m_selected)
        return;
    m_selected = std::clamp(slot, 0, lastSlot());
    setContentOffset(offsetOf(m_selected));
}

/// The first step away from the middle is the wide one, in which a card shrinks.
void FurnaceListComponent::onScrolled()
{
    const float scrolled = -contentOffset().x;
    const Vec2 middle{scrolled + viewSize().width / 2, viewSize().height / 2};
    for (int slot = 0; slot < std::ssize(m_slots); ++slot) {
        // Distance from the middle in slots. With cellWidth 100, gap 150 and scrolled 100, slot 1
        // is at 0, slot 2 at 150 and slot 3 at 150 + 100 = 250.
        const float steps = static_cast<float>(slot) - scrolled / m_shape.cellWidth;
        const float firstStep = std::clamp(steps, -1.f, 1.f);
        FurnaceCardComponent& card = *m_slots[slot];
        card.setPosition(middle + Vec2{firstStep * m_shape.gap + (steps - firstStep) * m_shape.cellWidth, 0});
        card.setCardScale(std::lerp(m_shape.centreScale, m_shape.sideScale, std::abs(firstStep)));
        card.setZOrder(std::abs(steps) < 0.5f ? 1 : 0);
    }
}

void FurnaceListComponent::onTouchMoved(Touch& touch)
{
    if (touch.travel().x >= 0 || !isSelectedLocked())
        ScrollView::onTouchMoved(touch);
}

void FurnaceListComponent::onTouchEnded(Touch& touch)
{
    if (!isDraggedBy(touch))
        return;
    const float way = touch.travel().x;
    if (std::abs(way) < kShortestSwipe) {
        glideTo(m_selected);
        if (!isSelectedLocked())
            tapped.emit();
        return;
    }
    // Read before glideTo changes m_selected. A leftward swipe from slot 2 goes to 3, or stays at
    // 2 if that is locked.
    const int forward = isSelectedLocked() ? 0 : 1;
    glideTo(m_selected + (way > 0 ? -1 : forward));
    settled.emit(m_selected);
}

void FurnaceListComponent::onTouchCancelled(Touch& touch)
{
    if (isDraggedBy(touch))
        glideTo(m_selected);
}

void FurnaceListComponent::glideTo(int slot)
{
    // The base class's touch end is not called from these handlers, so the drag has to be closed
    // here.
    endDrag();
    m_selected = std::clamp(slot, 0, lastSlot());
    animateContentOffset(offsetOf(m_selected), kGlideSeconds);
}
