/*
 * Plays the server's side of the chat and checks what the client makes of it. Helpers build wire
 * messages and hand them to the client as pushes or as replies to entering a channel; the tests
 * then look at the proxies, the requests sent and the notifications counted. Counters are
 * references that keep rising, so their expected values are running totals within a test. Several
 * flows depend on order: a channel is asked for before its reply comes, and replies that belong
 * together are held until the last one.
 */
#include "Chat/ChatNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Chat/Model/LampProxy.h"
#include "Chat/Model/SoundBubbleManager.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "NationFight/Model/NationFightProxy.h"
#include "NationFight/NationFightNotifications.h"
#include "engine/audio/Amr.h"
#include "engine/io/FileSystem.h"
#include "net/service/NetRequest.h"
#include "proto/kbr/Text.h"
#include "support/GameTest.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

using namespace qv_proto;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

class ChatReplies : public GameTest {
protected:
    // Builds a text message from Bo, player 500. The content travels as single bytes closed by a
    // zero, so "hi" becomes three bytes.
    static RecvMessage text(std::uint64_t id, std::uint8_t channel, std::int32_t time, std::string_view words = "hi")
    {
        RecvMessage message{.sender_id = 500, .channel_id = channel, .time = time, .message_type = CHAT_MESSAGE_TEXT};
        ombrel_kbr::setText(message.sender_name, "Bo");
        message.message.text_message.message_id = id;
        for (const char letter : words)
            message.message.text_message.add_content(static_cast<std::uint8_t>(letter));
        message.message.text_message.add_content(0);
        return message;
    }
    // Builds the announcement of a flower gift. The giver is the player name, the number of
    // flowers the first numeric parameter and the receiver the first string parameter; the
    // announcement's sentence is put together from these three.
    static RecvMessage gift(std::uint64_t id, std::string_view giver, std::string_view receiver, int flowers)
    {
        RecvMessage message{.channel_id = CHANNEL_SYSTEM, .time = kStartTime, .message_type = CHAT_MESSAGE_LAMP};
        RevolvingLampMessage& lamp = message.message.revolving_lamp_message;
        lamp.message_id = id;
        lamp.event_type = 10;
        ombrel_kbr::setText(lamp.player_name, giver);
        lamp.add_param(flowers);
        lamp.add_string_params(receiver);
        return message;
    }
    // Carries just the id and the length. The recording itself is not in the message; the client
    // fetches it by its id when the voice is played.
    static RecvMessage voice(std::uint64_t id, std::string_view sender = "Bo")
    {
        RecvMessage message{.channel_id = CHANNEL_WORLD, .time = kStartTime, .message_type = CHAT_MESSAGE_VOICE};
        ombrel_kbr::setText(message.sender_name, sender);
        message.message.voice_message = {.message_id = id, .seconds = 3};
        return message;
    }
    static void push(const RecvMessage& message)
    {
        ReceiveMessageAck ack{};
        ack.message = message;
        reply(ack);
    }
    // Answers one channel's entry with the messages given, or with none. The loudspeaker count is
    // 1 in every such reply, which matters where several replies are applied together.
    static void enterReply(int channel, std::initializer_list<RecvMessage> messages)
    {
        auto ack = std::make_unique<EnterChatRoomAck>();
        ack->channel_id = channel;
        ack->big_speaker_count = 1;
        for (const RecvMessage& message : messages)
            *ack->add_message() = message;
        reply(*ack);
    }
    // Returns the times in the order the channel keeps its messages, so a test on them checks the
    // order as well. The channel must exist, as the pointer is used unchecked.
    static std::vector<std::uint32_t> timesIn(int channel)
    {
        std::vector<std::uint32_t> times;
        for (const ChatMessage& message : proxy<ChatProxy>().channel(channel)->messages)
            times.push_back(message.time);
        return times;
    }
    // The smallest recording these tests need: the AMR file header and one byte after it. The
    // header is what makes the client accept it.
    static VoiceCacheData recording(std::uint32_t id)
    {
        const std::string_view amr = "#!AMR\n|";
        return {id, {amr.begin(), amr.end()}};
    }
};

TEST_F(ChatReplies, TheWorldTabsRepliesWaitForEachOtherAndTheNationsChannelsFollow)
{
    auto& chat = proxy<ChatProxy>();
    chat.enterWorldChannels();
    // The pending entries form a bit mask, one bit for each channel that has been asked for.
    EXPECT_EQ(chat.enterPending, CHANNEL_WORLD | CHANNEL_WORLD_SPEAKER | CHANNEL_SYSTEM);
    const int& shown = count(ModuleNames::CHAT, ChatNotifications::SHOW_CACHE_MSG);

    enterReply(CHANNEL_WORLD, {text(11, CHANNEL_WORLD, 100)});
    enterReply(CHANNEL_WORLD_SPEAKER, {text(12, CHANNEL_WORLD_SPEAKER, 200)});
    // Two of three replies are in, and they are held back: nothing is shown and the world's list
    // is still empty.
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(chat.channel(CHANNEL_WORLD)->messages.empty());
    // Forgets the earlier requests, so that the list read below holds just what the last reply
    // sets off.
    requests.clear();

    // An empty reply counts as an answer too. It clears the last pending bit and releases the two
    // that were held.
    enterReply(CHANNEL_SYSTEM, {});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(chat.channel(CHANNEL_WORLD)->messages.size(), 1u);
    EXPECT_TRUE(chat.enterAcks.empty());
    std::vector<int> entered;
    for (const EnterChatRoomReq& request : sent<EnterChatRoomReq>())
        entered.push_back(request.channel_id);
    EXPECT_THAT(entered, ElementsAre(CHANNEL_NATION, CHANNEL_NATION_SPEAKER));
    // Three replies each said 1, and the result is 1, not 3: the count is taken over, not added
    // up.
    EXPECT_EQ(chat.bigSpeakerCount, 1);
}

TEST_F(ChatReplies, OldLoudspeakerMessagesAreSpreadBetweenTheOrdinaryOnes)
{
    struct Case {
        int ordinary;
        std::vector<std::uint32_t> spread;
    };
    // The ordinary message i is at 1000 + 10 i; the loudspeakers all came before them.
    for (const Case& each : {Case{8, {1015, 1025, 1035}}, Case{20, {1095, 1185}}}) {
        // Starts each case with empty channels, or the times of the first case would still be in
        // the list.
        proxy<ChatProxy>().clear();
        auto world = std::make_unique<EnterChatRoomAck>(), speakers = std::make_unique<EnterChatRoomAck>();
        world->channel_id = CHANNEL_WORLD;
        speakers->channel_id = CHANNEL_WORLD_SPEAKER;
        // Eight messages run from 1000 to 1070, twenty from 1000 to 1190.
        for (int i = 0; i < each.ordinary; ++i)
            *world->add_message() = text(100 + i, CHANNEL_WORLD, 1000 + 10 * i);
        // The loudspeakers come in at 500, 501 and so on, before the first ordinary message. They
        // get new times halfway between two neighbours: 1015 lies between 1010 and 1020, 1095
        // between 1090 and 1100.
        for (int j = 0; j < std::ssize(each.spread); ++j)
            *speakers->add_message() = text(200 + j, CHANNEL_WORLD_SPEAKER, 500 + j);
        // Set by hand, so that these two replies are awaited without a request and the second one
        // completes the set.
        proxy<ChatProxy>().enterPending = CHANNEL_WORLD | CHANNEL_WORLD_SPEAKER;
        reply(*world);
        reply(*speakers);
        EXPECT_THAT(timesIn(CHANNEL_WORLD_SPEAKER), ElementsAreArray(each.spread)) << each.ordinary;
    }
}

TEST_F(ChatReplies, OlderPagesAreAppliedTogetherAndAForcedEndRefreshesAtOnce)
{
    auto& chat = proxy<ChatProxy>();
    const int& refreshed = count(ModuleNames::CHAT, ChatNotifications::PREV_MESSAGE_REFRESH);
    chat.curChannel = CHANNEL_NATION;
    chat.getPrevMsgReq();
    // Unlike enterPending this is a count: one page for the nation's channel and one for its
    // loudspeakers.
    EXPECT_EQ(chat.prevPending, 2);
    auto page = std::make_unique<GetPrevChannelMessageAck>();
    page->channel = CHANNEL_NATION;
    // Nothing older is left on the server, which the channel later reports as hasMorePrev 0.
    page->message_left = 0;
    *page->add_message() = text(7, CHANNEL_NATION, 100);
    reply(*page);
    // The first page alone changes nothing; its message is kept back until the second page has
    // come.
    EXPECT_EQ(refreshed, 0);
    EXPECT_TRUE(chat.channel(CHANNEL_NATION)->messages.empty());

    page->channel = CHANNEL_NATION_SPEAKER;
    // Overwrites the message already in the page instead of adding one, so the second page also
    // holds a single message. Its time is the test's start time, recent enough for the loudspeaker
    // to be shown.
    page->message[0] = text(8, CHANNEL_NATION_SPEAKER, kStartTime);
    reply(*page);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(chat.channel(CHANNEL_NATION)->messages.size(), 1u);
    EXPECT_EQ(chat.waitToShow.size(), 1u) << "a loudspeaker of an older page may still show at home";
    EXPECT_EQ(chat.prevPending, 0);
    EXPECT_EQ(chat.channel(CHANNEL_NATION)->hasMorePrev, 0);

    chat.getPrevMsgReq();
    // Sent with true, this ends the wait by force: the refresh comes at once although no page has
    // arrived since the request.
    mvc::send(ModuleNames::CHAT, ChatNotifications::CHECK_PREV_MESSAGE_COMPLETED, true);
    EXPECT_EQ(refreshed, 2);
    EXPECT_EQ(chat.prevPending, 0);
}

TEST_F(ChatReplies, APushedMessageReachesItsChannelAndTheHomeQueue)
{
    auto& chat = proxy<ChatProxy>();
    const int& received = count(ModuleNames::CHAT, ChatNotifications::RECIEVE_CHAT_MESSAGE);
    for (int id = 1; id <= 6; ++id)
        push(text(id, CHANNEL_WORLD, kStartTime + id));
    push(text(7, CHANNEL_WORLD_SPEAKER, kStartTime));
    EXPECT_EQ(received, 7);
    // Seven messages were received and counted, but just one entry waits to be shown at home.
    EXPECT_EQ(chat.waitToShow.size(), 1u);
    // The text has two letters: the closing zero byte of the wire format is not part of it.
    EXPECT_EQ(chat.channel(CHANNEL_WORLD)->messages.back().text, "hi");
}

// The war's strip sits over an input that writes to the nation: a line of the world's or the guild's chat there would
// read as the nation's.
TEST_F(ChatReplies, TheWarsRingKeepsTheLastFiveOfTheNationsChatAlone)
{
    auto& chat = proxy<ChatProxy>();
    const int& warChat = count(ModuleNames::NATION_FIGHT, NationFightNotifications::SHOW_RECEIVE_MESSAGE);
    // Ids follow the order of this list from 1. The nation's own are 1, 3, 5, 7 and 9, and its
    // loudspeaker is 8; the rest must pass the war by.
    const std::uint8_t channels[] = {CHANNEL_NATION, CHANNEL_WORLD,          CHANNEL_NATION,
                                     CHANNEL_GUILD,  CHANNEL_NATION,         CHANNEL_WORLD_SPEAKER,
                                     CHANNEL_NATION, CHANNEL_NATION_SPEAKER, CHANNEL_NATION};
    std::uint64_t id = 0;
    for (const std::uint8_t channel : channels) {
        ++id;
        push(text(id, channel, kStartTime + static_cast<std::int32_t>(id)));
    }
    // Six messages belong to the nation, so six notices go out, while the ring holds five and has
    // dropped message 1.
    EXPECT_EQ(warChat, 6);
    std::vector<std::uint64_t> kept;
    for (const ChatMessage& message : chat.recent)
        kept.push_back(message.messageId);
    EXPECT_THAT(kept, ElementsAre(3u, 5u, 7u, 8u, 9u));
    EXPECT_EQ(chat.recentAge, 0);
}

TEST_F(ChatReplies, AnAnnouncementJoinsTheStripOnlyWhenItIsNewer)
{
    auto& lamps = proxy<LampProxy>();
    const int& warChat = count(ModuleNames::NATION_FIGHT, NationFightNotifications::SHOW_RECEIVE_MESSAGE);
    push(gift(20, "Ann", "Ada", 5));
    // Has a lower id than the announcement before it, so it is not newer and must not move
    // lastLampId back.
    push(gift(19, "Ann", "Ada", 5));
    EXPECT_EQ(lamps.lastLampId, 20u);
    EXPECT_EQ(lamps.getLampFromQueue(), "Ann has given Ada flowers (5)!");
    EXPECT_EQ(warChat, 0) << "the war's strip shows the nation's chat alone";
}

TEST_F(ChatReplies, AGiftIsCountedOnceHoweverOftenTheSystemChannelBringsIt)
{
    auto& chat = proxy<ChatProxy>();
    const int& refreshes = count(ModuleNames::CHAT, ChatNotifications::REFRESH_FLOWER_SENDERS);
    push(gift(30, "Ann", "Ada", 5));
    // Every entry brings the channel's history again, so gift 30 arrives three times in all and
    // gift 31 twice.
    for (int entries = 0; entries < 2; ++entries) {
        chat.enterChannel(CHANNEL_SYSTEM);
        enterReply(CHANNEL_SYSTEM, {gift(30, "Ann", "Ada", 5), gift(31, "Bo", "Ada", 2)});
    }
    // Gifts are told apart by id: 5 from gift 30 and 2 from gift 31 make 7. Counting each arrival
    // would give 19.
    EXPECT_EQ(chat.getFlowerHistory("Ada")->getTotalCount(), 7);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(ChatReplies, LoggingOutForgetsWhatTheLastAccountWasOwed)
{
    auto& chat = proxy<ChatProxy>();
    chat.enterWorldChannels();
    // One reply of three, so it stays in enterAcks and the logout finds a half-finished entry to
    // forget.
    enterReply(CHANNEL_WORLD, {voice(1)});
    chat.pushWaitToshowList({.messageId = 2, .channel = CHANNEL_WORLD_SPEAKER});
    chat.hasNationMiniInfo = true;
    // Gives player 9 a title that must be gone after the logout, when the same question gets
    // kNoTitle.
    chat.nationMiniInfo.push_back({.nation_id = 1, .king_rid = 9});
    chat.pushChatMessage(
        {.messageId = 5, .channel = CHANNEL_WORLD, .messageType = CHAT_MESSAGE_VOICE, .senderName = "Bo"});
    push(gift(40, "Ann", "Ada", 1));
    // Makes sure there was a mark to forget. Announcements with a lower or equal id are dropped,
    // so a mark left at 40 would hide those of a server whose ids start lower.
    ASSERT_EQ(proxy<LampProxy>().lastLampId, 40u);

    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    EXPECT_TRUE(chat.waitToShow.empty());
    EXPECT_TRUE(chat.enterAcks.empty());
    EXPECT_EQ(chat.bigSpeakerCount, 0);
    EXPECT_EQ(chat.getNationTitle(1, 9), ChatProxy::kNoTitle);
    EXPECT_EQ(chat.getLatestVoiceMsgId("Bo"), 0u);
    EXPECT_EQ(proxy<LampProxy>().lastLampId, 0u) << "the next server's announcements would be hidden";
}

TEST_F(ChatReplies, TheNationHintFollowsTheReadMark)
{
    auto& chat = proxy<ChatProxy>();
    // Asks the proxy anew at each call, so every check sees the current count.
    const auto hint = [] { return proxy<HintProxy>().getHintCount("chatNationChannelNewMsg"); };
    push(text(50, CHANNEL_NATION, kStartTime));
    EXPECT_EQ(hint(), 1);
    // With the chat open on the nation's channel, an incoming message counts as read: the hint
    // goes out and the saved mark moves to 51.
    chat.chatOpen = true;
    chat.curChannel = CHANNEL_NATION;
    push(text(51, CHANNEL_NATION, kStartTime));
    EXPECT_EQ(hint(), 0);
    EXPECT_EQ(ChatProxy::getSaveLastReasNationMsgId(), 51u);

    chat.chatOpen = false;
    // The newest nation message is 51, so a mark of 99 can't belong to this channel's messages.
    // Left alone, it would hide everything up to 99.
    ChatProxy::setLastReadNationMsgId(99);
    mvc::send(ModuleNames::CHAT, ChatNotifications::CHECK_NATION_NEW_MSG);
    EXPECT_EQ(ChatProxy::getSaveLastReasNationMsgId(), 0u) << "a mark beyond the newest is reset";
    EXPECT_EQ(hint(), 0);
}

TEST_F(ChatReplies, EachAccountOnThePhoneKeepsANationReadMarkOfItsOwn)
{
    auto& chat = proxy<ChatProxy>();
    const auto hint = [] { return proxy<HintProxy>().getHintCount("chatNationChannelNewMsg"); };
    // Logs out while the old account is still the current one, then switches the id that the read
    // mark is kept under.
    const auto signInAs = [](std::uint64_t account) {
        mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
        PlayerProxy::ACTOR_ID = account;
    };
    // Moves the account's mark to this message by receiving it with the channel open, then closes
    // the chat so that later messages count as unread.
    const auto readUpTo = [&](std::uint64_t id) {
        chat.chatOpen = true;
        chat.curChannel = CHANNEL_NATION;
        push(text(id, CHANNEL_NATION, kStartTime));
        chat.chatOpen = false;
    };
    constexpr std::uint64_t kOther = kActorId + 1;
    readUpTo(51);
    signInAs(kOther);
    EXPECT_EQ(ChatProxy::getSaveLastReasNationMsgId(), 0u);
    readUpTo(70);

    // A message that came while the other played is new to the first, whatever the other has read since.
    signInAs(kActorId);
    EXPECT_EQ(ChatProxy::getSaveLastReasNationMsgId(), 51u);
    // Message 60 lies between the two marks: new for the first account, which read up to 51, but
    // read by the other's mark of 70. A hint of 1 shows that the right mark was used.
    push(text(60, CHANNEL_NATION, kStartTime));
    EXPECT_EQ(hint(), 1);
    signInAs(kOther);
    EXPECT_EQ(ChatProxy::getSaveLastReasNationMsgId(), 70u);

    // One account on another server is another player there.
    proxy<LoginProxy>().changeServerById(proxy<LoginProxy>().selectedServerId() + 1);
    // The account still has its mark of 70 on the server it left, so the server must be part of
    // what the mark is saved under.
    EXPECT_EQ(ChatProxy::getSaveLastReasNationMsgId(), 0u);
}

TEST_F(ChatReplies, APlayersDetailsGoToWhoeverAskedFirstTheWarByIdTheChatToItsSenderCard)
{
    const int& forCard = count(ModuleNames::CHAT, ChatNotifications::CHAT_SENDER_PLAYER_INFO_ACK);
    const int& forWar = count(ModuleNames::NATION_FIGHT, NationFightNotifications::ALL_PARTICIPANT_MOVE);
    auto& war = proxy<NationFightProxy>();
    // The war asks first and the chat second. The answers are handed out in the order of asking,
    // so swapping these two calls would swap the receivers.
    war.askExtraInfo(500);
    war.noteForeignQuestion(); // the chat's sender card, asked while the war waits
    // An open chat is not enough to claim an answer; the first one still belongs to the war.
    proxy<PlayerProxy>().m_chatOpen = true;

    QueryPlayerExtraInfoAck details{.avatar = 3, .gear_score = 900, .level = 31, .nation = 2};
    ombrel_kbr::setText(details.name, "Cy");
    reply(details);
    EXPECT_EQ(forCard, 0) << "the first answer is the war's, though the chat is open";
    // The second answer differs in its name, so the check on Cy below would notice if it had
    // overwritten the war's details.
    ombrel_kbr::setText(details.name, "Dee");
    reply(details);
    EXPECT_EQ(forCard, 1);
    // The war's notice is checked after a moment of game time, not straight after the reply.
    run(0.1f);
    EXPECT_EQ(forWar, 1);
    ASSERT_NE(war.extraInfo(500), nullptr);
    EXPECT_EQ(war.extraInfo(500)->name, "Cy");
    EXPECT_EQ(war.extraInfo(500)->gearScore, 900);
}

TEST_F(ChatReplies, AVoiceIsKnownByTheLow32BitsOfItsIdWhereverItGoes)
{
    // Bits 32 and 31 are both set. The low half is 0x80000005, which is negative in the signed
    // field on the wire, so the id has to survive both the cut and the change of sign.
    constexpr std::uint64_t kHighId = 0x1'8000'0005;
    const ChatMessage message{.messageId = kHighId, .messageType = CHAT_MESSAGE_VOICE};
    auto& voices = SoundBubbleManager::instance();
    voices.playSoundMsgRequest(message);
    ASSERT_EQ(sent<GetVoiceMessageReq>().size(), 1u);
    const std::int32_t wireId = sent<GetVoiceMessageReq>()[0].voice_id;
    // Turned back to unsigned, the id sent is the low half of the message's id, with its top bit
    // kept.
    EXPECT_EQ(static_cast<std::uint32_t>(wireId), 0x8000'0005u);

    auto ack = std::make_unique<GetVoiceMessageAck>();
    ack->voice_id = wireId;
    // Only the bytes are used; the id given to recording has no effect. The temporary lives until
    // the loop ends, because the loop's range refers to one of its members.
    for (const std::uint8_t byte : recording(0).voiceBytes)
        ack->add_content(byte);
    reply(*ack);
    EXPECT_TRUE(voices.isPlayingState(ChatMessage::voiceIdOf(kHighId))) << "its play has started";
    EXPECT_NE(proxy<ChatProxy>().getVoiceCache(ChatMessage::voiceIdOf(kHighId)), nullptr);

    // Clears the first fetch from the list, so that a second one would be seen.
    requests.clear();
    voices.playSoundMsgRequest(message);
    EXPECT_TRUE(sent<GetVoiceMessageReq>().empty()) << "a cached voice plays again without asking";
}

TEST_F(ChatReplies, ABubbleThatEndsItsOwnVoiceLeavesAnotherPlaying)
{
    auto& voices = SoundBubbleManager::instance();
    // Cached beforehand, so that playing voice 6 starts at once without waiting for a reply.
    proxy<ChatProxy>().addVoiceCache(recording(6));
    voices.playSoundMsgRequest({.messageId = 6});
    // Voice 5 is not the one playing, so its end must not stop voice 6.
    voices.playSoundCompletedRequest({.messageId = 5});
    EXPECT_TRUE(voices.isPlayingState(6));
    voices.playSoundCompletedRequest({.messageId = 6});
    EXPECT_FALSE(voices.isPlayingState(6));
}

TEST_F(ChatReplies, ARecordingWithoutItsHeaderIsNeitherKeptNorPlayed)
{
    // Records which voices are reported as finished, and fails the test as soon as one starts to
    // play.
    struct Watcher : SoundObserver {
        std::vector<std::uint32_t> completed;
        void soundCompletedHandler(std::uint32_t id) override { completed.push_back(id); }
        void startPlayingSound(std::uint32_t) override { ADD_FAILURE() << "nothing plays"; }
    } watcher;
    auto& voices = SoundBubbleManager::instance();
    voices.regObserver(&watcher);
    // Nothing is cached for voice 8, so it has to be fetched, and the reply below answers that
    // request.
    voices.playSoundMsgRequest({.messageId = 8});
    auto ack = std::make_unique<GetVoiceMessageAck>();
    ack->voice_id = 8;
    for (const char byte : std::string_view("RIFF...."))
        ack->add_content(static_cast<std::uint8_t>(byte));
    reply(*ack);
    // The manager is shared and outlives this local watcher, so the pointer must be taken back
    // before the test ends.
    voices.unregObserver(&watcher);
    // The refused recording is still reported as completed, once, so whoever waits for voice 8
    // learns that it is over.
    EXPECT_THAT(watcher.completed, ElementsAre(8u));
    EXPECT_EQ(proxy<ChatProxy>().getVoiceCache(8), nullptr);
    EXPECT_FALSE(voices.isPlayingState(8));
}

TEST_F(ChatReplies, TheTwentyFirstVoiceFetchedEvictsTheFirst)
{
    auto& chat = proxy<ChatProxy>();
    // The cache holds twenty. Adding voice 21 pushes out voice 1, the first one added, and leaves
    // 2 to 21.
    for (std::uint32_t id = 1; id <= 21; ++id)
        chat.addVoiceCache(recording(id));
    EXPECT_EQ(chat.getVoiceCache(1), nullptr);
    EXPECT_NE(chat.getVoiceCache(2), nullptr);
    EXPECT_NE(chat.getVoiceCache(21), nullptr);
}

TEST_F(ChatReplies, AFetchedVoicePlaysAtTheLengthAndPitchItWasRecordedAt)
{
    // Two and a half seconds of A4, as a microphone would have heard a tuning fork.
    constexpr double kPitch = 440, kSeconds = 2.5;
    // At AMR's 8000 samples a second this makes 20000 samples, or 125 whole frames of 20
    // milliseconds. No frame is padded, so the decoded length can be compared exactly.
    std::vector<std::int16_t> heard(static_cast<std::size_t>(kSeconds * engine::amr::kSampleRate));
    for (std::size_t i = 0; i < heard.size(); ++i)
        heard[i] = static_cast<std::int16_t>(
            8000 * std::sin(2 * std::numbers::pi * kPitch * static_cast<double>(i) / engine::amr::kSampleRate));
    const std::string recorded = engine::amr::encode(heard);

    SoundBubbleManager::instance().playSoundMsgRequest({.messageId = 21, .messageType = CHAT_MESSAGE_VOICE});
    auto ack = std::make_unique<GetVoiceMessageAck>();
    ack->voice_id = 21;
    for (const char byte : recorded)
        ack->add_content(static_cast<std::uint8_t>(byte));
    reply(*ack);

    // Reads back the file that the voice is played from, so the check covers the whole way from
    // the reply to the player's input. Binary mode keeps the bytes unchanged.
    std::ifstream file(engine::FileSystem::instance().writablePath() + "0tempSound.amr", std::ios::binary);
    std::stringstream played;
    played << file.rdbuf();
    const auto samples = engine::amr::decode(played.str());
    ASSERT_TRUE(samples);
    EXPECT_EQ(samples->size(), heard.size());
    // Upward zero crossings over the middle two seconds, past the codec's start and end.
    int crossings = 0;
    // Covers the samples from 0.25 to 2.25 seconds. The loop starts one later because each step
    // also looks at the sample before.
    for (std::size_t i = engine::amr::kSampleRate / 4 + 1; i <= engine::amr::kSampleRate * 9 / 4; ++i)
        crossings += (*samples)[i - 1] < 0 && (*samples)[i] >= 0;
    // A tone crosses zero upwards once per period, so two seconds of 440 Hz give about 880
    // crossings, and half of that is the pitch. One per cent leaves 4.4 Hz of room.
    EXPECT_NEAR(crossings / 2.0, kPitch, kPitch / 100);
}

} // namespace
