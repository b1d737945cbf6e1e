#pragma once

#include "engine/base/Object.h"

#include <string>

/// Fetches one small text, with a time-out of its own.
class HttpRequestMgr : public engine::Object {
public:
    using Callback = std::function<void(const std::string& text)>;

    /// The callback is called exactly once, in a later frame: with the body, or with an empty text after a failure or
    /// eight seconds. Make it with `engine::callback` if its object may go before that.
    static void startRequest(const std::string& url, Callback callback);

    explicit HttpRequestMgr(Callback callback) : m_callback(std::move(callback)) {}

private:
    void onTimeOut();
    void finish(const std::string& text);

    Callback m_callback;
};
