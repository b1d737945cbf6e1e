#pragma once

#include "Fight/Action/ActionQueue.h"
#include "Fight/Model/RoundVO.h"

struct SkillActionInfo;
class TargetPerformAction;

/// Plays one skill: the caster's performance, each target's when the blow reaches it, and the effects on the cards.
/// It completes a moment after the last effect has; whatever is still moving then goes on until it is destroyed.
class UseSkillAction : public BaseAction {
public:
    explicit UseSkillAction(RoundVO round) : m_roundVO(std::make_shared<const RoundVO>(std::move(round))) {}

    void excute() override;
    void completeHandler(BaseAction* sender) override;

private:
    void queueEffects();
    bool hasPerformance() const;
    void perform();
    void onTargetEffectByPos(int pos);
    void useSkillCompleteHandler();

    std::shared_ptr<const RoundVO> m_roundVO;
    const SkillActionInfo* m_skillActionInfo = nullptr; ///< Null for a hero's skill, and for an unknown one.
    engine::Ref<ActionQueue> m_effectQueue;
    engine::Ref<BaseAction> m_skillPerform;
    std::vector<engine::Ref<TargetPerformAction>> m_targetPerforms;
};
