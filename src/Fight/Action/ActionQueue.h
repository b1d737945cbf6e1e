#pragma once

#include "engine/base/Object.h"

#include <string>

class BaseAction;

/// Hears that an action has completed. It is implemented by an engine object, which the action does not keep alive.
class ActionListener {
public:
    virtual ~ActionListener() = default;
    virtual void completeHandler(BaseAction* sender) = 0;
};

/// One step in the playback of a fight. It is started once, with `excute`, and calls `complete` once: at once, or any
/// number of frames later. Its listener may drop it on hearing that.
class BaseAction : public engine::Object, public ActionListener {
public:
    virtual void excute() {}
    virtual void complete();
    /// Nobody will hear of the completion; what is playing goes on.
    virtual void cancel() { m_completeListener = nullptr; }
    void completeHandler(BaseAction*) override {}
    void setCompelteListener(ActionListener* listener) { m_completeListener = listener; }

    std::string m_name;
    int m_targetPos = 0;       ///< The battle position that an effect belongs to.
    bool m_isExecuted = false; ///< An effect pool has started it.

private:
    engine::Weak<ActionListener> m_completeListener;
};

/// An action made of others, which it owns. It completes when they all have.
class ActionQueue : public BaseAction {
public:
    void addAction(engine::Ref<BaseAction> action);
    const std::vector<engine::Ref<BaseAction>>& actions() const { return m_actions; }
    void completeHandler(BaseAction* sender) override;

protected:
    /// Starts the children that are `wanted` and have not been started.
    void startWaiting(const std::function<bool(const BaseAction&)>& wanted);

    std::vector<engine::Ref<BaseAction>> m_actions;
    std::size_t m_completedCount = 0;
};

/// Plays its children one after another. Without any it never completes.
class SequenceActionQueue : public ActionQueue {
public:
    void excute() override;
    void completeHandler(BaseAction* sender) override;
    /// The child whose turn it is; null when all have completed.
    BaseAction* current() const;
};

/// Starts all its children at once. Without any it completes at once.
class ParallelActionQueue : public ActionQueue {
public:
    void excute() override;

private:
    bool m_isStarted = false;
};

/// The effects of one skill, each started when the skill reaches its target.
class EffectActionPool : public ActionQueue {
public:
    /// Starts the effects on one position. An empty pool completes here.
    void excuteById(int pos);
    /// Starts all that are left. An empty pool does not complete here.
    void excute() override;
};
