/*
 * Logs outgoing directory requests and turns the received stream into a list of tree nodes. The
 * last reply in the stream counts: it must be the right message, new enough and free of an error
 * code before its node data is read. That data is inflated if need be, then decoded entry by
 * entry. Limits on inflated size and entry count bound the memory that one reply can claim.
 */
#include "net/directory/HLOXProtoCodec.h"

#include <zlib.h>

using namespace hlox_cs;

namespace proto {
namespace {

constexpr std::size_t kRequestDumpSize = 16384, kEntryDumpSize = 10240;
constexpr std::uint8_t kFirstVersionThatDeflates = 6;

// A reply of 64 KB could inflate a thousandfold, and two bytes of that make an entry of 3 KB.
constexpr std::size_t kLargestNodeData = std::size_t{4} * 1024 * 1024;
// At about 3 KB an entry, this caps a tree at roughly 24 MB.
constexpr std::size_t kMostEntries = 8192;

// The inflated size is not known beforehand, so the buffer grows from 64 KB through 256 KB and 1
// MB to 4 MB, starting over each time. Data of 300 KB fails twice and fits at 1 MB.
std::optional<net::Bytes> inflated(net::ByteView deflated)
{
    for (auto room = std::size_t{64} * 1024; room <= kLargestNodeData; room *= 4) {
        net::Bytes bytes(room);
        uLongf size = room;
        const int result = uncompress(bytes.data(), &size, deflated.data(), deflated.size());
        if (result == Z_OK) {
            bytes.resize(size);
            return bytes;
        }
        // Other errors are not about room, so a larger buffer would not help.
        if (result != Z_BUF_ERROR)
            break;
    }
    net::log("HLOX node data does not inflate");
    return std::nullopt;
}

/// Stops at the first entry that does not decode.
DirTree entriesOf(net::ByteView nodeData)
{
    DirTree tree;
    for (auto buffer = net::readerOf(nodeData); buffer.remaining() > 0 && tree.size() < kMostEntries;) {
        auto entry = net::constructed<TreeNodeEntry>();
        if (entry.unpack(buffer) != 0)
            break;
        if (net::packetTextsRead())
            net::log("{}", net::dumpOf(entry, kEntryDumpSize));
        tree.push_back(entry);
    }
    return tree;
}

std::optional<DirTree> treeOf(const CldMsg& reply)
{
    if (reply.head.msgID() != kGetDirTreeRsp || reply.head.base.version < GetDirTreeRsp::BASEVERSION) {
        net::log("HLOX message {} is no server tree", reply.head.msgID());
        return std::nullopt;
    }
    if (const int error = reply.head.ext.dirHead.errorCode) {
        net::log("HLOX refuses the server tree with error {}", error);
        return std::nullopt;
    }
    const GetDirTreeRsp& body = reply.body.getDirTreeRsp;
    const net::ByteView nodeData(body.nodeData, body.dataLen);
    // Both conditions must hold: a version 5 reply is read as plain even with the bit set.
    if (reply.head.base.version < kFirstVersionThatDeflates || !(body.packFlag & kDeflated))
        return entriesOf(nodeData);
    const auto plain = inflated(nodeData);
    return plain ? std::optional(entriesOf(*plain)) : std::nullopt;
}

} // namespace

void HLOXProtoEncoder::EncodeHead(CldMsg& message)
{
    // Only the log shows this version: packing writes the newest.
    message.head.base.version = TPDUBase::CURRVERSION;
    if (net::packetTextsRead())
        net::log("send request : {}", net::dumpOf(message, kRequestDumpSize));
}

std::optional<DirTree> HLOXProtoDecoder::Parse()
{
    std::vector<MessagePtr> replies;
    const bool decoded = Parse(replies) == kCodecOk;
    ConsumeBuffer();
    // The tree is built before the replies go back to the pool, as treeOf reads from the message
    // itself.
    auto tree = decoded ? treeOf(replies.back()->packet<CldMsg>()) : std::nullopt;
    for (MessagePtr& reply : replies)
        recycle(std::move(reply));
    return tree;
}

} // namespace proto
