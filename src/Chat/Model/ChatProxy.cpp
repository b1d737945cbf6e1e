/*
 * Holds the chat's state: messages and id ranges per channel, waiting loudspeakers, cached voices
 * and flower histories. Reply commands push records in; views read them back merged and sorted by
 * tab. Requests go out in rounds whose counters the reply commands run down, so the way a round is
 * counted here must match the way it is counted there. The read mark of the nation channel is kept
 * in UserDefaults and outlives clear().
 */
#include "Chat/Model/ChatProxy.h"

#include "Chat/ChatNotifications.h"
#include "Common/Util/Find.h"
#include "Common/Util/Saturate.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "engine/io/UserDefaults.h"
#include "net/service/NetRequest.h"

#include <fmt/format.h>

#include <charconv>
#include <numeric>

using namespace qv_proto;
using ombrel_kbr::textOf;

namespace {

constexpr const char* kReadMarkKey = "nChnnlLastReadMsgIdKey";

/// Players who take turns on one phone each have a nation chat of their own, on each server.
std::string readMarkKey()
{
    // Server 3 and player 1001 give a key that starts with "3_" and ends with "_1001". Marks
    // already stored are found only as long as this form stays the same.
    return fmt::format("{}_{}_{}", proxy<LoginProxy>().selectedServerId(), kReadMarkKey, PlayerProxy::ACTOR_ID);
}

/// Appends, and drops the oldest element to stay within `most`.
template <class Container>
void pushBounded(Container& container, typename Container::value_type element, std::size_t most)
{
    // Removes one element at most, before the new one is added. The limit must be at least 1,
    // since an empty container has nothing to erase.
    if (container.size() >= most)
        container.erase(container.begin());
    container.push_back(std::move(element));
}

} // namespace

bool ChatMessage::isBigSpeakChatInEffect(const ChatMessage& message)
{
    // At an age of 59 seconds a message is still in effect, at 60 no longer.
    constexpr int kSecondsInEffect = 60;
    return (message.channel == CHANNEL_WORLD_SPEAKER || message.channel == CHANNEL_NATION_SPEAKER) &&
           Global::serverTime() - message.time < kSecondsInEffect;
}

// Orders by time alone, for the waiting list; sortChatMessage also looks at whether a loudspeaker
// is in effect.
bool sortFunc(const ChatMessage& a, const ChatMessage& b)
{
    return static_cast<std::int32_t>(a.time) < static_cast<std::int32_t>(b.time);
}

// Loudspeakers in effect sort behind everything else, whatever their time: one sent at 100 stands
// after an ordinary message of 130 and falls back to its place by time once it runs out.
bool sortChatMessage(const ChatMessage& a, const ChatMessage& b)
{
    const bool aLive = ChatMessage::isBigSpeakChatInEffect(a), bLive = ChatMessage::isBigSpeakChatInEffect(b);
    if (aLive != bLive)
        return bLive;
    return a.time < b.time;
}

// Senders are told apart by name. A second gift adds to the first, 5 and 3 making 8, and the sum
// is formed in 64 bits so that it can be cut to the range of int without overflowing.
void FlowerHistoryVO::pushSenderPlayer(std::string_view name, int count)
{
    if (auto* known = findIf(senders, [name](const auto& sender) { return sender.senderName == name; }))
        known->flowerCount = saturate(std::int64_t{known->flowerCount} + count);
    else
        senders.push_back({std::string(name), count});
}

// The start value makes the whole sum 64 bits wide; it is narrowed once, at the end.
int FlowerHistoryVO::getTotalCount() const
{
    return saturate(std::transform_reduce(senders.begin(), senders.end(), std::int64_t{0}, std::plus<std::int64_t>(),
                                          std::mem_fn(&SenderFlowerStuct::flowerCount)));
}

// Sorts the stored list itself, largest count first. Equal counts keep their order: A 3, B 7, C 3
// gives B, A, C.
std::vector<std::string> FlowerHistoryVO::getSenderPlayers()
{
    std::ranges::stable_sort(senders, std::greater(), &SenderFlowerStuct::flowerCount);
    std::vector<std::string> names;
    std::ranges::transform(senders, std::back_inserter(names), &SenderFlowerStuct::senderName);
    return names;
}

void ChatProxy::clear()
{
    // channel() finds only entries of this map, and several methods use its result unchecked for
    // these channels. The entries are therefore replaced by empty ones and not removed.
    for (const int value :
         {CHANNEL_WORLD, CHANNEL_NATION, CHANNEL_GUILD, CHANNEL_SYSTEM, CHANNEL_WORLD_SPEAKER, CHANNEL_NATION_SPEAKER})
        m_channels[value] = {};
    m_voiceCache.clear();
    m_flowerHistory.clear();
    m_countedGifts.clear();
    m_latestVoiceIds.clear();
    recent.clear();
    recentAge = 0;
    curChannel = CHANNEL_WORLD;
    chatOpen = false;
    playingVoiceId = 0;
    bigSpeakState = enterPending = prevChannels = prevPending = 0;
    // What the last account was owed must not reach the next one.
    waitToShow.clear();
    enterAcks.clear();
    prevAcks.clear();
    freeSpeakerCount = speakerCount = bigSpeakerCount = 0;
    hasNationMiniInfo = false;
    nationMiniInfo.clear();
}

ChatProxy::Channel* ChatProxy::channel(int value)
{
    const auto found = m_channels.find(value);
    return found == m_channels.end() ? nullptr : &found->second;
}

// Widens the channel's id range without storing the message. Unknown channels are ignored.
void ChatProxy::pushMsgId(const ChatMessage& message)
{
    if (Channel* target = channel(message.channel)) {
        target->newestId = std::max(target->newestId, message.messageId);
        target->oldestId = std::min(target->oldestId, message.messageId);
    }
}

void ChatProxy::pushChatMessage(const ChatMessage& message)
{
    constexpr std::size_t kMostPerChannel = 51;
    Channel* target = channel(message.channel);
    if (!target) {
        engine::logError("msg channel error {}", +message.channel);
        return;
    }
    // The same message can arrive both as a push and in a batch; the first copy stays.
    if (std::ranges::count(target->messages, message.messageId, &ChatMessage::messageId) > 0)
        return;
    // The limit goes by arrival, not by time: the 52nd message pushes out the one stored first.
    pushBounded(target->messages, message, kMostPerChannel);
    if (message.messageType == CHAT_MESSAGE_VOICE) {
        engine::logDebug("VOICE_MSG id {}", message.messageId);
        std::uint64_t& latest = m_latestVoiceIds[message.senderName];
        // Older pages bring older voices, so the id is only ever raised. A new sender starts at 0.
        latest = std::max(latest, message.messageId);
    }
}

// The pointer leads into the channel's own list, so it should not be held across a change to that
// list.
ChatMessage* ChatProxy::getChatMsg(std::uint64_t messageId, int channelValue)
{
    Channel* source = channelValue == CHANNEL_NATION_SPEAKER ? nullptr : channel(channelValue);
    return source ? findIf(source->messages, [=](const auto& each) { return each.messageId == messageId; }) : nullptr;
}

// The nation's loudspeakers answer 0 here, although their newest id is kept; callers that need it
// read the channel itself.
std::uint64_t ChatProxy::getLastMessageId(int channelValue)
{
    const Channel* source = channelValue == CHANNEL_NATION_SPEAKER ? nullptr : channel(channelValue);
    return source ? source->newestId : 0;
}

std::uint64_t ChatProxy::getOldestMessageId(int channelValue)
{
    const Channel* source = channel(channelValue);
    return source ? source->oldestId : kNoOldestId;
}

std::vector<ChatMessage> ChatProxy::getMessageInChannel(int tab)
{
    std::vector<ChatMessage> shown;
    const auto add = [&](int value) { std::ranges::copy(channel(value)->messages, std::back_inserter(shown)); };
    switch (tab) {
    case CHANNEL_WORLD:
        add(CHANNEL_WORLD);
        // Filters at reading time, as adverts may have been stored while fights were still left.
        // It runs before the other channels are added, so it touches only the world channel's
        // messages.
        if (proxy<NeedForFightProxy>().isTodayTimesOver())
            std::erase_if(shown, std::mem_fn(&ChatMessage::isRoomAdvert));
        add(CHANNEL_WORLD_SPEAKER);
        std::ranges::copy_if(channel(CHANNEL_SYSTEM)->messages, std::back_inserter(shown), &ChatMessage::showInWorld);
        break;
    case CHANNEL_NATION:
        add(CHANNEL_NATION);
        add(CHANNEL_NATION_SPEAKER);
        break;
    case CHANNEL_GUILD:
    case CHANNEL_SYSTEM: add(tab); break;
    }
    // Being stable, the sort keeps messages of equal time in the order in which the channels were
    // added above.
    std::ranges::stable_sort(shown, sortChatMessage);
    return shown;
}

void ChatProxy::pushWaitToshowList(const ChatMessage& message)
{
    constexpr std::size_t kMostWaiting = 2;
    // The list is sorted, so the one dropped is the oldest: with 100 and 120 waiting, a new 110
    // replaces 100 and is then sorted before 120.
    pushBounded(waitToShow, message, kMostWaiting);
    sortWaitToshowList();
}

void ChatProxy::sortWaitToshowList()
{
    std::ranges::stable_sort(waitToShow, sortFunc);
}

void ChatProxy::enter(std::initializer_list<Page> pages)
{
    // A new round starts its count afresh. The count is a sum of channel values, which
    // EnterChatRoomAckCMD takes off reply by reply until nothing is left.
    enterPending = 0;
    for (const Page& page : pages) {
        NetRequest::sendEnterChatRoomReq(page.channel, getLastMessageId(page.channel), page.messages);
        enterPending += page.channel;
    }
}

void ChatProxy::enterWorldChannels()
{
    enter({{CHANNEL_WORLD, 8}, {CHANNEL_WORLD_SPEAKER, 3}, {CHANNEL_SYSTEM, 5}});
}

void ChatProxy::enterNationChannels()
{
    // Each pair is a channel and the number of messages asked for, here 10 ordinary ones and 2
    // loudspeakers.
    enter({{CHANNEL_NATION, 10}, {CHANNEL_NATION_SPEAKER, 2}});
}

void ChatProxy::enterChannel(int channelValue)
{
    enter({{channelValue, 5}});
}

void ChatProxy::enterAllChannel()
{
    enter({{CHANNEL_WORLD, 5},
           {CHANNEL_WORLD_SPEAKER, 5},
           {CHANNEL_SYSTEM, 5},
           {CHANNEL_NATION, 5},
           {CHANNEL_NATION_SPEAKER, 5}});
}

void ChatProxy::quitChannel(int channels)
{
    NetRequest::sendQuitChatRoomReq(channels);
}

void ChatProxy::quitAllChannel()
{
    quitChannel(CHANNEL_WORLD | CHANNEL_NATION | CHANNEL_GUILD | CHANNEL_SYSTEM);
}

void ChatProxy::askForPrevious(std::initializer_list<Page> pages)
{
    prevChannels = 0;
    // Counts replies, unlike enterPending, which adds up channel values; the channels themselves
    // are gathered as bits in prevChannels.
    prevPending = static_cast<int>(pages.size());
    for (const Page& page : pages) {
        NetRequest::sendGetPrevChannelMessageReq(page.channel, getOldestMessageId(page.channel), page.messages);
        prevChannels |= page.channel;
    }
}

void ChatProxy::getPrevMsgReq()
{
    if (curChannel == CHANNEL_WORLD)
        askForPrevious({{CHANNEL_WORLD, 10}, {CHANNEL_WORLD_SPEAKER, 2}, {CHANNEL_SYSTEM, 5}});
    else if (curChannel == CHANNEL_NATION)
        askForPrevious({{CHANNEL_NATION, 10}, {CHANNEL_NATION_SPEAKER, 2}});
    else
        askForPrevious({{curChannel, 10}});
}

bool ChatProxy::hasExtraPrevChatMsg()
{
    const auto hasOlder = [this](int value) { return channel(value)->hasMorePrev > 0; };
    switch (curChannel) {
    // The system channel is left out here, although getPrevMsgReq asks for its older messages too.
    case CHANNEL_WORLD: return hasOlder(CHANNEL_WORLD) || hasOlder(CHANNEL_WORLD_SPEAKER);
    case CHANNEL_NATION:
        // A player without a nation has no older nation messages to ask for.
        return NationProxy::isNation(proxy<NationProxy>().m_nationType) &&
               (hasOlder(CHANNEL_NATION) || hasOlder(CHANNEL_NATION_SPEAKER));
    case CHANNEL_SYSTEM: return hasOlder(CHANNEL_SYSTEM);
    default: return false;
    }
}

ChatProxy::NationTitle ChatProxy::getNationTitle(int nation, std::uint64_t playerId) const
{
    // The nation only has to be a valid one; the search below goes through every court and matches
    // by player id.
    if (!NationProxy::isNation(nation) || !hasNationMiniInfo)
        return kNoTitle;
    for (const NationMiniInfo& court : nationMiniInfo) {
        if (court.king_rid == playerId)
            return kKing;
        if (court.prime_minister_rid == playerId)
            return kPrimeMinister;
        if (court.general_rid == playerId)
            return kGeneral;
    }
    return kNoTitle;
}

void ChatProxy::setLastReadNationMsgId(std::uint64_t messageId)
{
    engine::UserDefaults::instance().setString(readMarkKey(), std::to_string(messageId));
    // Written out at once, so the mark does not wait for a later save.
    engine::UserDefaults::instance().flush();
}

std::uint64_t ChatProxy::getSaveLastReasNationMsgId()
{
    const std::string stored = engine::UserDefaults::instance().getString(readMarkKey());
    std::uint64_t messageId = 0;
    // Without a stored number the parse leaves the id at 0, which counts as nothing read yet.
    std::from_chars(stored.data(), stored.data() + stored.size(), messageId);
    return messageId;
}

void ChatProxy::readNationChannelMsg()
{
    // One mark covers both nation channels, so it takes the larger id. The check sent next then
    // finds nothing newer and lowers the hint.
    setLastReadNationMsgId(std::max(channel(CHANNEL_NATION)->newestId, channel(CHANNEL_NATION_SPEAKER)->newestId));
    sendNotification(ChatNotifications::CHECK_NATION_NEW_MSG);
}

void ChatProxy::addVoiceCache(VoiceCacheData voice)
{
    constexpr std::size_t kMostVoices = 20;
    // The 21st voice pushes out the one cached first, however recently that was played.
    pushBounded(m_voiceCache, std::move(voice), kMostVoices);
}

VoiceCacheData* ChatProxy::getVoiceCache(std::uint32_t voiceId)
{
    return findIf(m_voiceCache, [voiceId](const auto& voice) { return voice.voiceDataId == voiceId; });
}

std::uint64_t ChatProxy::getLatestVoiceMsgId(const std::string& senderName) const
{
    const auto found = m_latestVoiceIds.find(senderName);
    return found == m_latestVoiceIds.end() ? 0 : found->second;
}

bool ChatProxy::isLatestVoiceMsg(std::uint64_t messageId, const std::string& senderName) const
{
    // True for the sender's latest voice itself, for newer ids, and for a sender with no known
    // voice, whose latest id is 0.
    return getLatestVoiceMsgId(senderName) <= messageId;
}

FlowerHistoryVO* ChatProxy::pushFlowerHistory(std::string_view giver, std::string_view receiver, int count)
{
    FlowerHistoryVO* history = getFlowerHistory(receiver);
    // The first gift to a receiver creates the history; later ones add to it.
    if (!history)
        history = &m_flowerHistory.emplace_back(FlowerHistoryVO{std::string(receiver)});
    history->pushSenderPlayer(giver, count);
    return history;
}

FlowerHistoryVO* ChatProxy::pushFlowerHistory(const RevolvingLampMessage& lamp)
{
    constexpr int kFlowerEvent = 10;
    // Both counts are checked before the first entries of the two arrays are read below.
    if (lamp.event_type != kFlowerEvent || lamp.string_param_count < 1 || lamp.param_count < 1)
        return nullptr;
    const std::string_view receiver = textOf(lamp.string_params[0]);
    engine::logDebug("targetName {}", receiver);
    // A gift can be pushed and later fetched again with the recent lamps. The second time its id
    // is already in the set, so 9 flowers stay 9 and the history is returned unchanged. Lamps with
    // id 0 cannot be told apart and are counted each time.
    if (lamp.message_id != 0 && !m_countedGifts.insert(lamp.message_id).second)
        return getFlowerHistory(receiver);
    return pushFlowerHistory(textOf(lamp.player_name), receiver, lamp.param[0]);
}

// Null for a receiver who has no history yet.
FlowerHistoryVO* ChatProxy::getFlowerHistory(std::string_view receiver)
{
    return findIf(m_flowerHistory, [receiver](const auto& history) { return history.receiverName == receiver; });
}

// Both values replace the old ones; nothing is added up here.
void TopFlowerProxy::updateData(int gotFlower, int rank)
{
    gotFlowerCount = gotFlower;
    flowerRank = rank;
}

void TopFlowerProxy::clear()
{
    updateData(0, 0);
    topTen.clear();
}
