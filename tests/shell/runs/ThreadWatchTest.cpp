#include "shell/play/ThreadWatch.h"

#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using play::ThreadWatch;

/// A thread that either blocks until it is told to end, or spins until then.
class Helper {
public:
    explicit Helper(bool spins)
        : m_thread([this, spins](std::stop_token stop) {
              std::unique_lock lock(m_mutex);
              if (spins) {
                  lock.unlock();
                  while (!stop.stop_requested()) {
                  }
              } else {
                  m_woken.wait(lock, stop, [] { return false; });
              }
          })
    {}

private:
    std::mutex m_mutex;
    std::condition_variable_any m_woken;
    std::jthread m_thread;
};

/// Whether the watch says so within a few seconds; what it says at first may be late by a look or two.
bool comesTo(bool atRest, ThreadWatch& watch)
{
    for (auto deadline = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < deadline;) {
        if (watch.areAllAtRest() == atRest)
            return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

/// A thread that runs is seen at every look.
bool staysBusy(ThreadWatch& watch)
{
    for (int look = 0; look < 40; ++look, std::this_thread::sleep_for(5ms))
        if (watch.areAllAtRest())
            return false;
    return true;
}

} // namespace

TEST(ThreadWatch, FollowsThreadsThatEndAndBegin)
{
    ThreadWatch watch;
    auto sleeper = std::make_unique<Helper>(false);
    EXPECT_TRUE(comesTo(true, watch));

    // One ends and another begins between two looks, so that there are as many as before.
    sleeper.reset();
    auto spinner = std::make_unique<Helper>(true);
    EXPECT_TRUE(staysBusy(watch));
    spinner.reset();
    sleeper = std::make_unique<Helper>(false);
    EXPECT_TRUE(comesTo(true, watch));

    auto another = std::make_unique<Helper>(true);
    EXPECT_TRUE(staysBusy(watch));
    another.reset();
    EXPECT_TRUE(comesTo(true, watch));
}

TEST(ThreadWatch, WatchesThreadsOfTheNameThatExistedBefore)
{
    // As the stand-in's, which a thread of that name starts while the phone starts.
    std::unique_ptr<Helper> named;
    std::thread([&] {
        pthread_setname_np(pthread_self(), "watched-name");
        named = std::make_unique<Helper>(true);
    }).join();
    const auto unnamed = std::make_unique<Helper>(true);

    ThreadWatch watch("watched-name");
    EXPECT_TRUE(staysBusy(watch));
    named.reset();
    EXPECT_TRUE(comesTo(true, watch));
}
