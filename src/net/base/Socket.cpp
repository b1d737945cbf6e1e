/*
 * Closes owned descriptors and converts between text and IPv4 addresses, ports and lists.
 * Addresses stay in network byte order throughout, and a text that cannot be converted gives
 * nothing.
 */
#include "net/base/Socket.h"

#include <arpa/inet.h>
#include <array>
#include <bit>
#include <charconv>
#include <fmt/format.h>
#include <memory>
#include <netdb.h>
#include <unistd.h>

namespace net {

Socket::~Socket()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

std::optional<Address> parseIP(const std::string& text)
{
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        return std::nullopt;
    return address.s_addr;
}

std::string formatIP(Address address)
{
    return fmt::to_string(fmt::join(std::bit_cast<std::array<std::uint8_t, 4>>(address), "."));
}

std::optional<Address> resolveBlocking(const std::string& host)
{
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &wanted, &found) != 0)
        return std::nullopt;
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, freeaddrinfo);
    return reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
}

std::optional<std::uint16_t> parsePort(std::string_view text)
{
    std::uint16_t port = 0;
    // Parsing stops at the first character that is no digit, so "80/x" gives 80; 70000 overflows
    // the type and gives nothing.
    if (std::from_chars(text.data(), text.data() + text.size(), port).ec != std::errc())
        return std::nullopt;
    return port;
}

std::vector<std::string> splitString(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < text.size();) {
        // The last piece has no separator behind it, and min turns the npos of that search into
        // the text's end.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

} // namespace net
