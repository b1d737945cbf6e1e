#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace engine {

/// A thread that does slow jobs one after the other and reports each to the engine's thread. It starts with its first
/// job. Destroying it waits for the job in hand and drops those not begun.
class WorkerThread {
public:
    static constexpr std::size_t kAnyNumberWaiting = std::numeric_limits<std::size_t>::max();

    /// The worker begins no job while `resultsWaiting` of its results wait for the engine's thread: what a slow frame
    /// would otherwise find waiting, a picture each, is held in memory all at once.
    explicit WorkerThread(std::size_t resultsWaiting = kAnyNumberWaiting);
    ~WorkerThread();

    /// Calls `work()` on the worker, then `done(result)` on the engine's thread in a later frame.
    /// Only `done` may touch or capture engine objects.
    template <class Work, class Done>
    void run(Work work, Done done)
    {
        auto result = std::make_shared<std::optional<decltype(work())>>();
        enqueue([result, work = std::move(work)]() mutable { result->emplace(work()); },
                [result, done = std::move(done)]() mutable { done(std::move(**result)); });
    }

    /// Blocks until every job has been done and handed over, however many results that leaves waiting; their `done`
    /// still waits for runHandedOverWork().
    void waitUntilIdle();

private:
    void enqueue(std::function<void()> work, std::function<void()> done);

    class Queue;
    std::unique_ptr<Queue> m_queue;
};

} // namespace engine
