#pragma once

#include "engine/base/Object.h"
#include "engine/base/Singleton.h"

#include <map>

namespace engine {

class Node;

/// A change to a node over time. Build the usual ones with the functions of Actions.h and give them to
/// `Node::runAction`. An action runs on one node at a time: `clone` it for another.
///
/// For a new kind, derive from `ActionOf<Kind>` and override `update`, and `onStart` to read the node's state.
class Action : public Object {
public:
    static constexpr int kNoTag = -1;

    explicit Action(float duration = 0) : m_duration(duration > 0 ? duration : 0) {}
    Action(const Action& other) : Object(other), m_duration(other.m_duration), m_tag(other.m_tag) {}

    float duration() const { return m_duration; }
    float elapsed() const { return static_cast<float>(m_elapsed); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    /// The node that it runs on; null before the start and after the end.
    Node* target() const { return m_target; }

    void start(Node* target);
    void stop();
    /// Moves the action on by so many seconds.
    virtual void step(float seconds);
    /// Shows the state at `progress`: 0 is the start, 1 the end. An ease may overshoot either.
    virtual void update(float progress) = 0;
    virtual bool isDone() const;

    /// An action like this one that is not running.
    virtual Ref<Action> clone() const = 0;
    /// The action that undoes this one. Those that go to a fixed state have none: they log and give a copy.
    virtual Ref<Action> reverse() const;

protected:
    virtual void onStart() {}
    virtual void onStop() {}
    void setDuration(float duration) { m_duration = duration; }

private:
    float m_duration;
    double m_elapsed = 0;
    int m_tag = kNoTag;
    Node* m_target = nullptr;
};

/// An action that is cloned by its copy constructor.
template <class Kind>
class ActionOf : public Action {
public:
    using Action::Action;
    Ref<Action> clone() const override { return make<Kind>(static_cast<const Kind&>(*this)); }
};

/// Runs the actions of all nodes, in the order in which they were started. They wait while their node is paused or
/// off stage; its destructor stops them. `Node` has the short forms of these calls.
class ActionRunner : public Singleton<ActionRunner> {
public:
    /// Starts the action, or a copy of it if it is running already, and gives the one that runs.
    Action* run(Node* node, Ref<Action> action);
    void stop(Action* action);
    void stopAll(Node* node);
    /// The node's oldest running action with the tag, or null.
    Action* find(const Node* node, int tag) const;
    std::size_t count(const Node* node) const;

    void step(float seconds);

private:
    struct Run {
        Node* node; ///< Null once the run has ended.
        Ref<Action> action;
    };
    void end(Run& run);

    std::vector<std::unique_ptr<Run>> m_runs;
    std::multimap<const Node*, Run*> m_byNode;
};

} // namespace engine
