/*
 * Turns notifications into calls on the home module and on the audio engine. A sound request comes
 * with a path, or with a key that the sound table resolves to a path and a type; both ways end in
 * `playEffect` or `playMusic`, where the player's switches are checked. Music also passes a check
 * against the remembered path, which stop, pause and resume clear.
 */
#include "Main/View/Mediators.h"

#include "Common/KbrResLoader/Config.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Settings/Model/SettingsProxy.h"
#include "engine/audio/Audio.h"

using engine::Audio;

namespace {

enum SoundType { kMusic = 1, kEffect = 2 };

void playEffect(std::string_view path)
{
    // Without a registered settings proxy no effect is played, just as when the switch is off.
    if (const auto* settings = mvc::find<SettingsProxy>(); settings && settings->m_soundEnabled) {
        engine::logDebug("-----> play music: {}", path);
        Audio::instance().playEffect(path);
    }
}

} // namespace

NavigationMediator::NavigationMediator()
{
    on(Notifications::SHOW_NAVIGATION, [](auto&) { mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME); });
}

SoundMediator::SoundMediator()
{
    const auto interruptWith = [this](void (Audio::*change)()) {
        return [this, change](auto&) {
            // With the path forgotten, the next request for the same music reaches the engine
            // instead of being taken for a repeat.
            m_musicPath.clear();
            (Audio::instance().*change)();
        };
    };
    on(SoundNotifications::PLAY_SOUND_BY_PATH, [](auto& notification) { playEffect(notification.text()); });
    on(SoundNotifications::PLAY_MUSIC_BY_PATH, [this](auto& notification) { playMusic(notification.text()); });
    on(SoundNotifications::PLAY_MUSIC, &SoundMediator::playByKey);
    on(SoundNotifications::STOP_MUSIC, interruptWith(&Audio::stopMusic));
    on(SoundNotifications::STOP_ALL_EFFECTS, [](auto&) { Audio::instance().stopAllEffects(); });
    on(SoundNotifications::PAUSE_MUSIC, interruptWith(&Audio::pauseMusic));
    on(SoundNotifications::RESUME_MUSIC, interruptWith(&Audio::resumeMusic));
}

void SoundMediator::onRegister()
{
    constexpr float kVolume = 0.5f;
    Audio::instance().setMusicVolume(kVolume);
    Audio::instance().setEffectsVolume(kVolume);
}

void SoundMediator::playByKey(const mvc::Notification& notification)
{
    const auto* sound = configTable<SoundConfigManager>().getSoundConfByChar(notification.text());
    // An unknown key is silent, and so is a row whose type is neither of the two below.
    if (!sound)
        return;
    const std::string path(ombrel_kbr::textOf(sound->path));
    if (sound->type == kMusic)
        playMusic(path);
    else if (sound->type == kEffect)
        playEffect(path);
}

void SoundMediator::playMusic(const std::string& path)
{
    const auto* settings = mvc::find<SettingsProxy>();
    if (!settings || !settings->m_musicEnabled || path == m_musicPath)
        return;
    // Remembered only once the switch has let the request through, so music refused while it was
    // off can still start later.
    m_musicPath = path;
    Audio::instance().playMusic(path);
}
