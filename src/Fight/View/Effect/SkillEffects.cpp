/*
 * Reads a skill effect's parameters and gives the effect nodes their shared tools. create() turns
 * the element's name into a node, which waits for play(). From there the node emits hit for
 * targets it strikes and ended once, through end() or announceEnd(). Timed hits and fog puffs
 * belong to the node and go when it is removed.
 */
#include "Fight/View/Effect/SkillEffects.h"

#include "Common/Util/StringUtil.h"
#include "Fight/View/Effect/AreaEffects.h"
#include "Fight/View/Effect/Projectiles.h"
#include "Fight/View/FightPictures.h"
#include "Main/Global.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/io/Numbers.h"
#include "engine/scene/Sprite.h"

#include <utility>

using namespace engine;

float EffectCue::number(std::string_view key, float fallback) const
{
    // The fallback stands in only for a missing key; a value of 0 in the data is kept.
    return element->hasParmByKey(key) ? toFloat(text(key)) : fallback;
}

float EffectCue::positive(std::string_view key, float fallback) const
{
    // Unlike number(), this also replaces zero and negative values, which makes the result fit to
    // divide by if the fallback is positive.
    return number(key) > 0 ? number(key) : fallback;
}

std::string EffectCue::file(std::string_view key) const
{
    // Elements count from 0 in the code and from 1 in file names, so element 0 puts "1" in place
    // of the mark.
    return ParamterStrUtil::substitute(text(key), "{$element}", std::to_string(cardElement + 1));
}

Ref<SkillEffectNode> SkillEffectNode::create(const EffectCue& cue)
{
    const std::string& kind = cue.element->name;
    // Must precede the plain bmpFrame test, which would catch the flying kind too.
    if (kind == "bmpFrame" && cue.element->testParmByKey("fly", "1"))
        return make<FlyEffect>(cue);
    if (kind == "bmpFrame")
        return make<FrameEffect>(cue);
    if (kind == "multistrike")
        return make<MultiStrikeFlyEffect>(cue);
    if (kind == "flySword")
        return make<FlySword>(cue);
    if (kind == "laser")
        return make<LaserEffect>(cue);
    if (kind == "light")
        return make<Lightning>(cue);
    if (kind == "cyclone")
        return make<CycloneEffect>(cue);
    if (kind == "fire")
        return make<FireEffect>(cue, FightPictures::kFlame, FightPictures::kFlameFog);
    if (kind == "Icicle")
        return make<FireEffect>(cue, FightPictures::kIcicle, FightPictures::kIcicleFog);
    if (kind == "stone")
        return make<StoneEffect>(cue);
    if (kind == "casr")
        return make<PlayCasrEffect>(cue);
    if (kind == "normalCasr")
        return make<NormalCasrEffect>(cue);
    // The caller has to expect null for a name that is not listed.
    return nullptr;
}

void SkillEffectNode::end()
{
    // The parent may hold the last reference, and the node is still needed to emit ended after its
    // removal.
    const Ref<Node> keepAlive = this;
    removeFromParent();
    announceEnd();
}

void SkillEffectNode::announceEnd()
{
    // An effect may announce its end early and call end() later; the flag lets only the first of
    // them through.
    if (!std::exchange(m_hasEnded, true))
        ended.emit();
}

void SkillEffectNode::hitOneByOne(float delay, float interval)
{
    for (const EffectCue::Target& target : m_cue.targets)
        after(std::exchange(delay, delay + interval), [this, pos = target.pos] { hit.emit(pos); });
}

void SkillEffectNode::addFogPuff(std::string_view file, Vec2 point, float scatter, float fadeSeconds)
{
    const auto puff = Sprite::create(file);
    puff->setPosition(point + Vec2{randomFloat(-scatter, scatter), randomFloat(-scatter, scatter)});
    puff->setOpacity(static_cast<std::uint8_t>(randomInt(155, 254)));
    puff->setRotation(randomFloat(0, 360));
    puff->setScale(randomFloat(0.3f, 0.5f) * Global::g_scale);
    puff->runAction(act::sequence(
        {act::spawn({act::scaleTo(0.15f, 0.8f * Global::g_scale), act::fadeTo(fadeSeconds + randomFloat(0, 0.2f), 0)}),
         act::removeSelf()}));
    // Lies behind the effect's other children. The point is in the node's own coordinates, so a
    // child's position can be passed as it is.
    addChild(puff, -1);
}
