#pragma once

#include "net/base/Bytes.h"
#include "net/base/Socket.h"

/// The little of RFC 1035 that an address lookup needs.
namespace net {

/// The label form of a host name, with its closing zero; nothing when a label is empty or too long.
std::optional<Bytes> fmtNameHost2Dns(std::string_view host);
/// Reads the name at `offset` of a datagram, following pointers, and moves `offset` past it.
std::optional<std::string> fmtNameDns2Host(ByteView datagram, std::size_t& offset);

/// A recursive query for the addresses of a host.
std::optional<Bytes> buildDnsQuery(std::uint16_t id, std::string_view host);

/// An address or an alias of a name.
struct DnsRecord {
    std::string name;
    std::optional<Address> address;
    std::string alias;
};

/// The addresses and aliases among the first 20 answers. Nothing unless this is a well-formed response to query `id`.
std::optional<std::vector<DnsRecord>> parseDnsAnswer(std::uint16_t id, ByteView datagram);

} // namespace net
