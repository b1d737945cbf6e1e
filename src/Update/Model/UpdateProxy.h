#pragma once

#include "Update/Model/UpdateScript.h"
#include "mvc/Roles.h"

inline constexpr std::string_view kClientVersion = "1.12.40";
inline constexpr int kBuildNumber = 2112;

enum class UpdateViewState { Initial, Downloading, UnpackingFullPack, DownloadingHd };

/// What the updater knows: the versions that the client is at, the update script, and how far a download has come.
/// Versions and the pending package are kept in the stored settings.
class UpdateProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "UpdateProxy";
    static constexpr std::string_view kFullPackArchive = "comm/comm_assets.zip";
    /// The high-definition search paths are in force.
    static inline bool isHd = false;

    /// -1, 0 or 1. The one with more parts is the bigger, whatever the numbers: 1.13 is below 1.12.40.
    static int compareVersion(std::string_view a, std::string_view b);

    // The update script

    static std::string getUpdateConfigUrl();
    /// False, and nothing changes, for a text that is no XML.
    bool initUpdateConfig(std::string_view confXmlStr);
    bool isInited() const { return m_config.has_value(); }
    /// Picks the entries that apply to this client.
    void checkRunableScript();
    const std::vector<UpdateScript>& runnableScripts() const { return m_runnableScripts; }
    std::vector<std::string> getUpdateDescUrl() const;
    std::vector<UpdateAction> hdActions() const;

    // The assets

    /// Whether the package carries all assets as one archive, and their version.
    static bool isFullPack();
    static std::string getFullPackAssetVer();
    /// Whether the download directory holds a playable set.
    static bool isExternalResReady();
    static std::string getCurAssetVersion();
    static void setCurAssetVersion(std::string_view version);
    static void clearAssetVersion() { setCurAssetVersion({}); }
    /// Makes downloaded files win over packaged ones.
    static void setSearchPath();

    // The application

    /// The package that has been downloaded, and perhaps not installed yet.
    static std::optional<UpdateAction> getInstallData();
    static void setInstallData(const UpdateAction& package);
    static void clearInstallData() { setInstallData({}); }
    static std::string fullPackageUrl(std::string_view version);
    /// Where this platform's players get the whole client; empty for the stores.
    static std::string getFullAPKPath();

    // The high-definition pack

    /// No device qualifies.
    static bool equipSurportHD() { return false; }
    static bool hasSetHDBefore();
    static bool hdEnable();
    static void setHdEnable(bool enabled);
    static bool hdAssetExist();
    static std::string getHDCurVersion();
    static void setHDCurVersion(std::string_view version);
    static void clearHDAssetVersion() { setHDCurVersion({}); }
    static void setHDSearchPath();

    // What the screens show

    UpdateViewState viewState() const { return m_updateViewState; }
    void setUpdateViewState(UpdateViewState state);
    void resetDownloadSize() { m_totalDownloadSize = m_downloadedSize = m_downloadSpeed = 0; }
    /// From 0 to 100.
    int downloadedPercent() const;

    std::uint64_t m_totalDownloadSize = 0;
    std::uint64_t m_downloadedSize = 0; ///< An estimate, which may pass the total.
    std::uint64_t m_downloadSpeed = 0;  ///< In bytes a second.

private:
    UpdateViewState m_updateViewState = UpdateViewState::Initial;
    std::optional<UpdateConfig> m_config;
    std::vector<UpdateScript> m_runnableScripts;
};
