#pragma once

#include "engine/base/Singleton.h"
#include "platform/SdkResults.h"

#include <optional>
#include <string_view>

class QzPlatformObserver {
public:
    virtual ~QzPlatformObserver() = default;

    virtual void OnLoginNotify(const loginRet_& result) = 0;
    virtual void OnShareNotify(const ShareRet& result) = 0;
    virtual void OnWakeupNotify(const WakeupRet& result) = 0;
};

/// The native side of the platform SDK, which lives in the Java shell. Each `Qz...` operation calls the SDK's method
/// of that name, and gives false, 0 or an empty text where that cannot be reached. The game uses it through OrbkitAPI.
///
/// Those calls may be made on any thread. The observer and the results belong to the engine's thread.
class QzPlatform : public engine::Singleton<QzPlatform> {
public:
    // Accounts

    void QzLogin(_ePlatform platform);
    bool QzLogout();
    void QzSetPermission(int permissions);
    void QzRefreshJyToken();
    /// Gives the record's platform, which is 0 when nobody is signed in.
    int QzGetLoginRecord(loginRet_& record);
    std::string QzGetPf();
    std::string QzGetPfKey();

    // Sharing

    void QzSendToVesko(int scene, std::string_view title, std::string_view desc, std::string_view url,
                       std::string_view mediaTagName, std::string_view thumbData);
    void QzSendToVeskoWithPhoto(int scene, std::string_view mediaTagName, std::string_view imgData);
    void QzSendToZaph(int scene, std::string_view title, std::string_view desc, std::string_view url,
                      std::string_view imgUrl, int imgUrlLen);
    void QzSendToZaphWithPhoto(int scene, std::string_view imgFilePath);

    // Reports

    bool QzFeedback(std::string_view game, std::string_view txt);
    void QzEnableCrashReport(bool crashes, bool analytics);
    void QzReportEvent(std::string_view name, std::string_view body, bool realTime);
    void QzLogPlatformSDKVersion();

    // The build and the device

    std::string QzGetVersion();
    std::string QzGetChannelId();
    std::string QzGetRegisterChannelId();
    bool QzIsPlatformInstalled(_ePlatform platform);
    bool QzIsPlatformSupportApi(_ePlatform platform);
    bool QzCheckApiSupport(_ApiName api);
    void QzTestSpeed(const std::vector<std::string>& addresses);
    int QzGetBestSchedulingIp(SchedulingInfo& best, const std::vector<std::string>& domains);

    // Results

    /// A new observer gets one of the results that were kept: the wake-up if there is one, else the login.
    void QzSetObserver(QzPlatformObserver* observer);
    QzPlatformObserver* GetObserver() const { return m_observer; }

    /// Without an observer the latest login and the latest wake-up are kept, and a share result is dropped.
    void deliver(const loginRet_& result);
    void deliver(const WakeupRet& result);
    void deliver(const ShareRet& result);

private:
    QzPlatformObserver* m_observer = nullptr;
    std::optional<WakeupRet> m_pendingWakeup;
    std::optional<loginRet_> m_pendingLogin;
};
