#include "platform/XoLoginDelegate.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "platform/Jni.h"

namespace {

constexpr std::size_t kMaxUserSize = 63;
constexpr std::size_t kMaxNickNameSize = 128;
constexpr std::size_t kMaxSignatureSize = 96;

jni::Value callIf(bool reachable, const char* method, const char* signature,
                  std::initializer_list<jni::Argument> arguments = {})
{
    return reachable ? jni::callStatic("platform/orbkit/XoLoginHelper", method, signature, arguments) : jni::Value();
}

} // namespace

void XoLoginDelegate::initialize()
{
    m_initialized |= callIf(!m_initialized, "initXoLogin", "()V").found();
}

void XoLoginDelegate::login(std::string_view account, std::string_view password)
{
    callIf(m_initialized, "login", "(Ljava/lang/String;Ljava/lang/String;)V", {account, password});
}

bool XoLoginDelegate::isNeedLoginWithPasswd() const
{
    const auto answer = callIf(m_initialized, "isNeedLoginWithPasswd", "()Z");
    return !answer.found() || answer.toBool();
}

std::string XoLoginDelegate::lastLoginUser() const
{
    const auto user = callIf(m_initialized, "lastLoginUser", "()Ljava/lang/String;").text();
    return std::string(engine::utf8::cutToBytes(user, kMaxUserSize));
}

bool XoLoginDelegate::checkLocalSigValid() const
{
    return callIf(m_initialized, "checkLocalSigValid", "(Ljava/lang/String;)Z", {lastLoginUser()}).toBool();
}

bool XoLoginDelegate::resetLoginProcess()
{
    return callIf(m_initialized, "resetLoginProcess", "()V").found();
}

bool XoLoginDelegate::clearUserLoginData()
{
    return callIf(m_initialized, "clearUserLoginData", "()V").found();
}

XoLoginDelegate::BasicUserInfo XoLoginDelegate::getBasicUserInfo(std::string_view account) const
{
    const auto ask = [&](const char* method, const char* signature) {
        return callIf(m_initialized, method, signature, {account});
    };
    return {
        .uin = ask("getBasicUserInfoUin", "(Ljava/lang/String;)J").toInt64(),
        .nickName = ask("getBasicUserInfoNick", "(Ljava/lang/String;)[B").bytes(kMaxNickNameSize),
        .gender = static_cast<std::uint8_t>(ask("getBasicUserInfoGander", "(Ljava/lang/String;)I").toInt()),
    };
}

XoLoginDelegate::Signature XoLoginDelegate::getSTSig() const
{
    return {
        .sKey = callIf(m_initialized, "getSKey", "()[B").bytes(),
        .stSig = callIf(m_initialized, "getSTSig", "()[B").bytes(kMaxSignatureSize),
    };
}

std::string XoLoginDelegate::getPicture() const
{
    return callIf(m_initialized, "getPictureData", "(Ljava/lang/String;)[B", {lastLoginUser()}).bytes();
}

void XoLoginDelegate::refreshPictureData()
{
    callIf(m_initialized, "refreshPictureData", "(Ljava/lang/String;)V", {lastLoginUser()});
}

void XoLoginDelegate::checkPictureAndLogin(std::string_view code)
{
    callIf(m_initialized, "checkPictureAndLogin", "(Ljava/lang/String;Ljava/lang/String;)V", {lastLoginUser(), code});
}

void XoLoginDelegate::onLoginSuccessSig()
{
    engine::logInfo("loginSuccessSig");
}

void XoLoginDelegate::onLoginFailed(int code, std::string_view message)
{
    engine::logInfo("loginFailed {}:{}", code, message);
}

void XoLoginDelegate::onNeedPicture()
{
    engine::logInfo("onNeedPicture");
}
