#include "platform/QzPlatform.h"

#include "platform/SdkConversions.h"

namespace {

constexpr const char* kGivesText = "()Ljava/lang/String;";

jni::Value callSdk(const char* method, const char* signature, std::initializer_list<jni::Argument> arguments = {})
{
    return jni::callStatic("com/morvask/orbkit/api/QzPlatform", method, signature, arguments);
}

jni::Value toJava(_ePlatform platform)
{
    return jni::callStatic("com/morvask/orbkit/consts/EPlatform", "getEnum", "(I)Lcom/morvask/orbkit/consts/EPlatform;",
                           {static_cast<int>(platform)});
}

jni::Value toJava(_ApiName api)
{
    return jni::callStatic("com/morvask/orbkit/zaph/ApiName", "getEnum", "(I)Lcom/morvask/orbkit/zaph/ApiName;",
                           {static_cast<int>(api)});
}

} // namespace

void QzPlatform::QzLogin(_ePlatform platform)
{
    callSdk("QzLogin", "(Lcom/morvask/orbkit/consts/EPlatform;)V", {toJava(platform)});
}

bool QzPlatform::QzLogout()
{
    return callSdk("QzLogout", "()Z").toBool();
}

void QzPlatform::QzSetPermission(int permissions)
{
    callSdk("QzSetPermisson", "(I)V", {permissions});
}

void QzPlatform::QzRefreshJyToken()
{
    callSdk("QzRefreshJyToken", "()V");
}

int QzPlatform::QzGetLoginRecord(loginRet_& record)
{
    const auto filled = jni::newObject("com/morvask/orbkit/api/LoginRet");
    callSdk("QzGetLoginRecord", "(Lcom/morvask/orbkit/api/LoginRet;)I", {filled});
    record = sdk::readLoginRet(filled);
    return record.platform;
}

std::string QzPlatform::QzGetPf()
{
    return callSdk("QzGetPf", kGivesText).text();
}

std::string QzPlatform::QzGetPfKey()
{
    return callSdk("QzGetPfKey", kGivesText).text();
}

void QzPlatform::QzSendToVesko(int scene, std::string_view title, std::string_view desc, std::string_view url,
                               std::string_view mediaTagName, std::string_view thumbData)
{
    callSdk("QzSendToVesko", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[BI)V",
            {scene, title, desc, url, mediaTagName, jni::newByteArray(thumbData), static_cast<int>(thumbData.size())});
}

void QzPlatform::QzSendToVeskoWithPhoto(int scene, std::string_view mediaTagName, std::string_view imgData)
{
    callSdk("QzSendToVeskoWithPhoto", "(ILjava/lang/String;[BI)V",
            {scene, mediaTagName, jni::newByteArray(imgData), static_cast<int>(imgData.size())});
}

void QzPlatform::QzSendToZaph(int scene, std::string_view title, std::string_view desc, std::string_view url,
                              std::string_view imgUrl, int imgUrlLen)
{
    callSdk("QzSendToZaph", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
            {scene, title, desc, url, imgUrl, imgUrlLen});
}

void QzPlatform::QzSendToZaphWithPhoto(int scene, std::string_view imgFilePath)
{
    callSdk("QzSendToZaphWithPhoto", "(ILjava/lang/String;)V", {scene, imgFilePath});
}

bool QzPlatform::QzFeedback(std::string_view game, std::string_view txt)
{
    return callSdk("QzFeedback", "(Ljava/lang/String;Ljava/lang/String;)Z", {game, txt}).toBool();
}

void QzPlatform::QzEnableCrashReport(bool crashes, bool analytics)
{
    callSdk("QzEnableCrashReport", "(ZZ)V", {crashes, analytics});
}

void QzPlatform::QzReportEvent(std::string_view name, std::string_view body, bool realTime)
{
    callSdk("QzReportEvent", "(Ljava/lang/String;Ljava/lang/String;Z)V", {name, body, realTime});
}

void QzPlatform::QzLogPlatformSDKVersion()
{
    callSdk("QzLogPlatformSDKVersion", "()V");
}

std::string QzPlatform::QzGetVersion()
{
    return callSdk("QzGetVersion", kGivesText).text();
}

std::string QzPlatform::QzGetChannelId()
{
    return callSdk("QzGetChannelId", kGivesText).text();
}

std::string QzPlatform::QzGetRegisterChannelId()
{
    return callSdk("QzGetRegisterChannelId", kGivesText).text();
}

bool QzPlatform::QzIsPlatformInstalled(_ePlatform platform)
{
    return callSdk("QzIsPlatformInstalled", "(Lcom/morvask/orbkit/consts/EPlatform;)Z", {toJava(platform)}).toBool();
}

bool QzPlatform::QzIsPlatformSupportApi(_ePlatform platform)
{
    return callSdk("QzIsPlatformSupportApi", "(Lcom/morvask/orbkit/consts/EPlatform;)Z", {toJava(platform)}).toBool();
}

bool QzPlatform::QzCheckApiSupport(_ApiName api)
{
    return callSdk("QzCheckApiSupport", "(Lcom/morvask/orbkit/zaph/ApiName;)Z", {toJava(api)}).toBool();
}

void QzPlatform::QzTestSpeed(const std::vector<std::string>& addresses)
{
    callSdk("QzTestSpeed", "(Ljava/util/ArrayList;)V", {jni::newArrayList(addresses)});
}

int QzPlatform::QzGetBestSchedulingIp(SchedulingInfo& best, const std::vector<std::string>& domains)
{
    const auto filled = jni::newObject("com/morvask/orbkit/schedule/SchedulingInfo");
    const auto result =
        callSdk("QzGetBestSchedulingIp", "(Lcom/morvask/orbkit/schedule/SchedulingInfo;Ljava/util/List;)I",
                {filled, jni::newArrayList(domains)});
    best = {filled.textField("ip"), filled.intField("port")};
    return result.toInt();
}

void QzPlatform::QzSetObserver(QzPlatformObserver* observer)
{
    m_observer = observer;
    if (!observer)
        return;
    if (m_pendingWakeup)
        observer->OnWakeupNotify(*std::exchange(m_pendingWakeup, std::nullopt));
    else if (m_pendingLogin)
        observer->OnLoginNotify(*std::exchange(m_pendingLogin, std::nullopt));
}

void QzPlatform::deliver(const loginRet_& result)
{
    if (m_observer)
        m_observer->OnLoginNotify(result);
    else
        m_pendingLogin = result;
}

void QzPlatform::deliver(const WakeupRet& result)
{
    if (m_observer)
        m_observer->OnWakeupNotify(result);
    else
        m_pendingWakeup = result;
}

void QzPlatform::deliver(const ShareRet& result)
{
    if (m_observer)
        m_observer->OnShareNotify(result);
}
