#pragma once

#include "Common/UI/MessageBoxConf.h"
#include "Update/Controller/DownloadManager.h"
#include "engine/base/Singleton.h"

namespace update {

enum class HDUpdateState {
    Initial,
    UpToDate,
    Agreed, ///< The settings panel starts the download when it sees this.
    Downloading,
    Stopped,
    Failed,
    Installing,
    InstallFailed,
    Completed,
};

/// Downloads and installs the high-definition pack, on the settings screen's behalf. It is used from the next start.
class HDUpdateManager : public DownloadManager, public engine::Singleton<HDUpdateManager> {
public:
    /// Whether the pack is wanted, installed, and belongs to the assets in use.
    static bool checkHDAvalible();
    static void setHDSetting();

    HDUpdateState state() const { return m_state; }
    bool isWorking() const { return m_state == HDUpdateState::Downloading || m_state == HDUpdateState::Installing; }

    /// Asks the player whatever has to be asked before a download.
    void startCheckUpdate();
    void startDownloadHdAssets();
    /// What has arrived stays, for the next start.
    void stopDownloadHdAssets();

    void onError(Downloader::ErrorCode code) override;
    void onUnPackHandler(UnpackError result) override;

private:
    void askToDownload(std::string_view textKey);
    void _onHDUpdateMessageBoxClick(MessageBoxButton button);
    void fail();
    void onAllDownloaded() override;
    void installNext();

    HDUpdateState m_state = HDUpdateState::Initial;
};

} // namespace update
