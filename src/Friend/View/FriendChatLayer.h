/*
 * Declares the private chat screen and the three node types beneath it: a table manager that owns
 * the messages, the cells that show them, and the bubble inside each cell. Messages enter through
 * FriendChatLayer::addNewChat and are kept in the manager; cells and bubbles are only views that
 * get refilled when the table reuses them. The screen's parts exist from onLoaded on, and the
 * partner has to be set before onEnter.
 */
#pragma once

#include "engine/base/Log.h"

#include "Common/UI/Chat/ChatSentence.h"
#include "Common/UI/GameScreen.h"
#include "Common/UI/VariableCellTableView.h"
#include "Friend/Model/FriendProxy.h"

class ChatEditBoxInputBar;
class ChatEmojiLayer;
class ScrollBarLayer;

namespace engine {
class NineSlice;
class Sprite;
} // namespace engine

/// One message in a speech bubble, its arrow towards the writer.
class SentenceBubble : public engine::Node {
public:
    // Can be called again on the same bubble. Both width limits apply, but only the smallest
    // height does.
    void initBubble(const ChatSentence& sentence, engine::Rect smallest, engine::Rect largest);

private:
    engine::Ref<engine::Node> m_message;
    engine::Ref<engine::Sprite> m_arrow;
    engine::Ref<engine::NineSlice> m_frame;
};

/// A line of the private chat: the writer's portrait beside the bubble, on the player's side or the partner's.
class FriendChatTableViewCell : public engine::TableViewCell {
public:
    FriendChatTableViewCell(engine::Rect smallest, engine::Rect largest);

    void setSentence(const ChatSentence& sentence);
    void setSize(engine::Size size);

private:
    // Bubble limits, fixed at construction: a cell made before setBubbleRects would keep the old
    // ones.
    engine::Rect m_smallest, m_largest;
    bool m_own = false;
    engine::Ref<engine::Sprite> m_portrait;
    engine::Ref<SentenceBubble> m_bubble;
};

/// The lines of one conversation: at most 30, of which the oldest go down to 8 when a 31st comes.
class FriendChatTableViewMgr : public engine::Node, public VariableCellTableViewDataSource {
public:
    // Two numbers rather than one, so that old lines are dropped in blocks and not at each new
    // message.
    static constexpr std::size_t kMostLines = 30, kLinesKept = 8;

    explicit FriendChatTableViewMgr(engine::Node* chatWindow);

    void setBubbleRects(engine::Rect smallest, engine::Rect largest);
    void setViewSize(engine::Size size);
    void setScrollBar(ScrollBarLayer* scrollBar);
    void addNewChat(const ChatVO& message);
    std::size_t lineCount() const { return m_sentences.size(); }

private:
    int numberOfCellsInTableView(VariableCellTableView*) override { return static_cast<int>(m_sentences.size()); }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(VariableCellTableView* table, int index) override;
    // Not the height of a row: hasFixedCellSize is false, and the real sizes come from
    // cellSizeForIndex.
    engine::Size cellSizeForTable(VariableCellTableView*) override { return m_viewSize; }
    bool hasFixedCellSize() override { return false; }
    engine::Size cellSizeForIndex(VariableCellTableView*, int index) override { return m_sizes[index]; }

    // Runs parallel to m_sizes: the same index means the same line, so entries must be added and
    // erased in both together.
    std::vector<ChatSentence> m_sentences;
    std::vector<engine::Size> m_sizes;
    engine::Size m_viewSize;
    engine::Rect m_smallest, m_largest;
    engine::Ref<VariableCellTableView> m_table;
    // Weak, since the scroll bar belongs to the layout; addNewChat locks it before use.
    engine::Weak<ScrollBarLayer> m_scrollBar;
};

/// The private chat with one friend or guild member: who they are, the conversation and the input bar.
class FriendChatLayer : public GameScreen {
public:
    ~FriendChatLayer() override { engine::logInfo("FriendChatLayer::~FriendChatLayer(void)"); }
    static constexpr const char* kLayout = "social_friendchat.ccbi";

    // Stores a copy, so later changes to the friend list do not reach an open chat.
    void setPartner(const ActorFriendInfoEx& partner) { m_partner = partner; }
    const ActorFriendInfoEx& partner() const { return m_partner; }
    void addNewChat(const ChatVO& message);
    // Valid only after onLoaded, which creates the manager.
    FriendChatTableViewMgr& lines() { return *m_lines; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;

private:
    void goBack() override;
    void navigate() override;
    void onFaceClick();
    void onSendClick();
    void onEmojiAttach(int number);

    ActorFriendInfoEx m_partner{};
    engine::Ref<ChatEditBoxInputBar> m_inputBar;
    engine::Ref<FriendChatTableViewMgr> m_lines;
    engine::Ref<engine::Node> m_inputAreaNode, m_shadowNode, m_chatWindow, m_minRect, m_maxRect;
    engine::Ref<engine::Label> m_inputBox, m_senderNameTips, m_nameLabel, m_levelLabel, m_nationLabel, m_hpLabel,
        m_combatForceLabel, m_rankLabel;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<ChatEmojiLayer> m_emojiView;
};
