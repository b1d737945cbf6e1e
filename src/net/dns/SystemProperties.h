#pragma once

#include <filesystem>
#include <string>

/// A phone names its resolvers in the system properties "net.dns1" to "net.dns3". A desktop has no such store, so
/// the shell fills this one. Any thread may use it.
namespace net {

inline constexpr int kResolverCount = 3;

/// The address of resolver 1, 2 or 3 as the system gives it; empty when there is none.
std::string resolverProperty(int number);
void setResolverProperty(int number, std::string address);

/// Fills the properties from the IPv4 `nameserver` lines of a file such as /etc/resolv.conf.
void adoptResolvers(const std::filesystem::path& resolvConf);

} // namespace net
