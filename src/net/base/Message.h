#pragma once

#include <any>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace proto {

/// What a connection keeps track of for one request.
struct MessageHead {
    bool m_needAck = false;                 ///< only such requests are tracked and timed out
    std::uint16_t m_reqId = 0;              ///< the request's message id, which names its time-out
    std::uint16_t m_ackId = 0;              ///< the awaited reply's message id; it means nothing without `m_needAck`
    std::string m_taskKey;                  ///< tells queued requests apart
    bool m_isDone = false;                  ///< directory tasks only
    bool m_isSuccess = false;               ///< directory tasks only: done with a reply
    std::int32_t m_timeout = 0;             ///< milliseconds from `m_sendTime`
    std::chrono::microseconds m_sendTime{}; ///< when it was written, on the clock of the service that wrote it
    std::int32_t m_retriesLeft = 0;         ///< directory tasks only
    std::any m_result;                      ///< directory tasks only: the decoded reply
};

/// The envelope in which a request or a reply travels inside the client. It is large: reuse it, keep it off the stack.
struct Message {
    static constexpr std::size_t kCapacity = std::size_t{640} * 1024;

    /// Makes the envelope ready for the next message: all data is zero and no reply is awaited.
    /// `m_ackId`, `m_isDone`, `m_isSuccess` and `m_sendTime` stay; whoever relies on them sets them.
    void reset();

    /// The data as a packet structure: a request being built, or a reply that was decoded.
    template <class Packet>
    Packet& packet()
    {
        static_assert(sizeof(Packet) <= kCapacity && alignof(Packet) == 1);
        return *reinterpret_cast<Packet*>(m_data);
    }
    template <class Packet>
    const Packet& packet() const
    {
        return const_cast<Message*>(this)->packet<Packet>();
    }

    MessageHead m_head;
    std::int32_t m_dataLen = 0; ///< bytes in use while the data is encoded
    char m_data[kCapacity] = {};
};

} // namespace proto
