#include "net/base/BackgroundWork.h"

#include <atomic>

namespace net {

static std::atomic<int> g_underWay = 0;

BackgroundWork::BackgroundWork()
{
    ++g_underWay;
}

BackgroundWork::~BackgroundWork()
{
    --g_underWay;
}

bool BackgroundWork::isUnderWay()
{
    return g_underWay > 0;
}

} // namespace net
