#pragma once

#include "net/base/BackgroundWork.h"
#include "net/base/Socket.h"
#include "net/directory/HLOXProtoCodec.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace net {

class CDNCache;

/// Fetches the list of game servers from the directory service, on a thread of its own.
///
/// The owner queues a task, keeps its key and polls `isDone`. Tasks run one at a time, in order, and every task that
/// was accepted is settled in the end. Destroying the client ends its thread, which takes a few milliseconds at most.
class SocketServiceForHLOX {
public:
    struct Timeouts {
        Milliseconds lookup = std::chrono::seconds(12); ///< time for a second query
        Milliseconds connect = std::chrono::seconds(6); ///< for each entry
        Milliseconds reply = std::chrono::seconds(3);   ///< for each of four sends
    };

    SocketServiceForHLOX() : SocketServiceForHLOX(Timeouts()) {}
    explicit SocketServiceForHLOX(Timeouts timeouts);
    ~SocketServiceForHLOX();

    /// Call it before the first task. `servers` are "host:port" entries, tried in order; only their ports count,
    /// since the address is that of the directory host. `dirIps` is merely kept.
    void setHloxConfig(std::vector<std::string> servers, std::vector<std::string> dirIps = {});
    const std::vector<std::string>& getHloxSvrIpLst() const { return m_dirIpList; }

    /// Queues the request for the server tree, and gives its key; an empty one after `close` or the worker's end.
    std::string refreshServerlist();

    /// Both are false for an unknown key.
    bool isDone(const std::string& key) const;
    bool isSuccess(const std::string& key) const;
    /// Nothing unless the task succeeded.
    std::optional<hlox_cs::DirTree> getTaskResult(const std::string& key) const;

    /// Asks the worker to fail what is left and end; it does not wait for that.
    void close() { m_worker.request_stop(); }
    bool isThreadExit() const { return m_threadExited; }

private:
    struct Task {
        proto::MessagePtr request;
        std::unique_ptr<BackgroundWork> underWay = std::make_unique<BackgroundWork>();
    };
    /// How one send of a request ended.
    enum class Attempt { Answered, TimedOut, LinkLost };

    std::string send(proto::MessagePtr request);
    proto::MessageHead resultOf(const std::string& key) const;

    void WorkerThread(std::stop_token stop);
    proto::Message* awaitTask();
    void run(proto::Message& task);
    Attempt exchange(const proto::Message& task);
    bool sendRequest(ByteView request, std::chrono::steady_clock::time_point deadline);
    void settleFront();
    void markAllPendingTask();

    std::optional<Address> lookUpHost();
    bool connectFirstEntry();
    bool connect(Address address, std::uint16_t port);
    bool reConnect();
    bool mayWait(std::chrono::steady_clock::time_point deadline) const;

    const Timeouts m_timeouts;
    const std::shared_ptr<CDNCache> m_hostCache;
    std::vector<std::string> m_serverList, m_dirIpList;

    mutable std::mutex m_taskMutex; ///< guards the encoder, the tasks and the results
    std::condition_variable_any m_taskQueued;
    proto::HLOXProtoEncoder m_encoder;
    std::deque<Task> m_pendingTasks; ///< the front one is being worked on
    std::map<std::string, proto::MessageHead> m_taskResults;
    std::atomic<bool> m_threadExited = false;

    // The worker's alone.
    std::stop_token m_closeFlag;
    proto::HLOXProtoDecoder m_decoder;
    Socket m_socket;
    std::uint16_t m_port = 0;

    std::jthread m_worker; ///< last, so that it ends before the rest goes
};

} // namespace net
