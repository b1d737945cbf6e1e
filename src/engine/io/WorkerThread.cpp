#include "engine/io/WorkerThread.h"

#include "engine/io/EngineThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

class WorkerThread::Queue {
public:
    struct Job {
        std::function<void()> work;
        std::function<void()> done;
    };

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
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_jobs.empty(); });
    }

private:
    void serve(const std::stop_token& stop)
    {
        std::unique_lock lock(m_mutex);
        while (m_changed.wait(lock, stop, [this] { return !m_jobs.empty(); }) && !stop.stop_requested()) {
            auto& job = m_jobs.front(); // A deque keeps it in place while others are added.
            lock.unlock();
            std::exchange(job.work, nullptr)();
            runOnEngineThread(std::exchange(job.done, nullptr));
            lock.lock();
            m_jobs.pop_front();
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::deque<Job> m_jobs;
    std::jthread m_thread;
};

WorkerThread::WorkerThread() : m_queue(std::make_unique<Queue>()) {}

WorkerThread::~WorkerThread() = default;

void WorkerThread::waitUntilIdle()
{
    m_queue->waitUntilEmpty();
}

void WorkerThread::enqueue(std::function<void()> work, std::function<void()> done)
{
    m_queue->push({std::move(work), std::move(done)});
}

} // namespace engine
