#pragma once

// A performance plays one list of elements of a skill action: the caster's, or that of one target.

#include "Fight/Action/ElementActions.h"

/// Owns the element actions that it has started, and completes at most once.
class Performance : public BaseAction {
public:
    explicit Performance(RoundRef round) : m_roundVO(std::move(round)) {}

    /// An element has reached an end that counts.
    void completeHandler(BaseAction*) override;

protected:
    /// Null if the settings lack the round's skill action.
    const SkillActionInfo* setting() const;
    void start(engine::Ref<BasePerformAction> element);

    RoundRef m_roundVO;

private:
    std::vector<engine::Ref<BasePerformAction>> m_elementActions;
    bool m_isCompleted = false;
};

/// A card's skill. It ends with the first of its attack motions, strikes or tutorial steps that does.
class SkillPerformAction : public Performance {
public:
    SkillPerformAction(RoundRef round, TrigListener onHit)
        : Performance(std::move(round)), m_trigListener(std::move(onHit))
    {}

    void excute() override;
    void completeHandler(BaseAction* sender) override;

private:
    void doElement(const SkillActionElement& element, const CardVO& caster);
    void doEffect(const SkillActionElement& element, const CardVO& caster);

    TrigListener m_trigListener;
};

/// A hero's skill: effects from its head to each target. It ends with the first of them, and at once without any.
class LeaderSkillPerformAction : public Performance {
public:
    using Performance::Performance;

    void excute() override;
};

/// How one target, a card or a hero, takes the blow. It plays only once, and nobody waits for it.
class TargetPerformAction : public Performance {
public:
    TargetPerformAction(RoundRef round, int pos) : Performance(std::move(round)) { m_targetPos = pos; }

    void excute() override;

private:
    void doElement(const SkillActionElement& element, const CardVO* card);

    bool m_performed = false;
};

namespace TargetElementCondition {
/// Whether the round's first effect of the element's "conditionEffect" on that position meets its condition.
bool checkCondition(int pos, const SkillActionElement& element, const RoundVO& round);
} // namespace TargetElementCondition
