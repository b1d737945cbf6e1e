#pragma once

// The rich input of the chats: a hidden text field takes what is typed, and a rich sentence shows it, emoji included,
// and gives it back as tagged text for sending.

#include "Common/UI/Chat/ChatSentence.h"
#include "Common/UI/TextFields.h"
#include "engine/widget/ScrollView.h"

#include <optional>

namespace engine {
class Label;
class ScrollView;
} // namespace engine

/// The words of the input, one for each character typed or emoji attached, laid out as they would be sent.
class ChatInputSentence : public engine::ScrollViewDelegate {
public:
    ChatInputSentence(engine::Size areaSize, engine::Node* parent);
    ~ChatInputSentence();

    void setScrollView(engine::ScrollView* view);
    /// What the input bar's scroll view shows.
    engine::Node* container() const { return m_container.get(); }
    engine::Node* cursorMark() const { return m_cursor.get(); }

    void appendWord(std::string_view word) { addWord(word, 0); }
    void deleteBackwardWord();
    /// Deletes so many words at the insertion point, then inserts the word's pieces there.
    void addWord(std::optional<std::string_view> word, int deleteCount);
    void setCursor(int index);
    /// Appends the tagged text: emoji as "[/n]", mentions as "[@name]", coloured runs as plain text.
    void getText(std::string& out) const;
    std::string text() const;
    /// What a text field holds for these words: each emoji as `emojiStandIn`, everything else as it is tagged.
    std::string typedText(char emojiStandIn) const;
    std::size_t wordCount() const { return m_words.size(); }
    void clear();
    void finishEdit();

private:
    struct Word {
        std::shared_ptr<IChatNode> node;
        engine::Ref<engine::Node> view;
    };
    void layOut();
    /// Shows only the words that the area shows whole: a line cut by its edge would stand over the next.
    void showWholeLines();
    void scrollViewDidScroll(engine::ScrollView*) override { showWholeLines(); }

    LineControl m_pen;
    /// Of the last layout; none before the first, which sizes the container even for an empty input.
    std::optional<engine::Size> m_lastSize;
    engine::Size m_viewSize;
    engine::Ref<engine::Node> m_container;
    engine::Ref<engine::Node> m_content;
    engine::Ref<engine::Label> m_cursor;
    engine::Weak<engine::ScrollView> m_scrollView;
    std::vector<Word> m_words;
    std::size_t m_insertAt = 0;
};

/// The hidden field of a chat input, which refuses what would make the tagged text too long to send.
class ChatTextField : public DTCursorTextField {
public:
    using DTCursorTextField::DTCursorTextField;
    std::function<bool(std::string_view)> accepts;
    bool enabled = true; ///< While it is not, it opens no keyboard and takes nothing.
    void onInsertText(std::string_view piece) override;
    void onTouchEnded(engine::Touch& touch) override;
};

/// The input bar of the chat screen, the private chat and the nation war's chat.
class ChatEditBoxInputBar : public engine::Object {
public:
    /// An emoji counts one byte in the field, and travels as "[/n]".
    static constexpr char kEmojiStandIn = '#';

    /// The field takes the place of `textArea` in `parent`.
    ChatEditBoxInputBar(engine::Node* parent, engine::Node* textArea);

    /// How long the tagged text may grow: the room of the message that carries it.
    void setMostTaggedBytes(std::size_t bytes) { m_mostTaggedBytes = bytes; }
    /// Shown while the input is empty and the keyboard closed.
    void setPlaceholder(engine::Node* placeholder) { m_placeholder = placeholder; }
    void setRootView(engine::Node* view);
    void setEnabled(bool enabled);

    std::string text() const { return m_sentence->text(); }
    /// Clears it, closes the keyboard and scrolls back.
    void sendMessage();
    /// False if there is no room left for the emoji.
    bool attachEmoji(int number);

    ChatTextField* textField() const { return m_field.get(); }
    ChatInputSentence& sentence() { return *m_sentence; }

private:
    void onTextInput(const std::string& piece);
    void onKeyboard(bool open);
    bool hasRoomFor(std::string_view tagged) const;

    engine::Ref<ChatTextField> m_field;
    std::unique_ptr<ChatInputSentence> m_sentence;
    engine::Ref<engine::ScrollView> m_scrollView;
    engine::Weak<engine::Node> m_placeholder;
    std::size_t m_mostTaggedBytes = 127;
};
