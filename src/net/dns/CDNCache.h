#pragma once

#include "net/base/Socket.h"

#include <memory>

namespace net {

class DNSSimpleClient;

/// The address of one service's host, as the DNS client last found it. Nothing here blocks: start a lookup, then
/// poll `getQueryStatus`.
class CDNCache {
public:
    explicit CDNCache(std::string host);

    const std::string& host() const { return m_host; }
    bool isHostValid(const std::string& host) const { return host == m_host; }

    /// Looks the cache's own host up afresh.
    void start() const { query(m_host); }
    /// Takes any host. False when there is no DNS client.
    bool query(const std::string& host) const;
    /// Whether this is the cache's host and no lookup of it is under way.
    bool getQueryStatus(const std::string& host) const;
    /// The first address found; 0 for another host, during a lookup, or when there is none.
    Address getHostIP(const std::string& host) const;

private:
    std::string m_host;
    std::shared_ptr<DNSSimpleClient> m_client;
};

/// For the game gateway.
struct CDNCacheVORND : CDNCache {
    using CDNCache::CDNCache;
    /// The cache of the host that the settings name now; null while they name none.
    static std::shared_ptr<CDNCacheVORND> getInstance();
};

/// For the directory service.
struct CDNCacheHLOX : CDNCache {
    using CDNCache::CDNCache;
    /// The cache of the host that the settings name now; null while they name none.
    static std::shared_ptr<CDNCacheHLOX> getInstance();
};

} // namespace net
