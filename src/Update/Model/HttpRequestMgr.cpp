/*
 * Wraps one HTTP GET so that its callback gets a single answer, whether the response or the timer
 * comes first. Both end in finish(), and a failure and a time-out both look like an empty text.
 */
#include "Update/Model/HttpRequestMgr.h"

#include "engine/base/Log.h"
#include "engine/io/HttpClient.h"

#include <utility>

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr float kTimeOutSeconds = 8;

} // namespace

void HttpRequestMgr::startRequest(const std::string& url, Callback callback)
{
    logDebug("[UpdateModule] start load httprequest: {}", url);
    const auto request = make<HttpRequestMgr>(std::move(callback));
    request->scheduleOnce(&HttpRequestMgr::onTimeOut, kTimeOutSeconds);

    HttpClient& client = HttpClient::instance();
    client.setConnectTimeout(5s);
    client.setReadTimeout(4s);
    // The captured `request` keeps the object alive until the response has come, even after a
    // time-out.
    client.get(url, [request](const HttpResponse& response) {
        logDebug("[UpdateModule] response code: {}", response.status);
        if (!response.succeeded)
            logDebug("[UpdateModule] response failed: {}", response.error);
        request->finish(response.succeeded ? response.body : std::string());
    });
}

void HttpRequestMgr::onTimeOut()
{
    logWarning("[UpdateModule] httpRequest timeOut!");
    finish({});
}

void HttpRequestMgr::finish(const std::string& text)
{
    unscheduleAll();
    // Taking the callback out leaves null behind, so a response that comes after the time-out
    // finds nothing to call.
    if (const Callback callback = std::exchange(m_callback, nullptr))
        callback(text);
}
