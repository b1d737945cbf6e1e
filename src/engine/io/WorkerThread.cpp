#include "engine/io/WorkerThread.h"

#include "engine/io/EngineThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {
namespace {

/// The results handed over and not yet taken. Shared with them, since they may be taken after the worker has gone.
struct Handover {
    std::mutex mutex;
    std::condition_variable_any taken;
    std::size_t weightWaiting = 0;
    bool draining = false; ///< someone waits for the worker to be idle, so the bound does not hold
};

} // namespace

class WorkerThread::Queue {
public:
    struct Job {
        std::function<std::size_t()> work;
        std::function<void()> done;
    };

    explicit Queue(std::size_t weightWaiting) : m_weightWaiting(weightWaiting) {}

    void push(Job job)
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable())
            m_thread = std::jthread([this](const std::stop_token& stop) { serve(stop); });
        m_changed.notify_all();
    }

    void waitUntilEmpty()
    {
        setDraining(true);
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_jobs.empty(); });
        }
        setDraining(false);
    }

private:
    void serve(const std::stop_token& stop)
    {
        std::unique_lock lock(m_mutex);
        while (m_changed.wait(lock, stop, [this] { return !m_jobs.empty(); }) && !stop.stop_requested()) {
            auto& job = m_jobs.front(); // A deque keeps it in place while others are added.
            lock.unlock();
            if (!awaitRoom(stop))
                return;
            const std::size_t weight = std::exchange(job.work, nullptr)();
            handOver(std::exchange(job.done, nullptr), weight);
            lock.lock();
            m_jobs.pop_front();
            m_changed.notify_all();
        }
    }

    /// False if the worker is to stop meanwhile.
    bool awaitRoom(const std::stop_token& stop)
    {
        std::unique_lock lock(m_handover->mutex);
        return m_handover->taken.wait(
            lock, stop, [this] { return m_handover->weightWaiting < m_weightWaiting || m_handover->draining; });
    }

    void handOver(std::function<void()> done, std::size_t weight)
    {
        {
            const std::lock_guard lock(m_handover->mutex);
            m_handover->weightWaiting += weight;
        }
        runOnEngineThread([handover = m_handover, done = std::move(done), weight] {
            {
                const std::lock_guard lock(handover->mutex);
                handover->weightWaiting -= weight;
            }
            handover->taken.notify_all();
            done();
        });
    }

    void setDraining(bool draining)
    {
        {
            const std::lock_guard lock(m_handover->mutex);
            m_handover->draining = draining;
        }
        m_handover->taken.notify_all();
    }

    const std::size_t m_weightWaiting;
    const std::shared_ptr<Handover> m_handover = std::make_shared<Handover>();
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::deque<Job> m_jobs;
    std::jthread m_thread; // Last, so that it stops before the rest goes.
};

WorkerThread::WorkerThread(std::size_t weightWaiting) : m_queue(std::make_unique<Queue>(weightWaiting)) {}

WorkerThread::~WorkerThread() = default;

void WorkerThread::waitUntilIdle()
{
    m_queue->waitUntilEmpty();
}

void WorkerThread::enqueue(std::function<std::size_t()> work, std::function<void()> done)
{
    m_queue->push({std::move(work), std::move(done)});
}

} // namespace engine
