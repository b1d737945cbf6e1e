#include "Fight/Action/UseSkillAction.h"

#include "Boss/BossNotifications.h"
#include "Boss/Model/BossProxy.h"
#include "Fight/Action/EffectActions.h"
#include "Fight/Action/Performances.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Fight/View/FightLayer.h"
#include "Fight/View/FightUIMediator.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "NeedForFight/Model/NeedForFightProxy.h"

using namespace engine;

namespace {

constexpr float kDefaultLastTime = 0.4f;

/// Whether the player has asked to skip the rest. Only a team fight's wish outlasts the answer.
bool takeSkipRequest()
{
    switch (auto& round = proxy<RoundProxy>(); round.m_fightType) {
    case FightType::TeamFightRecord: return proxy<NeedForFightProxy>().skipPlayback;
    case FightType::WorldBoss: return std::exchange(proxy<BossProxy>().m_skipFight, false);
    case FightType::Baal: return std::exchange(round.m_baalSkip, false);
    default: return false;
    }
}

void skipRest()
{
    mvc::send(ModuleNames::FIGHT, FightNotifications::FIGHT_CLEAR_ROUND);
    if (proxy<RoundProxy>().m_fightType == FightType::WorldBoss)
        mvc::send(ModuleNames::BOSS, BossNotifications::SHOW_BOSS_LAYER);
    else
        mvc::send(ModuleNames::FIGHT, FightNotifications::LEVEL_COMPLETED);
}

} // namespace

void UseSkillAction::excute()
{
    const int actionId = m_roundVO->m_skillActionId;
    logDebug("---------------------------------------------UseSkill skillId: {}", actionId);
    if (m_roundVO->m_isCardSkill)
        m_skillActionInfo = proxy<ConfigProxy>().skillAction(actionId);
    if (m_roundVO->m_isCardSkill && !m_skillActionInfo)
        logError("error,UseSkillAction::excute, not found skill in skillAction skillId:{} !!!!!!!!!", actionId);
    queueEffects();
    if (hasPerformance()) {
        perform();
    } else {
        m_effectQueue->excute();
        complete();
    }
}

void UseSkillAction::queueEffects()
{
    std::vector<Ref<BaseAction>> effects;
    for (const EffectVO& effect : m_roundVO->m_effectList) {
        if (const auto action = EffectFactory::getEffectAction(effect))
            effects.push_back(action);
        else
            logDebug("[ERROR]Hear nothing of effectType by {} !!!!", static_cast<int>(effect.type));
    }
    // An empty pool would not complete at the end of the performance.
    if (m_skillActionInfo && m_skillActionInfo->workType == WorkType::CastOnebyOne && !effects.empty())
        m_effectQueue = make<EffectActionPool>();
    else
        m_effectQueue = make<ParallelActionQueue>();
    for (const auto& action : effects)
        m_effectQueue->addAction(action);
}

bool UseSkillAction::hasPerformance() const
{
    const bool hasTargets = !m_roundVO->m_targetPosList.empty();
    if (!m_roundVO->m_isCardSkill)
        return hasTargets && m_roundVO->m_skillActionId != 0;
    return m_skillActionInfo && (hasTargets || m_skillActionInfo->workType == WorkType::Cinematic);
}

void UseSkillAction::perform()
{
    m_effectQueue->setCompelteListener(this);
    for (const int pos : m_roundVO->m_targetPosList)
        if (BattlePos::isHero(pos) || proxy<RoundProxy>().getCardVoByPos(pos))
            m_targetPerforms.push_back(make<TargetPerformAction>(m_roundVO, pos));
    if (FightLayer* screen = mediator<FightUIMediator>().getFightLayer())
        screen->markNextAttackers(*m_roundVO);

    if (m_roundVO->m_isCardSkill)
        m_skillPerform = make<SkillPerformAction>(m_roundVO, callback(this, &UseSkillAction::onTargetEffectByPos));
    else
        m_skillPerform = make<LeaderSkillPerformAction>(m_roundVO);
    m_skillPerform->setCompelteListener(this);
    m_skillPerform->excute();
}

void UseSkillAction::onTargetEffectByPos(int pos)
{
    for (TargetPerformAction* target : m_targetPerforms)
        if (target->m_targetPos == pos)
            target->excute();
    if (const auto pool = m_effectQueue.as<EffectActionPool>())
        pool->excuteById(pos);
    else
        m_effectQueue->excute();
}

void UseSkillAction::completeHandler(BaseAction* sender)
{
    if (sender != m_skillPerform) {
        scheduleOnce(&UseSkillAction::useSkillCompleteHandler,
                     m_skillActionInfo ? m_skillActionInfo->lastTime : kDefaultLastTime);
        return;
    }
    m_effectQueue->excute();
    for (TargetPerformAction* target : m_targetPerforms)
        target->excute();
}

void UseSkillAction::useSkillCompleteHandler()
{
    if (FightLayer* screen = mediator<FightUIMediator>().getFightLayer())
        screen->resetCardsPos();
    takeSkipRequest() ? skipRest() : complete();
}
