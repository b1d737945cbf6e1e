/*
 * Lays out and runs the private chat screen, from its speech bubbles up to the input bar. onLoaded
 * takes font, line height and bubble limits from the layout's nodes, so it must run before the
 * first message is added. onEnter shows the partner, then asks the mediator for the cached
 * messages, which come back through addNewChat. The line manager parses each message, stores its
 * row size and reloads its table; the table then fills reused cells, which size their bubbles
 * around the text. Typed text leaves as a CHAT_SUBMIT notification.
 */
#include "Friend/View/FriendChatLayer.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/Chat/ChatEditBoxInputBar.h"
#include "Common/UI/Chat/ChatEmojiLayer.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Friend/FriendNotifications.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "engine/layout/Binder.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

#include <optional>

using namespace engine;
using ombrel_kbr::textOf;

namespace {

/// A private message is carried by 125's 200 bytes, of which the last ends the text.
constexpr std::size_t kMostTaggedBytes = 199;
// Row of the error text that is floated when the player sends an empty message.
constexpr int kEmptyMessageRow = 18001;
constexpr float kPortraitScale = 0.7f;

// Turns a design length into one for this screen: with g_scale at 1.5, scaled(40) gives 60.
float scaled(float length)
{
    return length * Global::g_scale;
}

/// The height that a message node's runs take up, in its own space. A line is as tall as the chat's input, and its
/// text stands on the line's foot, so this is less than the laid-out height.
std::optional<Rect> drawnExtent(const Node& message)
{
    // Stays empty if the message has no runs at all, in which case initBubble falls back on the
    // size of the text.
    std::optional<Rect> extent;
    for (const Ref<Node>& lines : message.children()) {
        for (const Ref<Node>& run : lines->children()) {
            Rect box = run->boundingBox();
            // A run's box is given in the space of its line node; adding the line's position
            // brings it into the message's space, so that boxes from different lines can be
            // united.
            box.origin = box.origin + lines->position();
            extent = extent ? extent->united(box) : box;
        }
    }
    return extent;
}

} // namespace

// A bubble

void SentenceBubble::initBubble(const ChatSentence& sentence, Rect smallest, Rect largest)
{
    // A sentence without private chat data counts as the other side's.
    const bool own = sentence.privateChat && sentence.privateChat->isOwn;
    // A cell is reused for other messages, so initBubble may run many times on one bubble: the old
    // text and frame are taken out first, while the arrow stays and only changes its texture.
    if (m_message)
        m_message->removeFromParent();
    // The node is built from a copy, since the caller's sentence is const and stays in the
    // manager's list.
    ChatSentence laidOut = sentence;
    m_message = laidOut.createMessageNode();
    const Size text = sentence.size();
    const std::string arrow =
        own ? "allinternal/chat/bubble_arrow_self.png" : "allinternal/chat/bubble_arrow_other.png";
    if (!m_arrow) {
        m_arrow = Sprite::create(arrow);
        addChild(m_arrow, 11);
    } else {
        m_arrow->setTexture(Sprite::create(arrow)->texture());
    }
    const float arrowWidth = m_arrow->contentSize().width;
    const float padX = scaled(40), padY = scaled(20);
    // An emoji's picture stands taller than its line: the frame holds what is drawn, not only the lines.
    const std::optional<Rect> extent = m_message ? drawnExtent(*m_message) : std::nullopt;
    const float drawnHeight = extent ? std::max(text.height, extent->size.height) : text.height;
    // With g_scale 1, a text 300 wide and an arrow 20 wide, the bubble is 80 + 300 + 20 = 400
    // wide.
    Size size{padX * 2 + text.width + arrowWidth, padY * 2 + drawnHeight};
    // std::clamp needs its upper bound to be no less than the lower one, hence the inner max.
    // Height has a lower bound only, so a long message grows downwards in lines and is not cut.
    size.width = std::clamp(size.width, smallest.size.width, std::max(largest.size.width, smallest.size.width));
    size.height = std::max(size.height, smallest.size.height);

    if (m_frame)
        m_frame->removeFromParent();
    m_frame = NineSlice::create(own ? "allinternal/common/duihuakuang_1.png" : "allinternal/common/duihuakuang_2.png");
    m_frame->setInsets({.left = padX, .top = padY, .right = padX, .bottom = padY});
    // The frame leaves the arrow's width free on one side; 400 with an arrow of 20 gives a frame
    // of 380.
    m_frame->setContentSize({size.width - arrowWidth, size.height});
    addChild(m_frame, 0);
    if (m_message)
        addChild(m_message, 10);

    // The message node's last line stands at its y 0, the others above it; what is drawn of them is centred.
    float lastLineY = (size.height - text.height) / 2 + text.height - LineControl::DEFAULT_LINE_HEIGHT;
    // Taking off the extent's origin centres what is drawn. In a bubble 200 high, an extent 120
    // high that begins at -80 gives 40 + 80 = 120, the same as the fallback above for three lines
    // of 40.
    if (extent)
        lastLineY = (size.height - extent->size.height) / 2 - extent->origin.y;
    // Own messages have the arrow on the right edge and the text directly after the left padding;
    // for the others the arrow is on the left, so text and frame move right to make room for it.
    if (own) {
        if (m_message)
            m_message->setPosition({padX, lastLineY});
        m_frame->setPosition({(size.width - arrowWidth) / 2, size.height / 2});
        m_arrow->setAnchor({1, 0.5f});
        m_arrow->setPosition({size.width, size.height / 2});
    } else {
        if (m_message)
            m_message->setPosition({padX + arrowWidth, lastLineY});
        m_frame->setPosition({(size.width + arrowWidth) / 2, size.height / 2});
        m_arrow->setAnchor({0, 0.5f});
        m_arrow->setPosition({0, size.height / 2});
    }
    setContentSize(size);
}

// A line

FriendChatTableViewCell::FriendChatTableViewCell(Rect smallest, Rect largest) : m_smallest(smallest), m_largest(largest)
{
    m_portrait = Sprite::create("UI/common/touxiang.png");
    m_portrait->setScale(kPortraitScale);
    addChild(m_portrait, 100);
    setAnchor({0, 0});
}

// Must come before setSize, which reads the bubble and the side that are set here. The sentence
// must carry private chat data, as it is dereferenced unchecked; addNewChat puts it there.
void FriendChatTableViewCell::setSentence(const ChatSentence& sentence)
{
    if (!m_bubble) {
        m_bubble = make<SentenceBubble>();
        addChild(m_bubble);
    }
    m_bubble->initBubble(sentence, m_smallest, m_largest);
    const ChatVO& message = *sentence.privateChat;
    m_own = message.isOwn;
    int avatar = message.avatar;
    // A message that carries avatar 0 takes the picture from the sender's friend record. If there
    // is no such record either, showHead is given 0.
    if (const ActorFriendInfoEx* writer = proxy<FriendProxy>().getFriendInfo(message.senderId); avatar == 0 && writer)
        avatar = writer->avatar;
    CharacterSourceUtil::showHead(m_portrait, static_cast<std::uint32_t>(avatar));
}

void FriendChatTableViewCell::setSize(Size size)
{
    setContentSize(size);
    // contentSize does not include the node's scale, so the portrait's width on screen is worked
    // out by hand.
    const float portraitWidth = m_portrait->contentSize().width * kPortraitScale;
    const float bubbleY = (size.height - m_bubble->contentSize().height) / 2;
    // Example with g_scale 1, a row 1000 wide and a portrait 140 wide on screen: an own portrait
    // has its right edge at 950 and the bubble ends at 950 - 140 - 20 = 790. The partner's side
    // mirrors this from the left, with the bubble starting at 210.
    if (m_own) {
        m_portrait->setAnchor({1, 0.5f});
        m_portrait->setPosition({size.width - scaled(50), size.height / 2});
        m_bubble->setAnchor({1, 0});
        m_bubble->setPosition({m_portrait->position().x - portraitWidth - scaled(20), bubbleY});
    } else {
        m_portrait->setAnchor({0, 0.5f});
        m_portrait->setPosition({scaled(50), size.height / 2});
        m_bubble->setAnchor({0, 0});
        m_bubble->setPosition({m_portrait->position().x + portraitWidth + scaled(20), bubbleY});
    }
}

// The lines

FriendChatTableViewMgr::FriendChatTableViewMgr(Node* chatWindow)
{
    // A provisional size, replaced as soon as FriendChatLayer::onLoaded calls setViewSize. The
    // manager adds itself to the chat window, so the caller only has to keep a reference.
    m_table = VariableCellTableView::create(this, {1200, 1400});
    chatWindow->addChild(this, 1001);
    addChild(m_table);
}

void FriendChatTableViewMgr::setBubbleRects(Rect smallest, Rect largest)
{
    m_smallest = smallest;
    m_largest = largest;
    // A static limit shared by all users of LineControl. Of the 120 taken off, 80 is the bubble's
    // padding on both sides and 40 is left for the arrow: at g_scale 1, a largest width of 700
    // leaves 580 for text.
    LineControl::VIEW_MAX_WIDTH = static_cast<int>(largest.size.width - scaled(120));
}

void FriendChatTableViewMgr::setViewSize(Size size)
{
    m_viewSize = size;
    m_table->setViewSize(size);
}

void FriendChatTableViewMgr::setScrollBar(ScrollBarLayer* scrollBar)
{
    m_scrollBar = scrollBar;
    m_table->setScrollDelegate(scrollBar);
}

// Needs setBubbleRects and setViewSize to have been called, because the view size goes into the
// sentence and into the row's width.
void FriendChatTableViewMgr::addNewChat(const ChatVO& message)
{
    // Trimming in one go means that it happens rarely: with 30 lines stored, the oldest 22 go, and
    // the new one makes 9. Both vectors lose the same range, or sizes would no longer match their
    // sentences.
    if (m_sentences.size() >= kMostLines) {
        const auto dropped = static_cast<std::ptrdiff_t>(m_sentences.size() - kLinesKept);
        m_sentences.erase(m_sentences.begin(), m_sentences.begin() + dropped);
        m_sizes.erase(m_sizes.begin(), m_sizes.begin() + dropped);
    }
    ChatSentence& sentence = m_sentences.emplace_back();
    sentence.privateChat = message;
    sentence.viewSize = m_viewSize;
    const Size text = sentence.parseMessage(message.text);
    // Padding, text and some space between rows, but at least room for the portrait's row. At
    // g_scale 1, a text 40 high gives 120 and is raised to 195, while one 130 high gives 210.
    const float height = std::max(scaled(20) + scaled(20) + text.height + std::floor(scaled(40)), scaled(195));
    m_sizes.push_back({m_viewSize.width, height});
    // The sentence and its size are both stored by now, since the table reads the row count and
    // sizes from these vectors.
    m_table->reloadDataAtEnd();
    if (const auto bar = m_scrollBar.lock())
        bar->setVisible(!m_sentences.empty());
}

// A reused cell still holds its former message, so sentence and size are both set each time, in
// that order.
Ref<TableViewCell> FriendChatTableViewMgr::tableCellAtIndex(VariableCellTableView* table, int index)
{
    Ref<FriendChatTableViewCell> cell = table->dequeueCell<FriendChatTableViewCell>();
    if (!cell)
        cell = make<FriendChatTableViewCell>(m_smallest, m_largest);
    cell->setSentence(m_sentences[index]);
    cell->setSize(m_sizes[index]);
    return cell;
}

// The screen

void FriendChatLayer::bind(Binder& layout)
{
    layout.member("inputAreaNode", m_inputAreaNode);
    layout.member("shadowNode", m_shadowNode);
    layout.member("chatWindow", m_chatWindow);
    layout.member("inputBox", m_inputBox);
    layout.member("senderNameTips", m_senderNameTips);
    layout.member("nameLabel", m_nameLabel);
    layout.member("levelLabel", m_levelLabel);
    layout.member("nationLabel", m_nationLabel);
    layout.member("hpLabel", m_hpLabel);
    layout.member("combatForceLabel", m_combatForceLabel);
    layout.member("rankLabel", m_rankLabel);
    layout.member("scrollBar", m_scrollBar);
    layout.member("minRect", m_minRect);
    layout.member("maxRect", m_maxRect);
    layout.member("emojiView", m_emojiView);
    layout.selector("onHomeClick", &FriendChatLayer::navigate);
    layout.selector("onChangeClick", &FriendChatLayer::goBack);
    layout.selector("onFaceClick", &FriendChatLayer::onFaceClick);
    layout.selector("onSendClick", &FriendChatLayer::onSendClick);
}

void FriendChatLayer::onLoaded()
{
    m_inputAreaNode->setVisible(true);
    // These settings are static and reach the whole chat code, so they are taken from the hidden
    // input label before any message is parsed or laid out.
    LabelChatNode::fontName = m_inputBox->fontName();
    LabelChatNode::fontSize = static_cast<int>(m_inputBox->fontSize());
    LineControl::DEFAULT_LINE_HEIGHT = static_cast<int>(m_inputBox->contentSize().height);
    m_inputBar = make<ChatEditBoxInputBar>(m_inputAreaNode, m_shadowNode);
    m_inputBar->setMostTaggedBytes(kMostTaggedBytes);
    m_inputBar->setPlaceholder(m_senderNameTips);

    m_lines = make<FriendChatTableViewMgr>(m_chatWindow);
    // minRect and maxRect serve only as measures: their sizes are read here, and the nodes are
    // taken out of the scene below.
    m_lines->setBubbleRects({{}, m_minRect->contentSize()}, {{}, m_maxRect->contentSize()});
    m_lines->setViewSize(m_chatWindow->contentSize());
    m_lines->setScrollBar(m_scrollBar);
    m_scrollBar->setVisible(false);

    m_emojiView->hideEmojiView();
    m_emojiView->attached.connect(this, &FriendChatLayer::onEmojiAttach);
    m_minRect->removeFromParent();
    m_maxRect->removeFromParent();
    m_inputBox->setVisible(false);
    // It sees every touch, to close the emoji panel, and claims none.
    enableTouches(1, false);
}

// setPartner must have been called before this, as every label is filled from m_partner.
void FriendChatLayer::onEnter()
{
    GameScreen::onEnter();
    m_nameLabel->setText(textOf(m_partner.name));
    m_levelLabel->setText(std::to_string(m_partner.level));
    m_hpLabel->setText(std::to_string(m_partner.cultivation));
    m_combatForceLabel->setText(std::to_string(static_cast<std::int32_t>(m_partner.gear_score)));
    m_nationLabel->setText(NationProxy::getNationName(m_partner.nation));
    m_rankLabel->setText(m_partner.rank_pos != 0 ? std::to_string(m_partner.rank_pos) : tr("friendRankNone", "friend"));
    // Answered by FriendChatMediator::_showChatInfos, which adds the cached lines to this layer
    // and therefore needs to know it already.
    mvc::send(ModuleNames::FRIEND, FriendNotifications::SHOW_CACHE_CHATINFO);
    auto& friends = proxy<FriendProxy>();
    // Opening the chat counts as reading it. The partner's count goes first, so that the total
    // passed to the hint no longer includes it.
    friends.removeMsgCount(m_partner.actor_id);
    proxy<HintProxy>().updateHint("friendChatRecord", friends.getTotalNewMsgCount());
    m_inputBar->setRootView(this);
}

bool FriendChatLayer::onTouchBegan(Touch& touch)
{
    // A touch inside the panel leaves it open, so that an emoji can be picked.
    if (m_emojiView->isVisible() && !m_emojiView->containsWorldPoint(touch.location()))
        m_emojiView->hideEmojiView();
    return false;
}

void FriendChatLayer::addNewChat(const ChatVO& message)
{
    m_lines->addNewChat(message);
}

void FriendChatLayer::onFaceClick()
{
    if (m_emojiView->isVisible())
        m_emojiView->hideEmojiView();
    else
        m_emojiView->showEmojiView();
}

void FriendChatLayer::onEmojiAttach(int number)
{
    logInfo("attach emoji {}", number);
    m_emojiView->hideEmojiView();
    m_inputBar->attachEmoji(number);
}

void FriendChatLayer::onSendClick()
{
    // FriendChatMediator::submit receives this text and adds the receiver, which it takes from the
    // open layer's partner.
    const std::string text = m_inputBar->text();
    if (text.empty())
        floatErrorText(kEmptyMessageRow);
    else
        mvc::send(ModuleNames::FRIEND, FriendNotifications::CHAT_SUBMIT, text);
    m_inputBar->sendMessage();
}

// Friend rows push the friend list as the page to return to when they open a chat; this takes the
// top page off that stack.
void FriendChatLayer::goBack()
{
    PageStackManager::instance().popPage();
}

void FriendChatLayer::navigate()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}
