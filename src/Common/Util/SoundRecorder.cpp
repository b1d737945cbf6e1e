/*
 * Passes start and stop to the Java recorder object over JNI, and measures the length on this side
 * with the steady clock.
 */
#include "Common/Util/SoundRecorder.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "platform/Jni.h"

#include <utility>

using namespace engine;

namespace {

constexpr const char* kRecorderClass = "com/morvask/quorvel/SoundRecorder";

void tellRecorder(const char* method)
{
    jni::callStatic(kRecorderClass, "getInstance", "()Ljava/lang/Object;").call(method, "()V");
    logDebug("{} android recoder", method);
}

} // namespace

void SoundRecorder::startRecoder()
{
    m_isRecording = true;
    tellRecorder("start");
    // Read after the Java call, so the time that call takes is not counted.
    m_startMs = Clock::instance().steadyMs();
}

void SoundRecorder::stopRecoder()
{
    // Only the first stop after a start sets the length; a further one leaves it alone, though
    // Java is told each time.
    if (std::exchange(m_isRecording, false))
        m_durationMs = Clock::instance().steadyMs() - m_startMs;
    tellRecorder("stop");
}

std::string SoundRecorder::getFilePath()
{
    std::string path = jni::callStatic(kRecorderClass, "getFilePath", "()Ljava/lang/String;").text();
    logDebug("recorder android file  {}", path);
    return path;
}
