/*
 * Turns chat messages into the rows of a table with variable heights, and keeps them right as
 * messages arrive, older ones load and flower histories change. A message becomes a ChatSentence
 * with colour and parsed text; the row height is computed from that, before a cell exists, and a
 * reused cell later lays out title and bubble from the same sentence. m_sentences and m_rowSizes
 * run in parallel, so rows are added to and removed from both together before the table reloads.
 * Parsing depends on the shared line width that setViewSize sets, so the sizes must be known
 * before the first message.
 */
#include "Chat/View/Component/ChatTableViewMgr.h"

#include "Chat/ChatNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Chat/Model/SystemMsgParser.h"
#include "Chat/View/Component/ChatLayer.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/Layouts.h"
#include "Guild/Model/GuildProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "NationFight/Model/NationFightProxy.h"
#include "engine/base/Utf8.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/Label.h"
#include "net/service/NetRequest.h"

using namespace engine;
using namespace qv_proto;

namespace {

constexpr int kTableZ = 1001;
constexpr int kNameZ = 10;
// Marks the flower picture among a title's children, so that the next setTitle can find and remove
// it.
constexpr int kFlowerKingTag = 1668;
/// How long the table waits for older pages.
constexpr float kPrevPageWait = 5;
/// The players named in the line of who gave flowers.
constexpr std::size_t kMostFlowerSenders = 15;
// Counted in bytes, so a text of three-byte characters is cut after 340 of them.
constexpr std::size_t kMostFlowerTipBytes = 1022;
// How far the table may be from its end and still count as scrolled to the end.
constexpr float kAtTheEnd = 10;

constexpr Color kOwnText{0, 255, 0};
constexpr Color kLoudspeaker{249, 44, 121};
constexpr Color kOfficer{255, 209, 49};
constexpr Color kOwnGuildText{24, 250, 46};
constexpr Color kOthers{88, 204, 247};
constexpr Color kNationBadge{60, 114, 250};
constexpr Color kSystemBadge{159, 50, 253};

constexpr const char* kLoudspeakerMark = "allinternal/chat/chat_big_speak_icon.png";
constexpr const char* kKingTitle = "allinternal/chat/king_title.png";

float s(float points)
{
    return points * Global::g_scale;
}

/// The size of a row's title: the sender's badge and name.
float titleFontSize()
{
    // The 3 is added after scaling: at a scale of 0.5 the size is 23, not 21.5.
    return s(40) + 3;
}

bool isOwn(const ChatMessage& message)
{
    return message.senderId == PlayerProxy::ACTOR_ID;
}

bool hasTitle(const ChatMessage& message)
{
    return proxy<ChatProxy>().getNationTitle(message.senderNation, message.senderId) != ChatProxy::kNoTitle;
}

/// The sender's place in the guild, when he has one.
std::optional<int> guildPosition(const ChatMessage& message)
{
    const GuildActor* member = proxy<GuildProxy>().getMemberByRid(message.senderId);
    // A member whose title is -1 is treated like someone who is not in the guild.
    if (!member || member->title == -1)
        return std::nullopt;
    return member->title;
}

/// The colour of both title and text of a guild member.
Color guildColor(const ChatMessage& message, int position)
{
    // Positions below 2 get the officer's colour, and so does a holder of a nation title whatever
    // his position. From 2 upwards the colour only tells the player's own messages from those of
    // others.
    if (hasTitle(message) || position < 2)
        return kOfficer;
    return isOwn(message) ? kOwnGuildText : kOthers;
}

std::string formatted(std::string_view key, std::string_view table, const std::string& value)
{
    // A title has room for 126 bytes.
    constexpr std::size_t kMostTitleBytes = 126;
    std::string text = tr(key, table, value);
    // A text that is too long is dropped whole rather than cut: 126 bytes pass, 127 give an empty
    // title.
    return text.size() > kMostTitleBytes ? std::string() : text;
}

/// A member's rank in the guild, after his nation in brackets; a member of no nation shows his rank alone.
std::string guildBadge(int position, const std::string& nation)
{
    std::string badge = formatted(fmt::format("Title_Chat_{}", position), "Guild", nation);
    // An empty nation leaves its brackets in the translated text, so "[] Member" is shortened to
    // "Member".
    if (constexpr std::string_view kNoNation = "[] "; nation.empty() && badge.starts_with(kNoNation))
        badge.erase(0, kNoNation.size());
    return badge;
}

} // namespace

bool ChatTitleItem::init()
{
    const float size = titleFontSize();
    m_badge = Label::create("", LabelChatNode::fontName, size);
    m_name = Label::create("", LabelChatNode::fontName, size);
    // Anchored at the lower left, so the positions set in setTitle are left edges and widths can
    // simply be added up.
    for (Label* label : {m_badge.get(), m_name.get()})
        label->setAnchor({0, 0});
    addChild(m_badge);
    addChild(m_name, kNameZ);
    m_line = make<DrawNode>();
    addChild(m_line);
    return true;
}

// Makes the sprite at first need and keeps it for later messages. Picture and anchor count only on
// that first call; a mark whose picture varies has to be given the new one by the caller.
Sprite& ChatTitleItem::mark(Ref<Sprite>& sprite, std::string_view picture, Vec2 anchor)
{
    if (!sprite) {
        sprite = Sprite::create(picture);
        sprite->setAnchor(anchor);
        addChild(sprite);
    }
    return *sprite;
}

void ChatTitleItem::setTitle(const ChatMessage& message)
{
    // A cell is reused for other messages, so what the last one left behind is cleared or hidden
    // before anything is set.
    m_badge->setText("");
    m_name->setText("");
    if (m_loudspeaker)
        m_loudspeaker->setVisible(false);
    const int channel = message.channel;
    const std::string nation = NationProxy::getNationName(message.senderNation);
    // A speaker of no nation has no badge, rather than an empty pair of brackets.
    if (!nation.empty() && (channel == CHANNEL_WORLD || channel == CHANNEL_NATION || channel == CHANNEL_WORLD_SPEAKER ||
                            channel == CHANNEL_NATION_SPEAKER))
        m_badge->setText(formatted("nationTitle", "chat", nation));
    m_name->setText(formatted("chaterSaid", "chat", message.senderName));

    const bool titled = hasTitle(message);
    // The order of the cases decides: the loudspeaker comes before the nation title, so a king who
    // uses one is shown in the loudspeaker's colour.
    if (channel == CHANNEL_GUILD) {
        if (const auto position = guildPosition(message)) {
            m_badge->setText(guildBadge(*position, nation));
            const Color both = guildColor(message, *position);
            m_badge->setColor(both);
            m_name->setColor(both);
        }
    } else if (channel == CHANNEL_WORLD_SPEAKER || channel == CHANNEL_NATION_SPEAKER) {
        m_badge->setColor(kLoudspeaker);
        m_name->setColor(kLoudspeaker);
        mark(m_loudspeaker, kLoudspeakerMark, {0.5f, 0.25f}).setVisible(true);
    } else if (channel == CHANNEL_SYSTEM) {
        m_badge->setColor(kSystemBadge);
    } else if (titled) {
        m_badge->setColor(kOfficer);
        m_name->setColor(kOfficer);
    } else if (isOwn(message)) {
        // In the nation channel the badge keeps its own colour even for the player's messages;
        // only the name turns to his colour.
        m_badge->setColor(channel == CHANNEL_NATION ? kNationBadge : kOwnGuildText);
        m_name->setColor(kOwnGuildText);
    } else {
        m_badge->setColor(channel == CHANNEL_NATION ? kNationBadge : kOthers);
        m_name->setColor(kOthers);
    }

    auto& chat = proxy<ChatProxy>();
    const bool king = chat.getNationTitle(message.senderNation, message.senderId) == ChatProxy::kKing;
    if (m_kingRepeat)
        m_kingRepeat->setVisible(false);
    if (m_kingTerm)
        m_kingTerm->setVisible(false);
    if (king)
        mark(m_kingTitle, kKingTitle, {0.5f, 0.1f})
            .setPosition(m_badge->contentSize().width * 0.5f, m_badge->contentSize().height);
    // Hides the mark that an earlier king left in this cell. A cell that never showed a king has
    // no such sprite.
    if (m_kingTitle)
        m_kingTitle->setVisible(king);

    m_badge->setPosition(0, 0);
    // Without a badge the name starts at the left edge, otherwise 13 scaled points after the
    // badge.
    m_name->setPosition(m_badge->text().empty() ? 0 : m_badge->contentSize().width + s(13), 0);
    float end = m_name->position().x + m_name->contentSize().width;
    if (m_loudspeaker && m_loudspeaker->isVisible()) {
        m_loudspeaker->setPosition(end + s(20), m_name->contentSize().height * 0.5f);
        // The picture is anchored at its middle, so only half its width lies beyond its position.
        end = m_loudspeaker->position().x + m_loudspeaker->contentSize().width * 0.5f;
    }
    // There are pictures for two to five terms; a king in his first term, or past his fifth, shows
    // the plain title.
    if (const int terms = chat.getKingCount(message.senderNation, message.senderId); king && terms >= 2 && terms <= 5) {
        Sprite& term = mark(m_kingTerm, fmt::format("UI/all_string/king_last_time_{}.png", terms), {0.5f, 0.1f});
        // mark ignores its picture once the sprite exists, so a cell that showed two terms and now
        // shows three needs the image set here.
        term.setImage(fmt::format("UI/all_string/king_last_time_{}.png", terms));
        term.setPosition(end + s(20), 0);
        term.setVisible(true);
        Sprite& repeat = mark(m_kingRepeat, "UI/all_string/king_lianba.png", {0, 0.1f});
        repeat.setPosition(term.position().x + term.contentSize().width * 0.5f, 0);
        repeat.setVisible(true);
    }

    if (Node* flower = childByTag(kFlowerKingTag))
        flower->removeFromParent();
    // The flower sits above the badge where the king's mark would be, so holders of a nation title
    // go without it. The test for 0 keeps a message without a sender from matching a guild that
    // has no flower king.
    if (channel == CHANNEL_GUILD && !titled && proxy<GuildProxy>().flowerKingRid == message.senderId &&
        message.senderId != 0) {
        auto flower = Sprite::create("UI/guild/guild_flower_icon.png");
        flower->setTag(kFlowerKingTag);
        flower->setAnchor({0.5f, 0});
        flower->setPosition(m_badge->contentSize().width * 0.5f, m_badge->contentSize().height);
        addChild(flower);
    }
    setContentSize({end, m_name->contentSize().height});
}

void ChatTitleItem::setTitleLine(bool shown)
{
    // Cleared in either case: this is what removes the line when shown is false, and it keeps
    // repeated calls from drawing lines over each other.
    m_line->clear();
    if (!shown || m_name->text().empty())
        return;
    const float right = m_name->position().x + m_name->contentSize().width - s(30);
    m_line->addLine({s(10), -s(5)}, {right, -s(5)}, 2, m_name->color().withAlpha(255));
}

// The area is larger than the name, to make it easier to hit. A name 100 wide and 20 high answers
// from -50 to 150 across and from -20 to 40 upwards. An empty name is never hit.
bool ChatTitleItem::isSenderNameIntouch(const Touch& touch) const
{
    if (m_name->text().empty())
        return false;
    const Size size = m_name->contentSize();
    const Vec2 at = m_name->toLocal(touch.location());
    return Rect(-size.width / 2, -size.height, 2 * size.width, 3 * size.height).contains(at);
}

Vec2 ChatTitleItem::getTitileEndPos() const
{
    const Size size = m_name->contentSize();
    // A point in world space, slightly before the end of the name; ChatLayer converts it to its
    // own space for the popup.
    return toWorld(m_name->position() + Vec2{size.width - s(15), 0.4f * size.height});
}

float ChatTableViewCell::nameHeight()
{
    // Computed once and kept, so Global::g_scale must have its final value before the first row is
    // measured.
    static const float height = titleFontSize();
    return height;
}

// Gives the height of a row without building its cell, so it has to be kept in step with the
// layout in setSentence. At scale 1, where the title is 43 high, a text of height 100 gives 100 +
// 24 + 40 + 43 = 207 and a system message of that height 156. A voice gives 247, or 285 with a
// flower line of 30.
float ChatTableViewCell::testItemHeight(const ChatSentence& sentence, bool withFlowerTips)
{
    // Cut to whole points: at a scale of 0.99 the 39.6 becomes 39.
    const float t = static_cast<float>(static_cast<int>(s(40)));
    const float h = sentence.size().height;
    const ChatMessage& message = *sentence.message;
    if (message.channel == CHANNEL_SYSTEM)
        return h + s(16) + t;
    if (message.messageType == CHAT_MESSAGE_VOICE)
        return s(164) + t + nameHeight() + (withFlowerTips ? s(8) + h : 0);
    return h + s(24) + t + nameHeight();
}

void ChatTableViewCell::setSentence(const ChatSentence& sentence)
{
    const ChatMessage& message = *sentence.message;
    m_senderId = message.senderId;
    m_sentence = sentence;
    // The bubble is kept while the kind of message stays the same and replaced when the cell is
    // reused for another kind.
    if (!m_bubble || m_bubble->kind() != message.messageType) {
        if (m_bubble)
            m_bubble->removeFromParent();
        // A kind that has no bubble shows none, but its row still names its own sender.
        m_bubble = BubbleFactory::createBubble(message);
        if (m_bubble)
            addChild(m_bubble);
    }
    if (m_bubble) {
        // Filled before its height is read below, since the title is placed on top of it. It gets
        // the cell's own copy of the sentence, not the caller's.
        m_bubble->initBubble(m_sentence);
        m_bubble->setAnchor({0, 0});
    }
    if (!m_title) {
        m_title = make<ChatTitleItem>();
        addChild(m_title);
    }
    const float bubbleHeight = m_bubble ? m_bubble->contentSize().height : 0;
    // System messages have no title; their bubble also starts further left, at 40 instead of 80.
    const bool titled = message.channel != CHANNEL_SYSTEM;
    m_title->setVisible(titled);
    if (titled) {
        m_title->setTitle(message);
        m_title->setPosition(s(40), bubbleHeight + s(8));
    }
    if (m_bubble)
        m_bubble->setPosition(titled ? s(80) : s(40), 0);
}

bool ChatTableViewCell::isSenderTouched(const Touch& touch) const
{
    return m_title && m_title->isVisible() && m_title->isSenderNameIntouch(touch);
}

bool ChatTableViewCell::isChatSentenceTouched(const Touch& touch) const
{
    // Only a text bubble can have links. For another kind, or for no bubble, the cast gives null
    // and the answer is false.
    const auto* text = dynamic_cast<const ChatSentenceBubble*>(m_bubble.get());
    return text && text->isLinkItemTouch(touch);
}

Vec2 ChatTableViewCell::getTitileEndPos() const
{
    return m_title ? m_title->getTitileEndPos() : toWorld({});
}

void ChatTableViewCell::setTitleLineVisible(bool shown)
{
    if (m_title)
        m_title->setTitleLine(shown);
}

ChatTableViewMgr::ChatTableViewMgr(Node* chatWindow)
{
    // A size to start with, until ChatLayer passes that of the chat window to setViewSize.
    m_viewSize = {s(1200), s(1400)};
    m_table = VariableCellTableView::create(this, m_viewSize);
    m_table->setDelegate(this);
    m_table->setVerticalFillOrder(FillOrder::TopDown);
    m_table->setAnchor({0, 0});
    chatWindow->addChild(m_table, kTableZ);
    m_table->reloadData();
    // The rows are made in the frame in which the channel's messages arrive. Meanwhile the workers measure the
    // characters of their titles and texts, and decode the pictures that they show.
    for (const float size : {titleFontSize(), static_cast<float>(LabelChatNode::fontSize)})
        measurePrintableAhead(*FontCache::instance().find(LabelChatNode::fontName, size));
    std::vector<std::string> pictures = SoundBubble::pictureFiles();
    pictures.insert(pictures.end(), {kLoudspeakerMark, kKingTitle});
    TextureCache::instance().decodeAhead(pictures, this);
}

ChatTableViewMgr::~ChatTableViewMgr()
{
    // The wait for older pages must not outlive the table.
    unscheduleAll();
}

void ChatTableViewMgr::setViewSize(Size size)
{
    m_viewSize = size;
    m_table->setContentSize(size);
    // Shared by whatever parses chat text, and read from m_maxRect, so setTemplateRects has to be
    // called first. Sentences parsed earlier keep their old line breaks.
    LineControl::VIEW_MAX_WIDTH = static_cast<int>(m_maxRect.size.width);
}

void ChatTableViewMgr::setPosition(Vec2 position)
{
    m_table->setPosition(position);
}

void ChatTableViewMgr::setTemplateRects(Rect minimum, Rect maximum)
{
    m_minRect = minimum;
    m_maxRect = maximum;
}

void ChatTableViewMgr::setScrollBar(ScrollBarLayer* bar)
{
    m_scrollBar = bar;
    showScrollBar();
}

void ChatTableViewMgr::showScrollBar()
{
    if (m_scrollBar)
        m_scrollBar->setVisible(!m_sentences.empty());
}

// The colours are set in rising order of weight: own text, then loudspeaker, then guild position,
// where the later one replaces the earlier. A voice is given no parsed text here; showChat and
// refreshFlowerSender may add its flower line.
ChatSentence ChatTableViewMgr::makeSentence(const ChatMessage& message) const
{
    ChatSentence sentence;
    sentence.message = message;
    sentence.viewSize = m_viewSize;
    if (isOwn(message) && message.messageType != CHAT_MESSAGE_VOICE)
        sentence.defaultColor = kOwnText;
    if (message.channel == CHANNEL_WORLD_SPEAKER || message.channel == CHANNEL_NATION_SPEAKER)
        sentence.defaultColor = kLoudspeaker;
    if (message.channel == CHANNEL_GUILD)
        if (const auto position = guildPosition(message))
            sentence.defaultColor = guildColor(message, *position);
    std::string text = message.text;
    // A system message that the parser cannot turn into channel text is shown as it came.
    if (message.channel == CHANNEL_SYSTEM)
        text = SystemMsgParser::replaceSysMsgToChannelShow(message.text).value_or(message.text);
    if (message.messageType == CHAT_MESSAGE_TEXT)
        sentence.parseMessage(text, 0);
    else if (message.messageType == CHAT_MESSAGE_LAMP)
        sentence.parseMessage(text, static_cast<int>(static_cast<float>(LineControl::VIEW_MAX_WIDTH) + s(60)));
    return sentence;
}

// Adds one row below the others, except for loudspeakers still in effect, and then either scrolls
// to the end or keeps the view where the player is reading.
void ChatTableViewMgr::addNewChat(const ChatMessage& message)
{
    // At the limit the oldest row makes room, in both lists, so that an index still means the same
    // message in each.
    if (m_sentences.size() >= kMostSentences) {
        m_sentences.erase(m_sentences.begin());
        m_rowSizes.erase(m_rowSizes.begin());
    }
    // While the rows did not fill the view, the newest has to stay in sight as much as at the end of a full one.
    float rowsHeight = 0;
    for (const Size& row : m_rowSizes)
        rowsHeight += row.height;
    const bool filledTheView = rowsHeight > m_table->viewSize().height;
    // Loudspeakers still in effect stay at the bottom in the order they came, and a new one joins them last.
    std::ptrdiff_t pinned = 0;
    // Counts the loudspeakers in effect from the bottom up. With rows A, B, L1, L2, the last two
    // in effect, a plain message C finds 2 and lands between B and L1. For a loudspeaker in effect
    // the count stays 0 and it goes last.
    if (!ChatMessage::isBigSpeakChatInEffect(message))
        while (static_cast<std::size_t>(pinned) + 1 < m_sentences.size() &&
               ChatMessage::isBigSpeakChatInEffect(*m_sentences.rbegin()[pinned].message))
            ++pinned;
    ChatSentence sentence = makeSentence(message);
    const float height = ChatTableViewCell::testItemHeight(sentence, false);
    m_sentences.insert(m_sentences.end() - pinned, std::move(sentence));
    m_rowSizes.insert(m_rowSizes.end() - pinned, Size{m_viewSize.width, height});

    // Taken before the reload, which changes the range of offsets that this is compared with.
    const Vec2 before = m_table->contentOffset();
    const bool atTheEnd = std::abs(before.y - m_table->maxContainerOffset().y) <= kAtTheEnd;
    if (atTheEnd || !filledTheView || isOwn(message)) {
        m_table->reloadDataAtEnd();
    } else { // The rows in sight stay where they are.
        m_table->reloadData();
        // The new row shifts the content by its height, so the offset moves by as much: -300
        // becomes -380 for a row of 80. If the lowest allowed offset is -350, it stops there.
        m_table->setContentOffset({before.x, std::max(before.y - height, m_table->minContainerOffset().y)});
    }
    showScrollBar();
    enableLoading();
}

// Replaces what is shown with the newest messages of the list, at most kMostSentences of them.
// Callers pass the full list of what should be visible, not just an addition.
void ChatTableViewMgr::showChat(const std::vector<ChatMessage>& messages, bool scrollToEnd)
{
    m_sentences.clear();
    m_rowSizes.clear();
    // The surplus is skipped at the front, where the oldest messages are: with a limit of 100, a
    // list of 130 would start at index 30.
    const std::size_t first = messages.size() > kMostSentences ? messages.size() - kMostSentences : 0;
    auto& chat = proxy<ChatProxy>();
    for (std::size_t i = first; i < messages.size(); ++i) {
        const ChatMessage& message = messages[i];
        ChatSentence sentence = makeSentence(message);
        bool flowerLine = false;
        // The line of who gave flowers belongs to the latest voice of that sender only, and the
        // row must be measured with it or the line would have no room.
        if (message.messageType == CHAT_MESSAGE_VOICE)
            if (const FlowerHistoryVO* history = chat.getFlowerHistory(message.senderName);
                history && chat.isLatestVoiceMsg(message.messageId, message.senderName)) {
                sentence.parseMessage(parserFlowerTips(history), 0);
                flowerLine = true;
            }
        const float height = ChatTableViewCell::testItemHeight(sentence, flowerLine);
        m_sentences.push_back(std::move(sentence));
        m_rowSizes.push_back({m_viewSize.width, height});
    }
    if (scrollToEnd)
        m_table->reloadDataAtEnd();
    else
        m_table->reloadData();
    showScrollBar();
    enableLoading();
}

void ChatTableViewMgr::clearChat()
{
    m_sentences.clear();
    m_rowSizes.clear();
    m_table->reloadDataAtEnd();
}

void ChatTableViewMgr::enableLoading()
{
    // A full table asks for no more: showChat keeps the newest messages, so an older page would be
    // cut off again at once.
    m_table->setHasExtraData(proxy<ChatProxy>().hasExtraPrevChatMsg() && m_sentences.size() < kMostSentences);
}

void ChatTableViewMgr::tableScrollStart()
{
    auto& chat = proxy<ChatProxy>();
    // A player without a nation has no nation messages to wait for, so loading ends at once,
    // without a request or a timer.
    if (chat.curChannel == CHANNEL_NATION && !NationProxy::isNation(proxy<NationProxy>().m_nationType)) {
        m_table->loadExtraCompleted();
        return;
    }
    logDebug("loading chat data");
    // Started before the request goes out, so that the answer finds a timer to cancel.
    scheduleOnce(&ChatTableViewMgr::prevPageTimedOut, kPrevPageWait);
    chat.getPrevMsgReq();
}

void ChatTableViewMgr::setLoadPrevMessageCompleted(const std::vector<ChatMessage>& messages)
{
    // Otherwise prevPageTimedOut would still fire after the answer and clear the rows just loaded.
    unschedule(&ChatTableViewMgr::prevPageTimedOut);
    m_sentences.clear();
    m_rowSizes.clear();
    if (!messages.empty()) {
        // Read before showChat reloads the table and put back afterwards, so that loading does not
        // throw the player to another place.
        const Vec2 offset = m_table->contentOffset();
        showChat(messages, false);
        m_table->setContentOffset(offset);
    }
    m_table->loadExtraCompleted();
    enableLoading();
}

void ChatTableViewMgr::prevPageTimedOut()
{
    logInfo("getPrevMsg TimeOut!");
    setLoadPrevMessageCompleted({});
    // Sent after the table has been released from loading, so receivers find it ready for another
    // try.
    mvc::send(ModuleNames::CHAT, ChatNotifications::CHECK_PREV_MESSAGE_COMPLETED, true);
}

std::string ChatTableViewMgr::parserFlowerTips(const FlowerHistoryVO* history)
{
    if (!history)
        return {};
    // The names are taken from a copy, which leaves the caller's history as it is.
    FlowerHistoryVO sorted = *history;
    std::vector<std::string> names = sorted.getSenderPlayers();
    if (names.size() > kMostFlowerSenders)
        names.resize(kMostFlowerSenders);
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ",") + name;
    // The total comes from the whole history, so with 20 senders the line names 15 but counts the
    // flowers of all.
    const std::string tips = tr("flowerSenderTips", "chat", joined, history->receiverName, history->getTotalCount());
    std::string cut(utf8::cutToBytes(tips, kMostFlowerTipBytes));
    logDebug("{}", cut);
    return cut;
}

// Works in three steps: new texts and heights for the receiver's voices, then the cells that exist
// for voice rows, and last the table's own sizes. The table asks for heights through
// cellSizeForIndex, so m_rowSizes has to be up to date before the last step.
void ChatTableViewMgr::refreshFlowerSender(const FlowerHistoryVO& history)
{
    logDebug("flowerHistoryVo targetPlayer:{}", history.receiverName);
    auto& chat = proxy<ChatProxy>();
    const std::string tips = parserFlowerTips(&history);
    for (std::size_t i = 0; i < m_sentences.size(); ++i) {
        ChatSentence& sentence = m_sentences[i];
        const ChatMessage& message = *sentence.message;
        if (message.messageType != CHAT_MESSAGE_VOICE || message.senderName != history.receiverName)
            continue;
        sentence.parseMessage(tips, 0);
        const bool latest = chat.isLatestVoiceMsg(message.messageId, message.senderName);
        m_rowSizes[i].height = ChatTableViewCell::testItemHeight(sentence, latest);
    }
    // Every row in sight that shows a voice, wherever the table is scrolled.
    for (int i = 0; i < static_cast<int>(m_sentences.size()); ++i)
        if (auto* cell = dynamic_cast<ChatTableViewCell*>(m_table->cellAtIndex(i));
            cell && m_sentences[static_cast<std::size_t>(i)].message->messageType == CHAT_MESSAGE_VOICE)
            cell->setSentence(m_sentences[static_cast<std::size_t>(i)]);
    m_table->dynamicUpdateItemSize();
}

void ChatTableViewMgr::clearTitleLine()
{
    // Walks all rows because the underlined one is not remembered; rows without a cell are passed
    // over by the cast.
    for (int i = 0; i < static_cast<int>(m_sentences.size()); ++i)
        if (auto* cell = dynamic_cast<ChatTableViewCell*>(m_table->cellAtIndex(i)))
            cell->setTitleLineVisible(false);
}

Ref<TableViewCell> ChatTableViewMgr::tableCellAtIndex(VariableCellTableView* table, int index)
{
    // A reused cell still carries its last message, so setSentence has to overwrite or hide
    // everything that differs between messages.
    Ref<ChatTableViewCell> cell = table->dequeueCell<ChatTableViewCell>();
    if (!cell)
        cell = make<ChatTableViewCell>();
    const auto at = static_cast<std::size_t>(index);
    cell->setSentence(m_sentences[at]);
    // The same size that cellSizeForIndex reports, so the cell and its slot in the table agree.
    cell->setContentSize(m_rowSizes[at]);
    return cell;
}

Size ChatTableViewMgr::cellSizeForTable(VariableCellTableView*)
{
    // One nominal size for the table as a whole; the real heights come from cellSizeForIndex.
    return {100, s(120)};
}

Size ChatTableViewMgr::cellSizeForIndex(VariableCellTableView*, int index)
{
    return m_rowSizes[static_cast<std::size_t>(index)];
}

Ref<QCCTableViewLoadingItem> ChatTableViewMgr::tableOnloadingItem()
{
    // Read from the layout once and then handed out again for each later load.
    if (!m_loadingItem)
        m_loadingItem = readLayout<ChatLoadingItemLayer>("social_chat_loading_item.ccbi");
    return m_loadingItem;
}

// The table tells which row was tapped but not where, so the touch stored by
// ChatLayer::onTouchBegan decides between name and link. The name is tried first, as its enlarged
// area can overlap the text.
void ChatTableViewMgr::tableCellTouched(VariableCellTableView*, TableViewCell* touched)
{
    auto* cell = dynamic_cast<ChatTableViewCell*>(touched);
    // A sender id of 0 means there is no player to ask about, so the tap is ignored, links
    // included.
    if (!cell || cell->senderId() == 0)
        return;
    if (cell->isSenderTouched(m_lastTouch)) {
        cell->setTitleLineVisible(true);
        if (m_nameTapped)
            m_nameTapped(cell->getTitileEndPos(), cell->senderId());
        // The question is noted only if the request really went out; otherwise an answer would be
        // expected that never comes.
        if (NetRequest::sendQueryPlayerExtraInfoReq(cell->senderId()))
            proxy<NationFightProxy>().noteForeignQuestion();
    } else if (cell->isChatSentenceTouched(m_lastTouch)) {
        mvc::send(ModuleNames::CHAT, ChatNotifications::CHAT_SENTENCE_TOUCHED, *cell->sentence().message);
    }
}

void ChatTableViewMgr::scrollViewDidScroll(ScrollView* view)
{
    // The table can scroll before setScrollBar has been called, or without a bar at all.
    if (m_scrollBar)
        m_scrollBar->scrollViewDidScroll(view);
}
