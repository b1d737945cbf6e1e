// The named animations that a layout gives to a node.
#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TimelineSpec;

/// One timeline runs at a time, and only while its node is on stage. Starting one first puts back what the one before
/// it changed. Timelines are not actions: stopAllActions() does not stop them.
class Timelines : public Object {
public:
    explicit Timelines(Node* host);
    ~Timelines() override;

    /// A timeline has reached its end; hands over its name. A loop never does.
    Signal<const std::string&> completed;

    bool has(std::string_view name) const;
    /// Shows the first keyframes at once. An unknown name is reported with logMissing.
    void play(std::string_view name);
    /// Leaves the nodes as they are.
    void stop();
    /// Empty when none runs.
    std::string runningName() const;

    /// For the reader: `targets` has a node for each track of the timeline, `calls` a function for each call.
    void add(std::shared_ptr<const TimelineSpec> spec, std::vector<Weak<Node>> targets,
             std::vector<std::function<void()>> calls);

    bool isPaused() const override;

private:
    class Track;
    struct Timeline;

    Timeline* find(std::string_view name) const;
    void advance(float seconds);
    bool makeDueCalls();
    void finish();

    Weak<Node> m_host;
    std::vector<std::unique_ptr<Timeline>> m_timelines;
    Timeline* m_shown = nullptr;
    bool m_running = false;
    float m_time = 0;
    size_t m_nextCall = 0;
    int m_run = 0; ///< Counts plays and stops, so that one made from a callback is noticed.
};

/// Plays a timeline of the node. A node without it is reported with logMissing; null is ignored.
void playTimeline(Node* node, std::string_view name);

} // namespace engine
