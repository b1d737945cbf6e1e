/*
 * Applies the effects of a skill to the fight's model and shows them on the screen. The factory at
 * the end turns an effect into an action, whose excute() fetches the fight layer and calls play().
 * What play() returns steers the rest: a positive number of seconds is waited out before
 * conclude() and completion, while 0 completes at once and skips conclude(). Effects on cards take
 * one more step, which looks up the card's view and model. Amounts are signed and get added to the
 * model's values, so damage has to come as a negative number.
 */
#include "Fight/Action/EffectActions.h"

#include "Cinematic/View/GuideLayers.h"
#include "Common/UI/FightTips.h"
#include "Common/Util/FilterUtil.h"
#include "Common/Util/Layouts.h"
#include "Fight/FightNotifications.h"
#include "Fight/FightSounds.h"
#include "Fight/Model/RoundProxy.h"
#include "Fight/View/CardComponent.h"
#include "Fight/View/Effect/Burn.h"
#include "Fight/View/Effect/EffectClip.h"
#include "Fight/View/FightLayer.h"
#include "Fight/View/FightOverlays.h"
#include "Fight/View/FightPictures.h"
#include "Fight/View/FightUIMediator.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/action/Actions.h"
#include "engine/layout/Timelines.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/MotionStreak.h"

using namespace engine;
using Global::g_scale;

namespace {

// The higher order puts a hurt text above a recovery text at the same place.
constexpr int kHurtTipsZOrder = 101, kRecoverTipsZOrder = 100;

FightUIMediator& stage()
{
    return mediator<FightUIMediator>();
}

/// The heroes' effects take any position but the own hero's for the enemy's.
int heroPosOf(int pos)
{
    return pos == BattlePos::kOwnHero ? pos : BattlePos::kEnemyHero;
}

/// The sum, kept between 0 and a limit whatever the server sends.
int changed(int value, int change, int limit = std::numeric_limits<int>::max())
{
    // The sum is made in 64 bits, so it cannot overflow before it is clamped. 30 with a change of
    // -50 gives 0, and 90 with 20 and a limit of 100 gives 100. A negative limit counts as 0,
    // because std::clamp needs its bounds in order.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} + change, 0, std::max(limit, 0)));
}

// Shared by the direct hit on a hero and the one that flies through a card. A value of 0 shows as
// a miss.
void hurtHero(FightLayer& screen, int pos, const EffectVO& effect)
{
    const Vec2 point = screen.placeOf(pos) - Vec2{0, pos == BattlePos::kEnemyHero ? 150 * g_scale : 0};
    stage().showTips(effect.value != 0 ? FightTips::createHurtTips(point, effect.value, effect.isCritical())
                                       : FightTips::createMissTips(point),
                     kHurtTipsZOrder);
    // The model changes first, because showHeroHp() is told the position but not the new hit
    // points.
    PlayerVO& hero = proxy<RoundProxy>().heroAt(pos);
    hero.m_hpNow = changed(hero.m_hpNow, effect.value);
    screen.showHeroHp(pos);
}

class BaseEffectAction : public BaseAction {
public:
    explicit BaseEffectAction(const EffectVO& effect) : m_effect(effect) { m_targetPos = effect.pos; }

    ~BaseEffectAction() override
    {
        // Props are held weakly, so one that has already left the screen and been freed is
        // skipped.
        for (const auto& prop : m_props)
            if (prop)
                prop->removeFromParent();
    }

    // Without a fight layer the action completes and leaves the model untouched.
    void excute() final
    {
        FightLayer* screen = stage().getFightLayer();
        if (const float seconds = screen ? play(*screen) : 0; seconds > 0)
            after(seconds, [this] { finish(); });
        else
            complete();
    }

protected:
    static constexpr float kAtOnce = 0;

    /// Gives the seconds until the effect is over.
    virtual float play(FightLayer& screen) = 0;
    /// What is left to do after those seconds.
    virtual void conclude(FightLayer&) {}
    /// The node leaves the screen with this action, at the latest.
    void addProp(Node* node) { m_props.emplace_back(node); }

    // A copy, so the effect can still be read after the wait, whatever the caller does with its
    // own.
    const EffectVO m_effect;

private:
    void finish()
    {
        // The layer is fetched again because it may have gone during the wait. Then conclude() is
        // skipped, but the action still completes, so whatever waits for it can go on.
        if (FightLayer* screen = stage().getFightLayer())
            conclude(*screen);
        complete();
    }

    std::vector<Weak<Node>> m_props;
};

/// An effect that needs a card at its position.
class CardEffectAction : public BaseEffectAction {
public:
    using BaseEffectAction::BaseEffectAction;

protected:
    virtual float play(CardComponent& view, CardVO& card) = 0;

    // Resolves the position and hands over to the other play(), which can rely on both the view
    // and its card being there.
    float play(FightLayer& screen) override
    {
        CardComponent* view = screen.getCardComponent(m_effect.pos);
        if (view && view->card())
            return play(*view, *view->card());
        logError("fatal error, not Found Card in postion \n displayPostion={}", m_effect.pos);
        return kAtOnce;
    }
};

class DamageEffectAction : public CardEffectAction {
    using CardEffectAction::CardEffectAction;

    float play(CardComponent& view, CardVO& card) override
    {
        logDebug("DamageEffectAction:,{}", m_effect.pos);
        showTips(view.position());
        // Reaching 0 does not remove the card here; its death is an effect of its own, played by
        // DieEffectAction.
        card.m_curHp = changed(card.m_curHp, m_effect.value);
        view.setHpValue(card.m_curHp);
        // Sent after the model has changed, so that a listener reading the hit points finds the
        // new ones.
        if (m_effect.pos == BattlePos::kEnemyMiddle && proxy<RoundProxy>().m_fightType == FightType::WorldBoss)
            mvc::send(ModuleNames::FIGHT, FightNotifications::BOSS_HP_UPDATED);
        return kAtOnce;
    }

    // A blocked hit shows the block text, plus the number if some damage came through. An
    // unblocked 0 shows a miss. The critical sound and shake need a value other than 0.
    void showTips(Vec2 point) const
    {
        if (m_effect.isBlocked()) {
            playSound(FightSounds::kBlock);
            stage().showTips(FightTips::createBlockTips(point), kHurtTipsZOrder);
        } else if (m_effect.value == 0) {
            stage().showTips(FightTips::createMissTips(point), kHurtTipsZOrder);
        }
        if (m_effect.value == 0)
            return;
        stage().showTips(FightTips::createHurtTips(point, m_effect.value, m_effect.isCritical()), kHurtTipsZOrder);
        if (m_effect.isCritical()) {
            playSound(FightSounds::kCritical);
            stage().shake(1, FightTips::kCriticalShake);
        }
    }
};

/// The next skill does not wait for the card to burn.
class DieEffectAction : public CardEffectAction {
    using CardEffectAction::CardEffectAction;

    // Completes while the card is still burning. The burn is a prop, so destroying the action
    // takes it off the screen even halfway through.
    float play(CardComponent& view, CardVO&) override
    {
        logDebug("die action cardPos {}", m_effect.pos);
        const auto burn = Burn::over(*view.head(), Burn::kCard);
        burn->ignited.connect(&view, [&view] {
            playSound(FightSounds::kCardDies);
            view.flashBrokenGlass();
        });
        // The view counts as died only once the fire is out, whereas the notification below goes
        // out as soon as the burn is set up.
        burn->burnedOut.connect(&view, [&view] { view.setDied(true); });
        addProp(burn);
        mvc::send(ModuleNames::FIGHT, FightNotifications::CHECK_YAO_CARD_IN_FIGHT);
        return kAtOnce;
    }
};

class HurtHeroEffectAction : public BaseEffectAction {
    using BaseEffectAction::BaseEffectAction;

    float play(FightLayer& screen) override
    {
        logDebug("damage value,{}", m_effect.value);
        // Any position but the own hero's ends up at the enemy hero, even that of an own card.
        hurtHero(screen, heroPosOf(m_effect.pos), m_effect);
        return kAtOnce;
    }
};

class HeroDieEffectAction : public BaseEffectAction {
    using BaseEffectAction::BaseEffectAction;
    static constexpr float kFadeSeconds = 0.2f;

    // Unlike a card's death, this one holds up the next action until the head has burned and
    // faded.
    float play(FightLayer& screen) override
    {
        Sprite* head = screen.getHead(heroPosOf(m_effect.pos));
        const auto burn = Burn::over(*head, Burn::kHero);
        burn->initMaskTexture(FightLayer::kHeroMask);
        FilterUtil::setDissolve(burn, true);
        FilterUtil::setGray(head, true);
        burn->burnedOut.connect(head, [head] {
            head->runAction(act::sequence({act::fadeOut(kFadeSeconds), act::hide()}));
        });
        addProp(burn);
        // Adds up the delay before the burn, the burn itself and the fade that follows it. A
        // change to one of these stages must show up in this sum, or the action completes too
        // early or too late.
        return Burn::kHero.delay + Burn::kHero.seconds + kFadeSeconds;
    }
};

// The value names a state here and is not an amount. Only the view is changed, not the card's
// model, and the action takes a second before the next can follow.
class AddStateAction : public CardEffectAction {
    using CardEffectAction::CardEffectAction;

    float play(CardComponent& view, CardVO&) override
    {
        logDebug("addState effect,{}", m_effect.value);
        view.addStateEffect(m_effect.value);
        return 1;
    }
};

class RemoveStateAction : public CardEffectAction {
    using CardEffectAction::CardEffectAction;

    float play(CardComponent& view, CardVO&) override
    {
        logDebug("removeState effect,{}", m_effect.value);
        view.removeStateEffect(m_effect.value);
        return kAtOnce;
    }
};

// Heals either a hero or a card, depending on the position.
class RecoverEffectAction : public CardEffectAction {
    using CardEffectAction::CardEffectAction;

    float play(FightLayer& screen) override
    {
        // Heroes keep their hit points in PlayerVO, so they are dealt with before any card is
        // looked up. For a card, the base class finds it and calls back the overload below.
        if (!BattlePos::isHero(m_effect.pos))
            return CardEffectAction::play(screen);
        PlayerVO& hero = proxy<RoundProxy>().heroAt(m_effect.pos);
        heal(hero.m_hpNow, hero.m_hpMax);
        screen.showHeroHp(m_effect.pos);
        return kAtOnce;
    }

    float play(CardComponent& view, CardVO& card) override
    {
        heal(card.m_curHp, card.m_hp);
        view.setHpValue(card.m_curHp);
        return kAtOnce;
    }

    /// The dead are not healed. The text gives the whole amount, even if less was missing.
    void heal(int& hp, int maximum) const
    {
        if (hp < 1)
            return;
        // changed() reads the old hit points before std::exchange overwrites them. With 90 of 100
        // and a value of 30, the card ends at 100 and the text says 30; with 100 of 100 nothing
        // changes and no text appears.
        const int before = std::exchange(hp, changed(hp, m_effect.value, maximum));
        if (hp > before)
            stage().showTips(FightTips::createRecoverTips(stage().getPostionByDisplayPos(m_effect.pos), m_effect.value),
                             kRecoverTipsZOrder);
    }
};

class AngerEffectAction : public CardEffectAction {
    using CardEffectAction::CardEffectAction;

    float play(CardComponent& view, CardVO& card) override
    {
        logDebug("anger value,{}", m_effect.value);
        // Anger stays between 0 and full, so a surplus is lost and a negative change cannot take
        // it below 0.
        card.m_anger = changed(card.m_anger, m_effect.value, RoundProxy::kFullAnger);
        view.setAngerValue(card.m_anger);
        return kAtOnce;
    }
};

class AddLeaderSkillAction : public BaseEffectAction {
    using BaseEffectAction::BaseEffectAction;

    float play(FightLayer& screen) override
    {
        logDebug("--->> AddLeaderSkillAction {} to {}", m_effect.value, m_effect.pos);
        FightDomainaniceLayer* panel = screen.dominancePanel(heroPosOf(m_effect.pos));
        panel->setVisible(true);
        panel->setSkillId(m_effect.value);
        playTimeline(panel, "animaion");
        return kAtOnce;
    }
};

class RemoveLeaderSkillAction : public BaseEffectAction {
    using BaseEffectAction::BaseEffectAction;

    float play(FightLayer& screen) override
    {
        logDebug("---<< RemoveLeaderSkillAction {} to {}", m_effect.value, m_effect.pos);
        // Uses the same mapping of positions as AddLeaderSkillAction, so both find the same panel.
        screen.dominancePanel(heroPosOf(m_effect.pos))->setVisible(false);
        return kAtOnce;
    }
};

/// Damage that flies on from a card to the hero behind it.
class ThroughEffectAction : public BaseEffectAction {
public:
    // The names are bare pointers, so they must point to text that outlives the action.
    struct Look {
        const char* head;
        const char* streak;
        const char* sound;
    };

    ThroughEffectAction(const EffectVO& effect, const Look& look) : BaseEffectAction(effect), m_look(look) {}

private:
    // Distance per second, averaged over the eased flight: 400 takes half a second.
    static constexpr float kSpeed = 800;

    // Goes by the card's side, unlike heroPosOf(), which would send an own card's position to the
    // enemy hero.
    int heroPos() const { return BattlePos::isOwnSide(m_effect.pos) ? BattlePos::kOwnHero : BattlePos::kEnemyHero; }
    float upwards() const { return heroPos() == BattlePos::kEnemyHero ? 1 : -1; }

    float play(FightLayer& screen) override
    {
        const Vec2 start = screen.placeOf(m_effect.pos);
        const Vec2 hero = screen.placeOf(heroPos());
        // The minimum distance of 1 keeps the time above 0. With 0 seconds excute() would complete
        // without conclude(), and the hero would take no damage.
        const float seconds = std::max(start.distanceTo(hero), 1.f) / kSpeed;
        const Vec2 bend{0, start.distanceTo(hero) * 0.125f * upwards()};
        // The bend counts once halved in the mix and once in full. From (0, 0) to an enemy hero at
        // (0, 800) with a scale of 1, the bend is (0, 100) and the control point is (25, 450) plus
        // the bend, so (25, 550).
        const Vec2 control = mix(start, hero + Vec2{50 * g_scale, 0} + bend, 0.5f) + bend;
        const auto flight =
            act::eased(act::bezierTo(seconds, start, control, hero + Vec2{-30 * g_scale, 10}), ease::in(2.2f));

        const Ref<Node> head = EffectClip::looping(m_look.head, 0);
        head->setScale(0.6f * g_scale);
        const Ref<Node> streak =
            make<MotionStreak>(0.3f, 0.5f, 30 * g_scale, colors::White, TextureCache::instance().load(m_look.streak));
        for (Node* part : {streak, head}) {
            part->setPosition(start);
            // Each part flies on its own clone of the motion and removes itself on arrival.
            part->runAction(act::sequence({flight->clone(), act::removeSelf()}));
            stage().addEffect(part);
            addProp(part);
        }
        return seconds;
    }

    void conclude(FightLayer& screen) override
    {
        // The damage falls due on arrival, not at the start of the flight.
        hurtHero(screen, heroPos(), m_effect);
        const float away = upwards() * g_scale;
        // The three moves add up to zero, as 20 - 22 + 2 and 60 - 68 + 8 show, so the head ends
        // where it began. The action does not wait for them.
        screen.getHead(heroPos())->runAction(
            act::sequence({act::moveBy(0.09f, Vec2{20, 60} * away), act::moveBy(0.0675f, Vec2{-22, -68} * away),
                           act::moveBy(0.0675f, Vec2{2, 8} * away)}));
        playSound(m_look.sound);
    }

    Look m_look;
};

// Differs from SputteringEffectAction only in its pictures and sound.
struct PenetrateEffectAction : ThroughEffectAction {
    explicit PenetrateEffectAction(const EffectVO& effect)
        : ThroughEffectAction(
              effect, {FightPictures::kPenetrate.head, FightPictures::kPenetrate.streak, FightSounds::kPenetrate})
    {}
};

struct SputteringEffectAction : ThroughEffectAction {
    explicit SputteringEffectAction(const EffectVO& effect)
        : ThroughEffectAction(
              effect, {FightPictures::kSputtering.head, FightPictures::kSputtering.streak, FightSounds::kSplash})
    {}
};

/// In the story's opening fight a great hero takes a card's place.
class ReplaceCardAction : public BaseEffectAction {
    using BaseEffectAction::BaseEffectAction;
    static constexpr int kReplacementTemplate = 3573;

    float play(FightLayer& screen) override
    {
        const auto arrival = readLayout<GuideReplaceTacticLayer>("guide_jin_replace_tactic.ccbi");
        // Added to the layer's parent, so it is not a child of the fight layer itself.
        screen.parent()->addChild(arrival, kHurtTipsZOrder);
        addProp(arrival);
        return 1.33f;
    }

    void conclude(FightLayer& screen) override
    {
        CardVO* card = proxy<RoundProxy>().getCardVoByPos(m_effect.pos);
        if (!card)
            return logError("error, replaceAction cardVo is NULL, postion:{}", m_effect.pos);
        // Both lookups come before anything is overwritten, so a failure leaves the old card as it
        // was.
        const auto replacement = PlayerProxy::createCardVo(kReplacementTemplate, 1);
        if (!replacement)
            return logError("error, replaceAction replaceVo is NULL, {}", kReplacementTemplate);
        *card = *replacement;
        // The card was overwritten in place, so pointers to it stay valid, but its position was
        // overwritten too and has to be set again. The view gets the card last, when its position,
        // hit points and anger are all in place.
        card->m_battlePos = m_effect.pos;
        card->m_curHp = card->m_hp;
        card->m_anger = RoundProxy::kFullAnger;
        screen.getCardComponent(m_effect.pos)->setCardData(card);
    }
};

} // namespace

Ref<BaseAction> EffectFactory::getEffectAction(const EffectVO& effect)
{
    using enum quorvel::EffectType;
    // States and buffs share their actions, and rebound damage is played like any other damage.
    switch (effect.type) {
    case Damage:
    case BlockReboundDamage: return make<DamageEffectAction>(effect);
    case Die: return make<DieEffectAction>(effect);
    case HurtHero: return make<HurtHeroEffectAction>(effect);
    case HeroDie: return make<HeroDieEffectAction>(effect);
    case AddState:
    case AddBuff: return make<AddStateAction>(effect);
    case RemoveState:
    case RemoveBuff: return make<RemoveStateAction>(effect);
    case Recover: return make<RecoverEffectAction>(effect);
    case Anger: return make<AngerEffectAction>(effect);
    case CastLeaderSkill: return make<AddLeaderSkillAction>(effect);
    case LeaderSkillDisappear: return make<RemoveLeaderSkillAction>(effect);
    case Penetrate: return make<PenetrateEffectAction>(effect);
    case Sputtering: return make<SputteringEffectAction>(effect);
    case ReplaceCard: return make<ReplaceCardAction>(effect);
    case None: break;
    }
    // Reached for None and for any value without a case above.
    return nullptr;
}
