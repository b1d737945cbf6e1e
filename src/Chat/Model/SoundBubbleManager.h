#pragma once

#include "engine/base/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

struct ChatMessage;
struct VoiceCacheData;

/// A voice bubble on screen, which shows whether its voice plays. Every observer hears of every voice, by its id
/// (`ChatMessage::voiceIdOf`), and looks whether it is its own.
class SoundObserver {
public:
    /// The voice has ended, been stopped, or could not be played.
    virtual void soundCompletedHandler(std::uint32_t voiceId) = 0;
    virtual void startPlayingSound(std::uint32_t voiceId) = 0;

protected:
    ~SoundObserver() = default;
};

/// Plays one voice message at a time: fetches its recording unless it is cached, writes it to the one file that
/// every voice uses, and plays that.
class SoundBubbleManager : public engine::Singleton<SoundBubbleManager> {
public:
    /// A bubble registers while it is on stage.
    void regObserver(SoundObserver* observer);
    void unregObserver(SoundObserver* observer);

    bool isPlayingState(std::uint32_t voiceId) const;
    /// Tells the bubble that plays now that it has completed, then plays this one.
    void playSoundMsgRequest(const ChatMessage& message);
    /// Stops every sound effect, and so the voice.
    void stopPlaySoundMsgRequest(const ChatMessage& message);
    /// A bubble has seen its voice to the end. Another voice that plays meanwhile plays on.
    void playSoundCompletedRequest(const ChatMessage& message);
    void onGetSoundMsgRealData(const VoiceCacheData& voice);
    void onGetSoundMsgFailed(std::uint32_t voiceId);

    /// Where every voice is written before it plays.
    static std::string voiceFilePath();

private:
    template <class Call>
    void tellAll(Call call);

    std::vector<SoundObserver*> m_observers;
};
