#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

using Milliseconds = std::chrono::milliseconds;

/// Owns a descriptor, or none.
class Socket {
public:
    Socket() = default;
    explicit Socket(int descriptor) : m_descriptor(descriptor) {}
    Socket(Socket&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
    Socket& operator=(Socket other) noexcept
    {
        std::swap(m_descriptor, other.m_descriptor);
        return *this;
    }
    ~Socket();

    int descriptor() const { return m_descriptor; }
    explicit operator bool() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

/// An IPv4 address in network byte order; 0 stands for none.
using Address = std::uint32_t;

/// Reads the dotted form.
std::optional<Address> parseIP(const std::string& text);
std::string formatIP(Address address);
/// Asks the system's resolver, which may block, for the first address of a host.
std::optional<Address> resolveBlocking(const std::string& host);

/// The decimal number that the text starts with, if that is a port.
std::optional<std::uint16_t> parsePort(std::string_view text);
/// The pieces between separators, without the empty ones: for lists such as "a:1;b:2".
std::vector<std::string> splitString(std::string_view text, char separator);

} // namespace net
