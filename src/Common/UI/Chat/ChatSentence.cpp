/*
 * Turns tagged chat text into nodes, breaks them into lines and builds their views. cutTags splits
 * the text into runs, emoji, names, voice items and line feeds; parseMessage measures these with a
 * LineControl and stores the pieces, with a Return node wherever a line ends. createMessageNode
 * then walks the stored pieces with another pen and places their views, so it chooses no breaks
 * itself and has to come after parseMessage. With wrapping, runs break between words; without it,
 * a run becomes one piece for each character, which the chat input relies on. Lines run downwards
 * from y 0 into negative numbers.
 */
#include "Common/UI/Chat/ChatSentence.h"

#include "Common/UI/Chat/ChatBubble.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/LineBreaker.h"

#include <re2/re2.h>

#include <charconv>
#include <limits>

using namespace engine;

namespace {

constexpr float kEmojiScale = 0.7f;
/// A tag written back longer than this is lost, as the chat's messages have no room for it.
constexpr std::size_t kMostTagBytes = 198;

/// The tags, in the order they are looked for.
struct TagPattern {
    ChatNodeType kind;
    const char* pattern;
};
// An earlier row wins wherever it matches, even if a later one would match further left. So
// "[color=ff0000]a[/12][/color]" is one coloured run with the text "a[/12]", and no emoji comes of
// it.
constexpr TagPattern kPatterns[] = {
    {ChatNodeType::Color, R"(\[color=.+?\].*?\[/color\])"},
    {ChatNodeType::Emoji, R"(\[/\d+\])"},
    {ChatNodeType::Name, R"(\[@.*?\])"},
    {ChatNodeType::Sound, R"(\[\$.*?\$\d+\])"},
};

// Compiles the table once, at the first call, in the order of kPatterns, so a position there is
// the position here. The kind must be in the table, which Return is not.
const RE2& compiled(ChatNodeType kind)
{
    static const auto patterns = [] {
        std::vector<std::unique_ptr<RE2>> made;
        RE2::Options options;
        options.set_dot_nl(true);
        options.set_log_errors(false);
        for (const TagPattern& each : kPatterns)
            made.push_back(std::make_unique<RE2>(each.pattern, options));
        return made;
    }();
    return *patterns[static_cast<std::size_t>(std::ranges::find(kPatterns, kind, &TagPattern::kind) - kPatterns)];
}

std::string tagOrNothing(std::string tag)
{
    return tag.size() > kMostTagBytes ? std::string() : tag;
}

/// The number of a voice tag, held to what an int can hold.
int saturatedNumber(std::string_view digits)
{
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<int>::max();
    return end == digits.data() ? 0 : value;
}

/// The node of one matched tag; null when it makes none.
std::shared_ptr<IChatNode> parseTag(std::string_view tag, ChatNodeType kind)
{
    switch (kind) {
    case ChatNodeType::Color: {
        constexpr std::string_view kClosing = "[/color]";
        const std::size_t equals = tag.find('=');
        // Skips '=', six colour digits and ']': in "[color=ff0000]Hi[/color]" the '=' is at 6, the
        // text starts at 14 and the closing tag is found at 16, which leaves "Hi".
        const std::size_t textStart = equals + 8;
        if (textStart > tag.size())
            return nullptr;
        std::size_t textEnd = tag.rfind(kClosing);
        if (textEnd == std::string_view::npos || textEnd < textStart)
            textEnd = tag.size();
        return LabelChatNode::createNewNode(std::string(tag.substr(textStart, textEnd - textStart)),
                                            tag.substr(equals + 1, 6));
    }
    // "[/12]" has 5 bytes, so 5 - 3 = 2 of them are taken from position 2 on: "12". Names are cut
    // the same way.
    case ChatNodeType::Emoji: return std::make_shared<EmojiChatNode>(std::string(tag.substr(2, tag.size() - 3)));
    case ChatNodeType::Name: return NameChatNode::createNewNode(std::string(tag.substr(2, tag.size() - 3)));
    case ChatNodeType::Sound: {
        // The last '$' stands before the seconds, so the text may hold others. "[$ab$7]" has it at
        // 4 and gives "ab" and 7.
        const std::size_t lastDollar = tag.rfind('$');
        return SoundChatNode::createNewNode(std::string(tag.substr(2, lastDollar - 2)),
                                            saturatedNumber(tag.substr(lastDollar + 1, tag.size() - lastDollar - 2)));
    }
    case ChatNodeType::Return: break;
    }
    return nullptr;
}

// Cuts at one find and calls itself for the text before and after it, so the nodes come out in
// reading order: "Hi[/5]you" gives a label, an emoji and a label. Empty parts add nothing.
void cutInto(ChatNodes& out, std::string_view text, Color defaultColor)
{
    if (text.empty())
        return;
    // Line feeds are cut before tags are looked for, so no tag reaches across one. The 1 marks a
    // feed of the text itself, while breaks made by the layout carry 0.
    if (const std::size_t feed = text.find('\n'); feed != std::string_view::npos) {
        cutInto(out, text.substr(0, feed), defaultColor);
        out.push_back(std::make_shared<ReturnChatNode>(1));
        cutInto(out, text.substr(feed + 1), defaultColor);
        return;
    }
    for (const TagPattern& each : kPatterns) {
        const RE2& pattern = compiled(each.kind);
        re2::StringPiece found;
        if (!pattern.ok() ||
            !pattern.Match(re2::StringPiece(text.data(), text.size()), 0, text.size(), RE2::UNANCHORED, &found, 1))
            continue;
        const std::string_view match(found.data(), found.size());
        // The match points into the text itself, so the difference of the addresses is its offset.
        const std::size_t start = static_cast<std::size_t>(match.data() - text.data());
        cutInto(out, text.substr(0, start), defaultColor);
        // A tag that makes no node, such as "[@]" or a voice item of 0 seconds, is shown
        // literally, in white instead of the default colour.
        if (auto node = parseTag(match, each.kind))
            out.push_back(std::move(node));
        else
            out.push_back(std::make_shared<LabelChatNode>(std::string(match), colors::White));
        cutInto(out, text.substr(start + match.size()), defaultColor);
        return;
    }
    out.push_back(std::make_shared<LabelChatNode>(std::string(text), defaultColor));
}

/// Byte offsets of the characters' starts, and the end.
std::vector<std::size_t> characterStarts(std::string_view text)
{
    std::vector<std::size_t> starts;
    // The lead byte alone gives a character's length: "aé" yields 0, 1 and 3. There is one entry
    // more than there are characters, and a sequence cut short at the end closes at the size of
    // the text.
    for (std::size_t at = 0; at < text.size();) {
        starts.push_back(at);
        const auto lead = static_cast<unsigned char>(text[at]);
        at += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
    starts.push_back(text.size());
    return starts;
}

Size measure(std::string_view text)
{
    return measureText(text, LabelChatNode::fontName, static_cast<float>(LabelChatNode::fontSize));
}

/// The character of each start, as `characterStarts` counts them.
std::u32string codesAt(std::string_view text, const std::vector<std::size_t>& starts)
{
    std::u32string codes;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i)
        codes += utf8::first(text.substr(starts[i], starts[i + 1] - starts[i])).code;
    return codes;
}

/// Where a line that must end within the first `fitting` characters ends, without the spaces before it: the last
/// place where a line may end, the spaces after those characters hanging beyond the edge. None where the line would
/// hold nothing but spaces.
std::optional<std::size_t> lastLineEnd(std::u32string_view codes, std::size_t fitting)
{
    std::size_t end = fitting;
    while (end < codes.size() && codes[end] == U' ')
        ++end;
    // In "hello world" with 8 characters fitting, the search goes back from 8 to 6, just after the
    // space, and returns 5, without it.
    for (std::size_t at = end; at > 0; --at) {
        // The end of the text counts only after a space; otherwise the next run may go on with the
        // same word.
        const bool mayEnd =
            at == codes.size() ? codes[at - 1] == U' ' : mayBreakBetween(codes.substr(0, at), codes[at]);
        std::size_t kept = at;
        while (kept > 0 && codes[kept - 1] == U' ')
            --kept;
        if (mayEnd && kept > 0)
            return kept;
    }
    return std::nullopt;
}

/// The width of the runs after the one at `index` up to the first place where a line may end, when no line may end
/// between that run and them: a coloured part of a word goes with the rest of it.
float gluedAfter(const ChatNodes& nodes, std::size_t index)
{
    float glued = 0;
    std::u32string before = utf8::decode(nodes[index]->text());
    for (std::size_t next = index + 1; next < nodes.size() && nodes[next]->kind() == ChatNodeType::Color; ++next) {
        const std::u32string codes = utf8::decode(nodes[next]->text());
        if (before.empty() || codes.empty() || mayBreakBetween(before, codes.front()))
            break;
        std::size_t end = 1;
        while (end < codes.size() && !mayBreakBetween(std::u32string_view(codes).substr(0, end), codes[end]))
            ++end;
        glued += measure(utf8::encode(std::u32string_view(codes).substr(0, end))).width;
        // A run with no place to break hands the search on to the next one, so a word made of
        // several coloured runs is held together as a whole.
        if (end < codes.size())
            break;
        before = codes;
    }
    return glued;
}

std::string_view withoutLeadingSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

Ref<Label> makeLabel(std::string_view text, Color color, Vec2 anchor)
{
    auto label = Label::create(text, LabelChatNode::fontName, static_cast<float>(LabelChatNode::fontSize));
    label->setColor(color);
    label->setAnchor(anchor);
    return label;
}

} // namespace

void LineControl::reset()
{
    m_pen = {};
    m_block = {};
    m_lineHeight = DEFAULT_LINE_HEIGHT;
}

// Moves down by the tallest piece of the line and starts the next at the default height. The block
// takes in the finished line's width; its height is the pen's y and so is negative.
void LineControl::changeLine()
{
    m_pen.y -= static_cast<float>(m_lineHeight);
    m_block.width = std::max(m_block.width, m_pen.x);
    m_pen.x = 0;
    m_block.height = m_pen.y;
    m_lineHeight = DEFAULT_LINE_HEIGHT;
}

void LineControl::append(Size size)
{
    m_pen.x += size.width;
    // A run that ends exactly at the edge counts too, or a full line of one line would have no width.
    if (m_block.width < m_pen.x && m_pen.x <= static_cast<float>(m_maxWidth))
        m_block.width = m_pen.x;
    m_lineHeight = std::max(m_lineHeight, static_cast<int>(size.height));
}

// The block covers the finished lines and the current line is added: with one finished line of 30
// and a current one of 30, 30 - (-30) = 60.
Size LineControl::textSize() const
{
    return {m_block.width, static_cast<float>(m_lineHeight) - m_block.height};
}

LabelChatNode::LabelChatNode(std::string text, Color color, int data)
    : IChatNode(ChatNodeType::Color, std::move(text), data), m_color(color)
{}

// Null for an empty text or an empty colour. Without a colour, or when no hex digit can be read at
// its start, white stays.
std::shared_ptr<LabelChatNode> LabelChatNode::createNewNode(std::string text, std::optional<std::string_view> color,
                                                            int data)
{
    if (text.empty() || (color && color->empty()))
        return nullptr;
    std::uint32_t rgb = 0xFFFFFF;
    if (color)
        std::from_chars(color->data(), color->data() + color->size(), rgb, 16);
    return std::make_shared<LabelChatNode>(std::move(text), Color::hex(rgb), data);
}

// Returns how many bytes of the text go on the line from x on, with their size in out: -1 for an
// empty text, 0 when nothing is to be placed there. gluedAfter is the width that has to stay with
// the end of the text.
int LabelChatNode::_testStringLength(std::string_view text, float x, int maxWidth, Size& out, bool wrap,
                                     float gluedAfter)
{
    if (text.empty())
        return -1;
    const auto starts = characterStarts(text);
    const auto characters = static_cast<int>(starts.size()) - 1;
    const auto fits = [&](float width) { return x + width <= static_cast<float>(maxWidth); };
    // Only the first character is tested here, which makes putIntoView cut one piece for each.
    if (!wrap) {
        out = measure(text.substr(0, starts[1]));
        return fits(out.width) ? static_cast<int>(starts[1]) : 0;
    }
    const Size whole = measure(text);
    if (fits(whole.width + gluedAfter)) {
        out = whole;
        return static_cast<int>(text.size());
    }
    // When the text fits but the part glued to it does not, all characters stay candidates and the
    // last break among them is sought, so the final word moves down together with its rest.
    int fitting = characters;
    if (!fits(whole.width)) {
        // The first low + 1 characters fit and the first high + 1 do not, as the whole text was
        // just found too wide. With 10 characters of which 6 fit, mid takes 4, 6 and 5, low ends
        // at 5, and fitting is 6.
        int low = -1, high = characters - 1;
        while (high - low > 1) {
            const int mid = (low + high) / 2;
            if (fits(measure(text.substr(0, starts[static_cast<std::size_t>(mid + 1)])).width))
                low = mid;
            else
                high = mid;
        }
        fitting = low + 1;
    }
    const std::u32string codes = codesAt(text, starts);
    std::size_t kept = static_cast<std::size_t>(fitting);
    // If there is no break, a text that follows other pieces moves to the next line; at the start
    // of a line it is cut inside the word, at the edge.
    if (const auto end = lastLineEnd(codes, kept))
        kept = *end;
    else if (x > 0)
        kept = 0;
    const std::size_t bytes = starts[kept];
    out = measure(text.substr(0, bytes));
    return static_cast<int>(bytes);
}

std::shared_ptr<IChatNode> LabelChatNode::copy() const
{
    return std::make_shared<LabelChatNode>(*this);
}

// Adds pieces of the run to out until it is used up. Text refused behind other pieces gets a new
// line with x at 0 and is tried again there, and at x 0 at least one character is taken, so the
// loop ends.
void LabelChatNode::putIntoView(ChatNodes& out, LineControl& pen, bool wrap, float gluedAfter) const
{
    std::string_view rest = text();
    // The spaces where the layout ends a line are left out, as a label's are.
    const auto changeLine = [&] {
        if (wrap)
            rest = withoutLeadingSpaces(rest);
        // When only spaces were left, no line is opened for them, and the next test returns -1 and
        // ends the loop.
        if (rest.empty())
            return;
        pen.changeLine();
        out.push_back(std::make_shared<ReturnChatNode>(0));
    };
    while (true) {
        Size size;
        int bytes = _testStringLength(rest, static_cast<float>(static_cast<int>(pen.pen().x)), pen.maxWidth(), size,
                                      wrap, gluedAfter);
        if (bytes < 0)
            return;
        if (bytes == 0) {
            if (pen.pen().x > 0) {
                changeLine();
                continue;
            }
            // A character wider than a whole line takes that line, or no line would ever hold it.
            bytes = static_cast<int>(characterStarts(rest)[1]);
            size = measure(rest.substr(0, static_cast<std::size_t>(bytes)));
        }
        out.push_back(std::make_shared<LabelChatNode>(std::string(rest.substr(0, static_cast<std::size_t>(bytes))),
                                                      m_color, data()));
        pen.append(size);
        const bool whole = static_cast<std::size_t>(bytes) == rest.size();
        rest.remove_prefix(static_cast<std::size_t>(bytes));
        if (whole)
            return;
        // Without wrapping, the next character tries the same line first.
        if (wrap)
            changeLine();
    }
}

Ref<Node> LabelChatNode::createMessageNode(LineControl& pen) const
{
    auto label = makeLabel(text(), m_color, {0, 0});
    label->setPosition(pen.pen());
    pen.append(label->contentSize());
    return label;
}

std::string EmojiChatNode::picturePath(std::string_view number)
{
    return formatText(EMOJI_PATH, std::string(number));
}

// Reserves a square as high as the line. The picture's own size is used only in createMessageNode,
// so measuring a text loads no pictures.
void EmojiChatNode::putIntoView(ChatNodes& out, LineControl& pen, bool) const
{
    if (pen.needChangeLine(pen.lineHeight())) {
        pen.changeLine();
        out.push_back(std::make_shared<ReturnChatNode>(0));
    }
    const auto side = static_cast<float>(pen.lineHeight());
    pen.append({side, side});
    out.push_back(copy());
}

Ref<Node> EmojiChatNode::createMessageNode(LineControl& pen) const
{
    // The name of a picture has room for 126 bytes.
    constexpr std::size_t kMostPathBytes = 126;
    const std::string path = picturePath(text());
    // An emoji without a picture gives no view and leaves the pen in place, so the following
    // pieces close up.
    if (path.size() > kMostPathBytes || !FileSystem::instance().exists(path)) {
        logInfo("no picture for emoji {}", text());
        return nullptr;
    }
    auto sprite = Sprite::create(path);
    sprite->setAnchor({0, 0});
    sprite->setPosition(pen.pen());
    sprite->setScale(kEmojiScale);
    const Size shown = sprite->contentSize();
    pen.append({shown.width * kEmojiScale, shown.height * kEmojiScale});
    return sprite;
}

std::string EmojiChatNode::getFormatText() const
{
    return tagOrNothing("[/" + text() + "]");
}

std::shared_ptr<NameChatNode> NameChatNode::createNewNode(std::string name, int data)
{
    return name.empty() ? nullptr : std::make_shared<NameChatNode>(std::move(name), data);
}

// A name is not split: when it needs a new line, it moves there whole.
void NameChatNode::putIntoView(ChatNodes& out, LineControl& pen, bool) const
{
    const Size size = measure(text());
    if (pen.needChangeLine(static_cast<int>(size.width))) {
        pen.changeLine();
        out.push_back(std::make_shared<ReturnChatNode>(0));
    }
    pen.append(size);
    out.push_back(copy());
}

Ref<Node> NameChatNode::createMessageNode(LineControl& pen) const
{
    auto label = makeLabel(text(), colors::Red, {0, 0.5f});
    label->setPosition(pen.pen());
    pen.append(label->contentSize());
    return label;
}

std::string NameChatNode::getFormatText() const
{
    return tagOrNothing("[@" + text() + "]");
}

std::shared_ptr<SoundChatNode> SoundChatNode::createNewNode(std::string text, int seconds)
{
    return text.empty() || seconds < 1 ? nullptr : std::make_shared<SoundChatNode>(std::move(text), seconds);
}

// A voice item is laid out without width or height, and its createMessageNode leaves the pen where
// it stands as well.
void SoundChatNode::putIntoView(ChatNodes& out, LineControl& pen, bool) const
{
    if (pen.needChangeLine(0)) {
        pen.changeLine();
        out.push_back(std::make_shared<ReturnChatNode>(0));
    }
    pen.append({0, 0});
    out.push_back(copy());
}

Ref<Node> SoundChatNode::createMessageNode(LineControl& pen) const
{
    Ref<Node> bubble = makeVoiceItem(data());
    bubble->setAnchor({0, 0});
    bubble->setPosition(pen.pen());
    return bubble;
}

std::string SoundChatNode::getFormatText() const
{
    return tagOrNothing(fmt::format("[${}${}]", text(), data()));
}

// Measuring and showing both change the line here, so a stored break has the same effect in either
// pass.
void ReturnChatNode::putIntoView(ChatNodes& out, LineControl& pen, bool) const
{
    pen.changeLine();
    out.push_back(copy());
}

Ref<Node> ReturnChatNode::createMessageNode(LineControl& pen) const
{
    pen.changeLine();
    return nullptr;
}

ChatNodes ChatSentence::cutTags(std::string_view text, Color defaultColor)
{
    ChatNodes nodes;
    cutInto(nodes, text, defaultColor);
    return nodes;
}

Size ChatSentence::parseMessage(std::string_view text, int maxWidth)
{
    // A width of 0 asks for the default one.
    LineControl pen(maxWidth != 0 ? maxWidth : LineControl::VIEW_MAX_WIDTH);
    return parseMessage(text, pen, true);
}

// Replaces the nodes of the previous text. The pen is not reset, so the layout goes on from where
// it stands, and the size returned is that of all it has laid out.
Size ChatSentence::parseMessage(std::string_view text, LineControl& pen, bool wrap)
{
    m_nodes.clear();
    const ChatNodes nodes = cutTags(text, defaultColor);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // A run also gets the width that must stay with its end. It is taken from the nodes as
        // cut, because m_nodes holds only what has been laid out so far.
        if (nodes[i]->kind() == ChatNodeType::Color)
            static_cast<const LabelChatNode&>(*nodes[i]).putIntoView(m_nodes, pen, wrap, gluedAfter(nodes, i));
        else
            nodes[i]->putIntoView(m_nodes, pen, wrap);
    }
    m_size = pen.textSize();
    return m_size;
}

// The width of this pen decides nothing, as the breaks are already among the nodes.
Ref<Node> ChatSentence::createMessageNode()
{
    LineControl pen;
    return createMessageNode(pen);
}

Ref<Node> ChatSentence::createMessageNode(LineControl& pen)
{
    auto root = make<Node>();
    auto inner = make<Node>();
    root->addChild(inner);
    touchRect = {};
    for (const auto& node : m_nodes) {
        const Ref<Node> view = node->createMessageNode(pen);
        // Line breaks and emoji without a picture have no view, but a break has moved the pen by
        // now.
        if (!view)
            continue;
        inner->addChild(view);
        // If a text holds several join icons, the last one takes the touch.
        if (node->kind() == ChatNodeType::Emoji && node->text() == EmojiChatNode::kRoomJoinIcon)
            touchRect = {view->position(), view->contentSize()};
    }
    // Lifts the last line to the root's y of 0, and the touch area by the same amount: with the
    // pen at -60, an icon at -30 comes to 30.
    inner->setPositionY(-pen.pen().y);
    if (touchRect.size.width > 0)
        touchRect.origin.y -= pen.pen().y;
    return root;
}
