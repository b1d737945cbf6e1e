/*
 * Runs groups of fight actions in turn, together or by target. Completion travels upwards: a child
 * tells its queue, which counts it and, at the last one, completes and tells its own listener, so
 * queues can be nested.
 */
#include "Fight/Action/ActionQueue.h"

#include <utility>

using namespace engine;

void BaseAction::complete()
{
    // The listener may drop the last reference to this action while it is being told.
    const Ref<BaseAction> keepAlive = this;
    if (const auto listener = m_completeListener.lock())
        listener->completeHandler(this);
}

void ActionQueue::addAction(Ref<BaseAction> action)
{
    action->setCompelteListener(this);
    m_actions.push_back(std::move(action));
}

void ActionQueue::completeHandler(BaseAction*)
{
    if (++m_completedCount == m_actions.size())
        complete();
}

void ActionQueue::startWaiting(const std::function<bool(const BaseAction&)>& wanted)
{
    const Ref<ActionQueue> keepAlive = this;
    // Walks a copy, since a child may complete inside excute and lead to changes in the list. The
    // flag is set before the start, so a nested call skips that child.
    for (BaseAction* action : std::vector(m_actions)) {
        if (wanted(*action) && !std::exchange(action->m_isExecuted, true))
            action->excute();
    }
}

void SequenceActionQueue::excute()
{
    if (const Ref<BaseAction> action = current())
        action->excute();
}

void SequenceActionQueue::completeHandler(BaseAction* sender)
{
    // Counting comes first, so that current() already names the next child.
    ActionQueue::completeHandler(sender);
    excute();
}

BaseAction* SequenceActionQueue::current() const
{
    return m_completedCount < m_actions.size() ? m_actions[m_completedCount].get() : nullptr;
}

void ParallelActionQueue::excute()
{
    if (std::exchange(m_isStarted, true))
        return;
    if (m_actions.empty())
        complete();
    else
        startWaiting([](const BaseAction&) { return true; });
}

void EffectActionPool::excuteById(int pos)
{
    if (m_actions.empty())
        complete();
    else
        startWaiting([pos](const BaseAction& action) { return action.m_targetPos == pos; });
}

void EffectActionPool::excute()
{
    startWaiting([](const BaseAction&) { return true; });
}
