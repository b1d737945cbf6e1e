#pragma once

#include "net/base/BackgroundWork.h"
#include "net/base/Socket.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace net {

/// Looks hosts up by asking the system's resolvers over UDP, on a thread of its own. A caller starts a lookup and
/// polls for its end; any thread may. A lookup is repeated until some resolver answers, and its result stays until
/// the host is queried again. A dotted address and "localhost" are answered at once.
class DNSSimpleClient {
public:
    struct Options {
        std::uint16_t resolverPort = 53;
        Milliseconds repeatAfter = std::chrono::seconds(11);
    };

    /// The client for the resolvers' port that the settings name; null when its thread cannot be started.
    static std::shared_ptr<DNSSimpleClient> getInstance();

    /// Throws `std::system_error` when the thread cannot be started.
    explicit DNSSimpleClient(Options options);

    /// Starts a lookup, unless one of this host is under way.
    void query(const std::string& host);
    /// True also for a host never queried.
    bool isQueryDone(const std::string& host) const;
    /// The addresses in the order of the answer; none while the lookup is under way.
    std::vector<Address> getResult(const std::string& host) const;
    /// Whether the host was last queried longer ago than that, or never.
    bool isQueryTimeout(const std::string& host, Milliseconds age) const;

private:
    using Clock = std::chrono::steady_clock;

    struct Lookup {
        std::optional<BackgroundWork> underWay;
        std::vector<Address> addresses;
        Clock::time_point started;
    };

    /// A query that has left, with one socket for each resolver that may still answer.
    struct Flight {
        std::string host;
        std::uint16_t id = 0;
        std::vector<Socket> sockets;
        Clock::time_point sent;
    };

    void bgWorkThread(const std::stop_token& stop);
    void wake() const;
    void awaitActivity();
    void sendOldestPending();
    bool sendReq(const std::string& host);
    /// True when the lookup has its answer.
    bool recvAck(const Flight& flight, Socket& socket);
    /// True when the flight is over, by an answer or by its age.
    bool land(Flight& flight);
    void enqueue(const std::string& host);
    void finish(const std::string& host, std::vector<Address> addresses);

    const Options m_options;
    const Socket m_wakeUp;

    mutable std::mutex m_mutex;
    std::map<std::string, Lookup> m_lookups;
    std::deque<std::string> m_pending;

    std::vector<Flight> m_flights; ///< the worker's alone
    std::jthread m_worker;         ///< last, so that it ends before the rest goes
};

} // namespace net
