#pragma once

#include "Common/UI/Chat/ChatBubble.h"
#include "Common/UI/VariableCellTableView.h"
#include "engine/input/Touch.h"

#include <functional>

namespace engine {
class DrawNode;
class Label;
class Sprite;
} // namespace engine
class ScrollBarLayer;
struct FlowerHistoryVO;

/// The line above a message: the sender's nation or guild title and his name, with the marks of a king and of a
/// loudspeaker.
class ChatTitleItem : public engine::Node {
public:
    bool init() override;
    void setTitle(const ChatMessage& message);
    /// An underline under the name, while a popup tells of the sender.
    void setTitleLine(bool shown);
    bool isSenderNameIntouch(const engine::Touch& touch) const;
    /// Where a popup about the sender points, in the world.
    engine::Vec2 getTitileEndPos() const;

private:
    engine::Sprite& mark(engine::Ref<engine::Sprite>& sprite, std::string_view picture, engine::Vec2 anchor);

    engine::Ref<engine::Label> m_badge;
    engine::Ref<engine::Label> m_name;
    engine::Ref<engine::Sprite> m_kingTitle;
    engine::Ref<engine::Sprite> m_kingTerm;
    engine::Ref<engine::Sprite> m_kingRepeat;
    engine::Ref<engine::Sprite> m_loudspeaker;
    engine::Ref<engine::Sprite> m_flowerKing;
    engine::Ref<engine::DrawNode> m_line;
};

/// One message of the table: its title, then its bubble.
class ChatTableViewCell : public engine::TableViewCell {
public:
    /// The height of a title, 40 points and 3.
    static float nameHeight();

    void setSentence(const ChatSentence& sentence);
    /// The height of the row, with or without the line of who gave flowers.
    static float testItemHeight(const ChatSentence& sentence, bool withFlowerTips);
    bool isSenderTouched(const engine::Touch& touch) const;
    bool isChatSentenceTouched(const engine::Touch& touch) const;
    engine::Vec2 getTitileEndPos() const;
    void setTitleLineVisible(bool shown);
    std::uint64_t senderId() const { return m_senderId; }
    const ChatSentence& sentence() const { return m_sentence; }
    ChatBubble* bubble() const { return m_bubble.get(); }

private:
    std::uint64_t m_senderId = 0;
    ChatSentence m_sentence;
    engine::Ref<ChatBubble> m_bubble;
    engine::Ref<ChatTitleItem> m_title;
};

/// The rows of the world's, a nation's, the guild's or the system's chat: at most 100 messages, laid out once each,
/// the newest at the bottom. Pulling its top asks for older ones.
class ChatTableViewMgr : public engine::Object,
                         public VariableCellTableViewDataSource,
                         public VariableCellTableViewDelegate {
public:
    static constexpr std::size_t kMostSentences = 100;
    /// Told of a tap on a sender's name: where the popup points, and who he is.
    using NameTapped = std::function<void(engine::Vec2, std::uint64_t)>;

    explicit ChatTableViewMgr(engine::Node* chatWindow);
    ~ChatTableViewMgr() override;

    void setViewSize(engine::Size size);
    void setPosition(engine::Vec2 position);
    void setTemplateRects(engine::Rect minimum, engine::Rect maximum);
    void setScrollBar(ScrollBarLayer* bar);
    void setTouchNameHander(NameTapped handler) { m_nameTapped = std::move(handler); }
    void setLastTouch(const engine::Touch& touch) { m_lastTouch = touch; }

    void addNewChat(const ChatMessage& message);
    void showChat(const std::vector<ChatMessage>& messages, bool scrollToEnd);
    void clearChat();
    void setLoadPrevMessageCompleted(const std::vector<ChatMessage>& messages);
    void refreshFlowerSender(const FlowerHistoryVO& history);
    /// Who gave a player flowers, in the words of the chat.
    static std::string parserFlowerTips(const FlowerHistoryVO* history);
    void clearTitleLine();

    VariableCellTableView* table() const { return m_table.get(); }
    std::size_t sentenceCount() const { return m_sentences.size(); }
    const ChatSentence& sentenceAt(std::size_t index) const { return m_sentences[index]; }

    int numberOfCellsInTableView(VariableCellTableView*) override { return static_cast<int>(m_sentences.size()); }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(VariableCellTableView* table, int index) override;
    engine::Size cellSizeForTable(VariableCellTableView*) override;
    bool hasFixedCellSize() override { return false; }
    engine::Size cellSizeForIndex(VariableCellTableView*, int index) override;
    engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem() override;
    void tableScrollStart() override;
    void tableCellTouched(VariableCellTableView*, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

private:
    ChatSentence makeSentence(const ChatMessage& message) const;
    void enableLoading();
    void showScrollBar();
    void prevPageTimedOut();

    engine::Ref<VariableCellTableView> m_table;
    std::vector<ChatSentence> m_sentences;
    std::vector<engine::Size> m_rowSizes;
    engine::Size m_viewSize;
    engine::Rect m_minRect;
    engine::Rect m_maxRect;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<QCCTableViewLoadingItem> m_loadingItem;
    engine::Touch m_lastTouch{0, {}};
    NameTapped m_nameTapped;
};
