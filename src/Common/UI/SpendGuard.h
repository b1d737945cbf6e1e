#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "engine/base/Object.h"

#include <functional>
#include <string>

/// Keeps a control whose request spends (gold, tokens, attempts, items) from spending twice. While the request is out,
/// another `send` sends nothing; the request is out until its reply comes, with or without an error code, until its
/// time-out, or, for one that no time-out covers, until a wait of its own passes. A request that the connection does
/// not queue is not out at all. A reply that refuses runs the undo step, which puts back what was shown ahead.
///
/// A screen holds one guard for each request it must not repeat, and the guard ends with it: a screen that goes away
/// while it waits leaves nothing behind.
///
///     class MallBuyWindow : public PopupLayer {
///         void onBuyClick();
///         SpendGuard m_buying;
///     };
///
///     void MallBuyWindow::onBuyClick()
///     {
///         const int before = m_shownCount;
///         if (m_buying.send<qv_proto::GoodsBuyReq, qv_proto::GoodsBuyAck>(
///                 [&] { return NetRequest::sendGoodsBuyReq(m_mallId, 1); }, [this, before] { showCount(before); }))
///             showCount(before + 1);
///     }
///
/// Traps:
/// - Show ahead only once `send` has said true. The undo step runs only after a refusal, never when nothing was sent.
/// - The reply's own commands and mediators hear it first: the guard is still waiting while they run.
/// - A reply does not say which request it answers, so any reply of that id ends the wait.
/// - A time-out ends the wait without undoing: the server may have done what was asked.
class SpendGuard : public engine::Object {
public:
    using Undo = std::function<void()>;

    /// How long a request waits when the connection counts no time-out for it, or counts it from a later write.
    static constexpr float kOwnWaitSeconds = 10;

    SpendGuard() = default;
    SpendGuard(const SpendGuard&) = delete;
    SpendGuard& operator=(const SpendGuard&) = delete;
    ~SpendGuard() override;

    /// Calls `request`, a builder of `NetRequest`, unless a request is still out. True when it was queued, and then
    /// `Reply` (a message that has a `result` or `ret`, or none) ends the wait, as does the time-out of `Request`.
    template <class Request, class Reply>
    bool send(const std::function<bool()>& request, Undo undo = {})
    {
        return sendAwaiting({.request = Request::kMsgId, .reply = Reply::kMsgId, .resultOf = &resultOf<Reply>}, request,
                            std::move(undo));
    }

    /// Whether a request is out, so that a tap now would send nothing.
    bool isWaiting() const { return !m_watch.empty(); }

    /// Ends the wait unasked, without undoing, for a screen that learns of the outcome another way.
    void release();

private:
    struct Awaited {
        std::uint16_t request = 0;
        std::uint16_t reply = 0;
        /// The result code that the reply carries; 0 for success.
        int (*resultOf)(const mvc::Notification&) = nullptr;
    };

    template <class Reply>
    static int resultOf(const mvc::Notification& notification)
    {
        const auto* reply = static_cast<const Reply*>(replyRecord(notification, Reply::kMsgId));
        return reply ? replyResult(*reply) : 0;
    }

    bool sendAwaiting(const Awaited& awaited, const std::function<bool()>& request, Undo undo);
    void onReply(const mvc::Notification& reply);
    void onTimeOut();
    void onOwnWaitOver();

    Awaited m_awaited;
    Undo m_undo;
    std::string m_watch; ///< the name of the mediator that hears the reply, while one is awaited
};
