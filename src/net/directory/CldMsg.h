#pragma once

#include "net/hlox_cs/message.h"

#include <vector>

namespace hlox_cs {

inline constexpr std::uint8_t kDirectoryCommand = 100;
inline constexpr std::uint32_t kServiceId = 609010206;
inline constexpr std::uint32_t kGetDirTreeReq = 6001, kGetDirTreeRsp = 6002;
/// The bit of `packFlag` that says that the node data is deflated.
inline constexpr std::uint8_t kDeflated = 2;

/// The values of `nodeType`.
enum NodeType : std::uint16_t { NODE_CATEGORY = 0, NODE_LEAF = 1 };

using DirTree = std::vector<TreeNodeEntry>;

struct CldMsgHead {
    TPDUBase base;
    TPDUExt ext;

    /// 0 unless this is a directory message.
    std::uint32_t msgID() const { return base.cmd == kDirectoryCommand ? ext.dirHead.msgID : 0; }

    int pack(ombrel_kbr::KbrWriteBuf& buffer, unsigned cutVer = 0) const;
    int unpack(ombrel_kbr::KbrReadBuf& buffer, unsigned cutVer = 0);
    int visualize(ombrel_kbr::KbrWriteBuf& buffer, int indent, char separator) const;
};

/// One exchange with the directory service. It takes 588 KB, so keep it off the stack.
struct CldMsg {
    static constexpr unsigned CURRVERSION = CldMsgBody::CURRVERSION;

    CldMsgHead head;
    CldMsgBody body;

    /// Makes this the first directory message of a connection, with an empty body.
    void construct(std::uint32_t msgID);

    /// Writes the cut version and the true lengths in place of those in the head.
    int pack(ombrel_kbr::KbrWriteBuf& buffer, unsigned cutVer = 0) const;
    /// Takes the version from the data.
    int unpack(ombrel_kbr::KbrReadBuf& buffer);
    int visualize(ombrel_kbr::KbrWriteBuf& buffer, int indent, char separator) const;

    /// The length of the frame that begins with these bytes; nothing while they are too few to tell.
    static std::optional<std::size_t> frameLength(std::span<const std::uint8_t> start);
};

} // namespace hlox_cs
