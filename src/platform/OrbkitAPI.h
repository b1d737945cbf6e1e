#pragma once

#include "platform/QzPlatform.h"

/// Whom a post is for, as the instant-messaging service numbers it.
enum class ShareScene { PublicSpace = 1, Friend = 2 };

/// Turns the SDK's results into "checkOrbkitLogin" on the login facade and "onShareResult" on the system facade.
class GlobalCallback : public QzPlatformObserver {
public:
    void OnLoginNotify(const loginRet_& result) override;
    void OnShareNotify(const ShareRet& result) override;
    void OnWakeupNotify(const WakeupRet& result) override;
};

/// The observer of the whole client.
extern GlobalCallback g_Test;

/// The platform SDK in the game's terms. Results come later, through GlobalCallback.
class OrbkitAPI : public engine::Singleton<OrbkitAPI> {
public:
    OrbkitAPI();

    void loginWithZaph();
    void loginWithVesko();
    void loginOut();
    /// Posts the stored login again, at once, if there is one.
    void checkOrbkitLogin();

    /// A friend gets an invitation with the packaged thumbnail; the public timeline gets only the picture and the tag.
    void sendToVesko(ShareScene scene, std::string_view title, std::string_view desc, std::string_view url,
                     std::string_view mediaTag, std::string_view imagePath);
    void sendToZaph(ShareScene scene, std::string_view title, std::string_view desc, std::string_view url,
                    std::string_view imagePath);
};
