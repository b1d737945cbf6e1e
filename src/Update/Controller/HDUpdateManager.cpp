/*
 * Takes the high-definition pack from the question to the player through download to installation,
 * with m_state recording the stage. A yes only opens the settings; startDownloadHdAssets begins
 * the fetching, which the base class carries out. After that installNext and onUnPackHandler call
 * on each other, one archive per round, until m_downloaded is empty or an archive fails.
 */
#include "Update/Controller/HDUpdateManager.h"

#include "Main/Game.h"
#include "Settings/SettingsNotifications.h"
#include "Update/Model/UpdateFiles.h"
#include "Update/Model/UpdateProxy.h"
#include "Update/UpdateNotifications.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace update {
namespace {

constexpr std::string_view kEnableQuestion = "19018", kUpdateQuestion = "19021";

// The pack has to match the assets exactly. A newer pack is as unfit as an older one, because only
// a comparison result of 0 passes.
bool isPackCurrent()
{
    return UpdateProxy::hdAssetExist() &&
           UpdateProxy::compareVersion(UpdateProxy::getCurAssetVersion(), UpdateProxy::getHDCurVersion()) == 0;
}

} // namespace

bool HDUpdateManager::checkHDAvalible()
{
    return UpdateProxy::hdEnable() && isPackCurrent();
}

void HDUpdateManager::setHDSetting()
{
    logInfo("[UpdateModule] update HD completed!");
    UpdateProxy::setHDSearchPath();
    // The exchange returns the old value, so the notification goes out only on the change to HD;
    // later calls just set the search path again.
    if (!std::exchange(UpdateProxy::isHd, true))
        mvc::send(ModuleNames::UPDATE, UpdateNotifications::UPDATE_RESOLUTION);
}

void HDUpdateManager::startCheckUpdate()
{
    logDebug("[UpdateModule] HDUpdateManager start!");
    if (isWorking())
        return logDebug("[UpdateModule] inWorking!");
    if (!proxy<UpdateProxy>().isInited())
        return logDebug("[UpdateModule] m_updateProxy Update is not Inited!");
    if (!UpdateProxy::equipSurportHD())
        return logDebug("[UpdateModule] device do not surpport hd!");

    // A player who has not chosen yet is asked before the pack is looked at. One whose choice is
    // off is left alone, and m_state stays as it was.
    if (!UpdateProxy::hasSetHDBefore())
        return askToDownload(kEnableQuestion);
    if (!UpdateProxy::hdEnable())
        return;
    if (isPackCurrent())
        m_state = HDUpdateState::UpToDate;
    else
        askToDownload(kUpdateQuestion);
}

void HDUpdateManager::askToDownload(std::string_view textKey)
{
    const std::string& question = tr(textKey, "preload");
    // A missing text counts as a failure, so no box appears without a question.
    if (question.empty())
        return fail();
    showMessageBox(MessageBoxConf::createMessageBoxConf(MB_TYPE_YES_NO, question, this,
                                                        &HDUpdateManager::_onHDUpdateMessageBoxClick));
}

void HDUpdateManager::_onHDUpdateMessageBoxClick(MessageBoxButton button)
{
    // Both answers are stored. A no also ends in fail, so the Failed state covers a refusal as
    // well as a broken download.
    UpdateProxy::setHdEnable(button == MB_BUTTON_YES);
    if (button != MB_BUTTON_YES)
        return fail();
    m_state = HDUpdateState::Agreed;
    mvc::send(ModuleNames::SETTINGS, SettingsNotifications::SHOW_SETTINGS);
}

void HDUpdateManager::startDownloadHdAssets()
{
    // A second start would cut off the running fetch, since startDownloads begins by stopping the
    // downloader.
    if (isWorking())
        return logWarning("Warnning, HDUpdateManager in work!");
    if (isPackCurrent()) {
        logDebug("[UpdateModule] HD_NO_NEED_TO_UPDATE");
        m_state = HDUpdateState::UpToDate;
        return;
    }
    const std::vector<UpdateAction> archives = proxy<UpdateProxy>().hdActions();
    if (archives.empty()) {
        logError("[UpdateModule] not found hd script in config!");
        return fail();
    }
    // Set before the start, so that a failure reported from within startDownloads would not be
    // overwritten.
    m_state = HDUpdateState::Downloading;
    startDownloads(archives);
}

void HDUpdateManager::stopDownloadHdAssets()
{
    // Once installation has begun this does nothing; only the download can be stopped.
    if (m_state != HDUpdateState::Downloading)
        return;
    stopDownloads();
    m_state = HDUpdateState::Stopped;
}

void HDUpdateManager::onError(Downloader::ErrorCode)
{
    // Empties the list as well, which makes the base class ignore any late progress or success.
    // The kind of error makes no difference here.
    stopDownloads();
    fail();
}

void HDUpdateManager::fail()
{
    logWarning("[UpdateModule] update HD failed!");
    m_state = HDUpdateState::Failed;
}

void HDUpdateManager::onAllDownloaded()
{
    m_state = HDUpdateState::Installing;
    installNext();
}

void HDUpdateManager::installNext()
{
    if (!m_downloaded.empty())
        return m_zipUnpacker.uncompressPack(m_downloaded.front().url);
    logInfo("[UpdateModule] insatll all completed!");
    m_state = HDUpdateState::Completed;
    askYesNo(tr("hdDownloadSuccess", "HDUpdate"), this, [] { Director::instance().end(); });
}

void HDUpdateManager::onUnPackHandler(UnpackError result)
{
    // A copy, because the queue's own element is gone after the pop while the url and version are
    // still needed below.
    const UpdateAction archive = m_downloaded.front();
    m_downloaded.pop_front();
    // One bad archive ends the installation: those behind it stay in the queue unpacked, and the
    // next startDownloads clears them.
    if (result != UnpackError::Unpacked) {
        logError("[UpdateModule] insatll hd assets failed!");
        UpdateFiles::deleteTempFile(UpdateFiles::pathOf(archive.url));
        UpdateProxy::clearHDAssetVersion();
        m_state = HDUpdateState::InstallFailed;
        return;
    }
    logInfo("[UpdateModule] unpack one item success! item:{}", archive.url);
    // All archives carry the pack's version, and half a pack must not pass for a whole one.
    if (m_downloaded.empty())
        UpdateProxy::setHDCurVersion(archive.version);
    // The finished archive has already left the queue, so this takes the next one. After the last
    // of three, the version is stored first and only then does the state become Completed.
    installNext();
}

} // namespace update
