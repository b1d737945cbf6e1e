#pragma once

// The rich text of the chats: plain runs, coloured runs, emoji, mentions and voice items, laid out in lines no wider
// than a maximum, and the editable form of it that the input bars keep.
//
//     [color=ff8800]text[/color]   a coloured run        [/12]       emoji 12
//     [@Ada]                        a mention of a player [$text$3]   a voice item of 3 seconds
//
// A line feed is a line break. A tag that makes no valid node (an empty name, a voice of less than a second) shows as
// its own text, in white.

#include "Chat/Model/ChatVO.h"
#include "Friend/Model/FriendProxy.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Label;
class Node;
} // namespace engine

enum class ChatNodeType { Color = 0, Emoji = 1, Name = 2, Sound = 3, Return = 5 };

class IChatNode;
/// Laid-out nodes are shared by a sentence and its copies, which table cells and bubbles hold.
using ChatNodes = std::vector<std::shared_ptr<const IChatNode>>;

/// The pen of a layout. Its y starts at 0 and goes down by each finished line's height.
class LineControl {
public:
    /// Settings of the whole program, which each chat screen sets from its layout as it loads.
    static inline int DEFAULT_LINE_HEIGHT = 55;
    static inline int VIEW_MAX_WIDTH = 50;

    LineControl() = default;
    explicit LineControl(int maxWidth) : m_maxWidth(maxWidth) {}

    /// The pen and the block to nothing; the width stays.
    void reset();
    void changeLine();
    /// Moves the pen on over something of that size on the current line.
    void append(engine::Size size);
    bool needChangeLine(int width) const { return width + m_pen.x > static_cast<float>(m_maxWidth); }

    engine::Vec2 pen() const { return m_pen; }
    /// The widest line so far, and the pen's y after the last line change (so never positive).
    engine::Size blockSize() const { return m_block; }
    int lineHeight() const { return m_lineHeight; }
    int maxWidth() const { return m_maxWidth; }
    /// The block's width and the height of every line, the current one too.
    engine::Size textSize() const;

private:
    engine::Vec2 m_pen;
    engine::Size m_block;
    int m_lineHeight = DEFAULT_LINE_HEIGHT;
    int m_maxWidth = VIEW_MAX_WIDTH;
};

/// One piece of a rich text.
class IChatNode {
public:
    virtual ~IChatNode() = default;

    ChatNodeType kind() const { return m_kind; }
    const std::string& text() const { return m_text; }
    int data() const { return m_data; }

    virtual std::shared_ptr<IChatNode> copy() const = 0;
    /// Lays the node out at the pen, and appends what it became: pieces of it and the line breaks between them.
    virtual void putIntoView(ChatNodes& out, LineControl& pen, bool wrap) const = 0;
    /// What draws the node at the pen, which moves on; null for a line break or a picture that is missing.
    virtual engine::Ref<engine::Node> createMessageNode(LineControl& pen) const = 0;
    /// The node as tagged text again.
    virtual std::string getFormatText() const = 0;

protected:
    IChatNode(ChatNodeType kind, std::string text, int data) : m_kind(kind), m_text(std::move(text)), m_data(data) {}

private:
    ChatNodeType m_kind;
    std::string m_text;
    int m_data;
};

/// A run of text in one colour.
class LabelChatNode : public IChatNode {
public:
    static inline std::string fontName = "Helvetica";
    static inline int fontSize = 48;

    LabelChatNode(std::string text, engine::Color color, int data = 0);
    /// Null for an empty text or colour. Without a colour, white. The colour is "rrggbb".
    static std::shared_ptr<LabelChatNode> createNewNode(std::string text, std::optional<std::string_view> color,
                                                        int data = 0);

    /// How many bytes of `text` fit from `x` on, within `maxWidth`, cut between characters; -1 for an empty text.
    /// Without `wrap` it looks at the first character only. With it, it finds the longest start that fits and ends
    /// where a line may end, without the spaces there; inside a word only at the start of a line, which the word is
    /// too long for. `gluedAfter` is the width of what follows the text with no place to end a line in between.
    static int _testStringLength(std::string_view text, float x, int maxWidth, engine::Size& out, bool wrap,
                                 float gluedAfter = 0);

    engine::Color color() const { return m_color; }
    std::shared_ptr<IChatNode> copy() const override;
    void putIntoView(ChatNodes& out, LineControl& pen, bool wrap) const override { putIntoView(out, pen, wrap, 0); }
    /// The same for a run followed by `gluedAfter` points of the next runs that no line may end before.
    void putIntoView(ChatNodes& out, LineControl& pen, bool wrap, float gluedAfter) const;
    engine::Ref<engine::Node> createMessageNode(LineControl& pen) const override;
    std::string getFormatText() const override { return text(); }

private:
    engine::Color m_color;
};

class EmojiChatNode : public IChatNode {
public:
    /// "%s" takes the emoji's number.
    static inline std::string EMOJI_PATH = "allinternal/chat/Face/%s@2x.png";
    /// The picture of the join icon of a team-fight room's advert.
    static constexpr std::string_view kRoomJoinIcon = "168";

    explicit EmojiChatNode(std::string number, int data = 0) : IChatNode(ChatNodeType::Emoji, std::move(number), data)
    {}
    static std::string picturePath(std::string_view number);

    std::shared_ptr<IChatNode> copy() const override { return std::make_shared<EmojiChatNode>(*this); }
    void putIntoView(ChatNodes& out, LineControl& pen, bool wrap) const override;
    engine::Ref<engine::Node> createMessageNode(LineControl& pen) const override;
    std::string getFormatText() const override;
};

/// A player's name, in red. It is never split.
class NameChatNode : public IChatNode {
public:
    explicit NameChatNode(std::string name, int data = 0) : IChatNode(ChatNodeType::Name, std::move(name), data) {}
    /// Null for an empty name.
    static std::shared_ptr<NameChatNode> createNewNode(std::string name, int data = 0);

    std::shared_ptr<IChatNode> copy() const override { return std::make_shared<NameChatNode>(*this); }
    void putIntoView(ChatNodes& out, LineControl& pen, bool wrap) const override;
    engine::Ref<engine::Node> createMessageNode(LineControl& pen) const override;
    std::string getFormatText() const override;
};

/// A voice item of so many seconds. It takes no room in the line; it shows as a voice bubble, which does not play.
class SoundChatNode : public IChatNode {
public:
    SoundChatNode(std::string text, int seconds) : IChatNode(ChatNodeType::Sound, std::move(text), seconds) {}
    /// Null for an empty text or less than a second.
    static std::shared_ptr<SoundChatNode> createNewNode(std::string text, int seconds);

    std::shared_ptr<IChatNode> copy() const override { return std::make_shared<SoundChatNode>(*this); }
    void putIntoView(ChatNodes& out, LineControl& pen, bool wrap) const override;
    engine::Ref<engine::Node> createMessageNode(LineControl& pen) const override;
    std::string getFormatText() const override;
};

/// A line break: data 1 for a line feed of the text, 0 for one that the layout made.
class ReturnChatNode : public IChatNode {
public:
    explicit ReturnChatNode(int data) : IChatNode(ChatNodeType::Return, "", data) {}

    std::shared_ptr<IChatNode> copy() const override { return std::make_shared<ReturnChatNode>(*this); }
    void putIntoView(ChatNodes& out, LineControl& pen, bool wrap) const override;
    engine::Ref<engine::Node> createMessageNode(LineControl& pen) const override;
    std::string getFormatText() const override { return "\n"; }
};

/// One text, parsed and laid out. Copies share its nodes.
class ChatSentence {
public:
    /// The nodes of a text, before layout.
    static ChatNodes cutTags(std::string_view text, engine::Color defaultColor);

    /// Parses and lays out with a new pen of that width, or of `LineControl::VIEW_MAX_WIDTH` for 0, wrapping.
    engine::Size parseMessage(std::string_view text, int maxWidth = 0);
    engine::Size parseMessage(std::string_view text, LineControl& pen, bool wrap);
    /// What draws the laid-out nodes: its last line stands at y 0 and the others above it. It also finds the touch
    /// rectangle of a room's join icon.
    engine::Ref<engine::Node> createMessageNode();
    engine::Ref<engine::Node> createMessageNode(LineControl& pen);

    const ChatNodes& nodes() const { return m_nodes; }
    engine::Size size() const { return m_size; }

    std::optional<ChatVO> privateChat;  ///< When it shows a message of the private chat.
    std::optional<ChatMessage> message; ///< When it shows one of the world's or a nation's chat.
    engine::Size viewSize;              ///< Of the table that shows it.
    engine::Color defaultColor{255, 255, 255};
    /// Where the join icon of a room's advert was drawn, in the view's space; empty without one.
    engine::Rect touchRect;

private:
    ChatNodes m_nodes;
    engine::Size m_size;
};
