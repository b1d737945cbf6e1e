/*
 * Checks how chat rows and voice bubbles are sized, ordered, scrolled and decorated. The tests put
 * messages or sentences straight into a table, cell or bubble, and where a title or flower matters
 * they first fill the chat or guild proxy that the view reads. They then inspect the finished node
 * tree: sentence order, row rectangles, visible labels and the picture names of sprites. Proxy
 * data therefore has to be in place before the row that depends on it is built.
 */
#include "Chat/Model/ChatProxy.h"
#include "Chat/View/Component/ChatTableViewMgr.h"
#include "Common/UI/Chat/ChatBubble.h"
#include "Guild/Model/GuildProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "support/GameTest.h"

#include <cmath>

using namespace engine;
using namespace qv_proto;

namespace {

class Bubbles : public GameTest {};

/// Opens the sizes of a voice bubble to the test.
class MeasuredBubble : public SoundBubble {
public:
    using SoundBubble::bubbleSize;
    float background() const { return m_backgroundSize.width; }
};

TEST_F(Bubbles, AVoiceBubbleGrowsWithItsLengthUpToTwoAndAHalfBackgrounds)
{
    auto bubble = make<MeasuredBubble>();
    bubble->initBubble(ChatMessage{.messageId = 3, .messageType = CHAT_MESSAGE_VOICE, .voiceSeconds = 1});
    // Read after initBubble, since the expected sizes below are multiples of this width. A width
    // of zero would make them all zero and the comparisons empty, hence the assertion that
    // follows.
    const float w = bubble->background();
    ASSERT_GT(w, 0);
    EXPECT_FLOAT_EQ(bubble->bubbleSize(1).width, 0.65f * w);
    // Four seconds add 4 * sqrt(600), about 98 points, to the one-second width of 0.65 w, unless
    // that passes the cap of 2.5 w. For w = 100 that is min(163, 250) = 163; for w = 40 it is
    // min(124, 100) = 100.
    EXPECT_NEAR(bubble->bubbleSize(4).width, std::min(0.65f * w + 4 * std::sqrt(600.0f), 2.5f * w), 0.01);
    EXPECT_FLOAT_EQ(bubble->bubbleSize(60).width, 2.5f * w);
}

TEST_F(Bubbles, TheHundredAndFirstMessageDropsTheOldestAndALiveLoudspeakerStaysLast)
{
    auto window = make<Node>();
    auto table = make<ChatTableViewMgr>(window);
    table->setViewSize({600, 600});
    // The messages share one time, so their order in the table can't come from their times.
    const auto say = [&](std::uint64_t id, std::uint8_t channel) {
        table->addNewChat({.messageId = id,
                           .channel = channel,
                           .messageType = CHAT_MESSAGE_TEXT,
                           .time = static_cast<std::uint32_t>(kStartTime),
                           .text = "line"});
    };
    for (std::uint64_t id = 1; id <= 99; ++id)
        say(id, CHANNEL_WORLD);
    // The loudspeaker is the hundredth sentence and fills the table; message 101 is the one that
    // overflows it.
    say(100, CHANNEL_WORLD_SPEAKER);
    say(101, CHANNEL_WORLD);
    // Message 1 is gone, so ids 2 to 99 take places 0 to 97. Message 101 goes in at 98, before the
    // loudspeaker, which moves to 99.
    ASSERT_EQ(table->sentenceCount(), 100u);
    EXPECT_EQ(table->sentenceAt(0).message->messageId, 2u);
    EXPECT_EQ(table->sentenceAt(98).message->messageId, 101u);
    EXPECT_EQ(table->sentenceAt(99).message->messageId, 100u) << "the loudspeaker still in effect stays at the bottom";
}

/// A table of 600 by 430 points, nearly four rows, that counts the messages it is given.
class ChatTable : public GameTest {
protected:
    ChatTable()
    {
        // Runs after the member initialisers further down, so window and table already exist here.
        table->setTemplateRects({0, 0, 100, 40}, {0, 0, 500, 40});
        table->setViewSize({600, 430});
    }

    // Ids count up from 1, so while nothing has been dropped, message n is in row n - 1. The
    // sender matters: the table treats the player's own message differently from another's.
    void say(std::uint64_t sender)
    {
        ++m_said;
        table->addNewChat({.messageId = m_said,
                           .channel = CHANNEL_WORLD,
                           .messageType = CHAT_MESSAGE_TEXT,
                           .text = "line",
                           .senderId = sender,
                           .senderName = "Bo"});
    }
    /// The row's place in the table's view, or nothing when it is not shown.
    std::optional<Rect> placeOf(std::size_t row) const
    {
        const TableViewCell* cell = table->table()->cellAtIndex(static_cast<int>(row));
        if (!cell)
            return std::nullopt;
        // The cell's corner goes through world space into the table's own space, so the result
        // changes with scrolling and can be compared with the view's height.
        const Vec2 corner = table->table()->toLocal(cell->toWorld({}));
        return Rect(corner, cell->contentSize());
    }
    // The whole row has to lie within the 430 points of the view, with half a point of tolerance
    // for rounding at both edges. A row that is cut off by the edge, or has no cell, does not
    // count.
    bool inSight(std::size_t row) const
    {
        const auto place = placeOf(row);
        return place && place->origin.y >= -0.5f && place->origin.y + place->size.height <= 430.5f;
    }

    // Must stay declared before table, because members are initialised in order of declaration and
    // table is built from it.
    Ref<Node> window = make<Node>();
    Ref<ChatTableViewMgr> table = make<ChatTableViewMgr>(window);

private:
    std::uint64_t m_said = 0;
};

TEST_F(ChatTable, TheNewestMessageStaysInSightWhileTheTableIsAtItsEndOrShorterThanItsView)
{
    // Differs from the player's id, so these messages do not trigger the jump to the end that his
    // own message causes.
    constexpr std::uint64_t kSomeoneElse = kActorId + 1;
    // The view holds fewer than four rows, so the first messages fit without scrolling and the
    // later ones are seen only if the table follows its end.
    for (std::size_t row = 0; row < 6; ++row) {
        say(kSomeoneElse);
        EXPECT_TRUE(inSight(row)) << "message " << row + 1;
    }

    // Scrolled up, the rows in sight stay where they are...
    table->table()->setContentOffset(table->table()->minContainerOffset());
    // Remembers where row 0 is drawn in the view. Comparing this place, not the scroll offset,
    // shows whether the rows in sight moved when the content grew.
    const auto top = placeOf(0);
    ASSERT_TRUE(top);
    say(kSomeoneElse);
    ASSERT_TRUE(placeOf(0));
    EXPECT_FLOAT_EQ(placeOf(0)->origin.y, top->origin.y);
    // Row 6 is the seventh message. It was added below the rows in sight and has to stay out of
    // view.
    EXPECT_FALSE(inSight(6));
    // ...but the player's own message is always shown.
    say(PlayerProxy::ACTOR_ID);
    EXPECT_TRUE(inSight(7));
}

/// The texts of the labels that a node shows, and whether it shows the king's crown.
struct Shown {
    std::vector<std::string> texts;
    bool crown = false;
};

// Walks the tree depth first and adds to what shown already holds, so a caller passes a fresh
// Shown for each reading.
void collectShown(const Node& node, Shown& shown)
{
    // A hidden node hides its children too, so whatever a reused cell keeps in a hidden branch is
    // not reported.
    if (!node.isVisible())
        return;
    if (const auto* label = dynamic_cast<const Label*>(&node); label && !label->text().empty())
        shown.texts.push_back(label->text());
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node);
        sprite && sprite->texture() && sprite->texture()->file().find("king_title") != std::string::npos)
        shown.crown = true;
    for (const Ref<Node>& child : node.children())
        collectShown(*child, shown);
}

TEST_F(Bubbles, ARowOfAnUnknownKindShowsItsOwnSenderAndNoOtherRowsTitle)
{
    constexpr std::uint64_t kKing = 9;
    auto& chat = proxy<ChatProxy>();
    chat.hasNationMiniInfo = true;
    // Makes player 9 the king of nation 1, the nation that sentenceOf gives to its senders.
    chat.nationMiniInfo.push_back({.nation_id = 1, .king_rid = kKing});
    const auto sentenceOf = [](std::uint8_t kind, std::uint64_t sender, std::string name) {
        ChatSentence sentence;
        sentence.message = ChatMessage{.channel = CHANNEL_WORLD,
                                       .messageType = kind,
                                       .text = "hail",
                                       .senderId = sender,
                                       .senderName = std::move(name),
                                       .senderNation = 1};
        sentence.parseMessage("hail", 400);
        return sentence;
    };
    // A kind other than text and voice. That it equals kKing has no meaning; one is a message
    // kind, the other a player id.
    constexpr std::uint8_t kUnknownKind = 9;

    auto cell = make<ChatTableViewCell>();
    cell->setSentence(sentenceOf(CHAT_MESSAGE_TEXT, kKing, "Ann"));
    Shown king;
    collectShown(*cell, king);
    // Proves that the cell did show the crown and Ann's name. Without this the checks after the
    // reuse would pass even if no title had ever been drawn.
    ASSERT_TRUE(king.crown);
    ASSERT_TRUE(std::ranges::any_of(king.texts, [](const std::string& text) { return text.find("Ann") != text.npos; }));

    // The same cell is filled again, as a scrolling table does with its rows. Sender 10 is not the
    // king, so both crown and name have to change although the kind is unknown.
    cell->setSentence(sentenceOf(kUnknownKind, kKing + 1, "Bo"));
    Shown other;
    collectShown(*cell, other);
    EXPECT_FALSE(other.crown);
    for (const std::string& text : other.texts)
        EXPECT_EQ(text.find("Ann"), text.npos) << text;
    EXPECT_TRUE(std::ranges::any_of(other.texts, [](const std::string& text) { return text.find("Bo") != text.npos; }));
    EXPECT_EQ(cell->senderId(), kKing + 1);
}

/// The first visible sprite below a node whose picture's name holds the text, or null.
const Sprite* markIn(const Node& node, std::string_view picture)
{
    if (!node.isVisible())
        return nullptr;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node);
        sprite && sprite->texture() && sprite->texture()->file().find(picture) != std::string::npos)
        return sprite;
    for (const Ref<Node>& child : node.children())
        if (const Sprite* mark = markIn(*child, picture))
            return mark;
    return nullptr;
}

// The marks stand on the sender's title, in the room that his row leaves above it, clear of the words of the row
// above: the king's crown in the world's channel, the flower king's flower in the guild's.
TEST_F(ChatTable, ASendersMarksStayWithinHisOwnRow)
{
    constexpr std::uint64_t kKing = 9, kFlowerKing = 10;
    auto& chat = proxy<ChatProxy>();
    chat.hasNationMiniInfo = true;
    chat.nationMiniInfo.push_back({.nation_id = 1, .king_rid = kKing});
    auto& guild = proxy<GuildProxy>();
    guild.memberList.push_back({.actor_rid = kFlowerKing, .title = 3});
    guild.flowerKingRid = kFlowerKing;
    const struct {
        std::uint64_t sender;
        std::uint8_t channel;
        std::vector<std::string_view> marks;
    } rows[] = {{kKing, CHANNEL_WORLD, {"king_title"}}, {kFlowerKing, CHANNEL_GUILD, {"guild_flower_icon"}}};
    for (const auto& [sender, channel, marks] : rows) {
        // An ordinary sender goes first, so that the marked sender lands in row 1 with a real row
        // above him.
        for (const std::uint64_t from : {kActorId + 1, sender})
            table->addNewChat({.messageId = from,
                               .channel = channel,
                               .messageType = CHAT_MESSAGE_TEXT,
                               .text = "good game",
                               .senderId = from,
                               .senderName = "Ann",
                               .senderNation = 1});
        const TableViewCell* row = table->table()->cellAtIndex(1);
        ASSERT_TRUE(row);
        // Row and mark are both measured in world space, where y grows upwards: maxY is the top
        // edge, towards the row above.
        const Rect place = row->worldBox();
        for (const std::string_view mark : marks) {
            SCOPED_TRACE(mark);
            const Sprite* sprite = markIn(*row, mark);
            ASSERT_TRUE(sprite);
            const Rect drawn = sprite->worldBox();
            // A sprite without height could meet both bounds below without showing anything.
            EXPECT_GT(drawn.size.height, 0);
            EXPECT_LE(drawn.maxY(), place.maxY()) << "it reaches into the row above by " << drawn.maxY() - place.maxY();
            EXPECT_GE(drawn.minY(), place.minY());
        }
        // The next case again expects its marked sender in row 1, so the rows of this one must go.
        table->clearChat();
    }
}

TEST_F(Bubbles, ShowingAChannelTakesItsLastHundredMessages)
{
    auto window = make<Node>();
    auto table = make<ChatTableViewMgr>(window);
    std::vector<ChatMessage> messages;
    for (std::uint64_t id = 1; id <= 150; ++id)
        messages.push_back({.messageId = id, .channel = CHANNEL_WORLD, .messageType = CHAT_MESSAGE_TEXT, .text = "x"});
    table->showChat(messages, true);
    ASSERT_EQ(table->sentenceCount(), 100u);
    // Of ids 1 to 150 the last hundred are 51 to 150, so the first sentence is message 51.
    EXPECT_EQ(table->sentenceAt(0).message->messageId, 51u);
}

TEST_F(Bubbles, TheWaitForOlderPagesEndsWithItsTable)
{
    // The reference is a live counter, taken before the table exists so that no notification is
    // missed.
    const int& forced = count(ModuleNames::CHAT, "checkPrevMessageCompleted");
    {
        auto window = make<Node>();
        auto table = make<ChatTableViewMgr>(window);
        // Starts the wait; the end of this block then drops the table and its window while the
        // wait is still running.
        table->tableScrollStart();
    }
    run(6);
    EXPECT_EQ(forced, 0) << "a table that is gone asks nothing";
}

TEST_F(Bubbles, OnlyTheSendersLatestVoiceShowsWhoGaveHimFlowers)
{
    auto& chat = proxy<ChatProxy>();
    const ChatMessage older{.messageId = 7,
                            .channel = CHANNEL_WORLD,
                            .messageType = CHAT_MESSAGE_VOICE,
                            .senderName = "Bo",
                            .voiceId = 7,
                            .voiceSeconds = 2};
    ChatMessage newer = older;
    // The two ids are kept equal, as in the older message. The sender stays Bo, which makes this
    // his latest voice.
    newer.messageId = newer.voiceId = 9;
    chat.pushChatMessage(older);
    chat.pushChatMessage(newer);
    // Ann is the giver and Bo the receiver of 4 flowers. Both voices are known to the proxy by
    // now, and the table is filled afterwards, so its sentences can take up the gift.
    chat.pushFlowerHistory("Ann", "Bo", 4);
    auto window = make<Node>();
    auto table = make<ChatTableViewMgr>(window);
    table->showChat({older, newer}, true);
    // The older voice gets no extra nodes, although its sender received the same flowers.
    EXPECT_TRUE(table->sentenceAt(0).nodes().empty());
    EXPECT_FALSE(table->sentenceAt(1).nodes().empty());
    EXPECT_GT(ChatTableViewCell::testItemHeight(table->sentenceAt(1), true),
              ChatTableViewCell::testItemHeight(table->sentenceAt(0), false));
}

} // namespace
