#pragma once

#include "Update/Model/Downloader.h"
#include "Update/Model/UpdateScript.h"
#include "Update/Model/ZipUnpacker.h"

#include <deque>

namespace update {

/// What the updater and the high-definition pack share: a list of files that are fetched one after the other, while
/// UpdateProxy's counters follow, and are then installed in turn.
class DownloadManager : public engine::Object, public DownloaderDelegateProtocol, public UnPackDelegate {
public:
    void onProgress(int percent) override;
    void onSuccess() override;

protected:
    DownloadManager() = default;

    /// The list must not be empty.
    void startDownloads(std::vector<UpdateAction> actions);
    void stopDownloads();
    virtual void onAllDownloaded() = 0;

    Downloader m_downloader{*this};
    ZipUnpacker m_zipUnpacker{*this};
    std::deque<UpdateAction> m_downloaded; ///< What is still to be installed.

private:
    void startNextItem();
    void sampleSpeed();

    std::deque<UpdateAction> m_downloadList; ///< The first is under way.
    int m_lastPercent = 0;
    std::deque<std::uint64_t> m_speedSamples;
};

} // namespace update
