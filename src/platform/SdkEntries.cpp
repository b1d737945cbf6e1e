// The library's load hook, and the entry points of the platform SDK's Java classes.

#include "engine/base/Log.h"
#include "engine/io/EngineThread.h"
#include "platform/OrbkitAPI.h"
#include "platform/SdkConversions.h"

#include <algorithm>

using jni::text;

namespace {

QzPlatform& bridge()
{
    return QzPlatform::instance();
}

jobject toJava(const std::string& text)
{
    return jni::newString(text).release();
}

/// The length that comes with an array is not trusted to lie within it.
std::string leadingBytes(jbyteArray array, jint length)
{
    return jni::Value(array).bytes(std::max(length, 0));
}

template <class Result>
void handOver(Result result)
{
    engine::runOnEngineThread([result = std::move(result)] { bridge().deliver(result); });
}

} // namespace

extern "C" {

jint JNI_OnLoad(JavaVM* vm, void*)
{
    jni::setVm(vm);
    bridge().QzSetObserver(&g_Test);
    return JNI_VERSION_1_4;
}

// Results, which may come on any thread

void Java_com_morvask_orbkit_api_QzPlatformObserverForSO_OnLoginNotify(JNIEnv*, jclass, jobject result)
{
    handOver(sdk::readLoginRet(jni::Value(result)));
}

void Java_com_morvask_orbkit_api_QzPlatformObserverForSO_OnShareNotify(JNIEnv*, jclass, jobject result)
{
    handOver(sdk::readShareRet(jni::Value(result)));
}

void Java_com_morvask_orbkit_api_QzPlatformObserverForSO_OnWakeupNotify(JNIEnv*, jclass, jobject result)
{
    handOver(sdk::readWakeupRet(jni::Value(result)));
}

void Java_platform_orbkit_OrbkitPlatform_setObserver(JNIEnv*, jclass, jint on)
{
    engine::runOnEngineThread([on] { bridge().QzSetObserver(on == 1 ? &g_Test : nullptr); });
}

// Forwards to the SDK. They touch no native state, so they run on the caller's thread.

void Java_platform_orbkit_OrbkitPlatform_QzSendToZaph(JNIEnv*, jclass, jint scene, jstring title, jstring desc,
                                                      jstring url, jstring imgUrl, jint imgUrlLen)
{
    bridge().QzSendToZaph(scene, text(title), text(desc), text(url), text(imgUrl), imgUrlLen);
}

void Java_platform_orbkit_OrbkitPlatform_QzSendToZaphWithPhoto(JNIEnv*, jclass, jint scene, jstring imgFilePath)
{
    bridge().QzSendToZaphWithPhoto(scene, text(imgFilePath));
}

void Java_platform_orbkit_OrbkitPlatform_QzSendToVesko(JNIEnv*, jclass, jint scene, jstring title, jstring desc,
                                                       jstring url, jstring mediaTagName, jbyteArray thumb,
                                                       jint thumbLen)
{
    bridge().QzSendToVesko(scene, text(title), text(desc), text(url), text(mediaTagName),
                           leadingBytes(thumb, thumbLen));
}

void Java_platform_orbkit_OrbkitPlatform_QzSendToVeskoWithPhoto(JNIEnv*, jclass, jint scene, jstring mediaTagName,
                                                                jbyteArray img, jint imgLen)
{
    bridge().QzSendToVeskoWithPhoto(scene, text(mediaTagName), leadingBytes(img, imgLen));
}

void Java_platform_orbkit_OrbkitPlatform_QzLogin(JNIEnv*, jclass, jint platform)
{
    bridge().QzLogin(_ePlatform{platform});
}

jboolean Java_platform_orbkit_OrbkitPlatform_QzLogout(JNIEnv*, jclass)
{
    return bridge().QzLogout();
}

jboolean Java_platform_orbkit_OrbkitPlatform_QzFeedBack(JNIEnv*, jclass, jstring game, jstring txt)
{
    return bridge().QzFeedback(text(game), text(txt));
}

void Java_platform_orbkit_OrbkitPlatform_throwExp(JNIEnv*, jclass)
{
    engine::logWarning("The SDK asked for a test crash, which this client does not stage");
}

void Java_platform_orbkit_OrbkitPlatform_QzEnableCrashReport(JNIEnv*, jclass, jboolean crashes, jboolean analytics)
{
    bridge().QzEnableCrashReport(crashes, analytics);
}

void Java_platform_orbkit_OrbkitPlatform_QzReportEvent(JNIEnv*, jclass, jstring name, jstring body, jboolean realTime)
{
    bridge().QzReportEvent(text(name), text(body), realTime);
}

jobject Java_platform_orbkit_OrbkitPlatform_QzGetChannelId(JNIEnv*, jclass)
{
    return toJava(bridge().QzGetChannelId());
}

jobject Java_platform_orbkit_OrbkitPlatform_QzGetVersion(JNIEnv*, jclass)
{
    return toJava(bridge().QzGetVersion());
}

void Java_platform_orbkit_OrbkitPlatform_QzSetPermisson(JNIEnv*, jclass, jint permissions)
{
    bridge().QzSetPermission(permissions);
}

jboolean Java_platform_orbkit_OrbkitPlatform_QzIsPlatformInstalled(JNIEnv*, jclass, jint platform)
{
    return bridge().QzIsPlatformInstalled(_ePlatform{platform});
}

jboolean Java_platform_orbkit_OrbkitPlatform_QzIsPlatformSupportApi(JNIEnv*, jclass, jint platform)
{
    return bridge().QzIsPlatformSupportApi(_ePlatform{platform});
}

jobject Java_platform_orbkit_OrbkitPlatform_QzGetRegisterChannelId(JNIEnv*, jclass)
{
    return toJava(bridge().QzGetRegisterChannelId());
}

void Java_platform_orbkit_OrbkitPlatform_QzRefreshJyToken(JNIEnv*, jclass)
{
    bridge().QzRefreshJyToken();
}

jobject Java_platform_orbkit_OrbkitPlatform_QzGetPf(JNIEnv*, jclass)
{
    return toJava(bridge().QzGetPf());
}

jobject Java_platform_orbkit_OrbkitPlatform_QzGetPfKey(JNIEnv*, jclass)
{
    return toJava(bridge().QzGetPfKey());
}

jboolean Java_platform_orbkit_OrbkitPlatform_QzCheckApiSupport(JNIEnv*, jclass, jint api)
{
    return bridge().QzCheckApiSupport(_ApiName{api});
}

void Java_platform_orbkit_OrbkitPlatform_QzLogPlatformSDKVersion(JNIEnv*, jclass)
{
    bridge().QzLogPlatformSDKVersion();
}

jint Java_platform_orbkit_OrbkitPlatform_QzGetLoginRecord(JNIEnv*, jclass, jobject out)
{
    loginRet_ record;
    const int platform = bridge().QzGetLoginRecord(record);
    sdk::writeLoginRet(record, jni::Value(out));
    return platform;
}

jint Java_platform_orbkit_OrbkitPlatform_QzGetBestSchedulingIp(JNIEnv*, jclass, jobject info, jobject domains)
{
    SchedulingInfo best;
    const int result = bridge().QzGetBestSchedulingIp(best, jni::Value(domains).texts());
    const jni::Value out(info);
    out.setField("ip", best.ip);
    out.setField("port", best.port);
    return result;
}

void Java_platform_orbkit_OrbkitPlatform_QzTestSpeed(JNIEnv*, jclass, jobject addresses)
{
    bridge().QzTestSpeed(jni::Value(addresses).texts());
}

} // extern "C"
