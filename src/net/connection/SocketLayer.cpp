#include "net/connection/SocketLayer.h"

#include <cerrno>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

namespace net {
namespace {

constexpr std::string_view kSchemeEnd = "://";
constexpr std::size_t kLongestHost = 127;

std::string_view withoutScheme(std::string_view url)
{
    const std::size_t end = url.find(kSchemeEnd);
    return end == url.npos ? url : url.substr(end + kSchemeEnd.size());
}

/// An interrupted wait counts as one that ran out; every caller asks again later.
bool becomesReady(const Socket& socket, short events, Milliseconds wait)
{
    pollfd watched{socket.descriptor(), events, 0};
    return poll(&watched, 1, static_cast<int>(wait.count())) > 0;
}

Transfer transferOf(ssize_t result)
{
    if (result > 0)
        return {Transfer::Moved, static_cast<std::size_t>(result)};
    if (result == 0)
        return {Transfer::PeerClosed};
    if (errno == EAGAIN || errno == EINTR)
        return {Transfer::WouldBlock};
    return {Transfer::Failed, 0, errno};
}

void setOption(const Socket& socket, int level, int option, int value)
{
    setsockopt(socket.descriptor(), level, option, &value, sizeof value);
}

} // namespace

Socket nolvarapi_net_open(std::string_view url)
{
    if (const std::size_t end = url.find(kSchemeEnd); end != url.npos && url.substr(0, end) != "tcp")
        return {};
    return Socket(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

bool nolvarapi_net_is_number(std::string_view text)
{
    return text.find_first_not_of("1234567890.") == text.npos;
}

std::optional<sockaddr_in> nolvarapi_net_str2inet(std::string_view text)
{
    const std::size_t colon = text.find(':');
    const std::string host(text.substr(0, colon));
    if (host.size() > kLongestHost)
        return std::nullopt;
    const auto address = nolvarapi_net_is_number(host) ? parseIP(host) : resolveBlocking(host);
    if (!address)
        return std::nullopt;
    const std::uint16_t port = colon == text.npos ? 0 : parsePort(text.substr(colon + 1)).value_or(0);
    return sockaddr_in{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {*address}};
}

Connect nolvarapi_socket_connect(const Socket& socket, const sockaddr_in& address)
{
    if (connect(socket.descriptor(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return Connect::Done;
    switch (errno) {
    case EISCONN: return Connect::Done;
    case EALREADY:
    case EINPROGRESS: return Connect::Pending;
    default: return Connect::Failed;
    }
}

Connect nolvarapi_check_connect(const Socket& socket, Milliseconds wait)
{
    if (!socket || wait.count() < 0)
        return Connect::Failed;
    if (!becomesReady(socket, POLLOUT, wait))
        return Connect::Pending;
    // A refused socket is writable too. Its error can be read only once; after that it merely has no peer.
    int error = 0;
    sockaddr_in peer{};
    socklen_t errorSize = sizeof error, peerSize = sizeof peer;
    const bool connected = getsockopt(socket.descriptor(), SOL_SOCKET, SO_ERROR, &error, &errorSize) == 0 &&
                           error == 0 &&
                           getpeername(socket.descriptor(), reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0;
    return connected ? Connect::Done : Connect::Failed;
}

Socket nolvarapi_net_connect_nonblock(std::string_view url)
{
    Socket socket = nolvarapi_net_open(url);
    const auto address = socket ? nolvarapi_net_str2inet(withoutScheme(url)) : std::nullopt;
    if (!address || nolvarapi_socket_connect(socket, *address) == Connect::Failed)
        return {};
    return socket;
}

Socket nolvarapi_net_connect(std::string_view url, Milliseconds timeout)
{
    Socket socket = nolvarapi_net_connect_nonblock(url);
    if (nolvarapi_check_connect(socket, timeout) != Connect::Done)
        return {};
    return socket;
}

Transfer nolvarapi_net_recv(const Socket& socket, std::span<std::uint8_t> buffer, Milliseconds wait)
{
    if (buffer.empty())
        return {Transfer::Failed, 0, EINVAL};
    if (wait.count() > 0)
        becomesReady(socket, POLLIN, wait);
    return transferOf(recv(socket.descriptor(), buffer.data(), buffer.size(), 0));
}

Transfer nolvarapi_net_send(const Socket& socket, ByteView data, Milliseconds wait)
{
    if (wait.count() > 0 && !becomesReady(socket, POLLOUT, wait))
        return {Transfer::WouldBlock};
    return transferOf(send(socket.descriptor(), data.data(), data.size(), MSG_NOSIGNAL));
}

void nolvarapi_net_set_nodelay(const Socket& socket)
{
    setOption(socket, IPPROTO_TCP, TCP_NODELAY, 1);
}

void nolvarapi_net_set_keepalive(const Socket& socket)
{
    setOption(socket, SOL_SOCKET, SO_KEEPALIVE, 1);
}

void nolvarapi_net_set_sendbuff(const Socket& socket, int bytes)
{
    setOption(socket, SOL_SOCKET, SO_SNDBUF, bytes);
}

void nolvarapi_net_set_recvbuff(const Socket& socket, int bytes)
{
    setOption(socket, SOL_SOCKET, SO_RCVBUF, bytes);
}

} // namespace net
