#include "net/base/Message.h"

#include <cstring>

namespace proto {

void Message::reset()
{
    m_head.m_needAck = false;
    m_head.m_reqId = 0;
    m_head.m_taskKey.clear();
    m_head.m_timeout = 0;
    m_head.m_retriesLeft = 0;
    m_head.m_result.reset();
    m_dataLen = 0;
    std::memset(m_data, 0, sizeof m_data);
}

} // namespace proto
