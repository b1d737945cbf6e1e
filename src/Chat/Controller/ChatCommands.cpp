/*
 * Applies the server's chat replies and pushes to ChatProxy and tells the views through
 * notifications. Records pass through parserMessage, then their ids are noted, then the ones fit
 * to show are stored and announced. Replies to entering channels and to requests for older pages
 * are held in ChatProxy until their round is complete, because loudspeaker times can be adjusted
 * only with the ordinary messages at hand. The remaining commands keep loudspeaker counts, the
 * home screen's loudspeaker queue, the nation hint and login notices up to date.
 */
#include "Chat/Controller/ChatCommands.h"

#include "Chat/ChatNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Chat/Model/LampProxy.h"
#include "Chat/Model/SystemMsgParser.h"
#include "Chat/View/ChatMediator.h"
#include "Common/Data/StringSetting.h"
#include "Common/Util/Saturate.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Home/View/HomeUIMediator.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "NationFight/Model/NationFightProxy.h"
#include "NationFight/NationFightNotifications.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "System/Model/PrizeProxy.h"
#include "System/SystemNotifications.h"
#include "engine/base/Format.h"

#include <algorithm>

using namespace qv_proto;
using ombrel_kbr::textOf;

namespace {

constexpr const char* kNationHint = "chatNationChannelNewMsg";

bool isLoudspeaker(int channel)
{
    return channel == CHANNEL_WORLD_SPEAKER || channel == CHANNEL_NATION_SPEAKER;
}

/// The nation's own chat, with its loudspeakers, as the chat's nation tab shows it.
bool isNationChat(int channel)
{
    return channel == CHANNEL_NATION || channel == CHANNEL_NATION_SPEAKER;
}

// The event type is read last, since that field has a meaning only once the record is known to be
// a lamp.
bool isFlowerGift(const RecvMessage& message)
{
    constexpr int kFlowerEvent = 10;
    return message.channel_id == CHANNEL_SYSTEM && message.message_type == CHAT_MESSAGE_LAMP &&
           message.message.revolving_lamp_message.event_type == kFlowerEvent;
}

// All three counts are stored before the notification goes out, so a listener that reads ChatProxy
// finds them in step.
void copySpeakerCounts(int free, int speak, int big)
{
    auto& chat = proxy<ChatProxy>();
    chat.freeSpeakerCount = free;
    chat.speakerCount = speak;
    chat.bigSpeakerCount = big;
    mvc::send(ModuleNames::CHAT, ChatNotifications::SPEAKER_COUNT_CHANGE);
}

/// Older loudspeaker messages would all stand before the first ordinary one: they are given times between the
/// ordinary ones instead, spread evenly.
template <class Ack>
void spreadLoudspeakerTimes(const Ack* ordinary, Ack* loudspeaker)
{
    // Either reply may be absent from a round; then there is nothing to spread between and the
    // times stay as they came.
    if (!ordinary || !loudspeaker)
        return;
    const auto plain = ordinary->each_message();
    // The span is built over the message array itself, not the read-only view, because the times
    // are rewritten in place. The view only supplies the number of filled entries.
    const auto speakers = std::span(loudspeaker->message, loudspeaker->each_message().size());
    const auto a = std::ssize(plain), n = std::ssize(speakers);
    // With fewer ordinary messages than loudspeakers there are not enough gaps, so the times are
    // left alone.
    if (a == 0 || n == 0 || a < n)
        return;
    const std::int64_t first = plain[0].time;
    // Integer division: 10 ordinary messages and 3 loudspeakers give 10 / 3 = 3, hence a step of 2
    // and the indexes 2, 4 and 6. With 8 and 3 the quotient is 2 and the step is 1.
    const auto step = a / n > 2 ? a / n - 1 : 1;
    const auto timeOf = [&](std::ptrdiff_t index) { return std::int64_t{plain[index].time}; };
    std::ptrdiff_t g = 0;
    for (RecvMessage& speaker : speakers) {
        // Loudspeakers no older than the first ordinary message keep their time and use up no
        // step.
        if (speaker.time >= first)
            continue;
        g += step;
        // The clamps matter when both counts are equal: with 2 and 2 the index runs to 1 and then
        // 2, and both loudspeakers get the time of the last ordinary message.
        const auto i = g >= a ? a - 1 : g;
        const auto k = g >= a - 1 ? a - 1 : g + 1;
        // Halfway between two neighbours: times 100 and 110 give 105. The distance is taken as an
        // absolute value, so neighbours in descending order add to the time of the first as well.
        speaker.time = saturate(timeOf(i) + std::abs(timeOf(k) - timeOf(i)) / 2);
    }
}

/// Converts and keeps a message of a batch; a gift of flowers also counts for the flower history.
void takeFromBatch(const RecvMessage& record, bool alsoForHome)
{
    auto& chat = proxy<ChatProxy>();
    // Counted before parsing, so a gift enters the history even if its announcement cannot be
    // worded.
    if (isFlowerGift(record))
        chat.pushFlowerHistory(record.message.revolving_lamp_message);
    ChatMessage message;
    const bool shown = ChatRecieveMessageAckCMD::parserMessage(message, record);
    // The id is noted even for a message that is not shown. The requests for newer and older
    // messages start from these ids, so they move past it.
    chat.pushMsgId(message);
    if (!shown)
        return;
    chat.pushChatMessage(message);
    if (alsoForHome && isLoudspeaker(message.channel))
        chat.pushWaitToshowList(message);
}

/// The nation war's strip shows the nation's chat, which its input writes to: the world's and the guild's stay out.
bool keepRecent(const ChatMessage& message)
{
    // Messages of other channels leave both the list and its age untouched.
    if (!isNationChat(message.channel))
        return false;
    constexpr std::size_t kRecentKept = 5;
    auto& chat = proxy<ChatProxy>();
    if (chat.recent.size() >= kRecentKept)
        chat.recent.pop_front();
    // The oldest entry has made room by now, so the list holds at most five; the age starts again
    // with each message kept.
    chat.recent.push_back(message);
    chat.recentAge = 0;
    return true;
}

} // namespace

bool ChatRecieveMessageAckCMD::parserMessage(ChatMessage& out, const RecvMessage& in)
{
    out.senderId = in.sender_id;
    out.channel = in.channel_id;
    out.senderNation = in.sender_nation;
    out.instanceId = static_cast<std::uint32_t>(in.instance_id);
    out.time = static_cast<std::uint32_t>(in.time);
    out.senderName = textOf(in.sender_name);
    out.messageType = in.message_type;
    switch (in.message_type) {
    case CHAT_MESSAGE_TEXT: {
        const TextMessage& text = in.message.text_message;
        out.messageId = text.message_id;
        const auto bytes = text.each_content();
        // The text ends at the first zero byte, or fills the whole field if there is none.
        out.text.assign(bytes.begin(), std::ranges::find(bytes, 0));
        auto& teams = proxy<NeedForFightProxy>();
        // The advert flag is stored with the message, so that getMessageInChannel can still drop
        // the advert later, when the day's fights are used up after it was stored.
        out.isRoomAdvert = teams.fliterRoomIdFromChatMsg(out.messageId, out.text);
        return !(out.isRoomAdvert && teams.isTodayTimesOver());
    }
    case CHAT_MESSAGE_LAMP: {
        out.isLamp = true;
        out.messageId = in.message.revolving_lamp_message.message_id;
        // On failure the ids, sender and time are already filled in, which is what lets callers
        // pass the message to pushMsgId.
        const auto announcement = SystemMsgParser::parserMsg(in.message.revolving_lamp_message);
        if (!announcement)
            return false;
        out.text = announcement->text;
        out.showInWorld = announcement->showInWorld;
        return true;
    }
    case CHAT_MESSAGE_VOICE:
        out.messageId = in.message.voice_message.message_id;
        // The voice id is not taken from the record but derived from the message id.
        out.voiceId = ChatMessage::voiceIdOf(out.messageId);
        out.voiceSeconds = in.message.voice_message.seconds;
        return true;
    // A record of another type counts as fit to show, with the common fields filled and no text
    // set here.
    default: return true;
    }
}

void ChatRecieveMessageAckCMD::onSuccess(const ReceiveMessageAck& ack)
{
    auto& chat = proxy<ChatProxy>();
    // pushFlowerHistory gives null when the lamp lacks the receiver or the count; then no refresh
    // is sent.
    if (isFlowerGift(ack.message))
        if (const FlowerHistoryVO* history = chat.pushFlowerHistory(ack.message.message.revolving_lamp_message))
            mvc::send(ModuleNames::CHAT, ChatNotifications::REFRESH_FLOWER_SENDERS, history);

    ChatMessage message;
    const bool shown = parserMessage(message, ack.message);
    // Must stand before the early return, so that the channel's id range also covers messages that
    // are not shown.
    chat.pushMsgId(message);
    if (!shown) {
        engine::logInfo("ChatRecieveMessageAckCMD, parserMessage failed!");
        return;
    }
    // Stored before it is announced, so views that read the channel's list in answer to the
    // notification find the message there.
    chat.pushChatMessage(message);
    mvc::send(ModuleNames::CHAT, ChatNotifications::RECIEVE_CHAT_MESSAGE, message);
    mvc::send(ModuleNames::CHAT, ChatNotifications::CHECK_NATION_NEW_MSG);

    if (message.channel == CHANNEL_SYSTEM) {
        auto& lamps = proxy<LampProxy>();
        // Keeps an announcement from running through the strip twice: after id 40, a lamp with 40
        // or 39 stops here and 41 goes on. A lamp without an id, that is 0, is let through.
        if (lamps.lastLampId >= message.messageId && message.messageId != 0)
            return;
        lamps.lastLampId = message.messageId;
        lamps.addLampData(message.text);
    } else if (isLoudspeaker(message.channel)) {
        // Queued first, because the check that follows takes its message from the waiting list.
        chat.pushWaitToshowList(message);
        mvc::send(ModuleNames::CHAT, ChatNotifications::CHECK_BIG_SPEAK_MESSAGE_SHOW);
    }
    if (keepRecent(message))
        mvc::send(ModuleNames::NATION_FIGHT, NationFightNotifications::SHOW_RECEIVE_MESSAGE);
}

void EnterChatRoomAckCMD::onSuccess(const EnterChatRoomAck& ack)
{
    auto& chat = proxy<ChatProxy>();
    copySpeakerCounts(ack.free_speaker_count, ack.speaker_count, ack.big_speaker_count);
    // The server names the channel; a senseless one must not wrap the count.
    chat.enterPending = saturate(std::int64_t{chat.enterPending} - ack.channel_id);
    engine::logDebug("chatProxy.enterReqChannelist {}", chat.enterPending);
    // The reply is copied, since it has to outlast this call until the round is complete.
    chat.enterAcks.push_back(ack);
    // ChatProxy::enter adds up the channel values it asks for and each reply takes its own off, so
    // a positive rest means that replies are still due.
    if (chat.enterPending > 0)
        return;

    const EnterChatRoomAck* ordinary = nullptr;
    EnterChatRoomAck* loudspeaker = nullptr;
    // Replies may lie in either order. A loudspeaker reply ends the search only if an ordinary one
    // is already found; otherwise the loop goes on to look for it.
    for (EnterChatRoomAck& held : chat.enterAcks) {
        if (held.channel_id == CHANNEL_WORLD || held.channel_id == CHANNEL_NATION)
            ordinary = &held;
        else if (isLoudspeaker(held.channel_id)) {
            loudspeaker = &held;
            if (ordinary)
                break;
        }
    }
    spreadLoudspeakerTimes(ordinary, loudspeaker);
    // The messages of an entered channel fill the lists but are not queued for the home screen.
    for (const EnterChatRoomAck& held : chat.enterAcks)
        for (const RecvMessage& record : held.each_message())
            takeFromBatch(record, false);

    mvc::send(ModuleNames::CHAT, ChatNotifications::SHOW_CACHE_MSG);
    // The pointers found above lead into this list, so it is emptied only after their last use.
    // The next round then starts without old replies.
    chat.enterAcks.clear();
    mvc::send(ModuleNames::CHAT, ChatNotifications::CHECK_NATION_NEW_MSG);
    // The world tab's rounds end with the system channel; the nation's follow.
    if (ack.channel_id == CHANNEL_SYSTEM && chat.curChannel == CHANNEL_WORLD)
        chat.enterNationChannels();
}

void GetPrevMessageAckCMD::onSuccess(const GetPrevChannelMessageAck& ack)
{
    auto& chat = proxy<ChatProxy>();
    chat.prevAcks.push_back(ack);
    // The old value is compared: with three replies due they see 3, 2 and 1, and the third goes on
    // to apply the pages.
    if (chat.prevPending-- >= 2)
        return;

    // Gives null for a channel without a reply, which spreadLoudspeakerTimes accepts by doing
    // nothing.
    const auto held = [&](int channel) {
        const auto found = std::ranges::find(chat.prevAcks, channel, &GetPrevChannelMessageAck::channel);
        return found == chat.prevAcks.end() ? nullptr : &*found;
    };
    if (chat.curChannel == CHANNEL_WORLD)
        spreadLoudspeakerTimes(held(CHANNEL_WORLD), held(CHANNEL_WORLD_SPEAKER));
    else if (chat.curChannel == CHANNEL_NATION)
        spreadLoudspeakerTimes(held(CHANNEL_NATION), held(CHANNEL_NATION_SPEAKER));

    // Unlike on entering, loudspeakers are also queued for the home screen;
    // CheckBigSpeakMsgShowCMD drops those no longer in effect.
    for (const GetPrevChannelMessageAck& page : chat.prevAcks)
        for (const RecvMessage& record : page.each_message())
            takeFromBatch(record, true);
    // A second pass, so that the records of all pages are stored before anyone is notified.
    for (const GetPrevChannelMessageAck& page : chat.prevAcks) {
        if (isLoudspeaker(page.channel))
            mvc::send(ModuleNames::CHAT, ChatNotifications::CHECK_BIG_SPEAK_MESSAGE_SHOW);
        if (ChatProxy::Channel* channel = chat.channel(page.channel))
            channel->hasMorePrev = page.message_left;
    }
    // The held pages are not emptied here; CheckPrevMessageCompleteCMD does that when it ends the
    // round.
    mvc::send(ModuleNames::CHAT, ChatNotifications::CHECK_PREV_MESSAGE_COMPLETED);
}

void CheckPrevMessageCompleteCMD::execute(const mvc::Notification& notification)
{
    auto& chat = proxy<ChatProxy>();
    const bool force = notification.hasBody() && notification.number<bool>();
    // Takes one off the same counter as GetPrevMessageAckCMD. After the last reply the counter is
    // 0, so the check passes. With more than one still due it returns, unless the notification's
    // body forces the end.
    if (chat.prevPending-- >= 2 && !force)
        return;
    mvc::send(ModuleNames::CHAT, ChatNotifications::PREV_MESSAGE_REFRESH);
    // Brings the counter back from below zero and leaves no pages behind that the next round would
    // apply again.
    chat.prevPending = chat.prevChannels = 0;
    chat.prevAcks.clear();
}

void SendMessageAckCMD::onSuccess(const SendMessageAck& ack)
{
    auto& goods = proxy<GoodsProxy>();
    // The same counts are kept twice, as goods and as the chat's own numbers, and both are set
    // from this reply.
    goods.updateGoodsInfo(GoodsId::kHorn, ack.speaker_count);
    goods.updateGoodsInfo(GoodsId::kGreatHorn, ack.big_speaker_count);
    copySpeakerCounts(ack.free_speaker_count, ack.speaker_count, ack.big_speaker_count);
    // The activity is counted before the reward check is asked for, so that this message is
    // included.
    proxy<PrizeProxy>().updateActiveData(DailyActivity::ChatMessages, 1);
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::CHECK_REWARD_REACH);
}

void GetNationMiniInfoAckCMD::onSuccess(const GetMergedNationMiniInfoAck& ack)
{
    auto& chat = proxy<ChatProxy>();
    const auto courts = ack.each_nation_info_list();
    chat.nationMiniInfo.assign(courts.begin(), courts.end());
    // getNationTitle gives no title until this is set, so the list is filled first.
    chat.hasNationMiniInfo = true;
}

// Both onSuccess and onFailure branch on m_forWar, so it has to be settled for this reply before
// either of them runs.
void QueryPlayerExtroInfoAck::onReply(const QueryPlayerExtraInfoAck& ack)
{
    m_forWar = proxy<NationFightProxy>().takeExtraInfo(ack);
}

// Outside the war the reply is passed on only while the chat is open or a send-flower window
// exists; otherwise it is dropped.
void QueryPlayerExtroInfoAck::onSuccess(const QueryPlayerExtraInfoAck& ack)
{
    // The reply names nobody: the war's questions are matched by their order, and what is left is the chat's
    // sender card's or the send-flower window's.
    if (m_forWar)
        proxy<NationFightProxy>().announceExtraInfo();
    else if (proxy<PlayerProxy>().m_chatOpen || mediator<ChatMediator>().sendFlowerLayer())
        mvc::send(ModuleNames::CHAT, ChatNotifications::CHAT_SENDER_PLAYER_INFO_ACK, ack);
}

void QueryPlayerExtroInfoAck::onFailure(const QueryPlayerExtraInfoAck& ack)
{
    // The war asks about everyone it meets; a player it cannot learn of stays nameless without a box.
    if (!m_forWar)
        ReplyCommand::onFailure(ack);
}

void KingLoginBroadcastAckCMD::onSuccess(const KingLoginBroadcastAck& ack)
{
    constexpr const char* kTemplate = "kingLoginNotice";
    // Without the template the notice is logged and left out, rather than shown without proper
    // words.
    if (!StringSetting::instance().hasString(kTemplate, "chat")) {
        engine::logError("error not found {}", kTemplate);
        return;
    }
    const KingMiniInfo& king = ack.king_info;
    floatMessage(tr(kTemplate, "chat", NationProxy::getNationFullName(king.nation), std::string(textOf(king.name))),
                 Notifications::SHOW_FLOAT_MESSAGE_RED);
}

void VipLoginBroadcastAckCMD::onSuccess(const Vip10LoginBroadcastAck& ack)
{
    constexpr const char* kTemplate = "vip10LoginNotice";
    if (!StringSetting::instance().hasString(kTemplate, "chat")) {
        engine::logError("error not found {}", kTemplate);
        return;
    }
    floatMessage(tr(kTemplate, "chat", ack.vip_level, std::string(textOf(ack.name))),
                 Notifications::SHOW_FLOAT_MESSAGE_RED);
}

void CheckBigSpeakMsgShowCMD::execute(const mvc::Notification&)
{
    auto& chat = proxy<ChatProxy>();
    // These early returns leave the queue as it is, so a waiting message can still be shown by a
    // later check if it is in effect then.
    if (chat.waitToShow.empty() || !mediator<HomeUIMediator>().homeLayer() || chat.getBigSpeakState() == 1)
        return;
    // pushWaitToshowList keeps the queue sorted by time, so the first match is the oldest one in
    // effect and those before it have run out.
    const auto live = std::ranges::find_if(chat.waitToShow, ChatMessage::isBigSpeakChatInEffect);
    if (live == chat.waitToShow.end()) {
        chat.waitToShow.clear();
        return;
    }
    // A copy, because the erase below destroys the element that the iterator points to.
    const ChatMessage shown = *live;
    // Removes the expired messages together with the one shown: with ages of 70 and 20 seconds,
    // the second is shown and both leave the queue.
    chat.waitToShow.erase(chat.waitToShow.begin(), std::next(live));
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_BIG_SPEAK_MSG, shown);
}

void CheckNationNewMsgCMD::execute(const mvc::Notification&)
{
    auto& chat = proxy<ChatProxy>();
    const std::uint64_t mark = ChatProxy::getSaveLastReasNationMsgId();
    // The loudspeaker channel is read directly, because getLastMessageId answers 0 for it.
    const std::uint64_t newest =
        std::max(chat.getLastMessageId(CHANNEL_NATION), chat.channel(CHANNEL_NATION_SPEAKER)->newestId);
    // With the tab open the mark follows the newest id. Otherwise a newest id above the mark is
    // news. If it is below the mark, the mark goes back to 0: with mark 500 and newest 40 the hint
    // stays down this time, and the next check finds 0 < 40 and raises it. A newest id of 0 means
    // no message is known and changes nothing outside the open tab.
    bool news = false;
    if (chat.chatOpen && chat.curChannel == CHANNEL_NATION)
        ChatProxy::setLastReadNationMsgId(newest);
    else if (mark < newest && newest != 0)
        news = true;
    else if (newest < mark && newest != 0)
        ChatProxy::setLastReadNationMsgId(0);
    proxy<HintProxy>().updateHint(kNationHint, news ? 1 : 0);
}

void ChatSentenceClickCMD::execute(const mvc::Notification& notification)
{
    const auto* message = notification.body<ChatMessage>();
    if (!message) {
        engine::logError("Error CHAT_SENTENCE_TOUCHED notification ");
        return;
    }
    // Clicks on messages of other channels have no effect.
    if (message->channel == CHANNEL_WORLD)
        mvc::send(ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::NFF_ENTER_ROOM_FROM_CHAT,
                  &message->messageId);
}
