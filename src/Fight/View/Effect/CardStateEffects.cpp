/*
 * Chooses and builds the looping picture that marks a card's state. create() maps the state number
 * to a node but starts nothing; the animation appears only when startPlay() is called on the
 * result. The nodes never end by themselves, so the owner removes them when the state is over.
 */
#include "Fight/View/Effect/CardStateEffects.h"

#include "Common/UI/SequenceSprite.h"
#include "Fight/View/Effect/EffectClip.h"
#include "Fight/View/FightPictures.h"
#include "Main/Global.h"
#include "engine/action/Actions.h"

using namespace engine;

namespace {

constexpr int kFrozen = 6, kBanished = 7, kChilled = 8;
/// Odd ones strengthen attack, even ones defence.
constexpr int kFirstBuff = 11, kLastBuff = 18;
constexpr int kFps = 10;
constexpr float kScale = 1.5f;

class IceEffectNode : public CardStateEffectNode {
    void startPlay() override { addChild(loopingSequence(kFps, 5, FightPictures::kChill, kScale)); }
};

class AttackEffectNode : public CardStateEffectNode {
    void startPlay() override { addChild(loopingSequence(kFps, 5, FightPictures::kAttackBuff, kScale)); }
};

class DefenseEffectNode : public CardStateEffectNode {
    void startPlay() override { addChild(loopingSequence(kFps, 5, FightPictures::kDefenceBuff, kScale)); }
};

class BanishEffectNode : public CardStateEffectNode {
    void startPlay() override
    {
        const auto seal = Sprite::create("effect/state_banish.png");
        seal->setScale(kScale * Global::g_scale);
        seal->runAction(act::forever(act::rotateBy(2, 360)));
        addChild(seal);
    }
};

class AngerEffectNode : public CardStateEffectNode {
    // The flame comes a tenth of a second late, and not at all if the node is removed before that.
    void startPlay() override { scheduleOnce(&AngerEffectNode::ignite, 0.1f); }

    void ignite()
    {
        const auto flame = loopingSequence(kFps, 8, FightPictures::kAngerFlame, 0.8f);
        flame->openBlend(true);
        // The offset is in design units: at a g_scale of 0.5 it becomes (-55, -31).
        flame->setPosition(Vec2{-110, -62} * Global::g_scale);
        flame->setRotation(-30);
        addChild(flame);
    }
};

} // namespace

Ref<CardStateEffectNode> CardStateEffectNode::create(int state)
{
    // Two states share the ice picture.
    if (state == kFrozen || state == kChilled)
        return make<IceEffectNode>();
    if (state == kBanished)
        return make<BanishEffectNode>();
    if (state == kFullAnger)
        return make<AngerEffectNode>();
    // Has to come before the parity test, which would otherwise give every unknown number a buff
    // picture. 10 and 19 yield null, 11 the attack picture and 12 the defence one.
    if (state < kFirstBuff || state > kLastBuff)
        return nullptr;
    if (state % 2 == 1)
        return make<AttackEffectNode>();
    return make<DefenseEffectNode>();
}
