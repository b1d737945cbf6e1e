#include "Common/UI/SpendGuard.h"

#include "mvc/Roles.h"

namespace {

/// Hears a reply and a time-out for one guard. The core facade holds one mediator per name, so each wait registers
/// one of its own under a name of its own.
class ReplyWatch : public mvc::Mediator {
public:
    static inline std::string NAME;

    ReplyWatch(std::string_view reply, Handler onReply, std::string_view timeOut, Handler onTimeOut)
    {
        on(reply, std::move(onReply));
        on(timeOut, std::move(onTimeOut));
    }
};

std::string nextWatchName()
{
    static unsigned made = 0;
    return fmt::format("SpendGuard{}", ++made);
}

} // namespace

SpendGuard::~SpendGuard()
{
    release();
}

bool SpendGuard::sendAwaiting(const Awaited& awaited, const std::function<bool()>& request, Undo undo)
{
    if (isWaiting()) {
        engine::logInfo("Message {} is not sent again while its reply {} is awaited", awaited.request, awaited.reply);
        return false;
    }
    // Listening starts first, since a reply may come while the request is sent.
    m_awaited = awaited;
    m_undo = std::move(undo);
    m_watch = ReplyWatch::NAME = nextWatchName();
    mvc::core().addMediator<ReplyWatch>(
        fmt::format("{}_{}", Notifications::SERVER_ACK, awaited.reply),
        [this](const mvc::Notification& reply) { onReply(reply); },
        fmt::format("{}_{}", Notifications::SERVER_ACK_TIME_OUT, awaited.request),
        [this](const mvc::Notification&) { onTimeOut(); });
    if (!request()) {
        release();
        return false;
    }
    if (isWaiting())
        scheduleOnce(&SpendGuard::onOwnWaitOver, kOwnWaitSeconds);
    return true;
}

void SpendGuard::release()
{
    unschedule(&SpendGuard::onOwnWaitOver);
    m_undo = {};
    if (!m_watch.empty())
        mvc::core().removeMediator(std::exchange(m_watch, {}));
}

void SpendGuard::onReply(const mvc::Notification& reply)
{
    const int result = m_awaited.resultOf(reply);
    Undo undo = std::exchange(m_undo, {});
    release();
    // Last, since putting the screen back may end it, and this guard with it.
    if (result != 0 && undo)
        undo();
}

void SpendGuard::onTimeOut()
{
    release();
}

void SpendGuard::onOwnWaitOver()
{
    engine::logWarning("Message {} had no reply {} in {} s; its control takes taps again", m_awaited.request,
                       m_awaited.reply, kOwnWaitSeconds);
    release();
}
