#pragma once

#include "engine/base/Object.h"
#include "engine/io/WorkerThread.h"

#include <cstdint>
#include <string>

class DownloaderDelegateProtocol;

/// Fetches one file at a time over HTTP, on a thread of its own. It resumes after what the file holds already, and
/// checks the whole against a digest. The delegate hears of progress and of the result on the engine's thread.
class Downloader : public engine::Object {
public:
    struct DownloadItem {
        std::string url;
        std::int64_t size = 0; ///< Stands in for the length when the server names none.
        std::string md5;       ///< In lower case; empty for no check.
        std::string savePath;
    };

    enum class ErrorCode {
        CannotCreateFile = 0,
        TransferFailed = 1, ///< What has arrived stays, for the next attempt.
        Completed = 2,
        WrongDigest = 3, ///< The file has been deleted.
    };

    /// The delegate must outlive the downloader.
    explicit Downloader(DownloaderDelegateProtocol& delegate) : m_delegate(delegate) {}
    ~Downloader() override { stop(); }

    /// A transfer that is still under way is stopped first.
    void startDownloadItem(const DownloadItem& item);
    void retry();
    /// Since the last stop().
    int getRetryTimes() const { return m_retryTimes; }
    /// The delegate hears no more of the transfer.
    void stop();

private:
    class Transfer;

    void abandonTransfer();

    DownloaderDelegateProtocol& m_delegate;
    DownloadItem m_item;
    int m_retryTimes = 0;
    std::shared_ptr<Transfer> m_transfer;
    engine::WorkerThread m_worker;
};

class DownloaderDelegateProtocol {
public:
    /// At most twice a second.
    virtual void onProgress(int percent) = 0;
    virtual void onSuccess() = 0;
    /// Never with `Completed`.
    virtual void onError(Downloader::ErrorCode code) = 0;

protected:
    ~DownloaderDelegateProtocol() = default;
};
