/*
 * Runs directory requests on a worker thread and keeps their results for the owner to poll. A
 * request is encoded and queued under the mutex; the first one wakes the worker, which looks up
 * the host and connects to the first entry that answers. Each task is then sent, answered or
 * retried without the lock, and its result is published under it. If no entry connects, or a stop
 * is requested, the worker fails whatever is queued and ends, and later requests get an empty key.
 */
#include "net/directory/SocketServiceForHLOX.h"

#include "net/connection/SocketLayer.h"
#include "net/dns/CDNCache.h"

#include <ctime>

namespace net {
namespace {

using Clock = std::chrono::steady_clock;

/// The longest that the worker waits without looking whether it is to end.
constexpr Milliseconds kSlice(5);
constexpr int kRetries = 3;
constexpr std::size_t kReceiveSize = std::size_t{16} * 1024;

auto secondsSince(Clock::time_point start)
{
    return std::chrono::floor<std::chrono::seconds>(Clock::now() - start).count();
}

} // namespace

// The thread starts as the last member is initialised, so everything it uses already exists.
SocketServiceForHLOX::SocketServiceForHLOX(Timeouts timeouts)
    : m_timeouts(timeouts),
      m_hostCache(CDNCacheHLOX::getInstance()),
      m_worker(std::bind_front(&SocketServiceForHLOX::WorkerThread, this))
{}

SocketServiceForHLOX::~SocketServiceForHLOX() = default;

// Takes no lock. That works because the worker reads the server list only after the first task has
// woken it.
void SocketServiceForHLOX::setHloxConfig(std::vector<std::string> servers, std::vector<std::string> dirIps)
{
    m_serverList = std::move(servers);
    m_dirIpList = std::move(dirIps);
}

std::string SocketServiceForHLOX::refreshServerlist()
{
    log("===>HLOX Begin {}", std::time(nullptr));
    std::unique_lock lock(m_taskMutex);
    proto::MessagePtr request = m_encoder.getMessagePool();
    // The mutex is not recursive and send takes it again, so it must be released here.
    lock.unlock();
    request->packet<hlox_cs::CldMsg>().construct(hlox_cs::kGetDirTreeReq);
    return send(std::move(request));
}

std::string SocketServiceForHLOX::send(proto::MessagePtr request)
{
    const std::scoped_lock lock(m_taskMutex);
    // markAllPendingTask sets m_threadExited under this same mutex, so no task can slip into the
    // queue after the last one was settled.
    if (m_threadExited || m_worker.get_stop_token().stop_requested() || m_encoder.Encode(*request) != proto::kCodecOk)
        return {};
    // The encoded bytes travel with the request, so every retry sends them again without new
    // encoding.
    m_encoder.moveStreamTo(*request);
    const std::string key = proto::makeTaskKey();
    request->m_head = {
        .m_taskKey = key, .m_timeout = static_cast<std::int32_t>(m_timeouts.reply.count()), .m_retriesLeft = kRetries};
    m_pendingTasks.push_back({std::move(request)});
    m_taskQueued.notify_one();
    return key;
}

// Returns a copy, so the caller reads it without the lock. An unknown key gives a default head;
// known results are never removed.
proto::MessageHead SocketServiceForHLOX::resultOf(const std::string& key) const
{
    const std::scoped_lock lock(m_taskMutex);
    const auto result = m_taskResults.find(key);
    return result == m_taskResults.end() ? proto::MessageHead() : result->second;
}

bool SocketServiceForHLOX::isDone(const std::string& key) const
{
    return resultOf(key).m_isDone;
}

bool SocketServiceForHLOX::isSuccess(const std::string& key) const
{
    return resultOf(key).m_isSuccess;
}

std::optional<hlox_cs::DirTree> SocketServiceForHLOX::getTaskResult(const std::string& key) const
{
    proto::MessageHead result = resultOf(key);
    if (!result.m_isSuccess)
        return std::nullopt;
    // The cast holds because run stores the tree before it sets m_isSuccess.
    return std::any_cast<hlox_cs::DirTree>(std::move(result.m_result));
}

void SocketServiceForHLOX::WorkerThread(std::stop_token stop)
{
    m_closeFlag = std::move(stop);
    // Nothing is looked up or connected until there is a first task.
    if (awaitTask() && connectFirstEntry()) {
        while (proto::Message* task = awaitTask()) {
            // Runs unlocked so that the owner can queue and poll meanwhile. The task stays valid
            // because only this thread removes tasks.
            run(*task);
            const std::scoped_lock lock(m_taskMutex);
            settleFront();
        }
    }
    m_socket = {};
    markAllPendingTask();
    log("====>HLOX End {}", std::time(nullptr));
}

proto::Message* SocketServiceForHLOX::awaitTask()
{
    std::unique_lock lock(m_taskMutex);
    m_taskQueued.wait(lock, m_closeFlag, [this] { return !m_pendingTasks.empty(); });
    // A stop wins over waiting tasks, which markAllPendingTask then settles as failed.
    return m_closeFlag.stop_requested() ? nullptr : m_pendingTasks.front().request.get();
}

// Success is set only for a reply that yields a tree. A reply that arrives but does not parse is
// not retried, and neither is a failed reconnect. Retries are tested before they are counted down,
// so the values 3, 2, 1 and 0 allow four sends.
void SocketServiceForHLOX::run(proto::Message& task)
{
    m_decoder.ConsumeBuffer();
    do {
        if (!m_socket && !reConnect())
            return;
        const Attempt attempt = exchange(task);
        if (attempt == Attempt::Answered) {
            if (auto tree = m_decoder.Parse()) {
                task.m_head.m_result = std::move(*tree);
                task.m_head.m_isSuccess = true;
            }
            return;
        }
        // A lost link is replaced in the next round; after a mere timeout the request is sent
        // again on the same connection.
        if (attempt == Attempt::LinkLost)
            m_socket = {};
    } while (task.m_head.m_retriesLeft-- > 0 && !m_closeFlag.stop_requested());
    // What may still come on this connection would be taken for the next task's reply.
    m_socket = {};
}

SocketServiceForHLOX::Attempt SocketServiceForHLOX::exchange(const proto::Message& task)
{
    const Milliseconds timeout(task.m_head.m_timeout);
    // A request that did not leave in full also counts as a lost link, since anything sent after
    // its first part would be misread.
    if (!sendRequest(task.encoded(), Clock::now() + timeout))
        return Attempt::LinkLost;

    // The reply gets a fresh deadline, so with 3 seconds one attempt may take about 6 in all.
    for (const auto deadline = Clock::now() + timeout; mayWait(deadline);) {
        // Never read past the reply: the decoder drops a frame that it is given in part.
        const std::size_t wanted = hlox_cs::CldMsg::frameLength(m_decoder.stream()).value_or(sizeof(hlox_cs::TPDUBase));
        if (wanted > proto::IProtoBuffer::kStreamCapacity) {
            log("HLOX reply of {} bytes is too long", wanted);
            return Attempt::LinkLost;
        }
        if (m_decoder.stream().size() >= wanted)
            return Attempt::Answered;

        std::array<std::uint8_t, kReceiveSize> buffer;
        // With 40000 bytes wanted and 30000 held, at most 10000 are read, although the buffer
        // takes 16384.
        const auto room = std::span(buffer).first(std::min(buffer.size(), wanted - m_decoder.stream().size()));
        const Transfer transfer = nolvarapi_net_recv(m_socket, room, kSlice);
        if (transfer.outcome == Transfer::PeerClosed || transfer.outcome == Transfer::Failed)
            return Attempt::LinkLost;
        m_decoder.append(room.first(transfer.bytes));
    }
    return Attempt::TimedOut;
}

// Tries at least once, even when the deadline has passed, and returns true only when the whole
// request has left.
bool SocketServiceForHLOX::sendRequest(ByteView request, Clock::time_point deadline)
{
    do {
        const Transfer transfer = nolvarapi_net_send(m_socket, request, kSlice);
        if (transfer.outcome == Transfer::PeerClosed || transfer.outcome == Transfer::Failed)
            return false;
        request = request.subspan(transfer.bytes);
    } while (!request.empty() && mayWait(deadline));
    return request.empty();
}

// The caller must hold m_taskMutex. The head is copied into the results before the request returns
// to the pool, with m_isDone already set in that copy.
void SocketServiceForHLOX::settleFront()
{
    proto::MessagePtr& request = m_pendingTasks.front().request;
    request->m_head.m_isDone = true;
    m_taskResults[request->m_head.m_taskKey] = request->m_head;
    m_encoder.recycle(std::move(request));
    m_pendingTasks.pop_front();
}

void SocketServiceForHLOX::markAllPendingTask()
{
    const std::scoped_lock lock(m_taskMutex);
    m_threadExited = true;
    while (!m_pendingTasks.empty())
        settleFront();
}

std::optional<Address> SocketServiceForHLOX::lookUpHost()
{
    if (!m_hostCache)
        return std::nullopt;
    const std::string& host = m_hostCache->host();
    m_hostCache->query(host);
    // The cache answers in its own time, so its status is polled in slices, which also lets a stop
    // cut the wait short.
    for (const auto deadline = Clock::now() + m_timeouts.lookup;
         !m_hostCache->getQueryStatus(host) && mayWait(deadline);)
        std::this_thread::sleep_for(kSlice);
    const Address address = m_hostCache->getHostIP(host);
    return address ? std::optional(address) : std::nullopt;
}

bool SocketServiceForHLOX::connectFirstEntry()
{
    log("HLOX Try Parse DNS With CDN Cache...");
    const auto start = Clock::now();
    const auto address = lookUpHost();
    const auto connects = [&](const std::string& entry) {
        const std::vector<std::string> pieces = splitString(entry, ':');
        const auto port = pieces.size() > 1 ? parsePort(pieces[1]) : std::nullopt;
        if (!port) {
            log("HLOX entry {} names no port", entry);
            return false;
        }
        log("HLOX DNS {} Parsed in {} Seconds,Result is {}:{}", entry, secondsSince(start), formatIP(*address), *port);
        return connect(*address, *port);
    };
    // The address is tested first because the lambda dereferences it. One lookup serves all
    // entries, and the first that connects ends the search.
    return address && std::ranges::any_of(m_serverList, connects);
}

// The new socket stays local until it is connected, so a failed try leaves m_socket and m_port as
// they were.
bool SocketServiceForHLOX::connect(Address address, std::uint16_t port)
{
    const std::string target = fmt::format("{}:{}", formatIP(address), port);
    log("HLOX Try Connect To Server {}", target);
    const auto start = Clock::now();
    Socket socket = nolvarapi_net_connect_nonblock(target);
    Connect progress = Connect::Pending;
    while (progress == Connect::Pending && mayWait(start + m_timeouts.connect))
        progress = nolvarapi_check_connect(socket, kSlice);
    if (progress != Connect::Done)
        return false;

    log("HLOX Connect To Server {} in {} Seconds", target, secondsSince(start));
    nolvarapi_net_set_keepalive(socket);
    m_socket = std::move(socket);
    m_port = port;
    // Part of a reply from the previous connection must not run into the first bytes of this one.
    m_decoder.ConsumeBuffer();
    return true;
}

// Looks the host up again, as its address may have changed, but keeps the port that worked. A task
// runs only after connectFirstEntry succeeded, so m_port is set by then.
bool SocketServiceForHLOX::reConnect()
{
    log("HLOX Try ReConnect...");
    const auto address = lookUpHost();
    return address && connect(*address, m_port);
}

// Every timed loop here asks this between slices, so a stop ends the wait without running to the
// deadline.
bool SocketServiceForHLOX::mayWait(Clock::time_point deadline) const
{
    return !m_closeFlag.stop_requested() && Clock::now() <= deadline;
}

} // namespace net
