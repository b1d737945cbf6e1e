#include "Common/UI/Chat/ChatEditBoxInputBar.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/text/Label.h"
#include "engine/widget/ScrollView.h"

using namespace engine;

namespace {

constexpr int kScrollViewZ = 1000;
// With 121 bytes already in, the longest tag of the emoji panel, "[/103]" with 6 bytes, ends at
// 127, the default of m_mostTaggedBytes.
constexpr std::size_t kMostEmojiTextBytes = 121;
constexpr float kFieldFontSize = 50;

Vec2 bottomLeftOf(const Node& node)
{
    return node.boundingBox().origin;
}

} // namespace

// The scroll view moves the container while layOut shifts the content inside it, so the two
// offsets do not overwrite each other. The cursor is a child of the content and moves with the
// words.
ChatInputSentence::ChatInputSentence(Size areaSize, Node* parent)
    : m_pen(static_cast<int>(areaSize.width)), m_viewSize(areaSize)
{
    m_container = make<Node>();
    m_content = make<Node>();
    m_container->addChild(m_content);
    m_cursor = Label::create("|", LabelChatNode::fontName, static_cast<float>(LabelChatNode::fontSize));
    m_cursor->setAnchor({0, 0});
    m_cursor->setVisible(false);
    m_cursor->runAction(act::forever(act::sequence({act::fadeOut(0.65f), act::fadeIn(0.6f)})));
    m_content->addChild(m_cursor);
    (void)parent;
}

// The scroll view's parent can keep it alive longer than this object, so the delegate that points
// here is cleared first.
ChatInputSentence::~ChatInputSentence()
{
    if (const auto view = m_scrollView.lock())
        view->setScrollDelegate(nullptr);
    for (const Word& word : m_words)
        if (word.view)
            word.view->removeFromParent();
}

// Erasing runs forward from the insertion point and stops at the last word: with 5 words and the
// point at 4, a count of 3 erases one.
void ChatInputSentence::addWord(std::optional<std::string_view> word, int deleteCount)
{
    const auto erasing = std::min<std::size_t>(static_cast<std::size_t>(std::max(deleteCount, 0)),
                                               m_words.size() - std::min(m_insertAt, m_words.size()));
    const auto first = m_words.begin() + static_cast<std::ptrdiff_t>(m_insertAt);
    for (auto it = first; it != first + static_cast<std::ptrdiff_t>(erasing); ++it)
        if (it->view)
            it->view->removeFromParent();
    m_words.erase(first, first + static_cast<std::ptrdiff_t>(erasing));
    if (word) {
        // Each character of a plain run becomes a word of its own: without wrapping, a run is cut one at a time.
        ChatSentence pieces;
        LineControl scratch(m_pen.maxWidth());
        pieces.parseMessage(*word, scratch, false);
        for (const auto& node : pieces.nodes()) {
            // A Return with 0 is a break that the scratch layout made at the area's edge, and
            // layOut finds those again. One with 1 was in the text and stays a word.
            if (node->kind() == ChatNodeType::Return && node->data() == 0)
                continue;
            m_words.insert(m_words.begin() + static_cast<std::ptrdiff_t>(m_insertAt++), {node->copy(), nullptr});
        }
    }
    layOut();
}

// Rebuilds the views of all words from the top, since one insertion can move every word after it.
void ChatInputSentence::layOut()
{
    LineControl pen(m_pen.maxWidth());
    Vec2 cursorAt;
    for (std::size_t i = 0; i < m_words.size(); ++i) {
        Word& word = m_words[i];
        if (word.view)
            word.view->removeFromParent();
        // A word that does not fit the line begins the next, as on insertion.
        ChatNodes placed;
        LineControl probe = pen;
        word.node->putIntoView(placed, probe, false);
        // A Return moves the pen itself in createMessageNode; changing the line here too would
        // leave an empty line.
        if (word.node->kind() != ChatNodeType::Return && probe.pen().y != pen.pen().y)
            pen.changeLine();
        word.view = word.node->createMessageNode(pen);
        if (word.view)
            m_content->addChild(word.view);
        // With the insertion point at 0 no word matches, and the cursor stays at the start of the
        // first line.
        if (i + 1 == m_insertAt)
            cursorAt = pen.pen();
    }
    m_pen = pen;
    // The pen runs downwards into negative y, so this lifts the last line to 0: after two line
    // changes of 30, y is -60 and the content rises by 60.
    m_content->setPositionY(-m_pen.pen().y);
    m_cursor->setPosition(cursorAt.x + 1, cursorAt.y);
    if (m_pen.blockSize() != m_lastSize) {
        m_lastSize = m_pen.blockSize();
        m_container->setContentSize({static_cast<float>(m_pen.maxWidth()), m_pen.textSize().height});
    }
    // The last line stays in sight: a text shorter than the area stands at its top, a longer one shows its end.
    if (const auto view = m_scrollView.lock())
        view->setContentOffset({0, 0});
    showWholeLines();
}

void ChatInputSentence::showWholeLines()
{
    const auto view = m_scrollView.lock();
    if (!view)
        return;
    const Rect shown = view->worldBox();
    // The half unit of tolerance keeps a line that ends right at the edge from vanishing through
    // rounding.
    const auto whole = [&shown](const Node& node) {
        const Rect box = node.worldBox();
        return box.minY() >= shown.minY() - 0.5f && box.maxY() <= shown.maxY() + 0.5f;
    };
    for (const Word& word : m_words)
        if (word.view)
            word.view->setVisible(whole(*word.view));
}

void ChatInputSentence::setScrollView(ScrollView* view)
{
    if (const auto previous = m_scrollView.lock())
        previous->setScrollDelegate(nullptr);
    m_scrollView = view;
    if (view)
        view->setScrollDelegate(this);
    // An empty input has its line too, where the cursor stands before the first character.
    layOut();
}

// The point steps back first because addWord erases forward: from 3 it goes to 2, and the third
// word is erased.
void ChatInputSentence::deleteBackwardWord()
{
    if (m_words.empty() || m_insertAt == 0)
        return;
    --m_insertAt;
    addWord(std::nullopt, 1);
}

// The index is held between 0 and the word count. The mark itself moves at the next layout.
void ChatInputSentence::setCursor(int index)
{
    m_insertAt = index < 0 ? 0 : std::min(static_cast<std::size_t>(index), m_words.size());
}

void ChatInputSentence::getText(std::string& out) const
{
    for (const Word& word : m_words)
        out += word.node->getFormatText();
}

std::string ChatInputSentence::text() const
{
    std::string out;
    getText(out);
    return out;
}

std::string ChatInputSentence::typedText(char emojiStandIn) const
{
    std::string out;
    for (const Word& word : m_words)
        if (word.node->kind() == ChatNodeType::Emoji)
            out += emojiStandIn;
        else
            out += word.node->getFormatText();
    return out;
}

// Forgetting m_lastSize makes the next layout size the container again, even for a text that
// measures the same. The cursor returns to the start only with that layout, which finishEdit runs.
void ChatInputSentence::clear()
{
    for (const Word& word : m_words)
        if (word.view)
            word.view->removeFromParent();
    m_words.clear();
    m_insertAt = 0;
    m_pen.reset();
    m_lastSize.reset();
}

void ChatInputSentence::finishEdit()
{
    clear();
    layOut();
    m_cursor->setVisible(false);
}

void ChatTextField::onTouchEnded(Touch& touch)
{
    if (enabled)
        DTCursorTextField::onTouchEnded(touch);
}

void ChatTextField::onInsertText(std::string_view piece)
{
    if (!enabled)
        return;
    // A newline passes without the room check. A refused piece does not reach the base field;
    // limitReached is emitted instead.
    if (piece != "\n" && accepts && !accepts(piece)) {
        limitReached.emit();
        return;
    }
    DTCursorTextField::onInsertText(piece);
}

ChatEditBoxInputBar::ChatEditBoxInputBar(Node* parent, Node* textArea)
{
    const Size area = textArea->contentSize();
    m_field = make<ChatTextField>("", "Thonburi", kFieldFontSize);
    m_field->setDesignedSize(area);
    m_field->setColor(colors::White);
    m_field->setVisible(false);
    m_field->setAnchor(textArea->anchor());
    m_field->setPosition(textArea->position());
    m_field->accepts = [this](std::string_view piece) { return hasRoomFor(piece); };
    m_field->textInput.connect(this, &ChatEditBoxInputBar::onTextInput);
    m_field->imeSwitched.connect(this, &ChatEditBoxInputBar::onKeyboard);
    parent->addChild(m_field);

    m_sentence = std::make_unique<ChatInputSentence>(area, parent);
    m_scrollView = make<ScrollView>(area, m_sentence->container());
    m_scrollView->setDirection(ScrollDirection::Vertical);
    m_scrollView->setClips(true);
    m_scrollView->setBounces(false);
    m_scrollView->setAnchor({0, 0});
    m_scrollView->setPosition(bottomLeftOf(*textArea));
    parent->addChild(m_scrollView, kScrollViewZ);
    m_sentence->setScrollView(m_scrollView);
}

void ChatEditBoxInputBar::setRootView(Node* view)
{
    m_field->setRootView(view);
}

void ChatEditBoxInputBar::setEnabled(bool enabled)
{
    m_field->enabled = enabled;
    if (!enabled && m_field->hasFocus())
        m_field->closeIME();
}

// Counts the tagged form, not what the field holds: under the default limit, 120 bytes and "[/12]"
// make 125 and fit.
bool ChatEditBoxInputBar::hasRoomFor(std::string_view tagged) const
{
    return m_sentence->text().size() + tagged.size() <= m_mostTaggedBytes;
}

void ChatEditBoxInputBar::onTextInput(const std::string& piece)
{
    // An empty piece stands for a deletion.
    if (piece.empty()) {
        logDebug("delete: {}", piece);
        m_sentence->deleteBackwardWord();
        // The field erases nothing itself, and what it holds counts against its limit.
        m_field->setString(m_sentence->typedText(kEmojiStandIn));
    } else {
        logDebug("insert: {}", piece);
        m_sentence->appendWord(piece);
    }
}

void ChatEditBoxInputBar::onKeyboard(bool open)
{
    m_sentence->cursorMark()->setVisible(open);
    if (const auto placeholder = m_placeholder.lock())
        placeholder->setVisible(!open && m_sentence->wordCount() == 0);
}

bool ChatEditBoxInputBar::attachEmoji(int number)
{
    const std::string tag = fmt::format("[/{}]", number);
    // Both checks come before either side is changed, so a refusal leaves the field and the
    // sentence in step.
    if (m_sentence->text().size() > kMostEmojiTextBytes || !hasRoomFor(tag))
        return false;
    m_field->setString(m_field->inputText() + kEmojiStandIn);
    m_sentence->appendWord(tag);
    if (const auto placeholder = m_placeholder.lock())
        placeholder->setVisible(false);
    return true;
}

void ChatEditBoxInputBar::sendMessage()
{
    // The words go before the field is told, so a keyboard signal that follows finds a word count
    // of 0 and shows the placeholder.
    m_sentence->finishEdit();
    m_field->sendMessage();
    m_scrollView->setContentOffset({0, 0});
}
