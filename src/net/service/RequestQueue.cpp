/*
 * Carries requests from encoding to reply. push encodes a copy into m_sendQueue and, if a reply is
 * wanted, blocks the request's id in m_blackMap; writeFront sends the front entry and files its
 * head under the reply id. The wait ends, and the id is freed, when receive delivers the reply or
 * when takeTimedOut or takeOldestAwaited gives up on it. The wait tables are keyed by reply id and
 * m_blackMap by request id, so each step must keep them in agreement.
 */
#include "net/service/RequestQueue.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <algorithm>

using namespace engine;
using namespace net;

static Milliseconds steadyNow()
{
    return Milliseconds(Clock::instance().steadyMs());
}

bool RequestQueue::push(const proto::Message& request)
{
    const proto::MessageHead& head = request.m_head;
    // Requests held for a login could otherwise keep that very login out for good.
    if (m_sendQueue.size() >= kCapacity && !proto::isLoginMessage(head.m_reqId)) {
        logWarning("Message(Req = {}) Droped,Because Send List is Full", head.m_reqId);
        return false;
    }
    if (needDropMessage(head)) {
        logInfo("Message Id = {} Droped,Because It is Invalid Or Message Flow Ctrl", head.m_reqId);
        return false;
    }
    proto::MessagePtr encoded = m_encoder.encodedCopy(request);
    if (!encoded) {
        logError("Message Id = {} is dropped: it does not encode", head.m_reqId);
        return false;
    }
    encoded->m_head.m_taskKey = proto::makeTaskKey();
    // Login messages are put in front of everything, so of two that are queued the later one is
    // written first.
    m_sendQueue.insert(proto::isLoginMessage(head.m_reqId) ? m_sendQueue.begin() : m_sendQueue.end(),
                       std::move(encoded));
    // Blocking starts here and not at the write, so a repeat is refused while the first is still
    // queued. It comes after encoding, so a request that failed to encode blocks nothing.
    if (head.m_needAck)
        m_blackMap.insert(head.m_reqId);
    return true;
}

bool RequestQueue::needDropMessage(const proto::MessageHead& request) const
{
    if (!request.m_needAck)
        return false;
    // Without a time limit or a reply id the wait could not be ended properly, so such a request
    // is refused.
    if (request.m_timeout == 0 || request.m_ackId == 0)
        return true;
    return request.m_timeout > 0 && m_blackMap.contains(request.m_reqId);
}

bool RequestQueue::holdsLogin() const
{
    // The ping ack is sorted with the login messages but opens no session, so it does not count
    // here.
    return std::ranges::any_of(m_sendQueue, [](const proto::MessagePtr& request) {
        return proto::isLoginMessage(request->m_head.m_reqId) &&
               request->m_head.m_reqId != qv_proto::MsgId::ActorPingAck;
    });
}

void RequestQueue::writeFront(tagNOLVARApiHandle& connection, bool loginOnly)
{
    if (m_sendQueue.empty())
        return;
    const proto::Message& request = *m_sendQueue.front();
    const proto::MessageHead& head = request.m_head;
    const bool isLogin = proto::isLoginMessage(head.m_reqId);
    if (loginOnly && !isLogin)
        return;

    // A frame that the connection has queued counts as written, whatever the result: it will leave by itself.
    const std::uint32_t sequence = nolvarapi_get_seq(connection);
    const ByteView bytes = request.encoded();
    const nolvar::Result result = nolvarapi_send(connection, bytes, Milliseconds(0));
    if (nolvarapi_get_seq(connection) != sequence) {
        logDebug("Send Message, Id {},Len {} ", head.m_reqId, request.m_dataLen);
        if (head.m_needAck)
            awaitReply(head);
        // Both request and head refer to the front message, so it is recycled only after their
        // last use.
        return m_encoder.recycle(takeFront());
    }

    logError("Send Message, Error {} : {} ", +result, nolvarapi_error_string(result));
    if (result == nolvar::PayloadTooLong) {
        logError("Message Id = {} is dropped: {} bytes are more than the gateway takes", head.m_reqId, bytes.size());
        // The size would be refused on every attempt, so the request is given up and its id freed
        // for another try.
        popBlackMap(head.m_reqId);
        m_encoder.recycle(takeFront());
    } else if (!isLogin) {
        // Moving it back lets the others go first. Its id stays blocked because it is still
        // queued.
        m_sendQueue.push_back(takeFront());
    }
}

proto::MessagePtr RequestQueue::takeFront()
{
    // The queue must not be empty here.
    proto::MessagePtr front = std::move(m_sendQueue.front());
    m_sendQueue.pop_front();
    return front;
}

void RequestQueue::awaitReply(proto::MessageHead request)
{
    // A reply does not say which request it answers, so an earlier one that awaits the same reply is let go.
    const auto earlier = m_ackWaitQueue.find(request.m_ackId);
    // If requests 10 and 11 both await reply 20, writing 11 frees 10, and reply 20 then settles
    // 11. An equal id is left blocked, because the new request now holds it.
    if (earlier != m_ackWaitQueue.end() && earlier->second.m_reqId != request.m_reqId)
        popBlackMap(earlier->second.m_reqId);
    request.m_sendTime = steadyNow();
    m_ack2ReqQueue[request.m_ackId] = request.m_reqId;
    m_ackWaitQueue[request.m_ackId] = request;
}

void RequestQueue::receive(ByteView payload, const proto::KBRProtoDecoder::Deliver& deliver)
{
    // A copy of the keys, which settle cannot change while Parse is at work. An id that is in
    // m_ack2ReqQueue but not here belongs to a reply that was given up on.
    std::set<int> waiting;
    for (const auto& [replyId, request] : m_ackWaitQueue)
        waiting.insert(replyId);

    m_decoder.append(payload);
    const proto::CodecResult result = m_decoder.Parse(m_ack2ReqQueue, waiting, [&](const qv_proto::qvpkg& packet) {
        deliver(packet);
        settle(packet.head.msg_id);
    });
    if (result != proto::kCodecOk)
        logError("Decoder Message Fail");
}

void RequestQueue::settle(int replyId)
{
    // Extracting keeps the entry readable after it has left the map. A packet that no request
    // awaits ends here.
    const auto waiting = m_ackWaitQueue.extract(replyId);
    if (!waiting)
        return;
    const int requestId = waiting.mapped().m_reqId;
    popBlackMap(requestId);
    logDebug("Remove Item(req = {},ack = {}) From AckWait Queue, Because an Ack Recevie", requestId, replyId);
    if (m_ack2ReqQueue.erase(replyId))
        logDebug("Remove Item(req = {},ack = {}) From Ack2Req Queue,Because an Ack Received", requestId, replyId);
}

void RequestQueue::popBlackMap(int requestId)
{
    if (m_blackMap.erase(requestId))
        logDebug("Remove Item(req = {}) From BlackQueue, Because an Ack Recevie Or Req Is Timeout", requestId);
}

std::vector<int> RequestQueue::takeTimedOut()
{
    std::vector<int> requestIds;
    for (auto waiting = m_ackWaitQueue.begin(); waiting != m_ackWaitQueue.end();) {
        const proto::MessageHead& request = waiting->second;
        // With a limit of 8000 ms a request still waits at 8000 and is given up at 8001.
        if (steadyNow() - request.m_sendTime <= Milliseconds(request.m_timeout)) {
            ++waiting;
            continue;
        }
        logWarning("Message Id = {} Timeout", request.m_reqId);
        popBlackMap(request.m_reqId);
        requestIds.push_back(request.m_reqId);
        // The entry in m_ack2ReqQueue is kept on purpose, so that a late reply can still be
        // recognised.
        waiting = m_ackWaitQueue.erase(waiting);
    }
    return requestIds;
}

std::optional<int> RequestQueue::takeOldestAwaited()
{
    // The map is ordered by reply id and not by age, hence the search by send time.
    const auto oldest =
        std::ranges::min_element(m_ackWaitQueue, {}, [](const auto& waiting) { return waiting.second.m_sendTime; });
    if (oldest == m_ackWaitQueue.end())
        return std::nullopt;
    const int requestId = oldest->second.m_reqId;
    logWarning("Message Id = {} Has Lost Its Reply", requestId);
    popBlackMap(requestId);
    m_ackWaitQueue.erase(oldest);
    return requestId;
}

void RequestQueue::purge()
{
    while (!m_sendQueue.empty()) {
        logDebug("Purge Message In Sent Queue Id = {}", m_sendQueue.front()->m_head.m_reqId);
        m_encoder.recycle(takeFront());
    }
    for (const auto& [replyId, request] : m_ackWaitQueue)
        logDebug("Purge Message In Ack Wait Queue Id = {}", request.m_reqId);
    // All three go together: an id left in m_blackMap would have no wait to end it and would block
    // its request from then on.
    m_ackWaitQueue.clear();
    m_ack2ReqQueue.clear();
    m_blackMap.clear();
}
