// The entry points of the shell's renderer. Its thread is the engine's thread.

#include "Main/AppDelegate.h"
#include "engine/base/Log.h"
#include "engine/io/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/widget/Button.h"
#include "platform/PlatformAPI.h"

#include <jni.h>

namespace {

std::unique_ptr<engine::Application> application;

} // namespace

extern "C" {

/// Called for the first surface, and again whenever the GL context has had to be made anew.
void Java_com_morvask_quorvel_Renderer_nativeInit(JNIEnv*, jclass, jint width, jint height)
{
    PlatformAPI::instance().init();
    auto& director = engine::Director::instance();
    director.surfaceCreated({width, height});
    if (application) {
        // The driver's code for the pressed look went with the last context.
        engine::Button::prepareHighlight();
        engine::NotificationCenter::instance().post("event_come_to_foreground");
        engine::logInfo("EVNET_COME_TO_FOREGROUND");
        return;
    }
    application = std::make_unique<AppDelegate>();
    if (!application->didFinishLaunching())
        director.end();
}

void Java_com_morvask_quorvel_Renderer_nativeOnPause(JNIEnv*, jclass)
{
    if (application)
        application->didEnterBackground();
}

void Java_com_morvask_quorvel_Renderer_nativeOnResume(JNIEnv*, jclass)
{
    if (application)
        application->willEnterForeground();
}

void Java_com_morvask_quorvel_Renderer_nativeOnDestroy(JNIEnv*, jclass)
{
    application.reset();
}

} // extern "C"
