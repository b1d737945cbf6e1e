/*
 * Drives the private chat through the game's own notifications and server replies, then checks
 * where the effects land: the open FriendChatLayer, the unread and hint counts, the requests sent
 * and the rows that ChatRecordManager stores. The fixture starts with two friends, and a message's
 * sender decides which conversation it belongs to. The later tests build bubbles and conversation
 * rows on their own, gather the nodes below them and compare their boxes in world coordinates,
 * where y grows upwards. Line height and font size are statics shared by the whole process, so a
 * test that changes them sets them back at its end.
 */
#include "Friend/FriendNotifications.h"
#include "Friend/Model/ChatRecordManager.h"
#include "Friend/Model/FriendProxy.h"
#include "Friend/View/ChatRecordList.h"
#include "Friend/View/FriendChatLayer.h"
#include "Guild/Model/GuildProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Notifications.h"
#include "proto/friend.h"
#include "support/GameTest.h"

#include "Common/UI/Chat/ChatSentence.h"
#include "engine/base/Utf8.h"
#include "engine/render/Texture.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

using namespace qv_proto;
using testing::ElementsAre;

namespace {

class PrivateChat : public GameTest {
protected:
    // Ada and Bea are put in the friend list below; kStranger is in no list, which is what makes
    // the third sender different.
    static constexpr std::uint64_t kAda = 5, kBea = 6, kStranger = 99;

    // The window's size goes to GameTest, so that a derived fixture can run the same chat in other
    // window shapes.
    explicit PrivateChat(engine::Size window = {768, 1024}) : GameTest(window)
    {
        auto& friends = proxy<FriendProxy>();
        for (const auto& [id, name] : {std::pair{kAda, "Ada"}, std::pair{kBea, "Bea"}}) {
            ActorFriendInfoEx entry{};
            entry.actor_id = id;
            ombrel_kbr::setText(entry.name, name);
            friends.m_friends.push_back(entry);
        }
        // The entries went straight into the vector, so the total has to be set by hand to agree
        // with it.
        friends.m_totalFriendCount = 2;
    }

    // The id is the one that the deletion requests are later checked by. The time matters only
    // where a test compares or orders messages; elsewhere all share the second 100.
    static FChatStruct message(std::uint64_t id, std::uint64_t sender, std::string_view text, int time = 100)
    {
        FChatStruct each{.fchat_rid = id, .sender_id = sender, .send_time = time};
        ombrel_kbr::setText(each.content, text);
        return each;
    }

    // Sends the bare id as the notification's body; a whole ActorFriendInfo is the other body that
    // opens the chat.
    void openChatWith(std::uint64_t partner)
    {
        notify(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_CHAT, partner);
    }

    int unread(std::uint64_t id) { return proxy<FriendProxy>().getNewMsgCount(id); }
};

TEST_F(PrivateChat, APushFromTheOpenPartnerIsShownAndCountsAsRead)
{
    openChatWith(kAda);
    auto* chat = find<FriendChatLayer>();
    ASSERT_NE(chat, nullptr);
    // Held by reference, so the same name reads 0 after Ada's message and 1 after Bea's.
    const int& floats = count(mvc::Facade::kCoreKey, Notifications::SHOW_FLOAT_MESSAGE);

    reply(PushFChatAck{.fchat_struct = message(1, kAda, "hi")});
    EXPECT_EQ(chat->lines().lineCount(), 1u);
    EXPECT_EQ(unread(kAda), 0);
    EXPECT_EQ(floats, 0);

    // The open chat is Ada's, so Bea's line stays out of it and shows up as an unread count, a
    // floating notice and a hint instead.
    reply(PushFChatAck{.fchat_struct = message(2, kBea, "psst")});
    EXPECT_EQ(chat->lines().lineCount(), 1u);
    EXPECT_EQ(unread(kBea), 1);
    EXPECT_EQ(floats, 1);
    EXPECT_EQ(proxy<HintProxy>().getHintCount("friendChatRecord"), 1);

    // A stranger's message is kept, but nothing could ever clear a count of it.
    reply(PushFChatAck{.fchat_struct = message(3, kStranger, "buy gold")});
    EXPECT_EQ(unread(kStranger), 0);
    EXPECT_EQ(ChatRecordManager::getRecordCount(kStranger), 1);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> deleted;
    // Every push is answered by a deletion of exactly its own id, the stranger's too, so the
    // smallest and largest id of each request are equal.
    for (const DeleteFChatReq& request : sent<DeleteFChatReq>())
        deleted.emplace_back(request.min_fchat_rid, request.max_fchat_rid);
    EXPECT_THAT(deleted, ElementsAre(std::pair{1u, 1u}, std::pair{2u, 2u}, std::pair{3u, 3u}));
}

/// Keeps the texts that float over the screen.
class FloatedTexts : public mvc::Mediator {
public:
    // The core takes a mediator out by this name.
    static constexpr const char* NAME = "FloatedTexts";
    FloatedTexts()
    {
        // The handler writes into this object, so the texts must be read before the mediator is
        // removed.
        on(Notifications::SHOW_FLOAT_MESSAGE, [this](const mvc::Notification& news) { texts.push_back(news.text()); });
    }
    std::vector<std::string> texts;
};

TEST_F(PrivateChat, TheFloatedNoticeOfAMessageIsCutBetweenCharacters)
{
    // A name of 47 bytes puts the message's text 85 bytes in, so that 255 bytes end inside the 57th "€".
    ombrel_kbr::setText(proxy<FriendProxy>().m_friends[0].name, std::string(47, 'A'));
    // Sixty-six characters of three bytes make 198 bytes, more than the 170 left after the first
    // 85, so a cut is certain.
    std::string text;
    for (int i = 0; i < 66; ++i)
        text += "€";
    auto& floated = mvc::core().addMediator<FloatedTexts>();
    reply(PushFChatAck{.fchat_struct = message(1, kAda, text)});
    ASSERT_EQ(floated.texts.size(), 1u);
    const std::string& shown = floated.texts[0];
    // 255 - 85 leaves 170 bytes, which hold 56 whole characters (168 bytes) and two bytes over.
    // The 57th would take bytes 254 to 256, so the text stops at 253.
    EXPECT_EQ(shown.size(), 85u + 56 * 3);
    EXPECT_TRUE(shown.ends_with("€"));
    mvc::core().removeMediator(FloatedTexts::NAME);
}

TEST_F(PrivateChat, OfflineBatchesAreFetchedUntilNoneWaitAndDeletedByTheirRange)
{
    auto& friends = proxy<FriendProxy>();
    friends.m_chatRecords.push_back({.actorId = kAda, .name = "Ada"});
    // Three messages come in this batch and 25 still wait; the second number is what the hint
    // shows.
    GetOfflineFChatAck batch{.count = 3, .rest_num = 25};
    batch.fchat_list[0] = message(7, kAda, "one", 10);
    batch.fchat_list[1] = message(3, kAda, "two", 11);
    batch.fchat_list[2] = message(9, kAda, "two", 11); // the same again: stored, but counted once
    reply(batch);
    ASSERT_EQ(sent<DeleteFChatReq>().size(), 1u);
    // The ids came as 7, 3, 9, so the range has to be found by comparing them: neither the first
    // nor the last entry holds the smallest.
    EXPECT_EQ(sent<DeleteFChatReq>()[0].min_fchat_rid, 3u);
    EXPECT_EQ(sent<DeleteFChatReq>()[0].max_fchat_rid, 9u);
    EXPECT_EQ(unread(kAda), 2);
    EXPECT_EQ(ChatRecordManager::getRecordCount(kAda), 3);
    EXPECT_EQ(proxy<HintProxy>().getHintCount("offlineFriendChat"), 25);

    // Without an end here, a server that keeps announcing messages but sends none would be asked
    // again and again.
    reply(GetOfflineFChatAck{.count = 0, .rest_num = 5});
    std::vector<int> asked;
    for (const GetOfflineFChatReq& request : sent<GetOfflineFChatReq>())
        asked.push_back(request.once_num);
    // A batch that says more wait but brings none ends the fetching.
    EXPECT_THAT(asked, ElementsAre(10));
    // The announced rest of 5 is dropped as well, or the hint would stay lit for messages that do
    // not come.
    EXPECT_EQ(friends.m_offlineChatCount, 0);
    EXPECT_EQ(proxy<HintProxy>().getHintCount("offlineFriendChat"), 0);
}

TEST_F(PrivateChat, AConfirmedLineGoesToThePartnerItWasSentTo)
{
    openChatWith(kAda);
    auto* chat = find<FriendChatLayer>();
    ASSERT_NE(chat, nullptr);
    // A refused line must leave no partner behind, or the next confirmation would be filed under a
    // line that never went out.
    refuseRequests = true;
    mvc::send(ModuleNames::FRIEND, FriendNotifications::CHAT_SUBMIT, std::string("lost"));
    EXPECT_EQ(proxy<FriendProxy>().m_chatPartner.actor_id, 0u);
    refuseRequests = false;
    mvc::send(ModuleNames::FRIEND, FriendNotifications::CHAT_SUBMIT, std::string("to Ada"));
    EXPECT_EQ(proxy<FriendProxy>().m_chatPartner.actor_id, kAda);

    // Only the text is filled in, so the conversation has to come from m_chatPartner, which was
    // set when the line was sent.
    SendFChatAck echo{};
    ombrel_kbr::setText(echo.content_echo, "to Ada, as the server took it");
    reply(echo);
    EXPECT_EQ(chat->lines().lineCount(), 1u);
    const auto stored = ChatRecordManager::getRecord(kAda, true);
    ASSERT_EQ(stored.size(), 1u);
    // What is stored is the server's wording and not the "to Ada" that was submitted.
    EXPECT_EQ(stored[0].msg, "to Ada, as the server took it");
    EXPECT_EQ(stored[0].recieveId, kAda);

    // The open chat is with Bea now; Ada's confirmation stays out of it.
    openChatWith(kBea);
    // Looked up again, because opening the chat for someone else may have replaced the layer found
    // before.
    chat = find<FriendChatLayer>();
    ASSERT_NE(chat, nullptr);
    const std::size_t shown = chat->lines().lineCount();
    // Stands for a line to Ada whose confirmation is still on its way while the chat has moved on
    // to Bea.
    proxy<FriendProxy>().m_chatPartner.actor_id = kAda;
    reply(echo);
    EXPECT_EQ(chat->lines().lineCount(), shown);
}

TEST_F(PrivateChat, OpensOnAnIdOrOnTheRecordThatAGuildMembersRowSends)
{
    // This body is a record with nothing but its id filled in, so the name "Bea" must come from
    // the friend list.
    notify(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_CHAT, ActorFriendInfo{.actor_id = kBea});
    ASSERT_NE(find<FriendChatLayer>(), nullptr);
    EXPECT_EQ(textOf("nameLabel"), "Bea");
    // Opened while Bea's chat is still up: the name has to follow the new partner.
    openChatWith(kAda);
    EXPECT_EQ(textOf("nameLabel"), "Ada");
}

TEST_F(PrivateChat, TheThirtyFirstLineLeavesNineAndTheStoreKeepsThirty)
{
    openChatWith(kAda);
    auto* chat = find<FriendChatLayer>();
    ASSERT_NE(chat, nullptr);
    for (int i = 0; i < 31; ++i)
        reply(PushFChatAck{.fchat_struct = message(i + 1, kAda, fmt::format("line {}", i), 1000 + i)});
    // The open list and the store are trimmed by different rules: after 31 messages one holds nine
    // and the other thirty.
    EXPECT_EQ(chat->lines().lineCount(), 9u);
    EXPECT_EQ(ChatRecordManager::getRecordCount(kAda), 30);
    EXPECT_EQ(ChatRecordManager::getRecord(kAda).front().msg, "line 1");
}

TEST_F(PrivateChat, TheStoredHistoryIsReadOnceTheListIsWholeAndArrivesInALaterFrame)
{
    // The fields are sender, receiver, time and text. The first two rows are the two directions of
    // one conversation and must come back together.
    ChatRecordManager::insertRecord({kAda, kActorId, 50, "earlier"});
    ChatRecordManager::insertRecord({kActorId, kAda, 60, "reply"});
    // The same friend wrote this to another account on this device; the row lies in the same store
    // and has to stay out of this player's history.
    ChatRecordManager::insertRecord({kAda, kActorId + 1, 70, "to another account"});
    mvc::send(ModuleNames::FRIEND, FriendNotifications::INIT_FRIEND_CHAT_RECORD);
    auto& friends = proxy<FriendProxy>();
    // The request returns before any history is in the proxy.
    EXPECT_TRUE(friends.m_chatRecords.empty());
    // Waiting ends the read but does not deliver it; the frame that runs next hands the rows to
    // the proxy.
    ChatRecordManager::waitUntilRead();
    run(1.f / 60);
    ASSERT_EQ(friends.m_chatRecords.size(), 1u);
    // The later of the two rows, at 60 against 50, although the player wrote it.
    EXPECT_EQ(friends.m_chatRecords[0].lastMessage, "reply");
    EXPECT_EQ(friends.getChatInfosByActorID(kAda).size(), 2u);
    // History counts as read already; only new messages raise the count.
    EXPECT_EQ(unread(kAda), 0);
}

TEST_F(PrivateChat, AStoredHistoryThatArrivesAfterAnotherAccountSignedInIsDropped)
{
    ChatRecordManager::insertRecord({kAda, kActorId, 50, "for the first account"});
    mvc::send(ModuleNames::FRIEND, FriendNotifications::INIT_FRIEND_CHAT_RECORD);
    // The account changes between the request and the arrival, so the rows that were read belong
    // to someone who is no longer signed in.
    PlayerProxy::ACTOR_ID = kActorId + 1;
    ChatRecordManager::waitUntilRead();
    run(1.f / 60);
    // The id is a static, so it goes back before the checks and later tests find the usual player.
    PlayerProxy::ACTOR_ID = kActorId;
    EXPECT_TRUE(proxy<FriendProxy>().m_chatRecords.empty());
    EXPECT_TRUE(proxy<FriendProxy>().getChatInfosByActorID(kAda).empty());
}

} // namespace

/// The labels that a node draws, at any depth.
void collectLabels(engine::Node& node, std::vector<engine::Label*>& out)
{
    // A parent comes before its children, and the node passed in is never added, even if it is a
    // label itself. The pointers are not owned and hold only as long as the tree does.
    for (const engine::Ref<engine::Node>& child : node.children()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get()))
            out.push_back(label);
        collectLabels(*child, out);
    }
}

TEST_F(PrivateChat, ABubblesTextStandsInItsMiddleHoweverTallTheChatsLinesAre)
{
    // The chat's lines are as tall as its input, which is taller than a line of text.
    const int lineHeight = std::exchange(LineControl::DEFAULT_LINE_HEIGHT, 64);
    // One text that fits a single line and one that is meant to wrap at the width of 300 passed
    // below, since centring can go wrong for either alone.
    for (const std::string_view text : {"hi", "A message long enough to need a second line and then a third one"}) {
        SCOPED_TRACE(text);
        ChatSentence sentence;
        sentence.privateChat = ChatVO{};
        sentence.parseMessage(text, 300);
        auto bubble = engine::make<SentenceBubble>();
        bubble->initBubble(sentence, {{}, {120, 80}}, {{}, {420, 600}});

        std::vector<engine::Label*> labels;
        collectLabels(*bubble, labels);
        ASSERT_FALSE(labels.empty());
        // Starts from a real label, which the check above guarantees, so that no empty box takes
        // part in the union.
        engine::Rect drawn = labels.front()->worldBox();
        for (const engine::Label* label : labels)
            drawn = drawn.united(label->worldBox());
        const engine::Rect frame = bubble->worldBox();
        // The centre alone would also match for text that spills over both edges evenly; the two
        // checks that follow rule that out.
        EXPECT_NEAR(drawn.center().y, frame.center().y, 1.0f);
        EXPECT_GT(drawn.minY(), frame.minY());
        EXPECT_LT(drawn.maxY(), frame.maxY());
    }
    LineControl::DEFAULT_LINE_HEIGHT = lineHeight;
}

TEST_F(PrivateChat, ABubbleHoldsWithinItsFrameAnEmojiTallerThanItsLineAndTheLinesBelowIt)
{
    // The chat's lines and runs are sized as its screen sets them, from its input.
    const int lineHeight = LineControl::DEFAULT_LINE_HEIGHT, fontSize = LabelChatNode::fontSize;
    // Opening the chat is what sets the line height and font size, so it has to come before the
    // message is parsed.
    openChatWith(kAda);
    ChatSentence sentence;
    sentence.privateChat = ChatVO{};
    sentence.parseMessage("Good fight in the arena [/3] see you at the boss");
    auto bubble = engine::make<SentenceBubble>();
    bubble->initBubble(sentence, {{}, {120, 80}}, {{}, {420, 600}});

    // What the message draws: the bubble's own children are its frame and its arrow.
    std::optional<engine::Rect> drawn;
    int faces = 0;
    // A std::function, because the lambda calls itself by name.
    const std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        if (sprite || dynamic_cast<const engine::Label*>(&node))
            drawn = drawn ? drawn->united(node.worldBox()) : node.worldBox();
        // A picture inside the message can only be an emoji, so sprites are counted as faces.
        faces += sprite != nullptr;
        for (const auto& child : node.children())
            visit(*child);
    };
    // Leaves out the bubble's own frame and arrow: with them the frame would be measured against
    // itself and the arrow would count as a face.
    for (const auto& child : bubble->children())
        if (!dynamic_cast<const engine::Sprite*>(child.get()) && !dynamic_cast<const engine::NineSlice*>(child.get()))
            visit(*child);
    ASSERT_TRUE(drawn);
    // The code [/3] has become one picture.
    EXPECT_EQ(faces, 1);
    const engine::Rect frame = bubble->worldBox();
    constexpr float kLeastMargin = 10;
    // With y growing upwards, minY is the foot of the frame and maxY its top.
    EXPECT_GE(drawn->minY() - frame.minY(), kLeastMargin) << "the last line above the frame's foot";
    EXPECT_GE(frame.maxY() - drawn->maxY(), kLeastMargin) << "the emoji below the frame's top";
    LineControl::DEFAULT_LINE_HEIGHT = lineHeight;
    LabelChatNode::fontSize = fontSize;
}

TEST_F(PrivateChat, AConversationsLastMessageIsCutToItsRowAtFullSizeBetweenCharacters)
{
    auto row = FriendChatItemLayer::create();
    ASSERT_NE(row, nullptr);
    // The row has other labels, the name among them, so the message is known by how it begins. It
    // is searched for anew after each change, as the row may have made another label.
    const auto lastMessage = [&]() -> engine::Label* {
        std::vector<engine::Label*> labels;
        collectLabels(*row, labels);
        const auto found = std::ranges::find_if(labels, [](const engine::Label* label) {
            return label->text().starts_with("Meet") || label->text().starts_with("Ça");
        });
        return found == labels.end() ? nullptr : *found;
    };
    row->setChatRecord({.actorId = kAda, .name = "Ada", .lastMessage = "Meet me"});
    engine::Label* label = lastMessage();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Meet me");
    // The height of an uncut message, against which the long ones are measured to show that they
    // were shortened and not scaled down.
    const float fullHeight = label->contentSize().height;

    // The second text has a two-byte character at the start of every repeat, so that a cut by
    // bytes could split one.
    for (const std::string text :
         {"Meet me at the old bridge after the guild fight, and bring every key you have won today",
          "Ça va? Ça va? Ça va? Ça va? Ça va? Ça va? Ça va? Ça va? Ça va? Ça va? Ça va? Ça va?"}) {
        SCOPED_TRACE(text);
        row->setChatRecord({.actorId = kAda, .name = "Ada", .lastMessage = text});
        label = lastMessage();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->text().ends_with("...")) << label->text();
        EXPECT_LT(label->text().size(), text.size());
        // Without its three dots the label must be an unaltered beginning of the message.
        EXPECT_TRUE(text.starts_with(label->text().substr(0, label->text().size() - 3)));
        // Decoding turns half a character into the replacement sign, so finding none shows that
        // the cut fell between characters.
        EXPECT_EQ(engine::utf8::decode(label->text()).find(engine::utf8::kReplacement), std::u32string::npos);
        EXPECT_FLOAT_EQ(label->contentSize().height, fullHeight) << "drawn at the row's own size";
    }
}

TEST_F(PrivateChat, AConversationsLastMessageDrawsItsEmojiAsPicturesWithinItsRow)
{
    auto row = FriendChatItemLayer::create();
    ASSERT_NE(row, nullptr);
    auto* record = named(*row, "recordLabel");
    ASSERT_NE(record, nullptr);
    // Counts the pictures whose texture file has "Face/13" in its path, the one that the code
    // [/13] stands for.
    const auto faces = [&] {
        int count = 0;
        const std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
            if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
                sprite && sprite->texture() && sprite->texture()->file().find("Face/13") != std::string::npos)
                ++count;
            for (const auto& child : node.children())
                visit(*child);
        };
        visit(*record);
        return count;
    };
    // The right edge of what the line draws, in the world, where the row's text must end.
    const auto drawnRight = [&] {
        float right = 0;
        const std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
            if (dynamic_cast<const engine::Sprite*>(&node) || dynamic_cast<const engine::Label*>(&node))
                right = std::max(right, node.worldBox().maxX());
            for (const auto& child : node.children())
                visit(*child);
        };
        // Starts from the children, because the record is a label itself and its own box would
        // otherwise count as something drawn.
        for (const auto& child : record->children())
            visit(*child);
        return right;
    };

    // Where a text too long for the row ends: the label keeps its width for it.
    auto* limited = dynamic_cast<engine::Label*>(record);
    ASSERT_NE(limited, nullptr);
    // Sixty wide letters overflow the row, so the label's right edge then marks the limit. Half a
    // unit is added to it for rounding.
    limited->setText(std::string(60, 'M'));
    const float rowRight = limited->worldBox().maxX() + 0.5f;

    // A message that fits and one that does not, both ending in an emoji: the first must draw it,
    // the second must stay within the row whatever becomes of it.
    for (const std::string& text : {std::string("Hi Juniper, fancy a guild?[/13]"), std::string(60, 'b') + "[/13]"}) {
        SCOPED_TRACE(text);
        row->setChatRecord({.actorId = kAda, .name = "Ada", .lastMessage = text});
        std::vector<engine::Label*> labels;
        collectLabels(*row, labels);
        // No label may show the code as text, be it whole or the front part that a cut would
        // leave.
        for (const engine::Label* label : labels)
            EXPECT_EQ(label->text().find("[/"), std::string::npos) << label->text();
        EXPECT_LE(drawnRight(), rowRight);
    }
    // The row has by now shown this text and another, so a count of one also shows that no earlier
    // picture was left in place.
    row->setChatRecord({.actorId = kAda, .name = "Ada", .lastMessage = "Hi Juniper, fancy a guild?[/13]"});
    EXPECT_EQ(faces(), 1) << "the emoji of a short line, once";
    std::vector<engine::Label*> labels;
    // The record's own text is not among these, since the walk begins below it.
    collectLabels(*record, labels);
    EXPECT_TRUE(std::ranges::any_of(labels, [](const engine::Label* label) {
        return label->text() == "Hi Juniper, fancy a guild?";
    })) << "the short line whole, not cut";
}

/// The nodes of a class that a node holds, at any depth.
template <class T>
void collect(engine::Node& node, std::vector<T*>& out)
{
    // The same walk as for labels, for whatever node class the vector names; subclasses match as
    // well.
    for (const engine::Ref<engine::Node>& child : node.children()) {
        if (auto* typed = dynamic_cast<T*>(child.get()))
            out.push_back(typed);
        collect(*child, out);
    }
}

TEST_F(PrivateChat, ItsButtonsLieWithinATallPhoneAndThePartnersFiguresStandClearOfTheirPanelsBorder)
{
    openChatWith(kAda);
    auto* chat = find<FriendChatLayer>();
    ASSERT_NE(chat, nullptr);
    std::vector<engine::Button*> buttons;
    collect(*chat, buttons);
    ASSERT_FALSE(buttons.empty());
    for (const engine::Button* button : buttons) {
        const engine::Rect box = button->worldBox();
        // The window is 768 wide, so these bounds leave 64 at each side and the middle 640 between
        // them.
        EXPECT_TRUE(box.minX() >= 64 && box.maxX() <= 704)
            << button->name() << " from " << box.minX() << " to " << box.maxX();
    }

    // The row of level, rank, power and cultivation keeps the margin of the name above it.
    std::vector<engine::Label*> labels;
    collect(*chat, labels);
    // The label "Lv" is the way into the row: its parent is the panel that the margins are
    // measured from.
    const auto level = std::ranges::find_if(labels, [](const engine::Label* label) { return label->text() == "Lv"; });
    ASSERT_NE(level, labels.end());
    const engine::Node* panel = (*level)->parent();
    engine::Rect figures = (*level)->worldBox();
    // Same panel and below its middle means the lower row, so the name in the upper half does not
    // widen the box.
    for (const engine::Label* label : labels)
        if (label->parent() == panel && label->worldBox().center().y < panel->worldBox().center().y)
            figures = figures.united(label->worldBox());
    EXPECT_GE(figures.minX() - panel->worldBox().minX(), 20);
    EXPECT_GE(panel->worldBox().maxX() - figures.maxX(), 20);
}

// Passes the suite's parameter on as the window's size, so the friends are seeded in a game that
// already has that shape.
struct PrivateChatWindows : PrivateChat, testing::WithParamInterface<engine::Size> {
    PrivateChatWindows() : PrivateChat(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Windows, PrivateChatWindows, windowShapes(), windowShapeName);

// A 720 points wide window shows little more of the scene than the central 640: the input bar and its buttons, the
// panels and the messages' scroll bar stand a little within its sides, none of them cut by its edge.
TEST_P(PrivateChatWindows, ThePanelsAndTheInputBarStandWithinTheWindow)
{
    openChatWith(kAda);
    auto* chat = find<FriendChatLayer>();
    ASSERT_NE(chat, nullptr);
    // The nodes are found by these names, so renaming one in the layer means changing it here too.
    expectWithinWindowSides(
        *chat, {"partner", "messages", "scrollBar", "inputBar", "inputAreaNode", "faceButton", "sendButton"});
}
