/*
 * Starts the check through the Java helper and turns its later answers into two flags.
 */
#include "platform/DrumletHelper.h"

#include "engine/base/Log.h"
#include "platform/Jni.h"

namespace {

constexpr int kCompleted = 2;
constexpr int kFailed = -1;

} // namespace

void DrumletHelper::init(int mode)
{
    // Cleared before the call, so that an answer to it cannot be wiped.
    m_completed = false;
    m_failed = false;
    jni::callStatic("platform/orbkit/DrumletHelper", "init", "(I)V", {mode});
}

void DrumletHelper::onComleteHandler(int code, std::string_view first, std::string_view second)
{
    engine::logInfo("Drumlet answered {}: {} {}", code, first, second);
    // Or-ing keeps an outcome until it is taken; other codes change neither flag.
    m_completed |= code == kCompleted;
    m_failed |= code == kFailed;
}
