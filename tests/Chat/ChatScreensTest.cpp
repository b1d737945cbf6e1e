/*
 * Drives the chat's screens from outside, as a player and the server would, and checks what then
 * stands on screen or in the models. A test sends a notification or makes a component directly,
 * lets game time run so that layouts and actions take effect, then looks nodes up in the running
 * scene and compares their boxes, texts or visibility. The chat's proxies and the recorder are
 * reached through shared instances, so a test that goes through several rounds puts them back
 * between rounds or relies on leaving the screen to do so.
 */
#include "Chat/ChatNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Chat/Model/LampProxy.h"
#include "Chat/Model/SystemMsgParser.h"
#include "Chat/View/ChatMediator.h"
#include "Chat/View/Component/ChatLayer.h"
#include "Chat/View/Component/ChatTableViewMgr.h"
#include "Chat/View/Component/TopFlowerLayer.h"
#include "Cinematic/View/GuideLayers.h"
#include "Common/UI/Chat/ChatBubble.h"
#include "Common/UI/Chat/ChatEmojiLayer.h"
#include "Common/UI/TabControl.h"
#include "Common/Util/SoundRecorder.h"
#include "Home/HomeNotifications.h"
#include "Main/Global.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "engine/widget/ScrollView.h"
#include "proto/chat.h"
#include "support/GameTest.h"

#include <functional>

using namespace qv_proto;
using testing::ElementsAre;

namespace {

// Takes the window's size as an argument so that ChatWindows can repeat its tests in other shapes,
// while the plain tests keep 768 by 1024.
class ChatScreens : public GameTest {
protected:
    explicit ChatScreens(engine::Size window = {768, 1024}) : GameTest(window) {}

    // The half second after the notification lets the screen be built and entered, so a caller may
    // look up its nodes straight away.
    void openChat(int channel = CHANNEL_WORLD)
    {
        notify(ModuleNames::CHAT, ChatNotifications::SHOW_CHAT, channel);
        run(0.5f);
    }

    // Lists the channels in the order their requests were sent, repeats included. A caller
    // interested in one event clears `requests` just before it, or earlier entries would count
    // too.
    std::vector<int> channelsEntered() const
    {
        std::vector<int> channels;
        for (const EnterChatRoomReq& request : sent<EnterChatRoomReq>())
            channels.push_back(request.channel_id);
        return channels;
    }

    // The message's number doubles as its voiceId. A clip put in the voice cache under the same
    // number therefore belongs to this message, which the loudspeaker tests below rely on. The
    // channel is the world's unless the caller overwrites it.
    static ChatMessage voice(std::uint64_t id, std::string sender, std::uint16_t seconds = 1)
    {
        return {.messageId = id,
                .channel = CHANNEL_WORLD,
                .messageType = CHAT_MESSAGE_VOICE,
                .time = static_cast<std::uint32_t>(kStartTime),
                .senderName = std::move(sender),
                .voiceId = static_cast<std::uint32_t>(id),
                .voiceSeconds = seconds};
    }
};

struct ChatWindows : ChatScreens, testing::WithParamInterface<engine::Size> {
    ChatWindows() : ChatScreens(GetParam()) {}

    /// Expects the named parts of a screen, and the chat's tabs on it, to stand a little within the window's sides.
    void expectWithinTheSides(engine::Node& screen, std::initializer_list<const char*> names)
    {
        // Boxes are copied here before any is checked, with a name for each, so a failure tells
        // which part sticks out.
        std::vector<std::pair<std::string, engine::Rect>> parts;
        for (const char* name : names) {
            engine::Node* part = named(screen, name);
            ASSERT_NE(part, nullptr) << name;
            parts.emplace_back(name, part->worldBox());
        }
        // A std::function and not a plain lambda variable, since the search calls itself by name
        // to go down the tree. It descends into buttons as well.
        const std::function<void(engine::Node&)> addTabs = [&](engine::Node& node) {
            for (const auto& child : node.children()) {
                if (dynamic_cast<engine::Button*>(child.get()))
                    parts.emplace_back(fmt::format("tab {}", child->tag()), child->worldBox());
                addTabs(*child);
            }
        };
        auto* tabs = find<TabControl>();
        ASSERT_NE(tabs, nullptr);
        addTabs(*tabs);
        // Five buttons are expected under the tab control. Without this count, a search that found
        // no tabs would pass unnoticed, as the loop below would have fewer boxes to check. A
        // failed ASSERT leaves this helper alone; the calling test goes on with its next line.
        ASSERT_EQ(parts.size(), names.size() + 5);
        for (const auto& [name, box] : parts)
            expectWithinWindowSides(name, box);
    }
};

// The tabs, the messages' panel and the input bar with its buttons stand within the window, however narrow it is;
// so do the flower ranking's tabs and panels.
TEST_P(ChatWindows, TheTabsAndTheInputBarStandWithinTheWindow)
{
    openChat();
    auto* chat = find<ChatLayer>();
    ASSERT_NE(chat, nullptr);
    expectWithinTheSides(*chat, {"messages", "inputBar", "voiceButton", "inputAreaNode", "faceButton", "sendButton"});

    const auto ranking = TopFlowerLayer::createLayer();
    ASSERT_NE(ranking, nullptr);
    // The ranking replaces the chat as the scene, so the tab control found by the next check is
    // the ranking's.
    changeScene(ranking, TopFlowerLayer::kLayoutFile);
    settle(1);
    expectWithinTheSides(*ranking, {"season", "ranks", "rewardListBtn"});
}

// The days left read as one phrase whatever their digits: the unit follows the number at the row's own gap, in the
// singular for one day.
TEST_P(ChatWindows, TheSeasonsDaysLeftReadAsOnePhrase)
{
    const auto ranking = TopFlowerLayer::createLayer();
    ASSERT_NE(ranking, nullptr);
    changeScene(ranking, TopFlowerLayer::kLayoutFile);
    settle(1);
    auto* days = dynamic_cast<engine::Label*>(named(*ranking, "leftDays"));
    auto* unit = dynamic_cast<engine::Label*>(named(*ranking, "leftDaysUnit"));
    ASSERT_NE(days, nullptr);
    ASSERT_NE(unit, nullptr);
    // The first case has a minute to spare over seven days and must still read 7. The second is
    // exactly 365 days, for a number three digits wide. The last has one hour left, which counts
    // as one day and takes the singular.
    const struct {
        std::int64_t secondsLeft;
        const char* days;
        const char* unit;
    } cases[] = {{7 * 86400 + 60, "7", "days"}, {365 * 86400, "365", "days"}, {3600, "1", "day"}};
    for (const auto& season : cases) {
        proxy<TopFlowerProxy>().seasonEndTime = Global::serverTime() + season.secondsLeft;
        ranking->refreshUI();
        EXPECT_EQ(days->text(), season.days);
        EXPECT_EQ(unit->text(), season.unit) << season.days;
        // Measured from the number's right edge to the unit's left edge, so the result should not
        // depend on how many digits there are. A negative gap would mean that the two overlap, as
        // when the unit stays put while "365" grows over it.
        const float gap = unit->worldBox().minX() - days->worldBox().maxX();
        EXPECT_GE(gap, 6) << season.days;
        EXPECT_LE(gap, 14) << season.days;
        EXPECT_NEAR(unit->worldBox().center().y, days->worldBox().center().y, 4) << season.days;
    }
}

// The flower ranking's reward window stands whole within the window's sides, and its banner below the ranking's title
// bar, whose title it would cover.
TEST_P(ChatWindows, TheFlowerRewardsStandWithinTheWindowBelowTheRankingsTitle)
{
    const auto ranking = TopFlowerLayer::createLayer();
    ASSERT_NE(ranking, nullptr);
    changeScene(ranking, TopFlowerLayer::kLayoutFile);
    settle(1);
    mvc::send(ModuleNames::CHAT, ChatNotifications::SHOW_TOP_FLOWER_REWARD_LAYER);
    settle(1);
    auto* rewards = find<TopFlowerRewardLayer>();
    ASSERT_NE(rewards, nullptr);

    // Searches depth first and returns the first label with exactly this text, or null. The title
    // is found by its words, so a change of wording in the game has to be made here too.
    const std::function<const engine::Label*(const engine::Node&)> title = [&](const engine::Node& node) {
        for (const auto& child : node.children()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child.get());
                label && label->text() == "Flower ranking")
                return label;
            if (const engine::Label* found = title(*child))
                return found;
        }
        // The cast is needed because the lambda names no return type: its returns must all have
        // the same type, and a bare nullptr has one of its own.
        return static_cast<const engine::Label*>(nullptr);
    };
    const engine::Label* rankingTitle = title(*ranking);
    ASSERT_NE(rankingTitle, nullptr);
    const engine::Rect shown = windowBox();
    int parts = 0;
    // Walks the reward window's tree and checks each visible node that has a width. A hidden or
    // zero-width node is skipped together with everything under it. Heights grow upwards, so a top
    // edge no higher than the title's bottom edge means that the node stands below the title.
    const std::function<void(const engine::Node&)> expectWithin = [&](const engine::Node& node) {
        for (const auto& child : node.children()) {
            if (!child->isVisible() || child->contentSize().width == 0)
                continue;
            const engine::Rect box = child->worldBox();
            EXPECT_GE(box.minX(), shown.minX()) << child->name();
            EXPECT_LE(box.maxX(), shown.maxX()) << child->name();
            EXPECT_LE(box.maxY(), rankingTitle->worldBox().minY()) << child->name();
            ++parts;
            // A list's rows stand in its view, which clips them.
            if (!dynamic_cast<const engine::ScrollView*>(child.get()))
                expectWithin(*child);
        }
    };
    expectWithin(*rewards);
    // Guards against an empty walk: if the window had no visible children, none of the checks
    // above would run and the test would pass.
    EXPECT_GT(parts, 10);
}

INSTANTIATE_TEST_SUITE_P(Windows, ChatWindows, windowShapes(), windowShapeName);

TEST_F(ChatScreens, AReconnectionEntersWhatTheOpenTabShows)
{
    // The world tab also shows loudspeakers and system lines, so it enters three channels, in this
    // order; the other two tabs enter just their own.
    const std::vector<std::pair<int, std::vector<int>>> cases{
        {CHANNEL_WORLD, {CHANNEL_WORLD, CHANNEL_WORLD_SPEAKER, CHANNEL_SYSTEM}},
        {CHANNEL_NATION, {CHANNEL_NATION}},
        {CHANNEL_SYSTEM, {CHANNEL_SYSTEM}},
    };
    for (const auto& [tab, entered] : cases) {
        openChat(tab);
        // Opening the tab may send entry requests itself. They are dropped here so that the
        // comparison sees what the reconnection alone caused.
        requests.clear();
        mvc::send(ModuleNames::CHAT, ChatNotifications::RECONNECT_COMPLETED);
        EXPECT_EQ(channelsEntered(), entered) << tab;
    }
}

TEST_F(ChatScreens, TheOldScreenLeavingAfterTheNewOneOpenedLeavesTheChatOpen)
{
    openChat();
    // Opens a second chat screen over the first without closing it. When the old one goes, its
    // clean-up must not reset the open flag or the mediator's pointer, which by then belong to the
    // new one.
    openChat(CHANNEL_SYSTEM);
    auto& chat = proxy<ChatProxy>();
    EXPECT_TRUE(chat.chatOpen);
    EXPECT_NE(mvc::find<ChatMediator>()->chatLayer(), nullptr);
    requests.clear();
    // Now the last chat screen goes, and the same two pieces of state must be cleared.
    leaveScreen();
    run(0.2f);
    EXPECT_FALSE(chat.chatOpen);
    EXPECT_EQ(mvc::find<ChatMediator>()->chatLayer(), nullptr);
}

TEST_F(ChatScreens, TheRewardWindowOpensAgainAfterItsScreenWasLeftWithoutClosingIt)
{
    // The first round leaves the screen with the window still up. If anything kept counting that
    // window as open, the second round would find none.
    for (int opening = 0; opening < 2; ++opening) {
        mvc::send(ModuleNames::CHAT, ChatNotifications::SHOW_TOP_FLOWER_REWARD_LAYER);
        run(0.5f);
        EXPECT_NE(find<TopFlowerRewardLayer>(), nullptr) << opening;
        leaveScreen();
        run(0.5f);
    }
}

TEST_F(ChatScreens, FlowersGivenReachTheVoiceRowsInSightHoweverFarTheTableHasScrolled)
{
    auto& chat = proxy<ChatProxy>();
    auto window = add<engine::Node>();
    auto table = engine::make<ChatTableViewMgr>(window);
    table->setTemplateRects({{}, {120, 60}}, {{}, {470, 60}}); // as the chat screen's layout has them
    table->setViewSize({600, 400});
    std::vector<ChatMessage> messages;
    // Thirty-nine text rows come before the one voice row, so the row to be updated is the
    // fortieth and not one near the top.
    for (std::uint64_t id = 1; id <= 39; ++id)
        messages.push_back({.messageId = id, .channel = CHANNEL_WORLD, .messageType = CHAT_MESSAGE_TEXT, .text = "x"});
    messages.push_back(voice(40, "Bo", 2));
    for (const ChatMessage& message : messages)
        chat.pushChatMessage(message);
    table->showChat(messages, true);
    run(0.2f);
    // Makes sure that the giver's name is absent beforehand; otherwise finding it at the end would
    // prove nothing.
    ASSERT_FALSE(shows("Ann"));

    // The giver comes first, then the receiver and the number. The history is looked up under the
    // receiver, "Bo", who is also the sender of the voice row.
    chat.pushFlowerHistory("Ann", "Bo", 4);
    table->refreshFlowerSender(*chat.getFlowerHistory("Bo"));
    run(0.2f);
    EXPECT_TRUE(shows("Ann")) << "the newest row, at the bottom, names the giver";
}

TEST_F(ChatScreens, LoudspeakersStillInEffectStayBelowTheOtherLinesInTheOrderTheyCame)
{
    auto window = add<engine::Node>();
    auto table = engine::make<ChatTableViewMgr>(window);
    table->setTemplateRects({{}, {120, 60}}, {{}, {470, 60}});
    table->setViewSize({600, 400});
    // Members are initialised in the order written, so the text is hashed for the id before it is
    // moved into the message. Moving it first would give the lines the id of a moved-from string.
    const auto line = [](std::string text, std::uint8_t channel, std::int64_t secondsAgo) {
        return ChatMessage{.messageId = std::hash<std::string>{}(text),
                           .channel = channel,
                           .messageType = CHAT_MESSAGE_TEXT,
                           .time = static_cast<std::uint32_t>(kStartTime - secondsAgo),
                           .text = std::move(text)};
    };
    // The lines arrive oldest first. The loudspeaker of 90 seconds ago is over and keeps its place
    // as an ordinary line, while those of 20 and 10 seconds ago still hold. "reply" comes last of
    // all and yet has to go in above both.
    for (const ChatMessage& message : {line("spent", CHANNEL_WORLD_SPEAKER, 90), line("hello", CHANNEL_WORLD, 30),
                                       line("loud one", CHANNEL_WORLD_SPEAKER, 20),
                                       line("loud two", CHANNEL_WORLD_SPEAKER, 10), line("reply", CHANNEL_WORLD, 0)})
        table->addNewChat(message);

    std::vector<std::string> order;
    for (std::size_t i = 0; i < table->sentenceCount(); ++i)
        order.push_back(table->sentenceAt(i).message->text);
    EXPECT_THAT(order, ElementsAre("spent", "hello", "reply", "loud one", "loud two"));
}

TEST_F(ChatScreens, AnnouncementsWithoutTheirWordsAreDroppedAndNoTipsAreMadeUp)
{
    RevolvingLampMessage lamp{.event_type = 11};
    lamp.add_param(999'999); // no such equipment
    lamp.add_param(1);
    EXPECT_FALSE(SystemMsgParser::parserMsg(lamp));

    // Without the tips' file there is nothing to mix in or fall back on.
    LampProxy lamps;
    const std::vector<std::string> texts(8, "news");
    lamps.addLampData(texts);
    std::vector<std::string> shown;
    // Takes nine texts from a queue of eight, so the last take meets an empty queue. Eight times
    // "news" shows that none was lost and nothing else was mixed in.
    for (int i = 0; i < 9; ++i)
        shown.push_back(lamps.getLampFromQueue());
    EXPECT_EQ(std::ranges::count(shown, "news"), 8);
    EXPECT_EQ(shown.back(), "") << "an empty queue has no default text";
}

TEST_F(ChatScreens, ARecordingEndsWhenItsTouchIsCancelledOrTheScreenGoes)
{
    auto& recorder = SoundRecorder::instance();
    openChat();
    tap("onVoiceClick");
    // The cancelled touch has to come first, since the other round leaves the screen and takes the
    // chat with it.
    for (const bool leave : {false, true}) {
        auto* chat = find<ChatLayer>();
        ASSERT_NE(chat, nullptr);
        auto* press = named(*chat, "pressButton");
        ASSERT_NE(press, nullptr);
        // The touch is sent straight to the dispatcher under id 0 and held down, because a tap
        // would also release it. The cancel below names the same id.
        engine::TouchDispatcher::instance().began({0, press->worldBox().center()});
        run(0.5f);
        // Fatal on purpose: if recording had never begun, the check that it has ended would hold
        // for the wrong reason.
        ASSERT_TRUE(recorder.isRecording());
        if (leave)
            leaveScreen();
        else
            engine::TouchDispatcher::instance().cancelled(0);
        run(0.1f);
        EXPECT_FALSE(recorder.isRecording()) << leave;
        // When the screen was left, the touch was never ended. The dispatcher is a shared
        // instance, so the touch is dropped here and does not reach into a later test.
        engine::TouchDispatcher::instance().cancelAll();
    }
}

TEST_F(ChatScreens, TheBeginnersHintGivesTheHomeStripToALoudspeakerAndComesBackAfterIt)
{
    setLevel(1);
    notify(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
    run(5);
    // The hint counts as hidden both when its layer is gone and when the layer is still found but
    // not running.
    const auto hintShown = [this] {
        const auto* hint = find<GuideHelperLayer>();
        return hint && hint->isRunning();
    };
    ASSERT_TRUE(hintShown());

    ChatMessage loud{.messageId = 7,
                     .channel = CHANNEL_WORLD_SPEAKER,
                     .messageType = CHAT_MESSAGE_TEXT,
                     .time = static_cast<std::uint32_t>(kStartTime),
                     .text = "Hear me",
                     .senderName = "Bo"};
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_BIG_SPEAK_MSG, loud);
    run(0.5f);
    EXPECT_FALSE(hintShown()) << "the hint would cover the line";
    // Long enough for the line to finish on the strip, after which the hint must return with no
    // further message.
    run(20);
    EXPECT_TRUE(hintShown()) << "back once the line has gone";
}

TEST_F(ChatScreens, TheHomeStripShowsEachLoudspeakerVoiceAfterTheLastHasPlayed)
{
    notify(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
    run(1);
    auto& chat = proxy<ChatProxy>();
    for (const std::uint64_t id : {11, 12}) {
        const std::string_view amr = "#!AMR\n|";
        // The clip is put in the cache under the number that voice() writes to voiceId, so the
        // bubble has something to play when tapped.
        chat.addVoiceCache({static_cast<std::uint32_t>(id), {amr.begin(), amr.end()}});
        ChatMessage message = voice(id, "Bo");
        message.channel = CHANNEL_WORLD_SPEAKER;
        mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_BIG_SPEAK_MSG, message);
        run(0.5f);
        auto* bubble = find<SoundBubble>();
        ASSERT_NE(bubble, nullptr) << id;
        tap(bubble);
        // Well over the one second that the voice lasts, so it plays to its end. The second round
        // depends on this: its voice can take the strip once the first has left it.
        run(4);
        EXPECT_EQ(find<SoundBubble>(), nullptr) << "a voice played to its end leaves the strip";
    }
}

TEST_F(ChatScreens, ALoudspeakerVoiceHoldsTheQueueOnlyOnceItPlaysAndCompletesOnlyAtItsEnd)
{
    notify(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
    run(1);
    auto& chat = proxy<ChatProxy>();
    // A reference to the running counter, not a copy: the check further down must see
    // notifications counted after this line.
    const int& asked = count(ModuleNames::CHAT, ChatNotifications::CHECK_BIG_SPEAK_MESSAGE_SHOW);
    const std::string_view amr = "#!AMR\n|";
    chat.addVoiceCache({21, {amr.begin(), amr.end()}});
    ChatMessage message = voice(21, "Bo", 2);
    message.channel = CHANNEL_WORLD_SPEAKER;
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_BIG_SPEAK_MSG, message);
    run(0.5f);
    EXPECT_EQ(chat.getBigSpeakState(), 0) << "a voice on show that nobody plays lets the next one in";

    tap(find<SoundBubble>());
    run(0.3f);
    EXPECT_EQ(chat.getBigSpeakState(), 1);
    // The second tap comes 0.3 seconds into a two-second voice and stops it. The four seconds that
    // follow would have been enough to finish it, so a bubble still there shows that stopping does
    // not count as playing through.
    tap(find<SoundBubble>());
    run(4);
    EXPECT_NE(find<SoundBubble>(), nullptr) << "stopped before its end, it has not been heard";
    EXPECT_EQ(chat.getBigSpeakState(), 1);
    // The queue was not asked for a next message, since that would announce the voice as done.
    EXPECT_EQ(asked, 0);

    // The state lives in the proxy, which outlasts the screen. Left at 1, it would go on holding
    // back loudspeakers with no voice there to finish.
    leaveScreen();
    EXPECT_EQ(chat.getBigSpeakState(), 0) << "the next home screen may show the next one";
}

TEST_F(ChatScreens, ASendersCardNamesHimOnceHisDetailsCome)
{
    openChat();
    auto* chat = find<ChatLayer>();
    ASSERT_NE(chat, nullptr);
    const auto card = ChatPlayerInfoLayer::popUp({384, 512}, chat, {{0, 0}, {768, 1024}}, 500);
    ASSERT_NE(card, nullptr);
    run(0.2f);
    QueryPlayerExtraInfoAck details{.avatar = 3, .gear_score = 900, .level = 31, .vip_level = 2};
    ombrel_kbr::setText(details.name, "Dee Winter");
    // The card is already up when the details are handed over, so its labels have to be filled in
    // afterwards and not just when it is built.
    card->setPlayerInfo(details);
    EXPECT_EQ(textOf("nameLabel"), "Dee Winter");
    EXPECT_EQ(textOf("levelLabel"), "31");
}

} // namespace
