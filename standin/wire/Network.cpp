/*
 * Serves TCP on loopback with asio, on one thread that shares a mutex with its callers. An
 * `Acceptor` holds a port and turns each accepted socket into a `Connection`, which reads until
 * the socket is empty, hands the bytes to its peer and keeps unsent answers in an outbox. Pending
 * handlers own the connections; the acceptor knows them only weakly, so that `hasInput` can poll
 * them.
 */
#include "standin/wire/Network.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <fcntl.h>
#include <list>
#include <poll.h>
#include <thread>

// Sockets are only ever waited on, and are read when the mutex is held. Input is therefore either still in the system,
// where `hasInput` sees it, or has been answered.

using asio::ip::tcp;

namespace standin {
namespace {

// A child process would otherwise inherit the socket and keep the port or connection open after
// this side has closed it.
void closeOnExec(auto& socket)
{
    fcntl(socket.native_handle(), F_SETFD, FD_CLOEXEC);
}

class Connection final : public Link, public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, std::mutex& mutex) : m_socket(std::move(socket)), m_mutex(mutex) {}

    // Not part of the constructor, because `shared_from_this` works only once a `shared_ptr` owns
    // the object. The peer must exist before `read`, which hands it bytes at once.
    void start(const Network::PeerFactory& makePeer)
    {
        asio::error_code ignored;
        m_socket.non_blocking(true, ignored);
        m_socket.set_option(tcp::no_delay(true), ignored);
        closeOnExec(m_socket);
        m_peer = makePeer(*this);
        read();
    }

    int descriptor() { return m_socket.native_handle(); }

    void send(net::ByteView bytes) override
    {
        // An outbox that is not empty already has a wait pending, whose `write` will take the new
        // bytes along, in order.
        const bool idle = m_outbox.empty();
        net::append(m_outbox, bytes);
        if (idle)
            write();
    }

    void close() override
    {
        asio::error_code ignored;
        m_socket.close(ignored);
        // The peer is often the caller, deep in its own `receive`, so its destruction is posted
        // rather than done here. A second close only resets an empty pointer.
        asio::post(m_socket.get_executor(), locked(&Connection::dropPeer));
    }

private:
    /// A handler that keeps this connection alive, and runs the step under the mutex.
    std::function<void()> locked(void (Connection::*step)())
    {
        return [self = shared_from_this(), step] {
            const std::scoped_lock lock(self->m_mutex);
            (*self.*step)();
        };
    }

    void when(tcp::socket::wait_type ready, void (Connection::*step)())
    {
        // The error is ignored, and a cancelled wait runs its step too: on a closed socket `read`
        // skips its loop, and `write` fails and stops.
        m_socket.async_wait(ready, [run = locked(step)](asio::error_code) { run(); });
    }

    void read()
    {
        std::array<std::uint8_t, 4096> buffer;
        // Tested each time round, since the peer may close the link while it receives.
        while (m_socket.is_open()) {
            asio::error_code error;
            const std::size_t size = m_socket.read_some(asio::buffer(buffer), error);
            if (error == asio::error::would_block)
                return when(tcp::socket::wait_read, &Connection::read);
            // The end of the stream arrives as an error as well.
            if (error)
                return close();
            m_peer->receive(std::span(buffer).first(size));
        }
    }

    /// A failure is left for `read` to find.
    void write()
    {
        asio::error_code error;
        while (!m_outbox.empty() && !error) {
            // The socket may take only a part: of 10000 bytes it might take 6000, and the other
            // 4000 move to the front for the next attempt.
            const auto sent = static_cast<std::ptrdiff_t>(m_socket.write_some(asio::buffer(m_outbox), error));
            m_outbox.erase(m_outbox.begin(), m_outbox.begin() + sent);
        }
        if (error == asio::error::would_block)
            when(tcp::socket::wait_write, &Connection::write);
    }

    void dropPeer() { m_peer.reset(); }

    tcp::socket m_socket;
    std::mutex& m_mutex;
    net::Bytes m_outbox;
    std::unique_ptr<Peer> m_peer;
};

class Acceptor final : public Listener {
public:
    Acceptor(asio::io_context& context, std::mutex& mutex, Network::PeerFactory makePeer, std::uint16_t port)
        : m_acceptor(context), m_mutex(mutex), m_makePeer(std::move(makePeer)), m_port(port)
    {
        try {
            setOpen(true);
        } catch (const std::system_error&) {
            // A given port that fails is exchanged for 0, which lets the system choose. If 0
            // itself failed there is nothing left to try.
            if (std::exchange(m_port, 0) == 0)
                throw;
            // Closed, so that the socket is bound afresh on loopback: a socket left open but unbound would listen on
            // every address, on a port that nobody is told.
            m_acceptor.close();
            // The failed attempt had already set this, and `setOpen` would return at once.
            m_open = false;
            setOpen(true);
        }
    }

    std::uint16_t port() const override { return m_port; }

    void setOpen(bool open) override
    {
        if (std::exchange(m_open, open) == open)
            return;
        // A socket cannot stop listening, so a new one holds the port meanwhile.
        if (!open || !m_acceptor.is_open())
            bindAfresh();
        if (open) {
            m_acceptor.listen();
            accept();
        }
    }

    void addDescriptors(std::vector<pollfd>& watched)
    {
        // Left out while closed: a socket that is bound but does not listen can report a hang-up,
        // which would pass for input.
        if (m_open)
            watched.push_back({m_acceptor.native_handle(), POLLIN, 0});
        for (const auto& known : m_connections) {
            // The descriptor of a closed socket is -1, which `poll` skips.
            if (const auto connection = known.lock())
                watched.push_back({connection->descriptor(), POLLIN, 0});
        }
    }

private:
    void bindAfresh()
    {
        m_acceptor.close();
        m_acceptor.open(tcp::v4());
        // Lets the port be bound again while connections accepted on it live on.
        m_acceptor.set_option(tcp::acceptor::reuse_address(true));
        m_acceptor.non_blocking(true);
        closeOnExec(m_acceptor);
        m_acceptor.bind({asio::ip::address_v4::loopback(), m_port});
        // Replaces a requested 0 by the port that the system chose, so that a later rebinding gets
        // the same one.
        m_port = m_acceptor.local_endpoint().port();
    }

    void accept()
    {
        std::erase_if(m_connections, [](const auto& connection) { return connection.expired(); });
        // Takes all the connections that wait, until the socket has no more, and then waits again.
        for (asio::error_code error;;) {
            tcp::socket socket = m_acceptor.accept(error);
            if (error)
                break;
            const auto connection = std::make_shared<Connection>(std::move(socket), m_mutex);
            m_connections.push_back(connection);
            connection->start(m_makePeer);
        }
        m_acceptor.async_wait(tcp::acceptor::wait_read, [this](asio::error_code cancelled) {
            const std::scoped_lock lock(m_mutex);
            // The handler may already have been due when the port was closed.
            if (!cancelled && m_open)
                accept();
        });
    }

    tcp::acceptor m_acceptor;
    std::mutex& m_mutex;
    Network::PeerFactory m_makePeer;
    std::uint16_t m_port = 0;
    bool m_open = false;
    std::vector<std::weak_ptr<Connection>> m_connections;
};

} // namespace

struct Network::Impl {
    std::mutex& mutex;
    asio::io_context context{};
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning{context.get_executor()};
    // A list, since `listen` returns references to its elements, and handlers hold their address.
    std::list<Acceptor> acceptors{};
    asio::steady_timer ticker{context};
    /// What `hasInput` polls, kept for the next, which comes in every frame of a play.
    std::vector<pollfd> watched{};
    // Declared last, so everything that the handlers use exists before the thread starts.
    std::jthread thread{[this] { context.run(); }};
};

Network::Network(std::mutex& mutex) : m_impl(new Impl{mutex}) {}

// After the join no handler runs any more, so the rest can be destroyed without the mutex. Holding
// it here would deadlock with a handler that waits for it.
Network::~Network()
{
    m_impl->context.stop();
    m_impl->thread.join();
}

Listener& Network::listen(PeerFactory makePeer, std::uint16_t port)
{
    return m_impl->acceptors.emplace_back(m_impl->context, m_impl->mutex, std::move(makePeer), port);
}

void Network::everySecond(std::function<void()> step)
{
    // Setting the expiry cancels an earlier wait, whose handler then returns without calling its
    // step or renewing itself.
    m_impl->ticker.expires_after(std::chrono::seconds(1));
    m_impl->ticker.async_wait([this, &mutex = m_impl->mutex, step = std::move(step)](asio::error_code cancelled) {
        if (cancelled)
            return;
        const std::scoped_lock lock(mutex);
        step();
        everySecond(step);
    });
}

bool Network::hasInput() const
{
    std::vector<pollfd>& watched = m_impl->watched;
    watched.clear();
    for (Acceptor& acceptor : m_impl->acceptors)
        acceptor.addDescriptors(watched);
    // With a timeout of 0 this looks and returns at once.
    return poll(watched.data(), watched.size(), 0) != 0;
}

} // namespace standin
