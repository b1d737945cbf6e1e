#include "net/dns/CDNCache.h"

#include "net/base/Settings.h"
#include "net/dns/DNSSimpleClient.h"

#include <mutex>

namespace net {
namespace {

template <class Cache>
std::shared_ptr<Cache> instanceFor(const std::string& host)
{
    if (host.empty())
        return nullptr;
    // Settings installed anew may name another host, which a cache of the old one would never look up.
    static std::mutex mutex;
    static std::shared_ptr<Cache> instance;
    const std::scoped_lock lock(mutex);
    if (!instance || !instance->isHostValid(host))
        instance = std::make_shared<Cache>(host);
    return instance;
}

} // namespace

CDNCache::CDNCache(std::string host) : m_host(std::move(host)), m_client(DNSSimpleClient::getInstance()) {}

bool CDNCache::query(const std::string& host) const
{
    if (m_client)
        m_client->query(host);
    return m_client != nullptr;
}

bool CDNCache::getQueryStatus(const std::string& host) const
{
    return m_client && isHostValid(host) && m_client->isQueryDone(host);
}

Address CDNCache::getHostIP(const std::string& host) const
{
    if (!m_client || !isHostValid(host))
        return 0;
    const std::vector<Address> addresses = m_client->getResult(host);
    return addresses.empty() ? 0 : addresses.front();
}

std::shared_ptr<CDNCacheVORND> CDNCacheVORND::getInstance()
{
    return instanceFor<CDNCacheVORND>(settings().gatewayHost);
}

std::shared_ptr<CDNCacheHLOX> CDNCacheHLOX::getInstance()
{
    return instanceFor<CDNCacheHLOX>(settings().directoryHost);
}

} // namespace net
