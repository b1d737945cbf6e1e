#pragma once

#include "net/base/ProtoCodec.h"
#include "proto/qvpkg.h"

#include <map>
#include <set>

/// The codec of the game connection. Both sides log the packets' dumps, but neither pings nor credentials.
namespace proto {

/// Whether this request belongs to a login, or answers the server's ping: such requests never wait behind others.
bool isLoginMessage(std::uint16_t msgId);

class KBRProtoEncoder : public ProtoEncoder<qv_proto::qvpkg> {
public:
    /// Stamped into every head. The login's replies set it.
    static inline std::uint64_t actor_id = 0;

    /// A pooled copy of a request, holding its encoded bytes; null if it does not encode.
    MessagePtr encodedCopy(const Message& request);

private:
    void EncodeHead(qv_proto::qvpkg& packet) override;
};

class KBRProtoDecoder : public ProtoDecoder<qv_proto::qvpkg, qv_proto::qvpkg_head> {
public:
    using Deliver = std::function<void(const qv_proto::qvpkg&)>;
    using ProtoDecoder::Parse;

    /// Consumes the stream and delivers its packets in order. A reply that `ackToRequest` pairs with a request, but
    /// that is not among `waitingAcks`, has come after its time-out: it is dropped, and the pairing forgotten.
    /// `deliver` may use this decoder again.
    CodecResult Parse(std::map<int, int>& ackToRequest, const std::set<int>& waitingAcks, const Deliver& deliver);

private:
    std::size_t getHeadLen(const qv_proto::qvpkg_head& head) const override { return head.head_length; }
    std::size_t getBodyLen(const qv_proto::qvpkg_head& head) const override { return head.body_length; }
    void clearBody(const qv_proto::qvpkg_head& head, qv_proto::qvpkg& packet) const override;
};

} // namespace proto
