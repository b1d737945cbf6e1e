#pragma once

#include "engine/base/Signal.h"
#include "engine/base/Singleton.h"
#include "engine/io/WorkerThread.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// One piece of background music and any number of effects. Files are found through the search paths and decoded by
/// their content, whatever their extension. A missing or damaged file is a log line; without a sound device every
/// call is accepted and nothing is heard. Engine thread only.
class Audio : public Singleton<Audio> {
public:
    Audio();
    ~Audio();

    /// Replaces the music that is playing.
    void playMusic(std::string_view fileName, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    /// False while paused, and always without a sound device.
    bool isMusicPlaying() const;

    /// Plays once. The decoded sound is kept for the next time.
    void playEffect(std::string_view fileName);
    /// Decodes effects on a worker thread and keeps them, so that their first play need not decode them on the
    /// engine's thread, which takes it milliseconds. One that is played before it has come is decoded then, as without
    /// this. Files that are missing or damaged are skipped here; playing them reports them.
    void decodeEffectsAhead(std::span<const std::string> fileNames);
    /// Whether an effect has been decoded, on playing or ahead.
    bool hasDecoded(std::string_view fileName) const;
    /// Blocks until all that decodeEffectsAhead() was asked for is decoded; the next frame then keeps it.
    void waitForDecoding() { m_decoder.waitUntilIdle(); }
    void stopAllEffects();
    /// Stops and forgets a decoded effect, which is needed after its file has been rewritten.
    void unloadEffect(std::string_view fileName);

    /// From 0 to 1.
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);

    /// Stops everything and gives the device back, until the next sound.
    void shutDown();

    /// Tells the name of each music or effect file that is started, heard or not.
    Signal<const std::string&> started;

private:
    class Device;
    /// Opens the device at the first call; null if there is none.
    Device* device();
    void applyVolumes();

    std::unique_ptr<Device> m_device;
    /// Counts the devices opened, so that what was decoded for one is not kept for the next.
    int m_devicesOpened = 0;
    bool m_triedToOpen = false;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    /// Declared last, so that it finishes the decoding in hand before the device goes.
    WorkerThread m_decoder;
};

} // namespace engine
