#include "platform/PalvexDelegate.h"

#include "Login/Model/LoginProxy.h"
#include "Main/Controller/ReplyCommand.h"
#include "Main/Game.h"
#include "Main/Model/NetProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/base/Utf8.h"
#include "net/service/NetRequest.h"
#include "platform/Jni.h"
#include "platform/SdkResults.h"

namespace {

constexpr const char* kPalvexHelper = "platform/orbkit/PalvexHelper";

constexpr int kSuccess = 0;
constexpr int kPaid = 0;
constexpr int kCancelled = 1;
constexpr int kUnflaggedServerStatus = 10; // What the flag means is the payment service's affair.
constexpr int kPaymentNeedsLoginError = 23005;
constexpr std::size_t kLongestCustomValue = 511;

} // namespace

void PalvexDelegate::init()
{
    if (LoginProxy::SKIP_XOLOGIN)
        return;
    const auto& login = proxy<LoginProxy>();
    const auto* server = login.getServerInfoById(login.selectedServerId());
    if (!server) {
        engine::logError("ServerInfo Error! ");
        return;
    }
    const int flag = server->dynamicInfo.status == kUnflaggedServerStatus ? 0 : 1;
    jni::callStatic(kPalvexHelper, "initPayHelper", "(II)V", {+server->staticInfo.cltAttr1, flag});
}

int PalvexDelegate::getInitState() const
{
    return jni::callStatic(kPalvexHelper, "getInitState", "()I").toInt();
}

bool PalvexDelegate::checkPayState()
{
    if (LoginProxy::SKIP_XOLOGIN)
        return false;
    if (getInitState() == 0)
        init();
    return getInitState() != 0;
}

void PalvexDelegate::payGameWithoutSaveNumber()
{
    if (checkPayState())
        jni::callStatic(kPalvexHelper, "payGameWithoutSaveNumber", "(Ljava/lang/String;)V", {getPfCustomValue()});
}

std::string PalvexDelegate::getPfCustomValue() const
{
    const auto& login = proxy<LoginProxy>();
    const auto& appId = login.m_loginPlatform == kPlatformVesko ? login.m_jyAppId : login.m_zaphAppId;
    const int level = playerLevel();
    const auto value =
        fmt::format("{}*1*{}*{}*{}*{}*0", appId, login.m_openId, level != 0 ? std::to_string(level) : "{Level}",
                    login.m_channelId, login.selectedZoneId());
    return std::string(engine::utf8::cutToBytes(value, kLongestCustomValue));
}

void PalvexDelegate::onPayComleteHandler(int retCode, int payState, int realSaveNum)
{
    if (retCode == kSuccess && payState == kPaid && realSaveNum > 0) {
        NetRequest::sendBalanceQueryReq();
        NetRequest::sendQueryMcStatusReq();
    } else if (retCode != kSuccess && payState == kCancelled) {
        engine::logInfo("The player cancelled the payment");
    }
}

void PalvexDelegate::onPayGameNeedLoginCallBack(int retCode)
{
    engine::logInfo("The payment service asks for a new login, code {}", retCode);
    if (auto& net = proxy<NetProxy>(); net.m_loggedIn)
        net.m_payNeedsLogin = true;
    else
        showServerError(kPaymentNeedsLoginError);
}
