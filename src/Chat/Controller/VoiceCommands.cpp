/*
 * Handles the replies about voice messages: the loudspeaker counts after sending, and the
 * recordings fetched for playing. A recording is checked, cached in ChatProxy and handed to
 * SoundBubbleManager, which also hears of failures.
 */
#include "Chat/Controller/VoiceCommands.h"

#include "Chat/ChatNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Chat/Model/SoundBubbleManager.h"

#include <algorithm>

using namespace qv_proto;

void SendVoiceMessageAckCMD::onSuccess(const SendVoiceMessageAck& ack)
{
    auto& chat = proxy<ChatProxy>();
    chat.freeSpeakerCount = ack.free_speaker_count;
    chat.speakerCount = ack.speaker_count;
    chat.bigSpeakerCount = ack.big_speaker_count;
    mvc::send(ModuleNames::CHAT, ChatNotifications::SPEAKER_COUNT_CHANGE);
}

void GetVoiceMessageAckCMD::onSuccess(const GetVoiceMessageAck& ack)
{
    constexpr std::string_view kAmrHeader = "#!AMR\n";
    const auto voiceId = static_cast<std::uint32_t>(ack.voice_id);
    std::vector<std::uint8_t> bytes = ack.each_content();
    // The length is capped so that a short reply is not read past its end: 4 bytes are compared
    // with the 6 of the header and fail.
    if (!std::ranges::equal(std::span(bytes).first(std::min(bytes.size(), kAmrHeader.size())), kAmrHeader)) {
        engine::logError("voice {} is no AMR recording", voiceId);
        SoundBubbleManager::instance().onGetSoundMsgFailed(voiceId);
        return;
    }
    auto& chat = proxy<ChatProxy>();
    // A repeated reply stops here, so the cache holds one entry per voice.
    if (chat.getVoiceCache(voiceId))
        return;
    VoiceCacheData voice{voiceId, std::move(bytes)};
    chat.addVoiceCache(voice);
    SoundBubbleManager::instance().onGetSoundMsgRealData(voice);
}

void GetVoiceMessageAckCMD::onFailure(const GetVoiceMessageAck& ack)
{
    showServerError(ack.result);
    // The failure is reported for the voice marked as playing, not for an id from the reply.
    SoundBubbleManager::instance().onGetSoundMsgFailed(proxy<ChatProxy>().playingVoiceId);
}
