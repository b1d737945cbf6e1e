/*
 * Plays music and effects through SDL_mixer. A play finds the file, opens the device if that has
 * not been tried yet, hands the path to Device and then emits `started`, even if nothing can be
 * heard. Device owns the loaded music and a map of decoded effects by path. Effects may also be
 * decoded ahead on the worker, whose results are kept only if the same device is still open and
 * still awaits them.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/Amr.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <set>

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
// At 44100 Hz this is about 23 ms of sound for each buffer.
constexpr int kBufferSamples = 1024;
constexpr int kEffectChannels = 16;
constexpr int kAnyChannel = -1;
constexpr int kAllChannels = -1;
constexpr int kForever = -1;

// Cuts the fraction off: 0.5 gives 64 of 128, and values outside 0 to 1 give the nearer end.
int mixerVolume(float volume)
{
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

std::optional<std::string> findSound(std::string_view fileName)
{
    auto path = FileSystem::instance().find(fileName);
    if (!path)
        logMissing("sound", fileName);
    return path;
}

// Reads SDL's last error, so call it straight after the failure, on the thread where that
// happened.
void logUndecodable(const std::string& path)
{
    logWarning("Cannot play {}: {}", path, Mix_GetError());
}

} // namespace

/// The open mixer and what has been decoded for it.
class Audio::Device {
    /// Freeing a sound also stops it.
    struct Free {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
        void operator()(Mix_Chunk* effect) const { Mix_FreeChunk(effect); }
    };

public:
    using Effect = std::unique_ptr<Mix_Chunk, Free>;

    /// Safe on any thread while the device is open: it reads the mixer's format, and changes nothing of the mixer.
    /// AMR recordings, which the mixer does not know, are decoded here.
    static Effect decode(const std::string& path)
    {
        // A file that could not be read falls through to the mixer too, which then sets the error.
        if (const auto file = readFile(path); file && amr::isAmr(*file)) {
            const auto samples = amr::decode(*file);
            if (!samples) {
                Mix_SetError("a damaged AMR recording");
                return nullptr;
            }
            const std::string wav = amr::toWav(*samples);
            // The stream only points into `wav`, which is enough because the mixer has finished
            // reading and closed it before `wav` goes.
            return Effect(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), SDL_TRUE));
        }
        return Effect(Mix_LoadWAV(path.c_str()));
    }

    static std::unique_ptr<Device> open()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return nullptr;
        if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) != 0) {
            // Undoes the SDL_InitSubSystem() above, since no Device will exist to do it.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_AllocateChannels(kEffectChannels);
        return std::make_unique<Device>();
    }

    ~Device()
    {
        // The sounds must be freed while the mixer is still open; left to the members' own
        // destructors, they would go after Mix_CloseAudio().
        m_music.reset();
        m_effects.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::string& path, bool loop)
    {
        // Loading from a stream lets the mixer tell the format by content, not by extension. The
        // new music is loaded before the old is freed; if loading fails, none is left.
        m_music.reset(Mix_LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), SDL_TRUE));
        if (!m_music || Mix_PlayMusic(m_music.get(), loop ? kForever : 0) != 0)
            logUndecodable(path);
    }

    void playEffect(const std::string& path)
    {
        // A failed decoding leaves a null entry, so later plays of the path neither decode nor log
        // it again until unloadEffect() removes it.
        const auto [effect, added] = m_effects.try_emplace(path);
        if (added)
            effect->second = decode(path);
        // When all 16 channels are busy, the effect is not played.
        if (effect->second)
            Mix_PlayChannel(kAnyChannel, effect->second.get(), 0);
        else if (added)
            logUndecodable(path);
    }

    void unloadEffect(const std::string& path)
    {
        m_effects.erase(path);
        // With the path no longer awaited, arrive() drops a result that was decoded from the old
        // file.
        m_awaited.erase(path);
    }

    /// False if it is decoded or on its way.
    bool await(const std::string& path) { return !m_effects.contains(path) && m_awaited.insert(path).second; }
    /// Keeps what was decoded ahead, unless a play has decoded it meanwhile or it was unloaded. A failure is left for
    /// a play to report.
    void arrive(const std::string& path, Effect effect)
    {
        if (m_awaited.erase(path) && effect)
            m_effects.try_emplace(path, std::move(effect));
    }

    bool hasDecoded(const std::string& path) const
    {
        // The null entry of a failed decoding counts as not decoded.
        const auto found = m_effects.find(path);
        return found != m_effects.end() && found->second;
    }

private:
    std::unique_ptr<Mix_Music, Free> m_music;
    std::map<std::string, Effect> m_effects;
    std::set<std::string> m_awaited;
};

Audio::Audio() = default;

Audio::~Audio() = default;

void Audio::playMusic(std::string_view fileName, bool loop)
{
    // Comes before the search, so the old music stops even if the new file is missing.
    stopMusic();
    const auto path = findSound(fileName);
    if (!path)
        return;
    if (device())
        m_device->playMusic(*path, loop);
    started.emit(std::string(fileName));
}

void Audio::stopMusic()
{
    // Looks at the member and not at device(), as stopping must not open a device.
    if (m_device)
        Mix_HaltMusic();
}

void Audio::pauseMusic()
{
    if (m_device)
        Mix_PauseMusic();
}

void Audio::resumeMusic()
{
    if (m_device)
        Mix_ResumeMusic();
}

bool Audio::isMusicPlaying() const
{
    // The mixer counts paused music as playing, so the pause is asked for separately.
    return m_device && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void Audio::playEffect(std::string_view fileName)
{
    const auto path = findSound(fileName);
    if (!path)
        return;
    if (device())
        m_device->playEffect(*path);
    started.emit(std::string(fileName));
}

void Audio::decodeEffectsAhead(std::span<const std::string> fileNames)
{
    if (!device())
        return;
    for (const std::string& fileName : fileNames) {
        auto path = FileSystem::instance().find(fileName);
        // Skips what is decoded, has failed in a play or is already being decoded, so a repeated
        // request costs no second decoding.
        if (!path || !m_device->await(*path))
            continue;
        // The device's number travels with the job. A sound decoded for device 1 that arrives once
        // device 2 is open is dropped, since it was converted to the format of the first.
        m_decoder.run([path = *path] { return Device::decode(path); },
                      [this, path = *path, opened = m_devicesOpened](Device::Effect effect) {
                          if (m_device && opened == m_devicesOpened)
                              m_device->arrive(path, std::move(effect));
                      });
    }
}

bool Audio::hasDecoded(std::string_view fileName) const
{
    return m_device && m_device->hasDecoded(FileSystem::instance().fullPath(fileName));
}

void Audio::stopAllEffects()
{
    if (m_device)
        Mix_HaltChannel(kAllChannels);
}

void Audio::unloadEffect(std::string_view fileName)
{
    if (m_device)
        m_device->unloadEffect(FileSystem::instance().fullPath(fileName));
}

void Audio::setMusicVolume(float volume)
{
    // Kept as given even without a device; device() applies it on opening.
    m_musicVolume = volume;
    applyVolumes();
}

void Audio::setEffectsVolume(float volume)
{
    m_effectsVolume = volume;
    applyVolumes();
}

void Audio::shutDown()
{
    // A decoding reads the mixer's format, which closing changes.
    m_decoder.waitUntilIdle();
    m_device.reset();
    // Lets the next sound try to open a device again.
    m_triedToOpen = false;
}

Audio::Device* Audio::device()
{
    // Only the first call tries to open; a failure is remembered until shutDown(), so a machine
    // without sound is not asked at every play.
    if (!std::exchange(m_triedToOpen, true)) {
        m_device = Device::open();
        ++m_devicesOpened;
        if (!m_device)
            logInfo("No sound device, playing silently: {}", SDL_GetError());
        // A newly opened mixer knows nothing of volumes set earlier.
        applyVolumes();
    }
    return m_device.get();
}

void Audio::applyVolumes()
{
    if (!m_device)
        return;
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    Mix_Volume(kAllChannels, mixerVolume(m_effectsVolume));
}

} // namespace engine
