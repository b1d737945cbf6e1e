/*
 * Plays one step of a skill on a card, choosing the motion by the element's name. Most motions are
 * built as a sequence and handed to move, which runs it on the card and separately schedules this
 * action's completion after the same time. An attack also involves the target's card, a background
 * picture and a callback for the hit. Offsets are multiplied by facing(), so that the two sides
 * mirror each other, and places are asked of the stage by display position.
 */
#include "Fight/Action/AnimationAction.h"

#include "Fight/View/CardComponent.h"
#include "Fight/View/Effect/EffectClip.h"
#include "Fight/View/FightLayer.h"
#include "Fight/View/FightUIMediator.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/CardVO.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace engine::act;
using Global::g_scale;

namespace {

constexpr std::string_view kAttack = "normalAttack";
constexpr int kTrailOfElement = 0;
constexpr int kAttackBackgroundZOrder = 5;
constexpr float kBossAttackSeconds = 1;
constexpr float kTrailToHit = 0.2f;
/// The motions are timed in multiples of this.
constexpr float kBeat = 0.0075f;

/// The trail that an attack's name ends in, from 1 to 5; nothing if the name is not an attack's.
std::optional<int> trailOf(std::string_view name)
{
    // The bare name gives 0, which showTrail later replaces by a trail for the card's element.
    // "normalAttack3" gives 3, while "normalAttack6" and "normalAttack12" give nothing.
    if (name == kAttack)
        return kTrailOfElement;
    if (name.starts_with(kAttack) && name.size() == kAttack.size() + 1 && name.back() >= '1' && name.back() <= '5')
        return name.back() - '0';
    return std::nullopt;
}

FightUIMediator& stage()
{
    return mediator<FightUIMediator>();
}

void returnToPlace(CardComponent* view)
{
    // Null is expected here: only an attack sets the second card that the destructor passes.
    if (view)
        view->rest(stage().getPostionByDisplayPos(view->m_displayPos));
}

/// The blur that a dodging card leaves, on the one side and then on the other.
Ref<Action> dodgeWake(Sprite* wake, bool onTheLeft, float scaleY)
{
    // Runs when the sequence reaches it, not when it is built. The second wake needs this reset,
    // because the first leaves the sprite at half width and at opacity 153.
    const auto turn = [=] {
        wake->setFlipX(!onTheLeft);
        wake->setAnchor({onTheLeft ? 1 : 0, 0.5f});
        wake->setScale(1, scaleY);
        wake->setOpacity(Node::kOpaque);
    };
    return sequence({call(turn), spawn({scaleTo(0.2f, 0.5f, 1), fadeTo(0.2f, 153)})});
}

} // namespace

AnimationAction::AnimationAction(const SkillActionElement& element, CardComponent* view, RoundRef round,
                                 TrigListener onHit)
    : BasePerformAction(element), m_cardComponent(view), m_roundVO(std::move(round)), m_trigListener(std::move(onHit))
{}

AnimationAction::~AnimationAction()
{
    if (m_attackBackground)
        m_attackBackground->removeFromParent();
    // An action dropped in mid-motion may leave its cards shifted, scaled or faded out, so they
    // are put back. After a normal end m_isMoving is false and the cards are left alone.
    if (m_isMoving && m_cardComponent && m_cardComponent->isRunning()) {
        returnToPlace(m_cardComponent);
        returnToPlace(m_attackedComponent);
    }
}

bool AnimationAction::endsSkill() const
{
    // The optional is tested for holding a value, so the plain attack counts although its trail is
    // 0.
    return trailOf(m_element.name) || m_element.name == "waitTime" || m_element.name == "bossAttack";
}

void AnimationAction::excute()
{
    // A card that is missing or has no hit points left skips its motion, but the action still
    // completes, or a queue waiting for it would stop here.
    if (m_cardComponent && m_cardComponent->card() && m_cardComponent->card()->m_curHp > 0)
        BasePerformAction::excute();
    else
        complete();
}

void AnimationAction::play()
{
    const std::string& name = m_element.name;
    if (!m_cardComponent || name == "waitTime")
        complete();
    else if (const auto trail = trailOf(name))
        attack(*trail);
    else if (name == "hitted")
        recoil();
    else if (name == "normalHitted")
        stagger();
    else if (name == "miss")
        dodge();
    else if (name == "fireAttack")
        castBounce();
    else if (name == "bossAttack") {
        // The motion is the card's own, so a fixed wait ends the action. As move is not used, the
        // destructor will not put this card back.
        m_cardComponent->playBossAttack();
        scheduleOnce(&AnimationAction::actionComplete, kBossAttackSeconds);
    }
}

void AnimationAction::move(Steps steps)
{
    m_isMoving = true;
    const auto motion = sequence(steps);
    // The wait is this action's own, so the skill goes on even if another motion takes the card over.
    scheduleOnce(&AnimationAction::actionComplete, motion->duration());
    m_cardComponent->runAction(motion);
}

void AnimationAction::actionComplete()
{
    // Cleared before completing, because the listener may then drop this action and the destructor
    // must not disturb the cards.
    m_isMoving = false;
    if (m_attackBackground)
        m_attackBackground->removeFromParent();
    complete();
}

float AnimationAction::facing() const
{
    return BattlePos::isOwnSide(m_cardComponent->m_displayPos) ? 1 : -1;
}

/// The card leaps beside its target, whirls through it, and leaps home.
void AnimationAction::attack(int trail)
{
    // Only the first target is visited. Without one, or without a card there, the action completes
    // at once.
    const auto& targets = m_roundVO->m_targetPosList;
    m_attackedComponent = targets.empty() ? nullptr : stage().getCardComponent(targets.front());
    if (!m_attackedComponent)
        return complete();
    showAttackBackground();
    // endAttack, the last step of the motion, undoes these three calls; a change here needs its
    // counterpart there.
    m_attackedComponent->setTop(true);
    m_cardComponent->setTop(true);
    m_cardComponent->stopFloat();

    // For a target 100 wide and 200 high, an own card lands 74 to the right and 84 below its
    // centre, an opposing one 74 to the left and 84 above. It drops from 120 higher.
    const Size target = m_attackedComponent->contentSize();
    const Vec2 beside =
        stage().getPostionByDisplayPos(targets.front()) + Vec2{0.74f * target.width, -0.42f * target.height} * facing();
    const float drop = 0.6f * target.height;
    // Takes 101 beats, about 0.76 s: 19 for each leap, 6 and 7 for the pauses after them, 10 for
    // the strike and 40 for the 0.3 s delay.
    move({leapTo(beside, drop), delay(6 * kBeat), strike(trail), delay(0.3f),
          leapTo(stage().getPostionByDisplayPos(m_cardComponent->m_displayPos), drop), delay(7 * kBeat),
          call(this, &AnimationAction::endAttack)});
}

void AnimationAction::showAttackBackground()
{
    const auto seat = Sprite::create("allinternal/fight/card_attack_bg.png");
    // Anchored at the edge behind the card and moved back by half its height, the picture is
    // centred on the card at full size and grows forwards from that edge.
    seat->setAnchor({0.5f, facing() > 0 ? 0 : 1});
    seat->setPosition(m_cardComponent->position() - Vec2{0, facing() * seat->contentSize().height / 2});
    seat->runAction(sequence({scaleTo(0.2f, 0.8f), scaleTo(0.1f, 0.75f), scaleTo(1, 1)}));
    stage().getFightLayer()->addChild(seat, kAttackBackgroundZOrder);
    m_attackBackground = seat;
}

/// The card vanishes upwards in a blur, and drops onto the place from above.
Ref<Action> AnimationAction::leapTo(Vec2 place, float drop)
{
    // A bare pointer is enough, since the card itself runs this motion; a Ref would make the card
    // hold itself.
    const auto blur = [view = m_cardComponent.get()](bool on) { return call([=] { view->setBlur(on); }); };
    const auto dust = [this](const char* effect) { return call(this, [this, effect] { showDust(effect); }); };
    // The jump to the new place comes after the fade-out, so it is not seen. It is absolute, so
    // the small shifts before it do not add up, and the fall by the same drop ends exactly on the
    // place. The act:: is needed because the parameter hides the function's name.
    return sequence({
        blur(true),
        spawn({scaleBy(5 * kBeat, 0, -0.05f), moveBy(5 * kBeat, {0, -10 * g_scale})}),
        dust("fight_startMove"),
        spawn({scaleTo(6 * kBeat, 1, 1.7f), fadeOut(6 * kBeat), moveBy(6 * kBeat, {0, 26 * g_scale})}),
        act::place(place + Vec2{0, drop}),
        dust("fight_fallMove"),
        spawn({fadeIn(kBeat), scaleTo(8 * kBeat, 1), moveBy(8 * kBeat, {0, -drop})}),
        blur(false),
    });
}

Ref<Action> AnimationAction::strike(int trail)
{
    // The hop up and down cancel out, and the last steps reset scale and rotation, so the leap
    // home starts from an upright card. Steps of zero length are poses, several of them held for
    // one beat.
    const Vec2 hop{0, 100 * g_scale};
    const auto beat = delay(kBeat);
    return sequence({scaleTo(0, 1.1f, 0.9f), beat, scaleTo(0, 1.2f, 0.8f), beat, moveBy(0, hop),
                     call(this, [this, trail] { showTrail(trail); }), beat, rotateTo(0, 30), beat, scaleTo(0, 1.1f),
                     beat, scaleTo(0, 1.1f, 0.9f), rotateBy(5 * kBeat, 150), moveBy(0, -hop), scaleTo(0, 1),
                     rotateTo(0, 0)});
}

void AnimationAction::showDust(const char* effect)
{
    const auto dust = EffectClip::once(effect, 30);
    dust->setScale(g_scale);
    // Read when the step is reached: the first dust lies where the card leaves, the second where
    // it reappears above its landing place.
    dust->setPosition(m_cardComponent->position());
    stage().addEffect(dust);
}

void AnimationAction::showTrail(int trail)
{
    // An element of 0 gives trail 1, an element of 2 gives trail 3; a view without a card uses 1.
    if (trail == kTrailOfElement)
        trail = m_cardComponent->card() ? m_cardComponent->card()->m_element + 1 : 1;
    const auto light = Sprite::create("effect/pugong_daoguang_light_1.png");
    light->setRotation(randomFloat(-5, 5));
    const auto slash = EffectClip::once(formatText("pugong_daoguang_%d", trail), 15, light, 3);
    slash->setPosition(m_attackedComponent->position());
    // For the opposing side the scale is negative on both axes, which turns the slash by half a
    // circle.
    slash->setScale(2 * facing() * g_scale);
    stage().addEffect(slash);
    // The slash appears 27 beats into the attack, at about 0.20 s, so the hit is reported at about
    // 0.40 s, before the action completes. The list cannot be empty here, as attack has checked
    // it.
    if (m_trigListener)
        after(kTrailToHit, [this] { m_trigListener(m_roundVO->m_targetPosList.front()); });
}

void AnimationAction::endAttack()
{
    m_cardComponent->startFloat();
    m_cardComponent->setTop(false);
    m_attackedComponent->setTop(false);
}

void AnimationAction::recoil()
{
    const float length = facing() * g_scale;
    const Vec2 home = stage().getPostionByDisplayPos(m_cardComponent->m_displayPos);
    m_cardComponent->setTop(true);
    // Thrown back with a random sidestep, shaken to one side and back, then moved to an absolute
    // home position, which clears the random part. It lasts 64 beats, 0.48 s.
    move({spawn({moveBy(15 * kBeat, Vec2{randomFloat(-20, 20), -90} * length), scaleTo(15 * kBeat, 1.3f)}),
          spawn({moveBy(7 * kBeat, {45 * length, 0}), scaleTo(7 * kBeat, 1.2f)}), moveBy(7 * kBeat, {-45 * length, 0}),
          delay(20 * kBeat), spawn({moveTo(15 * kBeat, home), scaleTo(15 * kBeat, 1)}),
          call([view = m_cardComponent.get()] { view->setTop(false); })});
}

/// Knocked askew, held there, and set upright again.
void AnimationAction::stagger()
{
    struct Pose {
        float rotation;
        Vec2 skew, scale;
    };
    static constexpr std::array<Pose, 6> kPoses{{{10.857f, {0, 0}, {1.072f, 1.008f}},
                                                 {10.857f, {6.58f, -6.243f}, {1.008f, 1.029f}},
                                                 {10.857f, {9.784f, -3.038f}, {0.944f, 1.114f}},
                                                 {14.704f, {9.765f, -3.038f}, {0.858f, 1.072f}},
                                                 {14.704f, {0.109f, 9.782f}, {0.944f, 1.2f}},
                                                 {0, {0, 0}, {1, 1}}}};
    const float side = facing();
    const auto pose = [side](std::size_t index, float seconds) {
        const auto& [rotation, skew, scale] = kPoses[index];
        // Mirroring for the other side negates the rotation and swaps the two skews.
        return spawn({rotateTo(seconds, rotation * side), scaleTo(seconds, scale.x, scale.y),
                      side > 0 ? skewTo(seconds, skew.x, skew.y) : skewTo(seconds, skew.y, skew.x)});
    };
    // The knocked poses are reached after 9 beats, just as the shove begins, and both tracks turn
    // back at beat 60. The poses last 99 beats and the shove 80, so the poses decide when the
    // action completes. The last pose must be the upright one.
    auto poses = sequence({pose(0, 3 * kBeat), pose(1, 3 * kBeat), pose(2, 3 * kBeat), delay(51 * kBeat),
                           pose(3, 13 * kBeat), pose(4, 13 * kBeat), pose(5, 13 * kBeat)});
    auto shove = sequence({delay(9 * kBeat), moveBy(3 * kBeat, Vec2{64, -128} * (side * g_scale)), delay(5 * kBeat),
                           moveBy(3 * kBeat, Vec2{-22.5f, 45} * (side * g_scale)), delay(40 * kBeat),
                           moveTo(20 * kBeat, stage().getPostionByDisplayPos(m_cardComponent->m_displayPos))});
    move({spawn({std::move(poses), std::move(shove)})});
}

void AnimationAction::dodge()
{
    const auto wake = Sprite::create("allinternal/fight/fight_tip_miss2.png");
    const float scaleY = wake->contentSize().height / m_cardComponent->contentSize().height;
    // The blur is a child of the card, so its position is in the card's own space and it travels
    // along.
    wake->setPosition(m_cardComponent->contentSize().center());
    wake->setOpacity(0);
    // An own card dodges to the right first, so its blur starts on the left; the other side is
    // reversed. The blur lasts 0.4 s, within the motion's 0.5 s, and then removes itself.
    wake->runAction(
        sequence({dodgeWake(wake, facing() > 0, scaleY), dodgeWake(wake, facing() < 0, scaleY), removeSelf()}));
    m_cardComponent->addChild(wake);

    const Vec2 aside{300 * facing() * g_scale, 0};
    m_cardComponent->setTop(true);
    move({moveBy(0.25f, aside), moveBy(0.25f, -aside), call([view = m_cardComponent.get()] { view->setTop(false); })});
}

void AnimationAction::castBounce()
{
    constexpr float kSeconds = 13.5f * kBeat;
    // Both halves use the same vector with opposite signs, so the card ends where it began, after
    // 27 beats or about 0.2 s.
    const Vec2 forward{0, 40 * facing() * g_scale};
    move({spawn({scaleTo(kSeconds, 1.15f), moveBy(kSeconds, forward)}),
          spawn({scaleTo(kSeconds, 1), moveBy(kSeconds, -forward)})});
}
