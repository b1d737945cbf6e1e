#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace net {

/// What client and server must agree on for the marker-padded cipher mode.
struct CipherConstants {
    std::array<std::uint8_t, 16> iv{};
    std::array<std::uint8_t, 5> marker{};

    bool operator==(const CipherConstants&) const = default;
};

/// Everything that differs from one deployment to the next. docs/settings.md describes the file.
/// A new setting is a member here, a line in `forEachSetting` and a row in that page.
struct Settings {
    std::string gatewayHost;
    std::string directoryHost;
    std::vector<std::string> directoryEntries; ///< "host:port", tried in order
    std::uint16_t resolverPort = 53;

    std::string prime; ///< of the key agreement: 128 hexadecimal digits
    int generator = 2;
    CipherConstants cipher;

    struct Platform {
        int channelId = 0;
        std::string zaphAppId;
        std::string jyAppId;
        std::string storeAppId; ///< issued by the Xiaomi channel

        bool operator==(const Platform&) const = default;
    } platform;

    /// Those that end in "Base" end in a slash, and a file name is appended.
    struct Web {
        std::string resourceBase;
        std::string packageBase;
        std::string assetBase;
        std::string noticeBase;
        std::string noticeIndex; ///< a file name below `noticeBase`
        std::string maintenanceNotice;
        std::string fullPackage; ///< "{version}" stands for the version to fetch
        std::string storePage;
        std::string appMarket;
        std::string forum;
        std::string strategyGuide;
        std::string sharePage; ///< the game's page, the link of what a player shares

        bool operator==(const Web&) const = default;
    } web;

    /// Gives nothing for a text that is malformed, incomplete or has unknown keys, and says why in `error`.
    static std::optional<Settings> parse(std::string_view json, std::string& error);
    static std::optional<Settings> load(const std::filesystem::path& file, std::string& error);
    std::string toJson() const;

    bool operator==(const Settings&) const = default;
};

/// The settings of this process. Worker threads read them, so install them once, before the client starts.
const Settings& settings();
void installSettings(Settings settings);

} // namespace net
