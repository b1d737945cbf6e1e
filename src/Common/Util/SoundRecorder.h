#pragma once

#include "engine/base/Singleton.h"

#include <cstdint>
#include <string>

/// Starts and stops the Java shell's voice recorder, and times the recording.
class SoundRecorder : public engine::Singleton<SoundRecorder> {
public:
    /// While it is recording, this starts over.
    void startRecoder();
    void stopRecoder();
    /// True from startRecoder() to stopRecoder(). There is one recorder for the whole game, which screens only read.
    bool isRecording() const { return m_isRecording; }

    /// The length of the last recording, in whole seconds.
    int getRecorderTime() const { return static_cast<int>(m_durationMs / 1000); }
    /// The file of the last recording; empty without a shell.
    static std::string getFilePath();

private:
    bool m_isRecording = false;
    std::int64_t m_startMs = 0;
    std::int64_t m_durationMs = 0;
};
