#pragma once

#include "Main/Game.h"
#include "Main/Notifications.h"

#include <cstdint>

/// The record of message `msgId` in the packet that is the notification's body; null, and logged, if it has another.
const void* replyRecord(const mvc::Notification& notification, std::uint16_t msgId);

/// Hands a server's error code to the shared handler, `DefaultErrorCMD`. 0 does nothing.
void showServerError(int code);

/// The notification by which the connection says that a request has got no reply.
template <class Request>
std::string timeOutOf()
{
    return fmt::format("{}_{}", Notifications::SERVER_ACK_TIME_OUT, +Request::kMsgId);
}

/// The result code of a reply, read from its `result` or `ret`; 0, success, for a reply that has neither.
template <class Ack>
int replyResult([[maybe_unused]] const Ack& ack)
{
    if constexpr (requires { static_cast<int>(ack.result); })
        return ack.result;
    else if constexpr (requires { static_cast<int>(ack.ret); })
        return ack.ret;
    else
        return 0;
}

/// The command for one server message. It unwraps the packet and routes by its `result` or `ret`, if it has one.
template <class Ack>
class ReplyCommand : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) final
    {
        const auto* ack = static_cast<const Ack*>(replyRecord(notification, Ack::kMsgId));
        if (!ack)
            return;
        onReply(*ack);
        if (replyResult(*ack) == 0)
            onSuccess(*ack);
        else
            onFailure(*ack);
    }

protected:
    /// Runs first, whatever the result: the place to end a wait or to enable a screen again.
    virtual void onReply(const Ack&) {}
    virtual void onSuccess(const Ack&) {}
    virtual void onFailure(const Ack& ack) { showServerError(replyResult(ack)); }
};
