#pragma once

#include "net/base/Bytes.h"
#include "net/base/Socket.h"

#include <netinet/in.h>

/// IPv4 TCP for the connection library. Every socket is non-blocking, no call waits longer than it is told to, and
/// writing to a closed connection never raises a signal. A URL is "tcp://host:port", with or without the scheme;
/// whatever follows the port is ignored.
namespace net {

/// None for a scheme other than "tcp".
Socket nolvarapi_net_open(std::string_view url);
/// Reads "host:port". A host that is not made of digits and dots is looked up, which may block.
std::optional<sockaddr_in> nolvarapi_net_str2inet(std::string_view text);
bool nolvarapi_net_is_number(std::string_view text);

enum class Connect { Done, Pending, Failed };

Connect nolvarapi_socket_connect(const Socket& socket, const sockaddr_in& address);
Connect nolvarapi_check_connect(const Socket& socket, Milliseconds wait);
/// A socket whose connect is done or under way; none on failure.
Socket nolvarapi_net_connect_nonblock(std::string_view url);
/// A connected socket; none when the connect fails or the time runs out.
Socket nolvarapi_net_connect(std::string_view url, Milliseconds timeout);

/// What one receive or send did.
struct Transfer {
    enum Outcome { Moved, WouldBlock, PeerClosed, Failed } outcome;
    std::size_t bytes = 0;
    int systemError = 0;
};

Transfer nolvarapi_net_recv(const Socket& socket, std::span<std::uint8_t> buffer, Milliseconds wait);
Transfer nolvarapi_net_send(const Socket& socket, ByteView data, Milliseconds wait);

// The options are hints: a connection works without them.
void nolvarapi_net_set_nodelay(const Socket& socket);
void nolvarapi_net_set_keepalive(const Socket& socket);
void nolvarapi_net_set_sendbuff(const Socket& socket, int bytes);
void nolvarapi_net_set_recvbuff(const Socket& socket, int bytes);

} // namespace net
