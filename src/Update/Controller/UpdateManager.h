#pragma once

#include "Update/Controller/DownloadManager.h"
#include "engine/base/Singleton.h"

namespace update {

/// Brings the client up to date at each start: unpacks the packaged assets if need be, fetches the update script,
/// offers and downloads what that selects, and installs it. It ends in "updateCompleted", in the system's package
/// installer, or in a box after which the client closes.
class UpdateManager : public DownloadManager, public engine::Singleton<UpdateManager> {
public:
    void start();

    void onError(Downloader::ErrorCode code) override;
    void onUnPackHandler(UnpackError result) override;

private:
    void unpackFullPack();
    void onFullPackUnpacked(bool succeeded);
    void requestScript();
    void _downloadConfigCompleted(const std::string& script);
    void goOnWithoutScript();
    void offerDownloads();
    void offerRetry(std::string_view textKey);

    void onAllDownloaded() override;
    void installNext();
    void onArchiveUnpacked(bool succeeded);
    void installPackage(const UpdateAction& package);
    void complete();

    /// Whatever is not an agreement does `declined`.
    void ask(const std::string& question, std::function<void()> agreed, std::function<void()> declined);
    void showExitBox(std::string_view textKey);

    bool m_isUnpackingFullPack = false;
};

} // namespace update
