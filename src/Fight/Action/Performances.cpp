#include "Fight/Action/Performances.h"

#include "Fight/Action/AnimationAction.h"
#include "Fight/Model/RoundProxy.h"
#include "Fight/View/CardComponent.h"
#include "Fight/View/FightLayer.h"
#include "Fight/View/FightUIMediator.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "engine/io/Numbers.h"

using namespace engine;

namespace {

FightUIMediator& stage()
{
    return mediator<FightUIMediator>();
}

} // namespace

const SkillActionInfo* Performance::setting() const
{
    return proxy<ConfigProxy>().skillAction(m_roundVO->m_skillActionId);
}

void Performance::start(Ref<BasePerformAction> element)
{
    m_elementActions.push_back(element);
    element->setCompelteListener(this);
    element->excute();
}

void Performance::completeHandler(BaseAction*)
{
    if (!std::exchange(m_isCompleted, true))
        complete();
}

void SkillPerformAction::excute()
{
    logDebug("skill sponsor performance skillid:{}", m_roundVO->m_skillActionId);
    const int pos = m_roundVO->m_casterPos;
    const Ref<CardVO> caster = proxy<RoundProxy>().getCardVoByPos(pos);
    CardComponent* view = stage().getCardComponent(pos);
    if (!caster || !view || !setting())
        return Performance::completeHandler(this);

    view->rest(stage().getPostionByDisplayPos(pos));
    view->startFloat();
    stage().getFightLayer()->playXuanzhong(m_roundVO->m_targetPosList);
    for (const SkillActionElement& element : setting()->perform)
        doElement(element, *caster);
}

void SkillPerformAction::doElement(const SkillActionElement& element, const CardVO& caster)
{
    logDebug("add skil action element:{} : {}", static_cast<int>(element.type), element.name);
    switch (element.type) {
    case ElementType::Animation:
        return start(
            make<AnimationAction>(element, stage().getCardComponent(caster.m_battlePos), m_roundVO, m_trigListener));
    case ElementType::PlayEffect: return doEffect(element, caster);
    case ElementType::PlaySound: return start(make<SoundAction>(element, caster.m_element));
    case ElementType::PlayCinematic: return start(make<PlayCinematicAction>(element));
    case ElementType::Unknown: return;
    }
}

void SkillPerformAction::doEffect(const SkillActionElement& element, const CardVO& caster)
{
    const auto& targets = m_roundVO->m_targetPosList;
    if (element.testParmByKey("fly", "1")) {
        for (const int pos : targets)
            start(make<PerformEffectAction>(element, *m_roundVO, &caster, caster.m_battlePos, pos));
        return;
    }
    const auto effect =
        make<PerformEffectAction>(element, *m_roundVO, &caster, caster.m_battlePos, m_roundVO->m_mainTargetPos);
    effect->sweepOver(targets, m_trigListener);
    start(effect);
}

void SkillPerformAction::completeHandler(BaseAction* sender)
{
    if (static_cast<const BasePerformAction*>(sender)->endsSkill())
        Performance::completeHandler(sender);
}

void LeaderSkillPerformAction::excute()
{
    bool hasEffects = false;
    if (const SkillActionInfo* info = setting()) {
        for (const SkillActionElement& element : info->perform) {
            if (element.type != ElementType::PlayEffect)
                continue;
            for (const int pos : m_roundVO->m_targetPosList) {
                start(make<PerformEffectAction>(element, *m_roundVO, nullptr, m_roundVO->m_casterPos, pos));
                hasEffects = true;
            }
        }
    }
    if (!hasEffects)
        completeHandler(this);
}

void TargetPerformAction::excute()
{
    if (std::exchange(m_performed, true) || !setting() || !stage().getFightLayer())
        return;
    logDebug("target performance {}", m_roundVO->m_skillActionId);
    const CardVO* card = proxy<RoundProxy>().getCardVoByPos(m_targetPos);
    for (const SkillActionElement& element : setting()->targetPerform)
        if (!card || TargetElementCondition::checkCondition(m_targetPos, element, *m_roundVO))
            doElement(element, card);
}

void TargetPerformAction::doElement(const SkillActionElement& element, const CardVO* card)
{
    if (element.type == ElementType::Animation && card)
        start(make<AnimationAction>(element, stage().getCardComponent(m_targetPos), m_roundVO));
    else if (element.type == ElementType::Animation)
        start(make<HeroAnimationAction>(element, m_targetPos));
    else if (element.type == ElementType::PlayEffect)
        start(make<PerformEffectAction>(element, *m_roundVO, card, m_targetPos, m_targetPos));
    else if (element.type == ElementType::PlaySound)
        start(make<SoundAction>(element, card ? card->m_element : quorvel::ELEM_GOLD));
}

bool TargetElementCondition::checkCondition(int pos, const SkillActionElement& element, const RoundVO& round)
{
    const std::string effectName = element.getParmByKey("conditionEffect");
    const std::string comparison = element.getParmByKey("conditionFunc");
    if (effectName.empty() || (comparison != "bigger" && comparison != "smaller" && comparison != "equal"))
        return true;
    const auto type = enum_convert::StringToEnum<quorvel::EffectType>(effectName);
    const EffectVO* effect = type == quorvel::EffectType::None ? nullptr : round.getEffectVo(pos, type);
    if (!effect)
        return false;
    const double excess = effect->value - toDouble(element.getParmByKey("conditionValue"));
    return comparison == "bigger" ? excess > 0 : comparison == "smaller" ? excess < 0 : std::abs(excess) < 0.0001;
}
