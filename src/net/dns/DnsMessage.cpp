#include "net/dns/DnsMessage.h"

#include <cstring>

namespace net {
namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kFlagsAt = 2, kQuestionCountAt = 4, kAnswerCountAt = 6;
constexpr std::uint16_t kRecursionDesired = 0x0100, kIsResponse = 0x8000;

constexpr std::size_t kQuestionTail = 4; // type and class
constexpr std::size_t kRecordTail = 10;  // type, class, time to live and data length
constexpr std::size_t kDataLengthAt = 8;
constexpr std::uint16_t kTypeAddress = 1, kTypeAlias = 5, kClassInternet = 1;
constexpr std::uint16_t kMostAnswers = 20;

constexpr std::size_t kLongestLabel = 63, kLongestName = 255;
constexpr std::uint8_t kPointerMark = 0xc0;
constexpr std::uint16_t kPointerMask = 0x3fff;

std::uint16_t wordAt(ByteView datagram, std::size_t offset)
{
    return readBigEndian<std::uint16_t>(datagram.subspan(offset));
}

/// Reads the record at `offset` and moves past it; false when it is malformed.
bool readRecord(ByteView datagram, std::size_t& offset, std::vector<DnsRecord>& records)
{
    const auto name = fmtNameDns2Host(datagram, offset);
    if (!name || offset + kRecordTail > datagram.size())
        return false;
    const std::uint16_t type = wordAt(datagram, offset);
    const std::size_t size = wordAt(datagram, offset + kDataLengthAt);
    std::size_t data = offset + kRecordTail;
    offset = data + size;
    if (offset > datagram.size())
        return false;

    if (type == kTypeAddress) {
        Address address = 0;
        if (size < sizeof address)
            return false;
        std::memcpy(&address, &datagram[data], sizeof address);
        records.push_back({*name, address});
    } else if (type == kTypeAlias) {
        const auto alias = fmtNameDns2Host(datagram, data);
        if (!alias)
            return false;
        records.push_back({*name, std::nullopt, *alias});
    }
    return true;
}

} // namespace

std::optional<Bytes> fmtNameHost2Dns(std::string_view host)
{
    Bytes name;
    do {
        const std::string_view label = host.substr(0, host.find('.'));
        if (label.empty() || label.size() > kLongestLabel)
            return std::nullopt;
        name.push_back(static_cast<std::uint8_t>(label.size()));
        append(name, asBytes(label));
        host.remove_prefix(std::min(label.size() + 1, host.size()));
    } while (!host.empty());
    name.push_back(0);
    return name.size() <= kLongestName ? std::optional(name) : std::nullopt;
}

std::optional<std::string> fmtNameDns2Host(ByteView datagram, std::size_t& offset)
{
    std::string host;
    std::optional<std::size_t> end;
    std::size_t runStart = offset;
    for (std::size_t at = offset; at < datagram.size() && host.size() <= kLongestName;) {
        const std::size_t length = datagram[at];
        if (length == 0) {
            offset = end.value_or(at + 1);
            return host;
        }
        if (length >= kPointerMark && at + 2 <= datagram.size()) {
            end = end.value_or(at + 2);
            at = wordAt(datagram, at) & kPointerMask;
            // A pointer leads to an earlier name, so following them cannot loop.
            if (at >= std::exchange(runStart, at))
                break;
        } else if (length <= kLongestLabel && at + 1 + length <= datagram.size()) {
            host.append(host.empty() ? "" : ".").append(asText(datagram.subspan(at + 1, length)));
            at += 1 + length;
        } else {
            break;
        }
    }
    return std::nullopt;
}

std::optional<Bytes> buildDnsQuery(std::uint16_t id, std::string_view host)
{
    const auto name = fmtNameHost2Dns(host);
    if (!name)
        return std::nullopt;
    constexpr std::uint16_t kQuestions = 1;
    Bytes query;
    for (const std::uint16_t word : {id, kRecursionDesired, kQuestions})
        appendBigEndian(query, word);
    query.resize(kHeaderSize);
    append(query, *name);
    appendBigEndian(query, kTypeAddress);
    appendBigEndian(query, kClassInternet);
    return query;
}

std::optional<std::vector<DnsRecord>> parseDnsAnswer(std::uint16_t id, ByteView datagram)
{
    if (datagram.size() < kHeaderSize || wordAt(datagram, 0) != id || !(wordAt(datagram, kFlagsAt) & kIsResponse))
        return std::nullopt;

    std::size_t offset = kHeaderSize;
    for (int left = wordAt(datagram, kQuestionCountAt); left > 0; --left) {
        if (!fmtNameDns2Host(datagram, offset))
            return std::nullopt;
        offset += kQuestionTail;
    }
    std::vector<DnsRecord> records;
    for (int left = std::min(wordAt(datagram, kAnswerCountAt), kMostAnswers); left > 0; --left) {
        if (!readRecord(datagram, offset, records))
            return std::nullopt;
    }
    return records;
}

} // namespace net
