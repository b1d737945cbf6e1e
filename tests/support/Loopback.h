#pragma once

#include "net/base/Bytes.h"
#include "net/base/Socket.h"

#include <algorithm>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>

/// For tests that play the other end of a connection by hand.
namespace loopback {

/// Only a test that is about to fail ever waits this long.
inline constexpr net::Milliseconds kPatience = std::chrono::minutes(2);

/// Asks until the answer is yes, as another thread or the system gets on with it.
[[nodiscard]] bool eventually(auto condition)
{
    for (const auto deadline = std::chrono::steady_clock::now() + kPatience; !condition(); std::this_thread::yield()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
    }
    return true;
}

/// Bytes from hexadecimal digits, which blanks may group.
inline net::Bytes hex(std::string digits)
{
    std::erase(digits, ' ');
    return net::fromHex(digits).value();
}

inline void awaitInput(int descriptor)
{
    pollfd watched{descriptor, POLLIN, 0};
    if (poll(&watched, 1, static_cast<int>(kPatience.count())) != 1)
        throw std::runtime_error("nothing arrived");
}

inline void write(const net::Socket& socket, net::ByteView bytes)
{
    if (send(socket.descriptor(), bytes.data(), bytes.size(), MSG_NOSIGNAL) != std::ssize(bytes))
        throw std::runtime_error("the bytes were not sent");
}

/// That many bytes; fewer only if the other end hangs up.
inline net::Bytes read(const net::Socket& socket, std::size_t count)
{
    awaitInput(socket.descriptor());
    net::Bytes bytes(count);
    bytes.resize(std::max<ssize_t>(recv(socket.descriptor(), bytes.data(), count, MSG_WAITALL), 0));
    return bytes;
}

/// A free port of 127.0.0.1. A TCP port refuses connections until it is told to listen.
class Port {
public:
    explicit Port(int type = SOCK_STREAM) : m_socket(::socket(AF_INET, type, 0))
    {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        if (bind(m_socket.descriptor(), reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            getsockname(m_socket.descriptor(), reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no free port");
        m_number = ntohs(address.sin_port);
    }

    const net::Socket& socket() const { return m_socket; }
    std::uint16_t number() const { return m_number; }
    std::string entry() const { return fmt::format("127.0.0.1:{}", m_number); }

    void listen() const { ::listen(m_socket.descriptor(), SOMAXCONN); }
    net::Socket accept() const
    {
        awaitInput(m_socket.descriptor());
        return net::Socket(::accept(m_socket.descriptor(), nullptr, nullptr));
    }

private:
    net::Socket m_socket;
    std::uint16_t m_number = 0;
};

} // namespace loopback
