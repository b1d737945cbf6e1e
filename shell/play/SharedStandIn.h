#pragma once

#include "shell/Options.h"
#include "shell/play/StandIn.h"

#include <mutex>

namespace play {

/// Messages between processes over a stream socket, each a list of texts that may hold any bytes. It owns the socket.
class ControlChannel {
public:
    explicit ControlChannel(int socket) : m_socket(socket) {}
    ControlChannel(const ControlChannel&) = delete;
    ControlChannel& operator=(const ControlChannel&) = delete;
    ~ControlChannel();

    /// False when the other end has gone.
    bool send(const std::vector<std::string>& message);
    /// Nothing when the other end has gone.
    std::optional<std::vector<std::string>> receive();
    int socket() const { return m_socket; }

private:
    int m_socket;
};

/// Where the clients of one script reach their shared stand-in: a socket address that only this machine knows, and
/// the socket that listens there. The listener is for the stand-in's process; the others only connect.
class ControlAddress {
public:
    /// Binds and listens. Throws `std::system_error`.
    ControlAddress();
    ControlAddress(const ControlAddress&) = delete;
    ControlAddress& operator=(const ControlAddress&) = delete;
    ~ControlAddress();

    int listener() const { return m_listener; }
    void closeListener();
    /// Throws `std::system_error` when nobody listens.
    int connect() const;

private:
    std::string m_name;
    int m_listener = -1;
};

/// The controls of a stand-in that runs in another process, for one of the clients that share it. What concerns a
/// session applies to this client's account, and it sees only the requests of that account.
class RemoteStandIn : public StandIn {
public:
    /// Throws `std::runtime_error` when the stand-in cannot be reached.
    RemoteStandIn(const ControlAddress& address, const std::string& client);

    /// From now on this client plays, and the next account that signs in is its own.
    void beginTurn();

    const net::Settings& settings() const override { return m_settings; }
    bool owesAnswer() const override;
    bool setTime(std::chrono::system_clock::time_point now) override;

    void fail(std::string_view request, int code) override;
    void delay(std::string_view request, std::chrono::milliseconds wait) override;
    void drop(std::string_view request) override;
    void oversize(std::string_view request) override;
    void beUnreliable(std::uint32_t seed, unsigned percent) override;
    void garble(std::uint32_t seed, unsigned percent) override;
    void calmDown() override;

    void push(std::string_view message, const standin::Fields& fields) override;
    void ping() override;
    void cut() override;
    void forgetSessions() override;
    void stop(std::uint32_t reason) override;
    void setGatewayOpen(bool open) override;
    void setDirectoryOpen(bool open) override;
    void setQueuePosition(std::uint32_t position) override;

    void arrange(std::string_view arrangement) override;
    void serveFile(std::string path, std::string body) override;
    void interruptFile(std::string path, const standin::Interruption& interruption) override;

    std::vector<standin::ReceivedRequest> takeRequests() override;
    std::vector<std::string> takeFaults() override;

private:
    /// The answer's texts. Throws `standin::UsageError` for what the stand-in refused, `std::runtime_error` when it
    /// has gone.
    std::vector<std::string> call(std::vector<std::string> message) const;

    mutable std::mutex m_mutex;
    mutable ControlChannel m_channel;
    net::Settings m_settings;
};

/// Runs a stand-in for the clients that connect to the address, and answers their controls, until `runner` is
/// closed. Each client names itself as it connects; the one that began its turn last is the one that plays, so an
/// account that signs in or a request that comes meanwhile is its own. Gives the process's exit status.
int serveSharedStandIn(const shell::Options& options, ControlAddress& address, int runner);

} // namespace play
