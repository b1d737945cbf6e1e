#pragma once

#include "engine/io/WorkerThread.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

namespace engine {

struct HttpResponse {
    bool succeeded = false; ///< The whole body arrived with a 2xx status.
    int status = 0;         ///< 0 if no server answered.
    std::string body;
    std::string error; ///< Why it did not succeed.
};

/// Fetches small resources over http and https, one at a time, on a thread of its own. Engine thread only.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static HttpClient& instance();

    HttpClient();
    ~HttpClient();

    /// Both hold for every later request. The read time-out is how long a connected server may stay silent.
    void setConnectTimeout(std::chrono::seconds timeout) { m_timeouts.connect = timeout; }
    void setReadTimeout(std::chrono::seconds timeout) { m_timeouts.read = timeout; }

    /// The callback is called exactly once, on the engine's thread, in a later frame.
    /// It should hold a Ref or a Weak to whatever it uses.
    void get(std::string url, Callback callback);

    /// Blocks until every request has ended; the callbacks still wait for the next frame.
    void waitUntilIdle() { m_worker.waitUntilIdle(); }

private:
    struct Timeouts {
        std::chrono::seconds connect{30};
        std::chrono::seconds read{60};
    };

    HttpResponse fetch(const std::string& url, Timeouts timeouts);

    Timeouts m_timeouts;
    std::atomic<bool> m_closing = false;
    WorkerThread m_worker;
};

} // namespace engine
