#pragma once

#include "net/base/Bytes.h"

#include <functional>
#include <memory>
#include <mutex>

namespace standin {

/// One accepted connection.
class Link {
public:
    /// Never blocks: what the socket does not take now follows later.
    virtual void send(net::ByteView bytes) = 0;
    /// Nothing more is received. The link's `Peer` is destroyed soon after, but not within this call.
    virtual void close() = 0;

protected:
    ~Link() = default;
};

/// The server's end of one connection's protocol.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void receive(net::ByteView bytes) = 0;
};

/// A port of 127.0.0.1 that takes connections.
class Listener {
public:
    virtual std::uint16_t port() const = 0;
    /// While closed it refuses connections, but keeps its port and the connections that it has.
    virtual void setOpen(bool open) = 0;

protected:
    ~Listener() = default;
};

/// TCP on loopback, served by one thread. That thread holds `mutex` whenever it calls a peer, and every other thread
/// must hold it to use this object, a listener or a link.
class Network {
public:
    using PeerFactory = std::function<std::unique_ptr<Peer>(Link& link)>;

    explicit Network(std::mutex& mutex);
    /// Do not hold the mutex for this.
    ~Network();

    /// On `port` while that is free, else on a free one. Throws `std::system_error`.
    Listener& listen(PeerFactory makePeer, std::uint16_t port = 0);
    /// Calls `step` on the network's thread from now on, in place of an earlier one.
    void everySecond(std::function<void()> step);
    /// Whether a connection, bytes or a hang-up wait to be handled.
    bool hasInput() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace standin
