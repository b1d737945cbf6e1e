#include "platform/OrbkitAPI.h"

#include "Login/LoginNotifications.h"
#include "Main/ModuleNames.h"
#include "System/SystemNotifications.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "mvc/Facade.h"

GlobalCallback g_Test;

namespace {

constexpr int kAllPermissions = 0xFFFFFF;
constexpr int kVeskoFriend = 0;
constexpr int kVeskoTimeline = 1;
constexpr std::string_view kInviteThumbnail = "allinternal/common/share_vesko.jpg";

QzPlatform& sdk()
{
    return QzPlatform::instance();
}

void loginWith(_ePlatform platform)
{
    sdk().QzSetPermission(kAllPermissions);
    sdk().QzLogin(platform);
}

std::string readPicture(std::string_view file)
{
    auto bytes = engine::FileSystem::instance().read(file);
    if (!bytes)
        engine::logMissing("picture", file);
    return std::move(bytes).value_or("");
}

} // namespace

void GlobalCallback::OnLoginNotify(const loginRet_& result)
{
    mvc::send(ModuleNames::LOGIN, LoginNotifications::CHECK_ORBKIT_LOGIN, result);
}

void GlobalCallback::OnShareNotify(const ShareRet& result)
{
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::ON_SHARE_RESULT, result);
}

void GlobalCallback::OnWakeupNotify(const WakeupRet& result)
{
    engine::logInfo("OnWakeupNotify: platform {}, flag {}", result.platform, result.flag);
}

OrbkitAPI::OrbkitAPI()
{
    sdk().QzEnableCrashReport(true, false);
    sdk().QzLogPlatformSDKVersion();
}

void OrbkitAPI::loginWithZaph()
{
    loginWith(kPlatformZaph);
}

void OrbkitAPI::loginWithVesko()
{
    loginWith(kPlatformVesko);
}

void OrbkitAPI::loginOut()
{
    sdk().QzLogout();
}

void OrbkitAPI::checkOrbkitLogin()
{
    loginRet_ record;
    if (sdk().QzGetLoginRecord(record) != kPlatformNone)
        g_Test.OnLoginNotify(record);
}

void OrbkitAPI::sendToVesko(ShareScene scene, std::string_view title, std::string_view desc, std::string_view url,
                            std::string_view mediaTag, std::string_view imagePath)
{
    if (scene == ShareScene::Friend)
        sdk().QzSendToVesko(kVeskoFriend, title, desc, url, "MSG_INVITE", readPicture(kInviteThumbnail));
    else
        sdk().QzSendToVeskoWithPhoto(kVeskoTimeline, mediaTag, readPicture(imagePath));
}

void OrbkitAPI::sendToZaph(ShareScene scene, std::string_view title, std::string_view desc, std::string_view url,
                           std::string_view imagePath)
{
    sdk().QzSendToZaph(static_cast<int>(scene), title, desc, url, imagePath, static_cast<int>(imagePath.size()));
}
