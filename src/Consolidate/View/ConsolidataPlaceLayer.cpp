/*
 * Lays the material places on an ellipse around the main card, lets a finger turn them, and spins
 * them inwards in startAnimation(). The ring is moved through placeSlots(), and the positions it
 * sets decide which place is in front, so filling, drawing order and taps all ask
 * slotsFromTheFront(). m_turn is where the ring is now, m_restingTurn where it glides to after a
 * touch. While m_animating is set, touches have no effect; stopAnimation() clears it and emits
 * m_animationCompleteSignal, and reset() then makes the faded ring visible again.
 */
#include "Consolidate/View/ConsolidataPlaceLayer.h"

#include "Common/UI/SequenceSprite.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Main/Game.h"
#include "engine/action/Actions.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kTouchPriority = 2;
constexpr float kTapReach = 20;
constexpr float kSlotAngle = 45;
/// A swipe that goes this far towards the next place turns on to it.
constexpr float kRoundUpFrom = 0.2f;
constexpr float kGlideSeconds = 0.45f;
/// From the front; the main card lies at 6.
constexpr std::array kSlotZOrders{9, 8, 7, 6, 5, 5, 4, 3};

// The spiral is given in sixtieths of a second.
constexpr float kSpiralFrames = 125;
constexpr float kSpiralSeconds = kSpiralFrames / 60;
constexpr float kSpiralSpeed = 7;
constexpr float kSpiralAcceleration = 0.1f;
constexpr float kSpiralShrink = 0.992f;
constexpr float kSpiralLift = 100;
constexpr float kFramesPerHueCycle = 100;

constexpr std::string_view kFeedingSound = "500";
constexpr std::string_view kResetSound = "510";
constexpr const char* kStormPictures = "effects/Compose_storm/PIC_%02d.png";
constexpr int kStormFrames = 20;

/// The pure colour of a hue, in degrees.
Color colorOfHue(float hue)
{
    // For a hue of 120 the sector is 2. Red gets k = 1 and blue k = 3, which both clamp to 1 and
    // give 0; green gets k = 5, which clamps to 0 and gives 255.
    const auto channel = [sector = hue / 60](float offset) {
        const float k = std::fmod(offset + sector, 6.f);
        return static_cast<std::uint8_t>(255 * (1 - std::clamp(std::min(k, 4 - k), 0.f, 1.f)));
    };
    return {channel(5), channel(3), channel(1)};
}

} // namespace

void ConsolidataCardComponent::bind(Binder& layout)
{
    layout.member("card", m_card);
    layout.member("addTextureSprite", m_addFlag);
}

void ConsolidataCardComponent::setData(const CardVO* card)
{
    m_card->setData(card);
    m_card->setVisible(card != nullptr);
    setFlagVisible(!card);
}

void ConsolidataPlaceLayer::bind(Binder& layout)
{
    layout.members("slot{}", m_slots);
    layout.member("touchAreaNode", m_touchArea);
    layout.member("botNode", m_front);
    layout.member("topNode", m_back);
    layout.member("leftNode", m_left);
    layout.member("centerNode", m_centre);
    layout.member("mainCardContainer", m_mainCardContainer);
    layout.member("mainCard", m_mainCard);
    layout.member("movieNode", m_movieNode);
    layout.selector("onSelectLastMainCardClick", [this] {
        if (!m_animating)
            mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SELECT_LAST_COMPOSE_CARD);
    });
}

void ConsolidataPlaceLayer::onLoaded()
{
    enableTouches(kTouchPriority, false);
    // setMaterialCards() finds the front by position, so the places must lie on the ring before
    // they are filled.
    turnTo(0);
    // The storm begins in the frame of the feed's reply; its first picture, decoded there, took that frame 1.5 ms.
    const std::string firstStormPicture = formatText(kStormPictures, 0);
    TextureCache::instance().decodeAhead(std::span(&firstStormPicture, 1), this);
}

void ConsolidataPlaceLayer::initData()
{
    const auto& model = proxy<ConsolidataProxy>();
    setMainCard(model.m_selectedCard);
    setMaterialCards(model.m_materialCards);
}

void ConsolidataPlaceLayer::setMainCard(const CardVO* card)
{
    m_mainCard->setData(card);
    m_mainCard->setVisible(card != nullptr);
    for (const auto& slot : m_slots)
        slot->setVisible(card != nullptr);
}

// The order is that of the ring as it is turned now. Three materials fill the three nearest
// places, and the others are emptied and show their flag.
void ConsolidataPlaceLayer::setMaterialCards(const CardRules::Cards& materials)
{
    const Slots slots = slotsFromTheFront();
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i]->setData(i < materials.size() ? materials[i].get() : nullptr);
}

// The ring

ConsolidataPlaceLayer::Slots ConsolidataPlaceLayer::slotsFromTheFront() const
{
    Slots slots = m_slots;
    // Lower on the screen is nearer. Heights are rounded because two places that are level, such
    // as those at 225 and 315 degrees, may differ by a float error; of such a pair the left one
    // comes first.
    std::ranges::sort(slots, {},
                      [](const auto& slot) { return std::pair(std::lround(slot->position().y), slot->position().x); });
    return slots;
}

Vec2 ConsolidataPlaceLayer::radii() const
{
    return {m_centre->position().x - m_left->position().x, m_back->position().y - m_centre->position().y};
}

void ConsolidataPlaceLayer::turnTo(float degrees)
{
    m_turn = degrees;
    placeSlots(degrees, 1, 0);
}

void ConsolidataPlaceLayer::placeSlots(float degrees, float spread, float lift)
{
    const Vec2 reach = radii() * spread;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const float angle = toRadians(degrees + i * kSlotAngle);
        // With a spread of 1 this runs from 0 at the front to 1 at the back. A spread of 0.5
        // narrows it to 0.25 to 0.75, so the sizes draw together as the ring shrinks.
        const float depth = (std::sin(angle) * spread + 1) / 2;
        m_slots[i]->setPosition(m_centre->position() +
                                Vec2{std::cos(angle) * reach.x, std::sin(angle) * reach.y + lift});
        m_slots[i]->setScale(mix(m_front->scale(), m_back->scale(), depth));
    }
    // Sorted only after the loop, since the order follows from the positions just set.
    const Slots slots = slotsFromTheFront();
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i]->setZOrder(kSlotZOrders[i]);
}

bool ConsolidataPlaceLayer::onTouchBegan(Touch& touch)
{
    if (m_animating || !m_touchArea->containsWorldPoint(touch.location()))
        return false;
    // Stops a glide, so that the finger takes the ring over where it is.
    stopAllActions();
    return true;
}

void ConsolidataPlaceLayer::onTouchMoved(Touch& touch)
{
    // Dragging by one horizontal radius turns the ring by one place.
    if (!m_animating)
        turnTo(m_turn + touch.delta().x / radii().x * kSlotAngle);
}

void ConsolidataPlaceLayer::onTouchEnded(Touch& touch)
{
    const float travel = touch.travel().x;
    if (m_animating)
        return;
    if (std::abs(travel) >= kTapReach) {
        // Here a radius counts as four places. If it is 200, a swipe of 50 is 1 place, and one of
        // 70 is 1.4, which becomes ceil(1.2) = 2 places or 90 degrees. Whole places keep
        // m_restingTurn a multiple of 45.
        const float places = std::abs(travel) / radii().x * 180 / kSlotAngle;
        m_restingTurn += std::copysign(std::ceil(places - kRoundUpFrom) * kSlotAngle, travel);
    }
    // Needed after a tap as well, because onTouchBegan() may have stopped a glide halfway.
    glide();
    if (std::abs(travel) < kTapReach)
        tap(touch.location());
}

void ConsolidataPlaceLayer::onTouchCancelled(Touch&)
{
    if (!m_animating)
        glide();
}

void ConsolidataPlaceLayer::glide()
{
    runAction(act::eased(act::tween(kGlideSeconds, m_turn, m_restingTurn, [this](float turn) { turnTo(turn); }),
                         ease::sineOut));
}

void ConsolidataPlaceLayer::tap(Vec2 world)
{
    const Slots slots = slotsFromTheFront();
    // The search runs from the front, so the nearer of two overlapping places is hit. The first
    // four places win over the main card, which in turn wins over the four behind it. A miss has
    // index 8 and so counts as behind.
    const auto hit = std::ranges::find_if(
        slots, [&](const auto& slot) { return slot->isVisible() && slot->containsWorldPoint(world); });
    const bool isInFront = hit - slots.begin() < std::ssize(slots) / 2;
    if (!isInFront && m_mainCard->containsWorldPoint(world))
        m_mainCardSignal.emit();
    else if (hit != slots.end())
        m_materialSignal.emit();
}

// Feeding

void ConsolidataPlaceLayer::startAnimation()
{
    playSound(kFeedingSound);
    m_animating = true;
    for (const auto& slot : m_slots) {
        // A fade-in left from reset() would fight with the opacity that spiral() sets.
        slot->stopAllActions();
        slot->setFlagVisible(false);
    }
    startStorm();
    stopAllActions();
    runAction(act::sequence({act::tween(kSpiralSeconds, 0, kSpiralFrames, [this](float frame) { spiral(frame); }),
                             act::call(this, &ConsolidataPlaceLayer::stopAnimation)}));
}

void ConsolidataPlaceLayer::spiral(float frame)
{
    const float left = 1 - frame / kSpiralFrames;
    // The sum of a speed that starts at 7 degrees a frame and grows by 0.1: after 125 frames 125 *
    // (7 + 6.25) = 1656.25 degrees, about 4.6 turns. m_turn itself stays as it was.
    const float turned = frame * (kSpiralSpeed + frame * kSpiralAcceleration / 2);
    placeSlots(m_turn - turned, std::pow(kSpiralShrink, frame), left * kSpiralLift);
    for (const auto& slot : m_slots)
        slot->setOpacity(static_cast<std::uint8_t>(left * kOpaque));
}

void ConsolidataPlaceLayer::startStorm()
{
    m_movieNode->removeAllChildren();
    const auto storm = SequenceSprite::create(15, kStormFrames, kStormPictures);
    storm->openBlend(true);
    storm->m_isLoop = true;
    storm->play();
    // Holds a plain pointer, since the storm owns the action that owns this function; a Ref would
    // keep the storm alive through itself.
    const auto tint = [storm = storm.get()](float hue) { storm->setColor(colorOfHue(hue)); };
    const float cycle = kFramesPerHueCycle / 60;
    // The hues 0 and 360 are the same colour, so the second sweep joins the first without a jump.
    storm->runAction(act::sequence({act::tween(cycle, randomFloat(0, 360), 0, tint), act::tween(cycle, 360, 0, tint)}));
    m_movieNode->addChild(storm);
    m_storm = storm;
}

void ConsolidataPlaceLayer::stopAnimation()
{
    // Whether the tween ends or a caller cuts it short, the signal is emitted once for each
    // animation.
    if (!std::exchange(m_animating, false))
        return;
    stopAllActions();
    // Jumps to the last frame, so an early end also leaves the ring shrunken and invisible.
    spiral(kSpiralFrames);
    if (m_storm)
        m_storm->runAction(act::sequence({act::fadeOut(0.2f), act::removeSelf()}));
    m_animationCompleteSignal.emit();
}

void ConsolidataPlaceLayer::reset()
{
    // Also undoes the shrinking, as turnTo() places the ring at full spread. The flags hidden by
    // startAnimation() return only when setData() next empties a place.
    turnTo(m_restingTurn = 0);
    for (const auto& slot : m_slots)
        slot->runAction(act::fadeIn(1));
    playSound(kResetSound);
}
