#pragma once

#include "net/base/Bytes.h"

#include <algorithm>
#include <any>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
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

/// The envelope in which a request or a reply travels inside the client. Its data takes 640 KiB, of which a message
/// mostly uses a few hundred bytes, so the envelope keeps track of how far it was written: a reset clears only that,
/// and a fresh one's data is memory that the system hands over zeroed, which nothing touches until it is written.
/// Write the data only through `packet` and `write`, and never through a reference taken before a reset.
struct Message {
    static constexpr std::size_t kCapacity = std::size_t{640} * 1024;

    Message();
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

    /// Makes the envelope ready for the next message: all data is zero and no reply is awaited.
    /// `m_ackId`, `m_isDone`, `m_isSuccess` and `m_sendTime` stay; whoever relies on them sets them.
    void reset();

    /// The data as a packet structure: a request being built, or a reply that was decoded. Taking it for writing
    /// counts the whole structure as written.
    template <class Packet>
    Packet& packet()
    {
        static_assert(sizeof(Packet) <= kCapacity && alignof(Packet) == 1);
        markWritten(sizeof(Packet));
        return *reinterpret_cast<Packet*>(m_data.get());
    }
    template <class Packet>
    const Packet& packet() const
    {
        static_assert(sizeof(Packet) <= kCapacity && alignof(Packet) == 1);
        return *reinterpret_cast<const Packet*>(m_data.get());
    }

    /// Copies bytes into the data from `offset` on; what does not fit is left out.
    void write(std::size_t offset, net::ByteView bytes);
    /// All the data.
    net::ByteView data() const { return {m_data.get(), kCapacity}; }
    /// The message as it travels, once encoded: the first `m_dataLen` bytes.
    net::ByteView encoded() const { return data().first(static_cast<std::size_t>(m_dataLen)); }

    MessageHead m_head;
    std::int32_t m_dataLen = 0; ///< bytes in use while the data is encoded

private:
    struct Release {
        void operator()(std::uint8_t* data) const;
    };

    void markWritten(std::size_t end) { m_written = std::max(m_written, end); }

    std::unique_ptr<std::uint8_t[], Release> m_data;
    std::size_t m_written = 0; ///< all data from here on is zero
};

} // namespace proto
