#pragma once

#include "net/directory/CldMsg.h"
#include "standin/Journal.h"
#include "standin/wire/Network.h"

namespace standin {

/// A hot, a new and a closed server for every platform type. The open ones lie behind the one gateway; the closed one
/// names no address to connect to, as no gateway listens for a server that is down.
hlox_cs::DirTree sampleServers(const std::string& gatewayEntry);

/// Whether the server of that id in the directory is open: a closed one takes neither players nor characters moved
/// to it.
bool isOpenServer(std::uint32_t id);

/// The frame that answers a request for the tree, with its node data deflated.
net::Bytes treeReply(const hlox_cs::DirTree& tree);

/// The directory service's end of one connection.
class DirectoryPeer : public Peer {
public:
    DirectoryPeer(Link& link, net::ByteView reply, Journal& journal) : m_link(link), m_reply(reply), m_journal(journal)
    {}

    void receive(net::ByteView bytes) override;

private:
    Link& m_link;
    net::ByteView m_reply;
    Journal& m_journal;
    net::Bytes m_received;
};

} // namespace standin
