/*
 * Takes a tapped voice from request to sound. The id of the wanted voice sits in
 * ChatProxy::playingVoiceId, set at the tap and cleared on stop, end or failure. A cached
 * recording goes straight to onGetSoundMsgRealData; for any other the server is asked first. That
 * method writes the recording to disk, plays it and tells the observers.
 */
#include "Chat/Model/SoundBubbleManager.h"

#include "Chat/Model/ChatProxy.h"
#include "Main/Game.h"
#include "engine/audio/Audio.h"
#include "engine/io/FileSystem.h"
#include "net/service/NetRequest.h"

#include <fstream>

namespace {

void setPlaying(std::uint32_t voiceId)
{
    proxy<ChatProxy>().playingVoiceId = voiceId;
}

} // namespace

template <class Call>
void SoundBubbleManager::tellAll(Call call)
{
    // An observer may leave, or make another leave, while it is told.
    for (SoundObserver* observer : std::vector(m_observers))
        if (std::ranges::find(m_observers, observer) != m_observers.end())
            call(*observer);
}

void SoundBubbleManager::regObserver(SoundObserver* observer)
{
    if (std::ranges::find(m_observers, observer) == m_observers.end())
        m_observers.push_back(observer);
}

void SoundBubbleManager::unregObserver(SoundObserver* observer)
{
    std::erase(m_observers, observer);
}

bool SoundBubbleManager::isPlayingState(std::uint32_t voiceId) const
{
    return proxy<ChatProxy>().playingVoiceId == voiceId;
}

void SoundBubbleManager::playSoundMsgRequest(const ChatMessage& message)
{
    // Told while the old id is still set. The same voice tapped again also counts as completed
    // first.
    if (const std::uint32_t playing = proxy<ChatProxy>().playingVoiceId; playing != 0)
        tellAll([playing](SoundObserver& observer) { observer.soundCompletedHandler(playing); });
    // Only the low 32 bits remain: message 4294967301 gives voice 5.
    const std::uint32_t voiceId = ChatMessage::voiceIdOf(message.messageId);
    // Set before the recording is there, so a voice still being fetched already counts as playing.
    // It must also precede the cached path, where a failed write clears it again.
    setPlaying(voiceId);
    if (const VoiceCacheData* cached = proxy<ChatProxy>().getVoiceCache(voiceId))
        onGetSoundMsgRealData(*cached);
    else
        NetRequest::sendGetVoiceMessageReq(message.messageId);
}

void SoundBubbleManager::stopPlaySoundMsgRequest(const ChatMessage&)
{
    engine::Audio::instance().stopAllEffects();
    setPlaying(0);
}

void SoundBubbleManager::playSoundCompletedRequest(const ChatMessage& message)
{
    if (isPlayingState(ChatMessage::voiceIdOf(message.messageId)))
        setPlaying(0);
}

std::string SoundBubbleManager::voiceFilePath()
{
    return engine::FileSystem::instance().writablePath() + std::to_string(0) + "tempSound.amr";
}

void SoundBubbleManager::onGetSoundMsgRealData(const VoiceCacheData& voice)
{
    const std::string path = voiceFilePath();
    {
        // The inner block closes the stream, so the whole recording is written out before the
        // audio engine opens the file.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(voice.voiceBytes.data()), std::ssize(voice.voiceBytes));
        if (!file) {
            engine::logError("cannot write the voice to {}", path);
            onGetSoundMsgFailed(voice.voiceDataId);
            return;
        }
    }
    auto& audio = engine::Audio::instance();
    // One path serves every voice, so an effect still loaded under it would be the previous
    // recording.
    audio.unloadEffect(path);
    audio.playEffect(path);
    tellAll([&voice](SoundObserver& observer) { observer.startPlayingSound(voice.voiceDataId); });
}

void SoundBubbleManager::onGetSoundMsgFailed(std::uint32_t voiceId)
{
    tellAll([voiceId](SoundObserver& observer) { observer.soundCompletedHandler(voiceId); });
    setPlaying(0);
}
