/*
 * Polls the directory service by the key of its refresh until the server list is there, then takes
 * the address from the list's first entry; a list that does not come in time ends in an exception.
 */
#pragma once

#include "net/directory/SocketServiceForHLOX.h"
#include "standin/Server.h"
#include "support/Loopback.h"

/// Installs the server's settings, and asks its directory service for the gateway's "host:port".
inline std::string adoptAndFindGateway(const standin::Server& server)
{
    net::installSettings(server.settings());
    net::SocketServiceForHLOX directory({loopback::kPatience, loopback::kPatience, loopback::kPatience});
    directory.setHloxConfig(server.settings().directoryEntries);
    const std::string key = directory.refreshServerlist();
    if (!loopback::eventually([&] { return directory.isDone(key); }))
        throw std::runtime_error("the directory service does not answer");
    const hlox_cs::DirTree servers = directory.getTaskResult(key).value();
    // The result is a string of its own, as `servers` goes on return.
    return std::string(ombrel_kbr::textOf(servers.at(0).nodeData.leaf.dynamicInfo.connectUrl));
}
