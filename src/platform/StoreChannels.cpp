#include "platform/StoreChannels.h"

#include "Login/LoginNotifications.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Game.h"
#include "Main/Model/NetProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "System/Model/VIPProxy.h"
#include "engine/base/Utf8.h"
#include "net/service/NetRequest.h"
#include "platform/Jni.h"
#include "proto/kbr/Text.h"

namespace {

constexpr const char* kMiActivity = "platform/mi/MiMainActicity";
constexpr const char* kP91Helper = "platform/p91/P91Helper";

constexpr int kSuccess = 0;
constexpr int kP91OtherSuccess = -31;
constexpr int kP91SwitchIgnored = -51;
constexpr std::size_t kLongestOrder = 511;

void adoptAccount(const StoreLogin& account)
{
    auto& login = proxy<LoginProxy>();
    login.m_nickName = account.nickName;
    login.m_sessionId = account.sessionId;
    login.m_openId = account.uin;
    if (!proxy<NetProxy>().m_loggedIn)
        mvc::send(ModuleNames::LOGIN, LoginNotifications::SHOW_SELECT_SERVER_VIEW);
}

/// The login screen has slid its buttons away, and the player needs them for another try.
void reportRefusal()
{
    mvc::send(ModuleNames::LOGIN, LoginNotifications::ORBKIT_LOGIN_CHECK_FAILED);
}

} // namespace

void MiAPI::checkLogin()
{
    jni::callStatic(kMiActivity, "checkLogin", "()V");
}

void MiAPI::login()
{
    jni::callStatic(kMiActivity, "login", "()V");
}

void MiAPI::loginOut()
{
    jni::callStatic(kMiActivity, "loginOut", "()V");
}

void MiAPI::miWindow()
{
    jni::callStatic(kMiActivity, "miWindow", "()V");
}

void MiAPI::pay(int amount)
{
    const auto& login = proxy<LoginProxy>();
    const auto* server = login.getServerInfoById(login.selectedServerId());
    if (!server) {
        engine::logError("ServerInfo Error! ");
        return;
    }
    const PlayerVO& player = proxy<PlayerProxy>().player();
    const int vipLevel = proxy<VIPProxy>().m_vipLevel;
    const auto order = fmt::format("{},{},{},{},{},{},{},{}", amount, static_cast<std::uint64_t>(player.m_stone),
                                   vipLevel, player.getLv(), player.m_name, player.m_actorId,
                                   ombrel_kbr::textOf(server->staticInfo.name), +server->staticInfo.cltAttr1);
    jni::callStatic(kMiActivity, "pay", "(Ljava/lang/String;)V", {engine::utf8::cutToBytes(order, kLongestOrder)});
}

void MiAPI::onLoginCallBack(const StoreLogin& result)
{
    if (result.code == kSuccess)
        adoptAccount(result);
    else
        reportRefusal();
}

void MiAPI::onPayCallBack(std::string_view result)
{
    NetRequest::sendBalanceQueryReq(result);
}

void P91API::initSDK()
{
    jni::callStatic(kP91Helper, "initSDK", "()V");
}

void P91API::ndSetDebugMode()
{
    jni::callStatic(kP91Helper, "ndSetDebugMode", "()V");
}

void P91API::checkLogin()
{
    jni::callStatic(kP91Helper, "checkLogin", "()V");
}

void P91API::login()
{
    jni::callStatic(kP91Helper, "ndLogin", "()V");
}

void P91API::loginOut()
{
    jni::callStatic(kP91Helper, "loginOut", "()V");
}

void P91API::ndEnter(int window)
{
    jni::callStatic(kP91Helper, "ndEnter", "(I)V", {window});
}

void P91API::pay()
{
    jni::callStatic(kP91Helper, "pay", "(II)V", {0, 0});
}

void P91API::shareToThirdPlatform(std::string_view desc, std::string_view imagePath)
{
    jni::callStatic(kP91Helper, "ndShareToThirdPlatform", "(Ljava/lang/String;Ljava/lang/String;)V", {desc, imagePath});
}

void P91API::exit()
{
    jni::callStatic(kP91Helper, "exit", "()V");
}

void P91API::onLoginCallBack(const StoreLogin& result)
{
    if (result.code == kSuccess || result.code == kP91OtherSuccess)
        adoptAccount(result);
    else
        reportRefusal();
}

void P91API::onPayCallBack(std::string_view result)
{
    NetRequest::sendBalanceQueryReq(result);
}

void P91API::onSwitchAccountCallBack(int code)
{
    if (code == kSuccess) {
        checkLogin();
    } else if (code != kP91SwitchIgnored) {
        mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
        mvc::send(ModuleNames::LOGIN, LoginNotifications::SHOW_LOGIN_VIEW);
    }
}
