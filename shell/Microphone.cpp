/*
 * Gathers the sound of one press at a time and writes it out as an AMR file. Java calls the
 * natives `open` and `close`, which share a single Recording. That takes its sound either from a
 * WAV file, decoded in full as the press begins, or from a capture device, whose samples SDL
 * delivers on a thread of its own. On release the samples are limited to what a message holds,
 * then encoded and written. `registerMicrophone` has to run first, since it binds both natives to
 * their Java class.
 */
#include "shell/Microphone.h"

#include "engine/audio/Amr.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "shell/JavaVm.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace shell {
namespace {

/// What one voice message may hold: the header and 639 frames, some 12.8 s.
constexpr std::size_t kMostFileBytes = 20480;
constexpr std::size_t kFrameBytes = 32;
// The division drops a partial frame: with AMR's 6-byte header, 20474 / 32 gives 639 whole frames.
constexpr std::size_t kMostSamples =
    (kMostFileBytes - engine::amr::kHeader.size()) / kFrameBytes * engine::amr::kFrameSamples;

/// The samples of a sound file as 8 kHz mono; empty, after a log line, if it cannot be read.
std::vector<std::int16_t> samplesOf(const std::string& file)
{
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &length)) {
        engine::logError("microphone: cannot read {}: {}", file, SDL_GetError());
        return {};
    }
    SDL_AudioCVT convert{};
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, engine::amr::kSampleRate) <
        0) {
        engine::logError("microphone: cannot convert {}: {}", file, SDL_GetError());
        SDL_FreeWAV(data);
        return {};
    }
    // SDL converts in place, so the buffer must hold the largest intermediate result, `len_mult`
    // times the input. Going from 8-bit to 16-bit samples, for instance, already doubles the
    // bytes.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                              static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::copy_n(data, length, buffer.begin());
    SDL_FreeWAV(data);
    convert.buf = buffer.data();
    convert.len = static_cast<int>(length);
    if (convert.needed && SDL_ConvertAudio(&convert) < 0) {
        engine::logError("microphone: cannot convert {}: {}", file, SDL_GetError());
        return {};
    }
    // SDL sets `len_cvt` only when it converts; a file that already has the right format keeps its
    // own length.
    const auto bytes = static_cast<std::size_t>(convert.needed ? convert.len_cvt : convert.len);
    std::vector<std::int16_t> samples(bytes / 2);
    std::memcpy(samples.data(), buffer.data(), samples.size() * 2);
    return samples;
}

/// One press of the recorder.
class Recording {
public:
    void open(const std::string& soundFile)
    {
        // A press that was still open ends here and its samples are dropped, so a device is not
        // left running when the next one opens.
        close();
        m_startMs = engine::Clock::instance().steadyMs();
        // A name without a folder of its own is a file of the package.
        const bool inPackage = !soundFile.empty() && !std::filesystem::path(soundFile).is_absolute();
        m_file = soundFile.empty()
                     ? std::vector<std::int16_t>{}
                     : samplesOf(inPackage ? engine::FileSystem::instance().fullPath(soundFile) : soundFile);
        // This holds even if the file could not be read: the press then yields silence, and the
        // desktop's microphone is not opened in its place.
        m_fromFile = !soundFile.empty();
        if (!m_fromFile && m_listensToDesktop)
            openDevice();
    }

    /// The samples heard since open(), as long as the press lasted.
    std::vector<std::int16_t> close()
    {
        std::vector<std::int16_t> heard;
        if (m_device != 0) {
            // Closing waits for a callback that is still running, so the mutex must not be held
            // yet: the callback may be waiting for it, and neither would go on. Afterwards no more
            // samples arrive.
            SDL_CloseAudioDevice(m_device);
            m_device = 0;
            const std::lock_guard lock(m_mutex);
            heard = std::move(m_captured);
            // A vector that was moved from has no guaranteed content, so it is emptied for the
            // next press.
            m_captured.clear();
        } else if (m_fromFile) {
            const auto pressedMs = std::max<std::int64_t>(engine::Clock::instance().steadyMs() - m_startMs, 0);
            // The length follows the press and not the file: 1500 ms at 8 kHz make 12000 samples,
            // and a longer file is cut there.
            const auto wanted = static_cast<std::size_t>(pressedMs) * engine::amr::kSampleRate / 1000;
            // A file shorter than the press leaves silence after it.
            heard.assign(std::min(wanted, kMostSamples), 0);
            std::copy_n(m_file.begin(), std::min(m_file.size(), heard.size()), heard.begin());
        }
        m_fromFile = false;
        m_file.clear();
        if (heard.size() > kMostSamples)
            heard.resize(kMostSamples);
        return heard;
    }

    // Ask this before `close()`, which resets both conditions.
    bool isOpen() const { return m_device != 0 || m_fromFile; }

    /// Headless, a run repeats: it hears only the files that it is given.
    bool m_listensToDesktop = true;

private:
    void openDevice()
    {
        // If this fails, or no device opens below, `m_device` stays 0 and `isOpen()` is false, so
        // the native `close` tells Java that nothing was listened to.
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            engine::logWarning("microphone: no audio: {}", SDL_GetError());
            return;
        }
        SDL_AudioSpec wanted{};
        wanted.freq = engine::amr::kSampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = static_cast<Uint16>(engine::amr::kFrameSamples);
        wanted.callback = &Recording::heard;
        wanted.userdata = this;
        // The 1 asks for a capture device and the null name for the default one. The final 0
        // allows no change of format, so SDL converts as needed and the callback can rely on
        // 16-bit mono.
        m_device = SDL_OpenAudioDevice(nullptr, 1, &wanted, nullptr, 0);
        if (m_device == 0) {
            engine::logWarning("microphone: none to open: {}", SDL_GetError());
            return;
        }
        // SDL opens a device paused; the callback gets no sound until this call.
        SDL_PauseAudioDevice(m_device, 0);
    }

    /// On SDL's audio thread.
    static void heard(void* self, Uint8* stream, int bytes)
    {
        auto& recording = *static_cast<Recording*>(self);
        const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
        const std::lock_guard lock(recording.m_mutex);
        // The inner minimum keeps the unsigned subtraction from wrapping. With 40 samples of room
        // left, a block of 160 adds its first 40, and later blocks add nothing however long the
        // press lasts.
        const std::size_t room = kMostSamples - std::min(kMostSamples, recording.m_captured.size());
        recording.m_captured.insert(recording.m_captured.end(), samples,
                                    samples + std::min(room, static_cast<std::size_t>(bytes) / 2));
    }

    SDL_AudioDeviceID m_device = 0;
    // Guards `m_captured`, the one member that the audio thread changes; the callback leaves the
    // others alone.
    std::mutex m_mutex;
    std::vector<std::int16_t> m_captured;
    std::vector<std::int16_t> m_file;
    bool m_fromFile = false;
    std::int64_t m_startMs = 0;
};

// The single instance keeps one address until the process ends, which the pointer given to SDL as
// `userdata` relies on.
Recording& recording()
{
    static Recording theRecording;
    return theRecording;
}

void JNICALL open(JNIEnv* env, jclass, jstring soundFile)
{
    recording().open(textOf(env, soundFile));
}

/// False when nothing was listening, so that the recorder writes silence of its own.
jboolean JNICALL close(JNIEnv* env, jclass, jstring amrFile)
{
    const bool listened = recording().isOpen();
    const std::vector<std::int16_t> samples = recording().close();
    if (!listened)
        return JNI_FALSE;
    const std::string path = textOf(env, amrFile);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string file = engine::amr::encode(samples);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    if (!out) {
        engine::logError("microphone: cannot write {}", path);
        return JNI_FALSE;
    }
    engine::logDebug("microphone: {} samples into {} bytes", samples.size(), file.size());
    return JNI_TRUE;
}

} // namespace

void registerMicrophone(JNIEnv* env, bool headless)
{
    recording().m_listensToDesktop = !headless;
    const jclass microphone = env->FindClass("com/morvask/quorvel/Microphone");
    if (!microphone) {
        // A failed lookup leaves a Java exception pending, which has to be cleared before further
        // JNI calls.
        env->ExceptionClear();
        engine::logError("microphone: the shell's class is missing");
        return;
    }
    static const JNINativeMethod kMethods[] = {
        {const_cast<char*>("open"), const_cast<char*>("(Ljava/lang/String;)V"), reinterpret_cast<void*>(&open)},
        {const_cast<char*>("close"), const_cast<char*>("(Ljava/lang/String;)Z"), reinterpret_cast<void*>(&close)},
    };
    if (env->RegisterNatives(microphone, kMethods, std::size(kMethods)) != JNI_OK) {
        env->ExceptionClear();
        engine::logError("microphone: cannot register its methods");
    }
    env->DeleteLocalRef(microphone);
}

} // namespace shell
