// The entry points of the Java helpers and of the stores. Any thread may call them: each copies its arguments and
// leaves the rest to the engine's thread.

#include "Main/Controller/ReplyCommand.h"
#include "engine/base/Log.h"
#include "engine/io/EngineThread.h"
#include "engine/scene/Director.h"
#include "platform/DrumletHelper.h"
#include "platform/Jni.h"
#include "platform/PalvexDelegate.h"
#include "platform/StoreChannels.h"
#include "platform/XoLoginDelegate.h"

using jni::text;

namespace {

constexpr int kSessionInvalidError = 22001;

// Queues a call of a bridge's method on the engine's thread. The method's parameters and the given
// arguments are deduced as separate packs, so their types may differ as long as they convert, for
// example a copied text passed where the method takes a view.
template <class Bridge, class... Params, class... Args>
void handOver(void (Bridge::*method)(Params...), Args... arguments)
{
    // Captures by value, because the entry point may have returned to Java before this runs. The
    // instance is also looked up inside the task, so the calling thread never touches the bridge.
    engine::runOnEngineThread([=] { (Bridge::instance().*method)(arguments...); });
}

// Shared by both stores: a lost store session is shown through the same function as a server
// error, under a fixed code.
void reportInvalidSession()
{
    engine::runOnEngineThread([] { showServerError(kSessionInvalidError); });
}

// Runs on the calling thread, since it only logs and touches no game state.
void logLoginState(int state)
{
    engine::logInfo("The store's login state is now {}", state);
}

} // namespace

extern "C" {

// By default JNI finds these functions by name, built from the package, class and method. Renaming
// one, or correcting its spelling, would cut it off from its Java method.
void Java_platform_orbkit_XoLoginHelper_onNeedPicture(JNIEnv*, jclass)
{
    handOver(&XoLoginDelegate::onNeedPicture);
}

void Java_platform_orbkit_XoLoginHelper_onLoginFailed(JNIEnv*, jclass, jint code, jstring message)
{
    // The message is converted before the hand-over, because a jstring is a local reference that
    // ends with this call.
    handOver(&XoLoginDelegate::onLoginFailed, code, text(message));
}

void Java_platform_orbkit_XoLoginHelper_onLoginSuccessSig(JNIEnv*, jclass)
{
    handOver(&XoLoginDelegate::onLoginSuccessSig);
}

void Java_platform_orbkit_PalvexHelper_onPayGameNeedLoginCallBack(JNIEnv*, jclass, jint retCode)
{
    handOver(&PalvexDelegate::onPayGameNeedLoginCallBack, retCode);
}

void Java_platform_orbkit_PalvexHelper_onPayCompleteCallBack(JNIEnv*, jclass, jint retCode, jint payState,
                                                             jint realSaveNum)
{
    handOver(&PalvexDelegate::onPayComleteHandler, retCode, payState, realSaveNum);
}

void Java_platform_orbkit_DrumletHelper_onDrumletCallBack(JNIEnv*, jclass, jint code, jstring first, jstring second)
{
    handOver(&DrumletHelper::onComleteHandler, code, text(first), text(second));
}

void Java_platform_mi_MiMainActicity_onLoginCallBack(JNIEnv*, jclass, jint code, jstring sessionId, jstring uin,
                                                     jstring nickName)
{
    // The four values are packed into one StoreLogin, in the order of its members: code, session,
    // uin, nickname.
    handOver(&MiAPI::onLoginCallBack, StoreLogin{code, text(sessionId), text(uin), text(nickName)});
}

void Java_platform_mi_MiMainActicity_onLoginStateChangeCallBack(JNIEnv*, jclass, jint state)
{
    logLoginState(state);
}

/// This store's switch of accounts asks nothing of the game.
void Java_platform_mi_MiMainActicity_onSwitchAccountCallBack(JNIEnv*, jclass, jint) {}

void Java_platform_mi_MiMainActicity_onSessionInvalidCallBack(JNIEnv*, jclass)
{
    reportInvalidSession();
}

void Java_platform_mi_MiMainActicity_onPayCallBack(JNIEnv*, jclass, jstring result)
{
    handOver(&MiAPI::onPayCallBack, text(result));
}

void Java_platform_p91_P91Helper_onLoginCallBack(JNIEnv*, jclass, jint code, jstring sessionId, jstring uin,
                                                 jstring nickName)
{
    handOver(&P91API::onLoginCallBack, StoreLogin{code, text(sessionId), text(uin), text(nickName)});
}

void Java_platform_p91_P91Helper_onLoginStateChangeCallBack(JNIEnv*, jclass, jint state)
{
    logLoginState(state);
}

void Java_platform_p91_P91Helper_onSwitchAccountCallBack(JNIEnv*, jclass, jint code)
{
    // Here a switch of accounts does reach the game, unlike in the other store's empty entry.
    handOver(&P91API::onSwitchAccountCallBack, code);
}

void Java_platform_p91_P91Helper_onSessionInvalidCallBack(JNIEnv*, jclass)
{
    reportInvalidSession();
}

void Java_platform_p91_P91Helper_onPayCallBack(JNIEnv*, jclass, jstring result)
{
    handOver(&P91API::onPayCallBack, text(result));
}

void Java_platform_p91_P91Helper_onExitCallBack(JNIEnv*, jclass)
{
    // The exit is carried out as a task too, so the director is not ended from a Java thread while
    // the engine may be using it.
    engine::runOnEngineThread([] { engine::Director::instance().end(); });
}

} // extern "C"
