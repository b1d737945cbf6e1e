/*
 * Plays actions on nodes and keeps track of which run where. ActionRunner::run puts a run in the
 * ordered list that owns it and in the index by node, then starts its action; step moves the
 * actions on and ends those that are done. Ending a run takes it out of the index at once but only
 * clears its node in the list, and the close of step sweeps such runs out, so callbacks may stop
 * actions while the list is walked.
 */
#include "engine/action/Action.h"

#include "engine/action/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/scene/Node.h"

#include <utility>

namespace engine {

void Action::start(Node* target)
{
    m_target = target;
    m_elapsed = 0;
    onStart();
}

void Action::stop()
{
    if (!m_target)
        return;
    onStop();
    m_target = nullptr;
}

void Action::step(float seconds)
{
    m_elapsed += seconds;
    // A duration of 0 counts as done at once, so it is never divided by.
    update(Action::isDone() ? 1 : static_cast<float>(m_elapsed / m_duration));
}

bool Action::isDone() const
{
    return m_elapsed + kTimeTolerance >= m_duration;
}

Ref<Action> Action::reverse() const
{
    logDefect("{} has no reverse", typeName(typeid(*this)));
    return clone();
}

Action* ActionRunner::run(Node* node, Ref<Action> action)
{
    if (!node || !action)
        return nullptr;
    if (action->target())
        action = action->clone();
    // Stored before the start, so that a stop called from onStart finds the run.
    m_byNode.emplace(node, m_runs.emplace_back(std::make_unique<Run>(Run{node, action})).get());
    action->start(node);
    return action;
}

// A child of a composite has a target but no run of its own, so nothing is stopped for it.
void ActionRunner::stop(Action* action)
{
    if (!action)
        return;
    for (auto [each, last] = m_byNode.equal_range(action->target()); each != last; ++each)
        if (each->second->action == action)
            return end(*each->second);
}

void ActionRunner::stopAll(Node* node)
{
    // Looks the node up afresh each time, since onStop may change the index.
    for (auto found = m_byNode.find(node); found != m_byNode.end(); found = m_byNode.find(node))
        end(*found->second);
}

Action* ActionRunner::find(const Node* node, int tag) const
{
    for (auto [each, last] = m_byNode.equal_range(node); each != last; ++each)
        if (each->second->action->tag() == tag)
            return each->second->action;
    return nullptr;
}

std::size_t ActionRunner::count(const Node* node) const
{
    return m_byNode.count(node);
}

void ActionRunner::step(float seconds)
{
    // The runs, their nodes and their actions lie all over the heap: with the war's thousand moves the loop spent most
    // of its time waiting for each run and then for its node. So each run is asked for well ahead of its turn, and its
    // node and action once it has come.
    constexpr std::size_t kRunsAhead = 16, kNodesAhead = 8;
    // The count is taken beforehand, so runs that callbacks add wait for the next step.
    for (std::size_t i = 0, started = m_runs.size(); i < started; ++i) {
        if (i + kRunsAhead < started)
            __builtin_prefetch(m_runs[i + kRunsAhead].get());
        if (i + kNodesAhead < started) {
            const Run& ahead = *m_runs[i + kNodesAhead];
            __builtin_prefetch(ahead.node);
            __builtin_prefetch(ahead.action.get());
        }
        Run& run = *m_runs[i];
        if (!run.node || run.node->isPaused())
            continue;
        const Hold node(run.node);
        // end drops the run's own reference; this one keeps the action alive until its step has
        // returned.
        const Ref<Action> action = run.action;
        action->step(seconds);
        if (run.node && action->isDone())
            end(run);
    }
    std::erase_if(m_runs, [](const auto& run) { return !run->node; });
}

void ActionRunner::end(Run& run)
{
    auto entry = m_byNode.lower_bound(std::exchange(run.node, nullptr));
    // The run must still be in the index, as this search has no end check.
    while (entry->second != &run)
        ++entry;
    m_byNode.erase(entry);
    // Comes last, when the run is already unlisted, since onStop may call the runner again.
    std::exchange(run.action, nullptr)->stop();
}

} // namespace engine
