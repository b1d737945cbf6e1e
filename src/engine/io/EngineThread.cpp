#include "engine/io/EngineThread.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Inbox {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

std::uint64_t g_rounds = 0; ///< Only on the engine's thread.

Inbox& inbox()
{
    // Never destroyed: other threads may still hand work over while the process exits.
    static auto* const instance = new Inbox;
    return *instance;
}

} // namespace

void runOnEngineThread(std::function<void()> work)
{
    const std::lock_guard lock(inbox().mutex);
    inbox().work.push_back(std::move(work));
}

void runHandedOverWork()
{
    ++g_rounds;
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(inbox().mutex);
        due.swap(inbox().work);
    }
    for (const auto& work : due)
        work();
}

std::uint64_t handOverRound()
{
    return g_rounds;
}

} // namespace engine
