#include "net/base/Message.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace proto {

void Message::Release::operator()(std::uint8_t* data) const
{
    std::free(data);
}

// calloc hands a block of this size over as fresh pages of the system, which are zero already, so it neither clears
// nor touches them.
Message::Message() : m_data(static_cast<std::uint8_t*>(std::calloc(kCapacity, 1)))
{
    if (!m_data)
        throw std::bad_alloc();
}

void Message::reset()
{
    m_head.m_needAck = false;
    m_head.m_reqId = 0;
    m_head.m_taskKey.clear();
    m_head.m_timeout = 0;
    m_head.m_retriesLeft = 0;
    m_head.m_result.reset();
    m_dataLen = 0;
    std::memset(m_data.get(), 0, m_written);
    m_written = 0;
}

void Message::write(std::size_t offset, net::ByteView bytes)
{
    if (offset >= kCapacity)
        return;
    const std::size_t fitting = std::min(bytes.size(), kCapacity - offset);
    std::copy_n(bytes.data(), fitting, m_data.get() + offset);
    markWritten(offset + fitting);
}

} // namespace proto
