/*
 * Keeps the byte stream and the stock of envelopes that encoders and decoders work on. Bytes join
 * at the end of one fixed buffer and leave from its front, and the rest slides down so that the
 * stream starts at offset zero again. Envelopes leave the pool with their ownership and may come
 * back through recycle, still holding their old data.
 */
#include "net/base/ProtoCodec.h"

#include <cstring>
#include <random>

namespace proto {
namespace {

constexpr std::size_t kFirstPoolSize = 3;
/// An envelope takes 640 KiB, so a burst of requests must not hold on to its envelopes for good.
constexpr std::size_t kLargestPoolSize = 8;

// Message::write cuts what does not fit, so a larger stream would leave moveStreamTo with a length
// beyond the bytes it stored.
static_assert(IProtoBuffer::kStreamCapacity <= Message::kCapacity);

} // namespace

std::string makeTaskKey()
{
    thread_local std::minstd_rand generator(std::random_device{}());
    std::array<std::uint32_t, 5> groups;
    std::ranges::generate(groups, std::ref(generator));
    return fmt::format("{:08X}", fmt::join(groups, ""));
}

IProtoBuffer::IProtoBuffer() : m_msgPool(kFirstPoolSize), m_streamBuf(kStreamCapacity)
{
    std::ranges::generate(m_msgPool, [] { return std::make_unique<Message>(); });
}

bool IProtoBuffer::append(net::ByteView bytes)
{
    const std::size_t fitting = std::min(bytes.size(), kStreamCapacity - m_streamLen);
    std::copy_n(bytes.data(), fitting, m_streamBuf.data() + m_streamLen);
    m_streamLen += fitting;
    return fitting == bytes.size();
}

void IProtoBuffer::ConsumeBuffer(std::size_t count)
{
    count = std::min(count, m_streamLen);
    m_streamLen -= count;
    std::memmove(m_streamBuf.data(), m_streamBuf.data() + count, m_streamLen);
}

MessagePtr IProtoBuffer::getMessagePool()
{
    MessagePtr message = takeUncleared();
    message->reset();
    return message;
}

MessagePtr IProtoBuffer::takeUncleared()
{
    if (m_msgPool.empty())
        return std::make_unique<Message>();
    MessagePtr message = std::move(m_msgPool.back());
    m_msgPool.pop_back();
    return message;
}

void IProtoBuffer::recycle(MessagePtr message)
{
    // With eight envelopes already waiting, a ninth is freed on return.
    if (m_msgPool.size() < kLargestPoolSize)
        m_msgPool.push_back(std::move(message));
}

void IProtoEncoder::moveStreamTo(Message& message)
{
    message.write(0, stream());
    message.m_dataLen = static_cast<std::int32_t>(stream().size());
    ConsumeBuffer();
}

} // namespace proto
