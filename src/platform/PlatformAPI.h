#pragma once

#include "Common/UI/MessageBoxConf.h"
#include "engine/base/Object.h"
#include "engine/base/Singleton.h"
#include "platform/OrbkitAPI.h"

#include <string>
#include <string_view>

/// Who signs the player in and takes payments. The numbers are known to the servers.
enum class PlatformType {
    Unknown = 0, ///< Before PlatformAPI::init().
    Android = 1, ///< The platform SDK.
    IOS = 2,     ///< The platform SDK's iOS build.
    P91 = 3,
    ITools = 4, ///< Its operations do nothing.
    Xiaomi = 5,
};

enum class FunctionType { Share = 1, TopUp = 2 };

/// The one place where the game asks for the services of the platform that this build is published on. The channel id
/// decides the platform type, and each operation goes to the bridge of that type. Engine thread only.
class PlatformAPI : public engine::Object, public engine::Singleton<PlatformAPI> {
public:
    /// Asks the SDK for the channel id. Always true.
    bool init() override;

    int channelId() const { return m_channelId; }
    PlatformType platformType() const { return m_type; }
    /// Whether accounts are the platform SDK's and not a store's.
    bool usesPlatformSdk() const { return m_type == PlatformType::Android || m_type == PlatformType::IOS; }

    bool isGuestMode() const { return m_guestMode; }
    void setGuestMode(bool guest) { m_guestMode = guest; }
    bool isCanGuestLogin() const;
    /// Whether the buttons and windows of a function should be offered.
    bool isAvailable(FunctionType function) const;

    /// Their results come as notifications on the login facade.
    void login();
    void loginOut();
    void checkLogin();

    /// Prepares payments, after the game login.
    void initPay();
    /// Opens the window in which the player picks what to buy.
    void pay();

    /// Shares through the store, or through whichever service the player signed in with.
    void sendToZaph(ShareScene scene, std::string_view title, std::string_view desc, std::string_view url,
                    std::string_view imagePath);

    /// Asks whether the player wants to quit, unless that question is open already.
    void exit();

    std::string getSDCardPath() const;
    /// A value from the application's manifest, such as "zaphAppId".
    std::string getMetaDataByName(std::string_view name) const;
    bool isIOSSimulator() const { return false; }
    bool isIPAD1() const { return false; }

private:
    void _exitMessageBoxClick(MessageBoxButton button);

    int m_channelId = -1;
    bool m_guestMode = false;
    PlatformType m_type = PlatformType::Unknown;
    bool m_exitBoxOpen = false;
};

/// Has the login checked again every hour.
class LoginChecker : public engine::Object, public engine::Singleton<LoginChecker> {
public:
    void startCheck();
    void endCheck();
    /// Puts the next check a full hour from now.
    void reStartCheck();

private:
    void onUpdate();
};
