/*
 * Runs HTTP downloads through libcurl on a worker and hands each result to a callback. get()
 * queues a fetch(), which sets up a fresh curl handle, blocks until the transfer ends and turns
 * the outcome into a response. During the transfer libcurl calls the two free functions, one to
 * collect the body and one to ask whether to stop.
 */
#include "engine/io/HttpClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

namespace engine {
namespace {

constexpr std::size_t kMaxBodySize = 32 << 20;
constexpr long kMaxRedirects = 5;

std::size_t appendToBody(char* bytes, std::size_t, std::size_t count, void* target)
{
    auto& body = *static_cast<std::string*>(target);
    // Taking fewer bytes than offered makes libcurl fail the transfer. The limit is 32 MiB, and
    // what arrived before stays in the body.
    if (body.size() + count > kMaxBodySize)
        return 0;
    body.append(bytes, count);
    return count;
}

int abortIfClosing(void* closing, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return *static_cast<std::atomic<bool>*>(closing);
}

} // namespace

HttpClient& HttpClient::instance()
{
    static HttpClient client;
    return client;
}

HttpClient::HttpClient()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient()
{
    // Set before the members are destroyed, so that a running transfer is aborted at its next
    // progress call. m_worker is declared last and thus goes first, while the flag still exists.
    m_closing = true;
}

void HttpClient::get(std::string url, Callback callback)
{
    // The time-outs are copied here, so the setters never touch what the worker reads.
    m_worker.run([this, url = std::move(url), timeouts = m_timeouts] { return fetch(url, timeouts); },
                 std::move(callback));
}

HttpResponse HttpClient::fetch(const std::string& url, Timeouts timeouts)
{
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    // The option call is variadic and does not convert its argument, so numeric options must be
    // passed as long.
    const auto set = [&](CURLoption option, auto value) { curl_easy_setopt(curl.get(), option, value); };

    HttpResponse response;
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https"); // Addresses come from servers: none may name a local file.
    set(CURLOPT_NOPROXY, "127.0.0.1,localhost");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeouts.connect.count()));
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeouts.read.count()));
    set(CURLOPT_WRITEFUNCTION, &appendToBody);
    set(CURLOPT_WRITEDATA, &response.body);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &abortIfClosing);
    set(CURLOPT_XFERINFODATA, &m_closing);

    const CURLcode result = curl_easy_perform(curl.get());
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    // A 404 is a completed transfer for libcurl, so the status is checked too: 204 / 100 is 2, 404
    // / 100 is 4.
    response.succeeded = result == CURLE_OK && status / 100 == 2;
    if (!response.succeeded)
        response.error = result != CURLE_OK ? curl_easy_strerror(result) : fmt::format("HTTP status {}", status);
    return response;
}

} // namespace engine
