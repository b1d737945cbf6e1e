/*
 * Holds what the update knows: the parsed script, the entries selected from it, and the versions
 * and settings kept in UserDefaults. initUpdateConfig() must succeed before checkRunableScript()
 * can select anything, and the selection is then read through runnableScripts(). The static
 * methods work on stored values and files alone, so they need no script. The search-path methods
 * decide whether the standard or the high-definition layouts are found first.
 */
#include "Update/Model/UpdateProxy.h"

#include "Common/Util/AssetManagerHelper.h"
#include "Common/Util/StringUtil.h"
#include "Update/Model/UpdateFiles.h"
#include "Update/UpdateNotifications.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Numbers.h"
#include "engine/io/UserDefaults.h"
#include "net/base/Settings.h"
#include "platform/PlatformAPI.h"

using namespace engine;

namespace {

constexpr std::string_view kAssetVersionKey = "cur-ver-code";
constexpr std::string_view kPackageNameKey = "to-intall-apk-name";
constexpr std::string_view kPackageVersionKey = "to-intall-apk-version";
constexpr std::string_view kPackageDigestKey = "to-intall-apk-md5";
constexpr std::string_view kHdEnabledKey = "hd-enable";
constexpr std::string_view kHdVersionKey = "cur-hd-ver-code";

constexpr std::string_view kMarkersOfAFullSet[] = {"ccb/768x1024/login_mainPage.ccbi", "config/Card.xml",
                                                   "sound/bg_fight.mp3"};

std::string stored(std::string_view key)
{
    return UserDefaults::instance().getString(key);
}

void store(std::string_view key, std::string_view value)
{
    UserDefaults::instance().setString(key, value);
    // Written out at once, so that the value survives if the client is closed or replaced right
    // after.
    UserDefaults::instance().flush();
}

std::string_view platformName()
{
    switch (PlatformAPI::instance().platformType()) {
    case PlatformType::Android: return "plat_android";
    case PlatformType::IOS: return "plat_ios";
    case PlatformType::P91: return "plat_91";
    case PlatformType::ITools: return "plat_itools";
    case PlatformType::Xiaomi: return "plat_max";
    case PlatformType::Unknown: break;
    }
    return "plat_none";
}

bool isForThisChannel(const UpdateScript& entry)
{
    const auto isOurs = [](std::string_view id) { return toInt(id) == PlatformAPI::instance().channelId(); };
    // A channel of "*" fits every client; otherwise it is a list such as "3,7", which fits
    // channels 3 and 7.
    return entry.channel == "*" || std::ranges::any_of(splitAt(entry.channel, ','), isOurs);
}

void searchFirstIn(std::vector<std::string> paths)
{
    // The present paths go behind the new ones. Each call therefore takes precedence over earlier
    // ones, and the order of calls matters.
    std::ranges::copy(FileSystem::instance().searchPaths(), std::back_inserter(paths));
    FileSystem::instance().setSearchPaths(paths);
}

} // namespace

int UpdateProxy::compareVersion(std::string_view a, std::string_view b)
{
    const auto rank = [](std::string_view version) {
        std::vector<int> numbers;
        std::ranges::transform(splitAt(version, '.'), std::back_inserter(numbers), toInt);
        // The number of parts is compared before their values, so "1.0.0" ranks above "2.0". Parts
        // compare as numbers: "1.10" ranks above "1.9".
        return std::pair(numbers.size(), numbers);
    };
    const auto order = rank(a) <=> rank(b);
    // Reduced to -1, 0 or 1, because checkRunableScript() compares the result with an entry's
    // conType for equality.
    return (order > 0) - (order < 0);
}

std::string UpdateProxy::getUpdateConfigUrl()
{
    // No separator is added, so the resource base has to end in one.
    return fmt::format("{}updateConf_{}.xml", AssetManagerHelper::instance().resourceBase(), platformName());
}

bool UpdateProxy::initUpdateConfig(std::string_view confXmlStr)
{
    // Parsed into a local first: if the text is bad, the script loaded before stays in place.
    auto config = UpdateConfig::parse(confXmlStr);
    if (!config)
        return false;
    m_config = std::move(config);
    return true;
}

void UpdateProxy::checkRunableScript()
{
    // Cleared even when there is no script, so that no selection from an earlier one is left.
    m_runnableScripts.clear();
    if (!m_config)
        return;
    for (const UpdateScript& entry : m_config->entries) {
        // Client entries are measured against the running client, the others against the recorded
        // assets.
        const std::string current =
            entry.kind == UpdateKind::Application ? std::string(kClientVersion) : getCurAssetVersion();
        // conType is the comparison result an entry asks for: with -1 and version 1.0.3 it applies
        // to 1.0.2, but not to 1.0.3 or 1.0.4.
        if (!isForThisChannel(entry) || compareVersion(current, entry.version) != entry.conType)
            continue;
        m_runnableScripts.push_back(entry);
        // An entry that applies without isContinue ends the search, so the order in the script
        // decides which entries are combined.
        if (!entry.isContinue)
            return;
    }
}

std::vector<std::string> UpdateProxy::getUpdateDescUrl() const
{
    std::vector<std::string> paths;
    for (const UpdateScript& entry : m_runnableScripts) {
        if (!entry.descUrl.empty())
            paths.push_back(entry.descUrl);
    }
    return paths;
}

std::vector<UpdateAction> UpdateProxy::hdActions() const
{
    return m_config ? m_config->hd.actions : std::vector<UpdateAction>();
}

bool UpdateProxy::isFullPack()
{
    return FileSystem::instance().exists(kFullPackArchive);
}

/// The file's first line is a name, a colon and the version.
std::string UpdateProxy::getFullPackAssetVer()
{
    const auto text = FileSystem::instance().read("comm/comm_version.txt");
    if (!text) {
        logWarning("[UpdateModule] initFullPackVersion failed! comm_version do not exists!");
        return {};
    }
    logDebug("[UpdateModule] initFullPackVersion! {}", *text);
    // From "comm:1.4.2" and further lines this takes "1.4.2". A first line without a colon gives
    // an empty version.
    const auto fields = splitAt(splitAt(*text, '\n').front(), ':');
    return fields.size() >= 2 ? std::string(fields[1]) : std::string();
}

bool UpdateProxy::isExternalResReady()
{
    // Three files stand for the whole set. They are looked up in the download directory, so the
    // packaged assets do not count.
    return std::ranges::all_of(kMarkersOfAFullSet, [](std::string_view name) {
        return FileSystem::instance().exists(UpdateFiles::pathOf(name));
    });
}

std::string UpdateProxy::getCurAssetVersion()
{
    return stored(kAssetVersionKey);
}

void UpdateProxy::setCurAssetVersion(std::string_view version)
{
    store(kAssetVersionKey, version);
}

void UpdateProxy::setSearchPath()
{
    searchFirstIn({UpdateFiles::pathOf("ccb/768x1024/"), UpdateFiles::pathOf("ccb/"), UpdateFiles::pathOf("")});
}

std::optional<UpdateAction> UpdateProxy::getInstallData()
{
    const UpdateAction package{UpdateKind::Application, stored(kPackageVersionKey), stored(kPackageDigestKey),
                               stored(kPackageNameKey)};
    // An empty name fails staysInside(), so a record that was never written gives no package. The
    // stored name is checked because it becomes a path.
    if (package.version.empty() || !UpdateFiles::staysInside(package.url))
        return std::nullopt;
    return package;
}

void UpdateProxy::setInstallData(const UpdateAction& package)
{
    UserDefaults::instance().setString(kPackageNameKey, package.url);
    UserDefaults::instance().setString(kPackageVersionKey, package.version);
    // store() comes last because its flush writes out the two values above as well.
    store(kPackageDigestKey, package.md5);
}

std::string UpdateProxy::fullPackageUrl(std::string_view version)
{
    return ParamterStrUtil::substitute(net::settings().web.fullPackage, "{version}", version);
}

std::string UpdateProxy::getFullAPKPath()
{
    switch (PlatformAPI::instance().platformType()) {
    case PlatformType::Android: return fullPackageUrl(kClientVersion);
    case PlatformType::IOS: return net::settings().web.storePage;
    default: return {};
    }
}

bool UpdateProxy::hasSetHDBefore()
{
    // An empty text means that no choice was ever stored; a refusal is stored as "0" and counts as
    // set.
    return !stored(kHdEnabledKey).empty();
}

bool UpdateProxy::hdEnable()
{
    return stored(kHdEnabledKey) == "1";
}

void UpdateProxy::setHdEnable(bool enabled)
{
    store(kHdEnabledKey, enabled ? "1" : "0");
}

bool UpdateProxy::hdAssetExist()
{
    return FileSystem::instance().exists("ccb/1536x2048/login_mainPage.ccbi");
}

std::string UpdateProxy::getHDCurVersion()
{
    return stored(kHdVersionKey);
}

void UpdateProxy::setHDCurVersion(std::string_view version)
{
    store(kHdVersionKey, version);
}

void UpdateProxy::setHDSearchPath()
{
    searchFirstIn({UpdateFiles::pathOf("ccb/1536x2048/"), UpdateFiles::pathOf("")});
}

void UpdateProxy::setUpdateViewState(UpdateViewState state)
{
    // Set before the notification, so that a listener reading the model finds the new state.
    m_updateViewState = state;
    sendNotification(UpdateNotifications::UPDATE_STATE_CHANGED, state);
}

int UpdateProxy::downloadedPercent() const
{
    // Before the sizes are known there is nothing to divide by.
    if (m_totalDownloadSize == 0)
        return 0;
    // Multiplying by 100.0 makes this a floating-point division. Fractions are cut off, so 199 of
    // 200 gives 99, and the limit holds if more arrives than was announced.
    return static_cast<int>(std::min(100.0, 100.0 * m_downloadedSize / m_totalDownloadSize));
}
