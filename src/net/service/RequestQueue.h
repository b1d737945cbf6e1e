#pragma once

#include "net/connection/Api.h"
#include "net/service/KBRProtoCodec.h"

#include <deque>
#include <optional>

/// The requests that wait to be written, and those that wait for their replies. It outlasts connections.
///
/// A request is written at most once. One that awaits a reply blocks further requests of its id until the reply or its
/// time-out comes; a reply that comes later than that is dropped, once.
class RequestQueue {
public:
    static constexpr std::size_t kCapacity = 64;

    /// Queues an encoded copy, a login message at the front. False, and a log line, when the request is refused.
    /// A full queue refuses all but login messages.
    bool push(const proto::Message& request);

    /// Whether a request that opens a session is still to be written.
    bool holdsLogin() const;
    /// Writes the front request, unless `loginOnly` and it is not a login message. After a failure a login message
    /// stays at the front and any other goes to the back.
    void writeFront(net::tagNOLVARApiHandle& connection, bool loginOnly);

    /// Delivers the packets of one payload. Each request stays blocked until its reply has been delivered.
    void receive(net::ByteView payload, const proto::KBRProtoDecoder::Deliver& deliver);
    /// Gives up on the replies that are overdue, and gives the ids of their requests.
    std::vector<int> takeTimedOut();
    /// Gives up on the reply to the request written first of those that await one, and gives its id.
    std::optional<int> takeOldestAwaited();

    void purge();

private:
    bool needDropMessage(const proto::MessageHead& request) const;
    proto::MessagePtr takeFront();
    void awaitReply(proto::MessageHead request);
    void settle(int replyId);
    void popBlackMap(int requestId);

    proto::KBRProtoEncoder m_encoder;
    proto::KBRProtoDecoder m_decoder;
    std::deque<proto::MessagePtr> m_sendQueue;
    std::set<int> m_blackMap;                         ///< ids of requests that are queued or await their reply
    std::map<int, proto::MessageHead> m_ackWaitQueue; ///< written requests, by the id of their reply
    std::map<int, int> m_ack2ReqQueue;                ///< the same as ids; an entry outlasts its time-out
};
