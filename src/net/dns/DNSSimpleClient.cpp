#include "net/dns/DNSSimpleClient.h"

#include "net/base/Log.h"
#include "net/base/Settings.h"
#include "net/dns/DnsMessage.h"
#include "net/dns/SystemProperties.h"

#include <algorithm>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/eventfd.h>
#include <sys/socket.h>

namespace net {
namespace {

constexpr Milliseconds kCycle(100);
constexpr std::size_t kLargestDatagram = 1024;

std::optional<Address> literalAddress(const std::string& host)
{
    return host == "localhost" ? htonl(INADDR_LOOPBACK) : parseIP(host);
}

std::vector<Address> initializeANDROID()
{
    std::vector<Address> resolvers;
    for (int number = 1; number <= kResolverCount; ++number) {
        if (const auto address = parseIP(resolverProperty(number))) {
            log("DNS Server {}", formatIP(*address));
            resolvers.push_back(*address);
        }
    }
    return resolvers;
}

/// The socket is connected, so the system passes on only what that resolver sends.
Socket sendTo(Address resolver, std::uint16_t port, ByteView query)
{
    Socket udp(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {resolver}};
    if (!udp || connect(udp.descriptor(), reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 ||
        send(udp.descriptor(), query.data(), query.size(), MSG_NOSIGNAL) < 0)
        return {};
    log("Send Query to Server {}", formatIP(resolver));
    return udp;
}

std::vector<Address> addressesOf(const std::vector<DnsRecord>& records)
{
    std::vector<Address> addresses;
    for (const DnsRecord& record : records) {
        if (record.address) {
            log("Name : {} has IPv4 address : {}", record.name, formatIP(*record.address));
            addresses.push_back(*record.address);
        } else {
            log("Name : {} has alias name : {}", record.name, record.alias);
        }
    }
    return addresses;
}

Socket openWakeUp()
{
    Socket counter(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!counter)
        throw std::system_error(errno, std::system_category(), "eventfd");
    return counter;
}

} // namespace

std::shared_ptr<DNSSimpleClient> DNSSimpleClient::getInstance()
{
    // One client for the resolvers' port that the settings name now.
    static std::mutex mutex;
    static std::shared_ptr<DNSSimpleClient> instance;
    const std::scoped_lock lock(mutex);
    const std::uint16_t port = settings().resolverPort;
    if (instance && instance->m_options.resolverPort == port)
        return instance;
    try {
        instance = std::make_shared<DNSSimpleClient>(Options{port});
    } catch (const std::system_error& error) {
        log("The DNS client cannot start: {}", error.what());
        instance.reset();
    }
    return instance;
}

DNSSimpleClient::DNSSimpleClient(Options options)
    : m_options(options), m_wakeUp(openWakeUp()), m_worker(std::bind_front(&DNSSimpleClient::bgWorkThread, this))
{}

void DNSSimpleClient::query(const std::string& host)
{
    const std::scoped_lock lock(m_mutex);
    Lookup& lookup = m_lookups[host];
    if (lookup.underWay) {
        log("Query Host = {} Already Queued!", host);
        return;
    }
    lookup.started = Clock::now();
    lookup.addresses.clear();
    if (const auto literal = literalAddress(host)) {
        lookup.addresses.push_back(*literal);
        return;
    }
    lookup.underWay.emplace();
    m_pending.push_back(host);
    log("Query Host = {} Queued!", host);
    wake();
}

bool DNSSimpleClient::isQueryDone(const std::string& host) const
{
    const std::scoped_lock lock(m_mutex);
    const auto lookup = m_lookups.find(host);
    return lookup == m_lookups.end() || !lookup->second.underWay;
}

std::vector<Address> DNSSimpleClient::getResult(const std::string& host) const
{
    const std::scoped_lock lock(m_mutex);
    const auto lookup = m_lookups.find(host);
    return lookup == m_lookups.end() ? std::vector<Address>() : lookup->second.addresses;
}

bool DNSSimpleClient::isQueryTimeout(const std::string& host, Milliseconds age) const
{
    const std::scoped_lock lock(m_mutex);
    const auto lookup = m_lookups.find(host);
    return lookup == m_lookups.end() || lookup->second.started + age < Clock::now();
}

void DNSSimpleClient::bgWorkThread(const std::stop_token& stop)
{
    const std::stop_callback onStop(stop, [this] { wake(); });
    while (!stop.stop_requested()) {
        awaitActivity();
        for (auto flight = m_flights.begin(); flight != m_flights.end();)
            flight = land(*flight) ? m_flights.erase(flight) : flight + 1;
        sendOldestPending();
    }
}

void DNSSimpleClient::wake() const
{
    eventfd_write(m_wakeUp.descriptor(), 1);
}

void DNSSimpleClient::awaitActivity()
{
    std::vector<pollfd> watched{{m_wakeUp.descriptor(), POLLIN, 0}};
    for (const Flight& flight : m_flights)
        for (const Socket& socket : flight.sockets)
            watched.push_back({socket.descriptor(), POLLIN, 0});

    std::unique_lock lock(m_mutex);
    const bool idle = m_pending.empty() && m_flights.empty();
    lock.unlock();
    poll(watched.data(), watched.size(), idle ? -1 : static_cast<int>(kCycle.count()));
    eventfd_t wakeUps = 0;
    eventfd_read(m_wakeUp.descriptor(), &wakeUps);
}

void DNSSimpleClient::sendOldestPending()
{
    std::unique_lock lock(m_mutex);
    if (m_pending.empty())
        return;
    const std::string host = std::move(m_pending.front());
    m_pending.pop_front();
    m_lookups[host].started = Clock::now();
    lock.unlock();

    if (!sendReq(host))
        enqueue(host);
}

bool DNSSimpleClient::sendReq(const std::string& host)
{
    Flight flight{host, static_cast<std::uint16_t>(std::random_device()()), {}, Clock::now()};
    const auto query = buildDnsQuery(flight.id, host);
    if (!query) {
        log("Query Host = {} is not a host name", host);
        finish(host, {});
        return true;
    }
    for (const Address resolver : initializeANDROID()) {
        if (Socket socket = sendTo(resolver, m_options.resolverPort, *query))
            flight.sockets.push_back(std::move(socket));
    }
    if (flight.sockets.empty())
        return false;
    log("Send Query {} to Server Successfully", host);
    m_flights.push_back(std::move(flight));
    return true;
}

bool DNSSimpleClient::recvAck(const Flight& flight, Socket& socket)
{
    std::array<std::uint8_t, kLargestDatagram> datagram;
    const ssize_t size = socket ? recv(socket.descriptor(), datagram.data(), datagram.size(), 0) : 0;
    if (size < 0) {
        if (errno != EAGAIN && errno != EINTR) {
            log("Execption Socket {}", flight.host);
            socket = {};
        }
        return false;
    }
    const auto records = parseDnsAnswer(flight.id, std::span(datagram).first(size));
    if (!records)
        return false;
    log("Query ACK For {} Received", flight.host);
    finish(flight.host, addressesOf(*records));
    return true;
}

bool DNSSimpleClient::land(Flight& flight)
{
    const auto age = Clock::now() - flight.sent;
    if (std::ranges::any_of(flight.sockets, [&](Socket& socket) { return recvAck(flight, socket); })) {
        log("Query {} Done in {} seconds", flight.host, std::chrono::floor<std::chrono::seconds>(age).count());
        return true;
    }
    if (age < m_options.repeatAfter)
        return false;
    log("Query Host = {} Timeout ReQueue!", flight.host);
    enqueue(flight.host);
    return true;
}

void DNSSimpleClient::enqueue(const std::string& host)
{
    const std::scoped_lock lock(m_mutex);
    m_pending.push_back(host);
}

void DNSSimpleClient::finish(const std::string& host, std::vector<Address> addresses)
{
    const std::scoped_lock lock(m_mutex);
    Lookup& lookup = m_lookups[host];
    lookup.addresses = std::move(addresses);
    lookup.underWay.reset();
}

} // namespace net
