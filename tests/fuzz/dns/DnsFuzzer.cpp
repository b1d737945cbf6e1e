#include "fuzz/Fuzz.h"
#include "net/dns/DnsMessage.h"

/// Any datagram is read within its bounds, and gives no more than an answer may.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const net::ByteView datagram(data, size);
    const auto records = net::parseDnsAnswer(size < 2 ? 0 : net::readBigEndian<std::uint16_t>(datagram), datagram);
    if (!records)
        return 0;
    fuzz::require(records->size() <= 20, "at most 20 records are kept");
    for (const net::DnsRecord& record : *records)
        fuzz::require(record.name.size() <= 255 && record.alias.size() <= 255, "a name has at most 255 characters");
    return 0;
}
