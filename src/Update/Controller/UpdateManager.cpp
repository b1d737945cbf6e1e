/*
 * Runs the update at the start as a chain of callbacks in which each step starts the next. A newer
 * packaged set of assets is unpacked first, then the update script is requested, its entries are
 * added up to one offer, and the player is asked. After the downloads, m_downloaded serves as a
 * queue: its front is unpacked and removed until it is empty or a client package comes up. The
 * versions and the pending package are stored through UpdateProxy along the way, so that a later
 * start can tell how far this one got.
 */
#include "Update/Controller/UpdateManager.h"

#include "Common/UI/MessageBoxConf.h"
#include "Main/Game.h"
#include "Update/Model/HttpRequestMgr.h"
#include "Update/Model/UpdateFiles.h"
#include "Update/Model/UpdateProxy.h"
#include "Update/UpdateNotifications.h"
#include "engine/scene/Director.h"
#include "platform/Device.h"
#include "platform/PackageInstaller.h"
#include "platform/PlatformAPI.h"

using namespace engine;

namespace update {
namespace {

/// Keys of the table "preload".
namespace texts {
constexpr std::string_view kOptionalNewClient = "19006", kRequiredNewClient = "19007", kNewAssets = "19009";
constexpr std::string_view kNotOnWifi = "19022";
constexpr std::string_view kCannotCreateFile = "19010", kTransferFailed = "19012", kFileDamaged = "19015";
constexpr std::string_view kTooManyFailures = "19016";
constexpr std::string_view kInstallFailed = "19011", kFullPackFailed = "19013", kPackageMissing = "19017";
constexpr std::string_view kNothingToPlayWith = "19020";
} // namespace texts

constexpr std::string_view kTable = "preload";
constexpr int kWifi = 2;
constexpr int kMostRetries = 4;
/// Lets the view appear first.
constexpr float kFullPackDelay = 0.3f;

/// What the entries that apply add up to.
struct Offer {
    std::vector<UpdateAction> actions;
    std::optional<std::string> newAppVersion;
    bool canSkip = true;
};

Offer offerOf(const std::vector<UpdateScript>& entries)
{
    Offer offer;
    for (const UpdateScript& entry : entries) {
        std::ranges::copy(entry.actions, std::back_inserter(offer.actions));
        // If several application entries apply, the question names the version of the last one.
        if (entry.kind == UpdateKind::Application)
            offer.newAppVersion = entry.newVer;
        // One entry that cannot be skipped makes the whole offer compulsory.
        offer.canSkip &= entry.canSkip;
    }
    return offer;
}

std::string questionFor(const Offer& offer)
{
    const std::string_view newClient = offer.canSkip ? texts::kOptionalNewClient : texts::kRequiredNewClient;
    const std::string question =
        offer.newAppVersion ? tr(newClient, kTable, *offer.newAppVersion) : tr(texts::kNewAssets, kTable);
    return Network::checkNetwork() == kWifi ? question : question + tr(texts::kNotOnWifi, kTable);
}

bool needsFullPack()
{
    // A pack of version 1.2.0 is unpacked over recorded assets of 1.1.9, but not over 1.2.0 or
    // later, so assets downloaded since are not overwritten by older ones.
    return UpdateProxy::isFullPack() &&
           (!UpdateProxy::isExternalResReady() ||
            UpdateProxy::compareVersion(UpdateProxy::getFullPackAssetVer(), UpdateProxy::getCurAssetVersion()) > 0);
}

bool isInstalled(const UpdateAction& package)
{
    // A client newer than the package counts as well, since there is nothing left to gain from
    // installing it.
    return UpdateProxy::compareVersion(kClientVersion, package.version) >= 0;
}

void closeClient()
{
    Director::instance().end();
}

} // namespace

void UpdateManager::start()
{
    logDebug("[UpdateModule] updateManager start!");
    if (!needsFullPack())
        return requestScript();
    logInfo("[UpdateModule] init full pack!");
    proxy<UpdateProxy>().setUpdateViewState(UpdateViewState::UnpackingFullPack);
    scheduleOnce(&UpdateManager::unpackFullPack, kFullPackDelay);
}

void UpdateManager::unpackFullPack()
{
    // The pack and the downloaded archives report to the same onUnPackHandler(); this flag tells
    // it which of them has ended.
    m_isUnpackingFullPack = true;
    m_zipUnpacker.restoreFromPackAndUnZip(std::string(UpdateProxy::kFullPackArchive), "comm_assets.zip");
}

void UpdateManager::onUnPackHandler(UnpackError result)
{
    const bool succeeded = result == UnpackError::Unpacked;
    if (!succeeded)
        showExitBox(texts::kFileDamaged);
    // The flag is cleared as it is read, so that the next result is taken for that of a downloaded
    // archive.
    if (std::exchange(m_isUnpackingFullPack, false))
        onFullPackUnpacked(succeeded);
    else
        onArchiveUnpacked(succeeded);
}

void UpdateManager::onFullPackUnpacked(bool succeeded)
{
    if (!succeeded) {
        logError("[UpdateModule] unpackFull failed!");
        return showExitBox(texts::kFullPackFailed);
    }
    // Recorded only after success: if the run is cut short while unpacking, the old version stands
    // and the next start compares against that.
    UpdateProxy::setCurAssetVersion(UpdateProxy::getFullPackAssetVer());
    logInfo("[UpdateModule] unpackFull Success!");
    requestScript();
}

void UpdateManager::requestScript()
{
    if (PlatformAPI::instance().isIOSSimulator())
        return complete();
    proxy<UpdateProxy>().setUpdateViewState(UpdateViewState::Initial);
    const std::string url = UpdateProxy::getUpdateConfigUrl();
    logDebug("[UpdateModule] start download update config! {}", url);
    HttpRequestMgr::startRequest(url, callback(this, &UpdateManager::_downloadConfigCompleted));
}

void UpdateManager::_downloadConfigCompleted(const std::string& script)
{
    logDebug("[UpdateModule] _downloadConfigCompleted {}", script);
    // A failed request arrives here as an empty text, so it shares this path with a script that
    // cannot be parsed.
    if (!proxy<UpdateProxy>().initUpdateConfig(script))
        return goOnWithoutScript();
    // The package recorded by an earlier run has done its work once this client is at least as
    // new, and its file only takes up space.
    if (const auto package = UpdateProxy::getInstallData(); package && isInstalled(*package))
        UpdateFiles::deleteTempFile(UpdateFiles::pathOf(package->url));
    offerDownloads();
}

void UpdateManager::goOnWithoutScript()
{
    // With neither a packaged set nor a complete downloaded one there are no assets to start with.
    if (!UpdateProxy::isFullPack() && !UpdateProxy::isExternalResReady())
        return showExitBox(texts::kNothingToPlayWith);
    logWarning("[UpdateModule] get updateConfig failed! updateCompleted!");
    // A package recorded by an earlier run can be installed without the script, because its name,
    // version and digest are all stored.
    if (const auto package = UpdateProxy::getInstallData(); package && !isInstalled(*package))
        installPackage(*package);
    else
        complete();
}

void UpdateManager::offerDownloads()
{
    auto& model = proxy<UpdateProxy>();
    model.checkRunableScript();
    const Offer offer = offerOf(model.runnableScripts());
    if (offer.actions.empty())
        return complete();

    // The actions are copied into the function, since `offer` is gone by the time the player
    // answers.
    const auto download = [this, actions = offer.actions] {
        proxy<UpdateProxy>().setUpdateViewState(UpdateViewState::Downloading);
        startDownloads(actions);
    };
    // Declining an optional offer goes on with what is installed; declining a compulsory one
    // closes the client.
    ask(questionFor(offer), download, [this, canSkip = offer.canSkip] { canSkip ? complete() : closeClient(); });
}

void UpdateManager::onError(Downloader::ErrorCode code)
{
    // No retry is offered here, unlike for a broken transfer or a wrong digest.
    if (code == Downloader::ErrorCode::CannotCreateFile)
        showExitBox(texts::kCannotCreateFile);
    else
        offerRetry(code == Downloader::ErrorCode::WrongDigest ? texts::kFileDamaged : texts::kTransferFailed);
}

void UpdateManager::offerRetry(std::string_view textKey)
{
    // After four retries the next failure ends the run. The count is the downloader's and goes on
    // until its stop().
    if (m_downloader.getRetryTimes() >= kMostRetries)
        return showExitBox(texts::kTooManyFailures);
    ask(
        tr(textKey, kTable), [this] { m_downloader.retry(); }, closeClient);
}

/// Installing a package ends the run, so the archives go first.
void UpdateManager::onAllDownloaded()
{
    const auto isArchive = [](const UpdateAction& action) { return action.kind != UpdateKind::Application; };
    // The partition is stable because archives must be unpacked in the order of the script: assets
    // A, client, assets B becomes A, B, client. `package` then points to the client.
    const auto package = std::stable_partition(m_downloaded.begin(), m_downloaded.end(), isArchive);
    // Stored before any archive is unpacked, so that a later start can still install the package,
    // or delete its file once it is installed.
    if (package != m_downloaded.end())
        UpdateProxy::setInstallData(*package);
    installNext();
}

void UpdateManager::installNext()
{
    if (m_downloaded.empty()) {
        logInfo("[UpdateModule] insatll all completed!");
        complete();
    } else if (m_downloaded.front().kind == UpdateKind::Application) {
        installPackage(m_downloaded.front());
    } else {
        // The result comes back through onUnPackHandler(), which leads to onArchiveUnpacked() and
        // from there to this method again.
        m_zipUnpacker.uncompressPack(m_downloaded.front().url);
    }
}

void UpdateManager::onArchiveUnpacked(bool succeeded)
{
    if (!succeeded) {
        // Were it kept, the next start would take it for a finished download and fail on it again.
        UpdateFiles::deleteTempFile(UpdateFiles::pathOf(m_downloaded.front().url));
        // Some files may have been replaced and others not, so the recorded version no longer
        // describes what is on disk.
        UpdateProxy::clearAssetVersion();
        logError("[UpdateModule] insatll assets failed!");
        return showExitBox(texts::kInstallFailed);
    }
    // Recorded after each archive, not at the end: if the second of three fails to start, the
    // first still counts.
    UpdateProxy::setCurAssetVersion(m_downloaded.front().version);
    logInfo("[UpdateModule] unpack one item success! item:{}", m_downloaded.front().url);
    // The entry must leave the queue before installNext(), which would otherwise unpack it again.
    // The lines above still read it.
    m_downloaded.pop_front();
    installNext();
}

/// The digest is compared again here: an archive, or anything between two runs, may have replaced the file.
void UpdateManager::installPackage(const UpdateAction& package)
{
    logInfo("[UpdateModule] install apk!");
    const std::string path = UpdateFiles::pathOf(package.url);
    // The digest must not be empty, although the downloader accepts that: md5Of() returns an empty
    // text for a file it cannot read, and the two would match.
    if (!package.md5.empty() && UpdateFiles::md5Of(path) == package.md5)
        return updateForAndroid(path);

    logError("[UpdateModule] error, not found apk file!");
    UpdateFiles::deleteTempFile(path);
    UpdateProxy::clearAssetVersion();
    // Without this, a start that gets no script would try the same package again.
    UpdateProxy::clearInstallData();
    showExitBox(texts::kPackageMissing);
}

void UpdateManager::complete()
{
    logInfo("[UpdateModule] update completed!");
    // The search paths come before the notification, so that whatever it sets off already looks
    // among the downloaded files.
    UpdateProxy::setSearchPath();
    mvc::send(ModuleNames::UPDATE, UpdateNotifications::UPDATE_COMPLETED);
}

void UpdateManager::ask(const std::string& question, std::function<void()> agreed, std::function<void()> declined)
{
    // Captured by value, because the answer comes after ask() has returned.
    const auto onAnswer = [=](MessageBoxButton button) { button == MB_BUTTON_YES ? agreed() : declined(); };
    showMessageBox(MessageBoxConf::createMessageBoxConf(MB_TYPE_YES_NO, question, this, onAnswer));
}

void UpdateManager::showExitBox(std::string_view textKey)
{
    const auto onAnswer = [](MessageBoxButton) { closeClient(); };
    showMessageBox(MessageBoxConf::createMessageBoxConf(MB_TYPE_OK, tr(textKey, kTable), this, onAnswer));
}

} // namespace update
