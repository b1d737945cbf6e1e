/*
 * Builds a directory of sample servers, packs such a tree into one frame and answers requests with
 * it. `treeReply` makes the bytes, and a `DirectoryPeer` sends its frame unchanged for each valid
 * request on its connection. It keeps only a view of that frame, whose bytes must outlive it.
 * `isOpenServer` reads the same table as `sampleServers`, so both agree on what is open.
 */
#include "standin/wire/Directory.h"

#include "net/base/Records.h"

#include <zlib.h>

#include <algorithm>

using namespace hlox_cs;

namespace standin {
namespace {

constexpr std::uint8_t kPlatformTypes = 5;

struct SampleServer {
    const char* name;
    std::uint32_t id; ///< zone 101 and on: the low byte counts hundreds
    std::int32_t state;
    bool open;
};
constexpr std::int32_t kNew = 1, kHot = 2;
constexpr SampleServer kServers[] = {
    {"Dawn Harbour", 0x0101, kHot, true},
    {"Ember Vale", 0x0201, kNew, true},
    {"Frost Hollow", 0x0301, kHot, false},
};

// Accepts only a bare head, as long as the frame and with no body; `receive` counts on this when
// it drops one head per request.
bool asksForTheTree(net::ByteView frame)
{
    CldMsgHead head;
    auto reader = net::readerOf(frame);
    return head.unpack(reader) == 0 && head.msgID() == kGetDirTreeReq && head.base.serviceId == kServiceId &&
           head.base.headLen == frame.size() && head.base.bodyLen == 0;
}

} // namespace

DirTree sampleServers(const std::string& gatewayEntry)
{
    DirTree tree;
    // Ids repeat across platforms and `appID` tells the entries apart: 5 platforms with 3 servers
    // each make 15 nodes.
    for (std::uint8_t platform = 1; platform <= kPlatformTypes; ++platform) {
        for (const SampleServer& server : kServers) {
            TreeNodeEntry& entry = tree.emplace_back(net::constructed<TreeNodeEntry>());
            entry.nodeType = NODE_LEAF;
            LeafEntry& leaf = entry.nodeData.leaf;
            leaf.construct();
            leaf.leafID = server.id;
            ombrel_kbr::setText(leaf.staticInfo.name, server.name);
            leaf.staticInfo.cltAttr = server.state;
            leaf.staticInfo.appID = platform;
            leaf.dynamicInfo.status = server.open;
            if (server.open)
                ombrel_kbr::setText(leaf.dynamicInfo.connectUrl, gatewayEntry);
        }
    }
    return tree;
}

bool isOpenServer(std::uint32_t id)
{
    return std::ranges::any_of(kServers, [id](const SampleServer& server) { return server.id == id && server.open; });
}

net::Bytes treeReply(const DirTree& tree)
{
    net::Bytes nodes;
    for (const TreeNodeEntry& entry : tree)
        net::appendPacked(nodes, entry);

    const auto message = std::make_unique_for_overwrite<CldMsg>();
    message->construct(kGetDirTreeRsp);
    GetDirTreeRsp& body = message->body.getDirTreeRsp;
    // Goes in as the room in `nodeData` and comes out as the deflated length; `compress` fails
    // rather than write past that room.
    uLongf size = sizeof body.nodeData;
    if (compress(body.nodeData, &size, nodes.data(), nodes.size()) != Z_OK)
        throw std::runtime_error("the server tree does not fit into a reply");
    body.nodeCount = body.packNodes = static_cast<std::uint16_t>(tree.size());
    body.nodeNetDataLen = static_cast<std::uint32_t>(nodes.size());
    body.packFlag = kDeflated;
    body.dataLen = static_cast<std::uint16_t>(size);

    net::Bytes frame;
    net::appendPacked(frame, *message, 2 * sizeof body.nodeData);
    return frame;
}

// Requests may arrive split or joined, so bytes gather until a head is whole. Of two and a half
// heads, two are answered and the half waits for the next call. The reply goes out in the loop's
// step, which the return on a bad request skips.
void DirectoryPeer::receive(net::ByteView bytes)
{
    net::append(m_received, bytes);
    for (; m_received.size() >= sizeof(CldMsgHead); m_link.send(m_reply)) {
        if (!asksForTheTree(std::span(m_received).first(sizeof(CldMsgHead)))) {
            m_journal.fault("the directory service got something other than a request for the tree");
            return m_link.close();
        }
        m_received.erase(m_received.begin(), m_received.begin() + sizeof(CldMsgHead));
    }
}

} // namespace standin
