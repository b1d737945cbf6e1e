#include "platform/StoreChannels.h"

#include "Login/LoginNotifications.h"
#include "Main/Game.h"
#include "net/service/NetRequest.h"
#include "platform/Jni.h"

namespace {

constexpr const char* kMiActivity = "platform/mi/MiMainActicity";
constexpr const char* kP91Helper = "platform/p91/P91Helper";

constexpr int kSuccess = 0;
constexpr int kP91SwitchIgnored = -51;

// WIRE LoginProxy, NetProxy, VIPProxy (shell does it): onLoginCallBack of both, MiAPI::pay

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
