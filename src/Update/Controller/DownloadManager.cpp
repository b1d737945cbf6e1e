/*
 * Fetches a list of files one at a time and keeps UpdateProxy's byte and speed counters in step.
 * The front of m_downloadList is the file under way; onSuccess moves it to m_downloaded and starts
 * the next, or hands over to onAllDownloaded when none is left. An empty list means that no run is
 * active, and callbacks that arrive then are ignored.
 */
#include "Update/Controller/DownloadManager.h"

#include "Common/Util/AssetManagerHelper.h"
#include "Main/Game.h"
#include "Update/Model/UpdateFiles.h"
#include "Update/Model/UpdateProxy.h"
#include "net/base/Settings.h"

namespace update {
namespace {

constexpr float kSecondsPerSample = 1;
constexpr std::size_t kMostSamples = 11;

} // namespace

void DownloadManager::startDownloads(std::vector<UpdateAction> actions)
{
    // A run counts its own retries, and finds its directory even where the writable one is new.
    m_downloader.stop();
    AssetManagerHelper::instance().createDownloadedDir();
    auto& model = proxy<UpdateProxy>();
    model.resetDownloadSize();
    for (const UpdateAction& action : actions)
        model.m_totalDownloadSize += action.size;
    engine::logDebug("[UpdateModule] total download size {}", model.m_totalDownloadSize);

    m_downloadList.assign(actions.begin(), actions.end());
    // Leftovers of an earlier run would otherwise be installed with this one.
    m_downloaded.clear();
    m_speedSamples.clear();
    schedule(&DownloadManager::sampleSpeed, kSecondsPerSample);
    startNextItem();
}

void DownloadManager::stopDownloads()
{
    m_downloader.stop();
    m_downloadList.clear();
    unschedule(&DownloadManager::sampleSpeed);
}

void DownloadManager::startNextItem()
{
    const UpdateAction& action = m_downloadList.front();
    const auto& web = net::settings().web;
    const std::string& base = action.kind == UpdateKind::Application ? web.packageBase : web.assetBase;
    // Without the reset, the 100 left by the previous item would swallow this one's progress.
    m_lastPercent = 0;
    m_downloader.startDownloadItem({base + action.url, action.size, action.md5, UpdateFiles::pathOf(action.url)});
}

void DownloadManager::onProgress(int percent)
{
    if (m_downloadList.empty())
        return;
    // Only the step since the last report is added. A percentage that falls counts as 0, since a
    // negative step would wrap in the unsigned product.
    const int gained = std::max(percent - std::exchange(m_lastPercent, percent), 0);
    proxy<UpdateProxy>().m_downloadedSize += static_cast<std::uint64_t>(m_downloadList.front().size) * gained / 100;
}

void DownloadManager::onSuccess()
{
    if (m_downloadList.empty())
        return;
    // Has to come before the pop, because it books the rest, such as the last 15% after a report
    // of 85, on the front item.
    onProgress(100);
    engine::logInfo("[UpdateModule] download one item success! item:{}", m_downloadList.front().url);
    m_downloaded.push_back(std::move(m_downloadList.front()));
    m_downloadList.pop_front();
    if (!m_downloadList.empty())
        return startNextItem();

    auto& model = proxy<UpdateProxy>();
    // Each step is rounded down: 250 bytes reported at 33% and then 100% add 82 + 167 = 249.
    // Setting the total closes that gap.
    model.m_downloadedSize = model.m_totalDownloadSize;
    stopDownloads();
    onAllDownloaded();
}

void DownloadManager::sampleSpeed()
{
    auto& model = proxy<UpdateProxy>();
    if (m_speedSamples.size() == kMostSamples)
        m_speedSamples.pop_front();
    m_speedSamples.push_back(model.m_downloadedSize);
    const std::uint64_t before = m_speedSamples.size() == 1 ? 0 : m_speedSamples.front();
    model.m_downloadSpeed = (model.m_downloadedSize - before) / m_speedSamples.size();
}

} // namespace update
