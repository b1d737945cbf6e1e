#include "platform/PlatformAPI.h"

#include "Common/KbrResLoader/Config.h"
#include "Home/HomeNotifications.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Game.h"
#include "engine/base/Utf8.h"
#include "engine/io/Numbers.h"
#include "engine/scene/Director.h"
#include "platform/Jni.h"
#include "platform/PalvexDelegate.h"
#include "platform/StoreChannels.h"
#include "proto/kbr/Text.h"

namespace {

constexpr const char* kGameBaseHelper = "com/morvask/quorvel/GameBaseHelper";
constexpr float kSecondsBetweenLoginChecks = 3600;
constexpr int kZoneWithoutSharing = 951;
constexpr int kQuitQuestionRow = 19005;
constexpr std::size_t kLongestQuitQuestion = 255;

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

/// The login screens can be left before the tables are loaded.
std::string_view quitQuestion()
{
    const auto* row = configTable<qv_res::ErrorConfig>().find(kQuitQuestionRow);
    const std::string_view text = row ? ombrel_kbr::textOf(row->desc) : tr(std::to_string(kQuitQuestionRow), "preload");
    return engine::utf8::cutToBytes(text, kLongestQuitQuestion);
}

} // namespace

bool PlatformAPI::init()
{
    m_channelId = engine::toInt(QzPlatform::instance().QzGetChannelId());
    m_type = platformOfChannel(m_channelId);
    return true;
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
    return m_type != PlatformType::Xiaomi && proxy<LoginProxy>().selectedZoneId() != kZoneWithoutSharing;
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
    proxy<LoginProxy>().m_payPlatform = static_cast<int>(m_type);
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

void PlatformAPI::sendToZaph(ShareScene scene, std::string_view title, std::string_view desc, std::string_view url,
                             std::string_view imagePath)
{
    const int service = proxy<LoginProxy>().m_loginPlatform;
    if (m_type == PlatformType::P91)
        P91API::instance().shareToThirdPlatform(desc, imagePath);
    else if (service == kPlatformZaph)
        OrbkitAPI::instance().sendToZaph(scene, title, desc, url, imagePath);
    else if (service == kPlatformVesko)
        OrbkitAPI::instance().sendToVesko(scene, title, desc, url, "quorvel", imagePath);
}

void PlatformAPI::exit()
{
    if (m_type == PlatformType::P91) {
        P91API::instance().exit();
        return;
    }
    if (std::exchange(m_exitBoxOpen, true))
        return;
    auto question =
        MessageBoxConf::createMessageBoxConf(MB_TYPE_YES_NO, quitQuestion(), this, &PlatformAPI::_exitMessageBoxClick);
    question.name = "quitBox";
    showMessageBox(question);
}

void PlatformAPI::_exitMessageBoxClick(MessageBoxButton button)
{
    m_exitBoxOpen = false;
    if (button == MB_BUTTON_YES)
        engine::Director::instance().end();
}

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
