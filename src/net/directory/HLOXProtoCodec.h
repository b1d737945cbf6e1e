#pragma once

#include "net/base/ProtoCodec.h"
#include "net/directory/CldMsg.h"

namespace proto {

class HLOXProtoEncoder : public ProtoEncoder<hlox_cs::CldMsg> {
    void EncodeHead(hlox_cs::CldMsg& message) override;
};

class HLOXProtoDecoder : public ProtoDecoder<hlox_cs::CldMsg, hlox_cs::CldMsgHead> {
public:
    using ProtoDecoder::Parse;

    /// Consumes the stream, and gives the tree of its last reply. Nothing if there is no reply, or if that is an
    /// error, another message, or node data that does not inflate.
    std::optional<hlox_cs::DirTree> Parse();

private:
    std::size_t getHeadLen(const hlox_cs::CldMsgHead& head) const override { return head.base.headLen; }
    std::size_t getBodyLen(const hlox_cs::CldMsgHead& head) const override { return head.base.bodyLen; }
    void clearBody(const hlox_cs::CldMsgHead& head, hlox_cs::CldMsg& message) const override
    {
        message.body.construct(head.msgID());
    }
};

} // namespace proto
