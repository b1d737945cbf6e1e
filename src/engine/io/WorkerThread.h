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
    static constexpr std::size_t kAnyWeightWaiting = std::numeric_limits<std::size_t>::max();

    /// The worker begins no job while its results that wait for the engine's thread weigh `weightWaiting` or more
    /// together: what a slow frame would otherwise find waiting, a picture each, is held in memory all at once.
    explicit WorkerThread(std::size_t weightWaiting = kAnyWeightWaiting);
    ~WorkerThread();

    /// Calls `work()` on the worker, then `done(result)` on the engine's thread in a later frame. Until then the result
    /// weighs `weigh(result)`, on the worker's thread. Only `done` may touch or capture engine objects.
    template <class Work, class Done, class Weigh>
    void run(Work work, Done done, Weigh weigh)
    {
        auto result = std::make_shared<std::optional<decltype(work())>>();
        enqueue(
            [result, work = std::move(work), weigh = std::move(weigh)]() mutable {
                result->emplace(work());
                return static_cast<std::size_t>(weigh(**result));
            },
            [result, done = std::move(done)]() mutable { done(std::move(**result)); });
    }
    /// As above, each result weighing one.
    template <class Work, class Done>
    void run(Work work, Done done)
    {
        run(std::move(work), std::move(done), [](const auto&) { return 1; });
    }

    /// Blocks until every job has been done and handed over, however many results that leaves waiting; their `done`
    /// still waits for runHandedOverWork().
    void waitUntilIdle();

private:
    /// `work` gives the weight of its result.
    void enqueue(std::function<std::size_t()> work, std::function<void()> done);

    class Queue;
    std::unique_ptr<Queue> m_queue;
};

} // namespace engine
