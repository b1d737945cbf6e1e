#include "platform/PlatformAPI.h"

#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "engine/io/Numbers.h"
#include "platform/Jni.h"
#include "platform/PalvexDelegate.h"
#include "platform/StoreChannels.h"

namespace {

constexpr const char* kGameBaseHelper = "com/morvask/quorvel/GameBaseHelper";
constexpr float kSecondsBetweenLoginChecks = 3600;

PlatformType platformOfChannel(int channelId)
{
    switch (channelId) {
    case 1001: return PlatformType::IOS;
    case 2015:
    case 2070: return PlatformType::P91;
    case 10002: return PlatformType::ITools;
    case 2062: return PlatformType::Xiaomi;
    default: return PlatformType::Android;
    }
}

} // namespace

void PlatformAPI::init()
{
    m_channelId = engine::toInt(QzPlatform::instance().QzGetChannelId());
    m_type = platformOfChannel(m_channelId);
}

bool PlatformAPI::isCanGuestLogin() const
{
    return tr("guestPlatform", "preload").find(std::to_string(static_cast<int>(m_type))) != std::string::npos;
}

bool PlatformAPI::isAvailable(FunctionType function) const
{
    if (m_type == PlatformType::ITools)
        return false;
    if (function == FunctionType::TopUp)
        return m_type != PlatformType::Android || !m_guestMode;
    // WIRE LoginProxy (shell does it): no sharing in zone 951
    return m_type != PlatformType::Xiaomi;
}

void PlatformAPI::login()
{
    if (usesPlatformSdk())
        OrbkitAPI::instance().loginWithZaph();
    else if (m_type == PlatformType::P91)
        P91API::instance().login();
    else if (m_type == PlatformType::Xiaomi)
        MiAPI::instance().login();
}

void PlatformAPI::loginOut()
{
    if (usesPlatformSdk())
        OrbkitAPI::instance().loginOut();
    else if (m_type == PlatformType::P91)
        P91API::instance().loginOut();
    else if (m_type == PlatformType::Xiaomi)
        MiAPI::instance().loginOut();
}

void PlatformAPI::checkLogin()
{
    if (usesPlatformSdk())
        OrbkitAPI::instance().checkOrbkitLogin();
    else if (m_type == PlatformType::P91)
        P91API::instance().checkLogin();
    else if (m_type == PlatformType::Xiaomi)
        MiAPI::instance().login();
}

void PlatformAPI::initPay()
{
    // WIRE LoginProxy (shell does it): m_payPlatform
    if (m_type == PlatformType::Android)
        PalvexDelegate::instance().init();
}

void PlatformAPI::pay()
{
    if (usesPlatformSdk())
        PalvexDelegate::instance().payGameWithoutSaveNumber();
    else if (m_type == PlatformType::P91)
        P91API::instance().pay();
    else if (m_type == PlatformType::Xiaomi)
        mvc::send(ModuleNames::HOME, HomeNotifications::IOS_PAY_BEGIN);
}

// WIRE LoginProxy, MessageBoxConf (shell does it): sendToZaph, exit

std::string PlatformAPI::getSDCardPath() const
{
    return jni::callStatic(kGameBaseHelper, "getSDCardPath", "()Ljava/lang/String;").text();
}

std::string PlatformAPI::getMetaDataByName(std::string_view name) const
{
    return jni::callStatic(kGameBaseHelper, "getMetaDataByName", "(Ljava/lang/String;)Ljava/lang/String;", {name})
        .text();
}

void LoginChecker::startCheck()
{
    schedule(&LoginChecker::onUpdate, kSecondsBetweenLoginChecks);
}

void LoginChecker::endCheck()
{
    unscheduleAll();
}

void LoginChecker::reStartCheck()
{
    endCheck();
    startCheck();
}

void LoginChecker::onUpdate()
{
    PlatformAPI::instance().checkLogin();
}
