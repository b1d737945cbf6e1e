/*
 * Downloads one file on a worker thread and appends it to what is already on disk. Each attempt is
 * a Transfer of its own, which both the downloader and the worker's functions hold, so an
 * abandoned one lives on until its work has ended. Transfer::run() measures the file, fetches the
 * rest through libcurl and checks the digest; its result goes to report() on the engine's thread.
 * The atomic m_stopped links the two threads: it makes libcurl give up and keeps late reports from
 * the delegate.
 */
#include "Update/Model/Downloader.h"

#include "Update/Model/UpdateFiles.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/EngineThread.h"

#include <atomic>
#include <curl/curl.h>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

constexpr std::int64_t kMsBetweenReports = 500;
constexpr curl_off_t kAsGoodAsComplete = 20; ///< In bytes that are still to come.
constexpr long kLongestSilenceSeconds = 30;
/// A server's answer when the file is complete already.
constexpr long kRangeNotSatisfiable = 416;

curl_off_t getLocalFileLenth(const std::string& path)
{
    // A file that does not exist yet counts as empty, so its download starts at byte 0.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<curl_off_t>(size);
}

} // namespace

/// One attempt at one file. The worker runs it; the engine's thread only stops it and takes its reports.
class Downloader::Transfer : public std::enable_shared_from_this<Transfer> {
public:
    Transfer(DownloadItem item, DownloaderDelegateProtocol& delegate) : m_item(std::move(item)), m_delegate(delegate) {}

    void stop() { m_stopped = true; }
    ErrorCode run();
    void report(ErrorCode code) const;

private:
    bool fetch();
    long status() const;
    bool carriesTheFile() const { return status() / 100 == 2; }
    ErrorCode verify() const;
    static std::size_t onData(char* bytes, std::size_t, std::size_t count, Transfer* self);
    static int onProgress(Transfer* self, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t);
    void postProgress(curl_off_t total, curl_off_t received);

    const DownloadItem m_item;
    DownloaderDelegateProtocol& m_delegate; ///< May be gone once the transfer is stopped.
    std::atomic<bool> m_stopped = false;

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_curl{curl_easy_init(), curl_easy_cleanup};
    std::ofstream m_file;
    curl_off_t m_resumedAt = 0;
    std::int64_t m_lastReportMs = Clock::instance().steadyMs();
};

Downloader::ErrorCode Downloader::Transfer::run()
{
    // A transfer stopped while it was still waiting for the worker ends here, before it touches
    // the file.
    if (m_stopped || !m_curl || m_item.url.empty() || m_item.savePath.empty())
        return ErrorCode::TransferFailed;

    // Measured before any new byte is appended; this is the offset the server is asked to continue
    // from.
    m_resumedAt = getLocalFileLenth(m_item.savePath);
    m_file.open(m_item.savePath, std::ios::binary | std::ios::app);
    if (!m_file) {
        logError("[UpdateModule] can not create file {}", m_item.savePath);
        return ErrorCode::CannotCreateFile;
    }
    logInfo("[UpdateModule] start loading:{} at:{} save to :{}", m_item.url, m_resumedAt, m_item.savePath);
    if (fetch())
        return verify();

    if (m_stopped)
        logDebug("[UpdateModule] exitDownload when downloading");
    else
        logError("[UpdateModule] error when download package");
    return ErrorCode::TransferFailed;
}

bool Downloader::Transfer::fetch()
{
    CURL* curl = m_curl.get();
    curl_easy_setopt(curl, CURLOPT_URL, m_item.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Keeps libcurl from using signals for its time-outs, which does not go well with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Together with the next option this gives up after 30 seconds below one byte per second.
    // There is no limit on the whole transfer, so a slow but steady one may finish.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLongestSilenceSeconds);
    curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, m_resumedAt);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);

    const CURLcode result = curl_easy_perform(curl);
    // Closing flushes the last bytes, which must be on disk before verify() reads the file. If
    // that fails, `m_file` turns false and the attempt fails below.
    m_file.close();
    // A server that cannot resume would refuse every retry.
    if (result == CURLE_RANGE_ERROR)
        UpdateFiles::deleteTempFile(m_item.savePath);
    // When resuming, libcurl lets a 416 pass as a success. It means that nothing is left to fetch,
    // so the digest decides whether the file is good.
    return result == CURLE_OK && m_file && (carriesTheFile() || status() == kRangeNotSatisfiable);
}

long Downloader::Transfer::status() const
{
    long status = 0;
    curl_easy_getinfo(m_curl.get(), CURLINFO_RESPONSE_CODE, &status);
    return status;
}

Downloader::ErrorCode Downloader::Transfer::verify() const
{
    const std::string digest = UpdateFiles::md5Of(m_item.savePath);
    logDebug("[UpdateModule] succeed downloading package {}, md5:{}", m_item.url, digest);
    // Without an expected digest any content is accepted; the computed one then only serves the
    // log.
    if (m_item.md5.empty() || m_item.md5 == digest)
        return ErrorCode::Completed;
    // Were the file kept, the next attempt would append to the wrong bytes and fail again.
    UpdateFiles::deleteTempFile(m_item.savePath);
    logError("[UpdateModule] error downloading package verify failed! {}, _hash_of_version:{}", m_item.url, m_item.md5);
    return ErrorCode::WrongDigest;
}

std::size_t Downloader::Transfer::onData(char* bytes, std::size_t, std::size_t count, Transfer* self)
{
    // The body of any other answer, such as the text sent with a 416, must not end up in the file.
    if (self->carriesTheFile())
        self->m_file.write(bytes, static_cast<std::streamsize>(count));
    // A count other than the one received makes libcurl abort, so a full disk ends the transfer at
    // once.
    return self->m_file ? count : 0;
}

int Downloader::Transfer::onProgress(Transfer* self, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    if (const std::int64_t now = Clock::instance().steadyMs(); now - self->m_lastReportMs >= kMsBetweenReports) {
        self->m_lastReportMs = now;
        // libcurl reports a total of zero while the length is unknown.
        self->postProgress(total > 0 ? total : self->m_item.size, received);
    }
    // Any value but zero aborts the transfer; this is how stop() reaches the worker.
    return self->m_stopped;
}

void Downloader::Transfer::postProgress(curl_off_t total, curl_off_t received)
{
    // libcurl counts only the bytes of this attempt, so those on disk are added to both sides:
    // resumed at 300 with 200 of 700 received gives 500 of 1000, or 50 percent. The first case
    // also keeps a total of zero out of the division.
    const double share = total - received <= kAsGoodAsComplete ? 1
                                                               : (static_cast<double>(m_resumedAt) + received) /
                                                                     (static_cast<double>(m_resumedAt) + total);
    runOnEngineThread([self = shared_from_this(), percent = static_cast<int>(share * 100)] {
        // Checked again on the engine's thread, where stop() is called: the transfer may have been
        // stopped after this was posted, and the delegate may be gone.
        if (!self->m_stopped)
            self->m_delegate.onProgress(percent);
    });
}

void Downloader::Transfer::report(ErrorCode code) const
{
    if (m_stopped)
        return;
    if (code == ErrorCode::Completed)
        m_delegate.onSuccess();
    else
        m_delegate.onError(code);
}

void Downloader::startDownloadItem(const DownloadItem& item)
{
    // stop() would not do here: it clears m_item, to which `item` refers when retry() calls, and
    // it resets the count of retries.
    abandonTransfer();
    m_item = item;
    m_transfer = std::make_shared<Transfer>(item, m_delegate);
    m_worker.run([transfer = m_transfer] { return transfer->run(); },
                 [transfer = m_transfer](ErrorCode code) { transfer->report(code); });
}

void Downloader::retry()
{
    ++m_retryTimes;
    startDownloadItem(m_item);
}

void Downloader::stop()
{
    abandonTransfer();
    m_item = {};
    m_retryTimes = 0;
}

void Downloader::abandonTransfer()
{
    if (m_transfer)
        m_transfer->stop();
    m_transfer.reset();
}
