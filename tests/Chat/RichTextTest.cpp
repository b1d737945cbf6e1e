/*
 * Checks how chat text is cut into typed nodes, wrapped into lines and edited in the input bar.
 * cutTags is judged by the list of nodes it returns, parseMessage by the lines and the size it
 * lays out, and the input bar by feeding its hidden text field and comparing that field with the
 * tagged text of the message. The fixture puts a smaller font size and line height into static
 * members that the layout shares, so a width measured in a test can be compared with the lines
 * laid out. Where a test is about the place of a break, it measures a piece of its own text and
 * makes the line slightly wider.
 */
#include "Common/UI/Chat/ChatEditBoxInputBar.h"
#include "Common/UI/Chat/ChatSentence.h"
#include "engine/text/Label.h"
#include "support/GameTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class RichText : public GameTest {
protected:
    // Both values are static and outlast the test. The destructor writes fixed numbers and not
    // values saved here, so whatever runs next finds 48 and 55 no matter what stood before.
    RichText()
    {
        LabelChatNode::fontSize = 20;
        LineControl::DEFAULT_LINE_HEIGHT = 24;
    }
    ~RichText() override
    {
        LabelChatNode::fontSize = 48;
        LineControl::DEFAULT_LINE_HEIGHT = 55;
    }

    /// Each node as kind:text, a line break as its data.
    static std::vector<std::string> kinds(const ChatNodes& nodes)
    {
        std::vector<std::string> out;
        for (const auto& node : nodes)
            out.push_back(node->kind() == ChatNodeType::Return
                              ? fmt::format("br{}", node->data())
                              : fmt::format("{}:{}", static_cast<int>(node->kind()), node->text()));
        return out;
    }
    /// The text of each line that the sentence was laid out in.
    static std::vector<std::string> linesOf(const ChatSentence& sentence)
    {
        std::vector<std::string> lines(1);
        for (const auto& node : sentence.nodes())
            if (node->kind() == ChatNodeType::Return)
                lines.emplace_back();
            else
                lines.back() += node->text();
        return lines;
    }
    // The 20 repeats the font size set in the constructor. The two have to change together, or the
    // limits computed from this width no longer match the layout.
    static float width(std::string_view text) { return measureText(text, LabelChatNode::fontName, 20).width; }

    /// An input bar over an area of 300 by 60, whose parent lives as long as the test.
    Ref<ChatEditBoxInputBar> makeInputBar()
    {
        auto area = make<Node>();
        area->setContentSize({300, 60});
        m_inputParent->addChild(area);
        return make<ChatEditBoxInputBar>(m_inputParent, area);
    }

private:
    Ref<Node> m_inputParent = make<Node>();
};

TEST_F(RichText, TagsAndLineFeedsBecomeNodesInTheOrderOfTheirKinds)
{
    struct Case {
        const char* text;
        std::vector<std::string> nodes;
    };
    // In the expected strings 0 is a run of text, 1 an emoji, 2 a name and 3 a voice tag. A line
    // feed gives a break with data 1, while a break made by wrapping has 0. "[$a$b$4]" is split at
    // its last dollar, so its text is "a$b". A voice tag with the number 0, an empty name and an
    // empty colour run stay as literal text, and an emoji tag inside a colour is not cut out.
    const Case cases[] = {
        {"a\nb", {"0:a", "br1", "0:b"}},
        {"a\n", {"0:a", "br1"}},
        {"\n", {"br1"}},
        {"[/3][color=ff0000]x[/color]", {"1:3", "0:x"}},
        {"[color=00ff00]a[/3]b[/color]", {"0:a[/3]b"}},
        {"hi [@Ada]!", {"0:hi ", "2:Ada", "0:!"}},
        {"[$a$b$4]", {"3:a$b"}},
        {"[$t$0]", {"0:[$t$0]"}},
        {"[@]", {"0:[@]"}},
        {"[color=ff0000][/color]", {"0:[color=ff0000][/color]"}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(kinds(ChatSentence::cutTags(each.text, colors::White)), each.nodes) << each.text;
}

TEST_F(RichText, ColoursAndTheLiteralsOfBrokenTagsAreKept)
{
    const auto nodes = ChatSentence::cutTags("[color=ff8800]x[/color][@]y", Color{1, 2, 3});
    ASSERT_EQ(nodes.size(), 3u);
    // The casts are unchecked and hold because all three nodes are runs of text. ff8800 is read as
    // the bytes ff, 88 and 00, which are 255, 136 and 0. The last run, outside any tag, takes the
    // colour passed to cutTags.
    EXPECT_EQ(static_cast<const LabelChatNode&>(*nodes[0]).color(), (Color{255, 136, 0}));
    EXPECT_EQ(static_cast<const LabelChatNode&>(*nodes[1]).color(), colors::White) << "a broken tag shows in white";
    EXPECT_EQ(static_cast<const LabelChatNode&>(*nodes[2]).color(), (Color{1, 2, 3}));
}

TEST_F(RichText, ALongTextWrapsBetweenCharactersAndTheBlockIsItsWidestLine)
{
    // The text mixes characters of one, two and three bytes, so a wrap that counted bytes could
    // cut one in half. The literal is split after each escape because a hex escape takes in all
    // hex digits that follow: "\xA9" directly before "cd" would be read as one longer escape.
    const std::string text = "ab\xC3\xA9"
                             "cd\xE2\x82\xAC"
                             "efgh";
    const int maxWidth = static_cast<int>(width("ab\xC3\xA9"
                                                "c")) +
                         1;
    ChatSentence sentence;
    const Size size = sentence.parseMessage(text, maxWidth);
    std::string joined;
    float widest = 0;
    for (const auto& node : sentence.nodes()) {
        if (node->kind() == ChatNodeType::Return) {
            // Nothing in the text is a line feed, so each break comes from wrapping and has data
            // 0.
            EXPECT_EQ(node->data(), 0);
            continue;
        }
        EXPECT_LE(width(node->text()), static_cast<float>(maxWidth)) << node->text();
        widest = std::max(widest, width(node->text()));
        joined += node->text();
    }
    EXPECT_EQ(joined, text) << "nothing is lost and no character is split";
    EXPECT_GT(sentence.nodes().size(), 3u);
    EXPECT_FLOAT_EQ(size.width, widest);
}

TEST_F(RichText, ALineEndsBetweenWordsAndNeverInsideOneNorBetweenTwoPiecesOfOne)
{
    struct Case {
        const char* text;
        const char* shown;   ///< without its tags
        const char* widthOf; ///< the line is a little wider than this
    };
    // In the second and third case the colour ends inside a word, which therefore spans two nodes.
    // The limit has room for the first piece, so a layout that looked at one node at a time would
    // break between "King" and "dom".
    const Case cases[] = {
        {"made the 1-star hero", "made the 1-star hero", "made the 1"},
        {"made the [color=ffcc00]1[/color]-star hero", "made the 1-star hero", "made the 1"},
        {"of the [color=ffcc00]King[/color]dom", "of the Kingdom", "of the King"},
        {"has given Anselm Ashdown", "has given Anselm Ashdown", "has given Ansel"},
    };
    for (const Case& each : cases) {
        const int maxWidth = static_cast<int>(width(each.widthOf)) + 1;
        ChatSentence sentence;
        sentence.parseMessage(each.text, maxWidth);
        const std::vector<std::string> lines = linesOf(sentence);

        // Each line is the next stretch of the text; between two, the text has a space or a hyphen.
        const std::string_view shown = each.shown;
        // Offset in the shown text of the first character not yet found on a line.
        std::size_t at = 0;
        for (const std::string& line : lines) {
            EXPECT_LE(width(line), static_cast<float>(maxWidth)) << each.text << ": " << line;
            ASSERT_EQ(shown.substr(at, line.size()), line) << each.text;
            at += line.size();
            // At the end of the text there is no shown[at] left to look at, so the loop has to
            // stop before the check on the break.
            if (at == shown.size())
                break;
            EXPECT_TRUE(shown[at - 1] == ' ' || shown[at - 1] == '-' || shown[at] == ' ')
                << each.text << ": a line ends with \"" << line << "\"";
            // Spaces at a break belong to neither line, so the next line has to start at the next
            // visible character.
            at = shown.find_first_not_of(' ', at);
        }
        EXPECT_EQ(at, shown.size()) << each.text << ": only the spaces where a line ends are left out";
    }
}

TEST_F(RichText, ACountAndItsWordStayOnOneLine)
{
    ChatSentence sentence;
    // The limit has room for the hyphen, so a break right after it would fit. "1-star" is still
    // expected to move down whole, and the space before it is dropped from the first line.
    sentence.parseMessage("has won the 1-star hero", static_cast<int>(width("has won the 1-")) + 1);
    EXPECT_THAT(linesOf(sentence), ElementsAre("has won the", "1-star hero"));
}

TEST_F(RichText, ACharacterWiderThanTheLineTakesALineOfItsOwn)
{
    ChatSentence sentence;
    // A limit of 3 is less than one W at font size 20. The layout has to place a character that
    // does not fit and go on, which gives three lines of 24 and a height of 72.
    const Size size = sentence.parseMessage("WWW", 3);
    EXPECT_THAT(kinds(sentence.nodes()), ElementsAre("0:W", "br0", "0:W", "br0", "0:W"));
    EXPECT_FLOAT_EQ(size.height, 3.0f * static_cast<float>(LineControl::DEFAULT_LINE_HEIGHT));
}

TEST_F(RichText, ARunThatEndsAtTheEdgeGivesTheBlockItsWidth)
{
    const float exact = width("hello");
    ChatSentence sentence;
    const Size size = sentence.parseMessage("hello", static_cast<int>(exact));
    // The cast to int cuts off a fraction, and the limit would then be less than the text and
    // force a wrap. The comparison means something just when the measured width is whole.
    if (exact != std::floor(exact))
        GTEST_SKIP() << "the font gives no whole width";
    EXPECT_FLOAT_EQ(size.width, exact);
}

TEST_F(RichText, AVoiceTagsNumberIsHeldToTheLargestInt)
{
    // The number has twenty digits, far more than an int holds. It is expected to stop at the
    // largest int, and the tag still counts as a tag.
    const auto nodes = ChatSentence::cutTags("[$v$99999999999999999999]", colors::White);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0]->kind(), ChatNodeType::Sound);
    EXPECT_EQ(nodes[0]->data(), std::numeric_limits<int>::max());
}

TEST_F(RichText, CopiesOfASentenceKeepTheirNodesWhenItGoes)
{
    ChatSentence copy;
    {
        ChatSentence original;
        original.parseMessage("kept [/2]", 400);
        // The original is destroyed at the end of this block, so the copy is read when nothing but
        // itself can keep the nodes alive.
        copy = original;
    }
    EXPECT_THAT(kinds(copy.nodes()), ElementsAre("0:kept ", "1:2"));
    EXPECT_NE(copy.createMessageNode(), nullptr);
}

TEST_F(RichText, TheInputHasAWordForEachCharacterAndEmoji)
{
    auto parent = make<Node>();
    ChatInputSentence input({300, 60}, parent);
    input.appendWord("h");
    input.appendWord("i");
    EXPECT_EQ(input.wordCount(), 2u);
    // A deletion takes off one whole word, whatever its length in bytes. "[/7]" and "[@Bo]" count
    // as one word each, so with the "h" there are three.
    input.deleteBackwardWord();
    EXPECT_EQ(input.text(), "h");
    input.appendWord("[/7]");
    input.appendWord("[@Bo]");
    EXPECT_EQ(input.wordCount(), 3u);
    EXPECT_EQ(input.text(), "h[/7][@Bo]");
    input.finishEdit();
    EXPECT_EQ(input.text(), "");
}

TEST_F(RichText, TheInputBarRefusesWhatWouldNotFitTheMessage)
{
    auto bar = makeInputBar();
    // "[/103]" takes six bytes and "[/4]" four, ten together. Another emoji of four would make 14
    // and is refused, while "ab" comes to exactly 12 and is let in.
    bar->setMostTaggedBytes(12);
    EXPECT_TRUE(bar->attachEmoji(103));
    EXPECT_TRUE(bar->attachEmoji(4));
    EXPECT_FALSE(bar->attachEmoji(5)) << "a third would pass 12 tagged bytes";
    bar->textField()->onInsertText("ab");
    EXPECT_EQ(bar->text(), "[/103][/4]ab");
    bar->textField()->onInsertText("c");
    EXPECT_EQ(bar->text(), "[/103][/4]ab") << "13 bytes would be cut in transit";
    // The hidden field holds one "#" for each emoji instead of its tag, and the refused "c" must
    // not stay in it either.
    EXPECT_EQ(bar->textField()->inputText(), "##ab");
}

TEST_F(RichText, TheInputBarKeepsItsLastLineInSight)
{
    auto bar = makeInputBar();
    const Node& view = *bar->sentence().container()->parent();
    // World boxes are compared because the word and the view have different parents. Half a unit
    // is allowed for rounding.
    const auto inSight = [&](const Node& node) {
        const Rect box = node.worldBox();
        const Rect shown = view.worldBox();
        return box.minY() >= shown.minY() - 0.5f && box.maxY() <= shown.maxY() + 0.5f;
    };
    // Looked up anew at each call, since every insertion or deletion changes which child is last.
    const auto lastWord = [&]() -> const Node& {
        return *bar->sentence().container()->children()[0]->children().back();
    };

    bar->sendMessage(); // an empty input, as after every message
    bar->textField()->onInsertText("H");
    EXPECT_TRUE(inSight(lastWord())) << "the first line";
    // Enough wide letters to overflow the view. Its height of 60 is no multiple of the line height
    // of 24, so some line could end up cut by the edge; such a line has to be hidden.
    for (int i = 0; i < 40; ++i)
        bar->textField()->onInsertText("W");
    ASSERT_GT(bar->sentence().container()->contentSize().height, 60) << "the text takes more than one line";
    EXPECT_TRUE(inSight(lastWord())) << "the last line";
    EXPECT_TRUE(lastWord().isVisible());
    const auto& words = bar->sentence().container()->children()[0]->children();
    const auto shownInPart = std::ranges::count_if(words, [&](const Ref<Node>& word) {
        return word.get() != &lastWord() && word->isVisible() && !inSight(*word);
    });
    EXPECT_EQ(shownInPart, 0) << "no line shows only in part over the last";
    bar->sentence().deleteBackwardWord();
    EXPECT_TRUE(inSight(lastWord()) && lastWord().isVisible()) << "after a deletion too";
}

TEST_F(RichText, TheCursorOfAnEmptyInputStandsWholeOnItsFirstLine)
{
    auto bar = makeInputBar();
    const Node& view = *bar->sentence().container()->parent();
    const Node& cursor = *bar->sentence().cursorMark();
    const auto inSight = [&] {
        const Rect box = cursor.worldBox();
        const Rect shown = view.worldBox();
        return box.minY() >= shown.minY() - 0.5f && box.maxY() <= shown.maxY() + 0.5f;
    };

    EXPECT_TRUE(inSight()) << "before anything is typed";
    // The cursor's height in an empty input is the reference for what follows: neither the first
    // character nor clearing the input by sending may move it up or down.
    const float firstBottom = cursor.worldBox().minY();
    bar->textField()->onInsertText("H");
    EXPECT_FLOAT_EQ(cursor.worldBox().minY(), firstBottom) << "after the first character, on the same line";
    bar->textField()->onInsertText("i");
    bar->sendMessage();
    EXPECT_TRUE(inSight()) << "after a message is sent";
    EXPECT_FLOAT_EQ(cursor.worldBox().minY(), firstBottom);
}

TEST_F(RichText, TheHiddenFieldHoldsOnlyWhatTheInputShows)
{
    auto bar = makeInputBar();
    ChatTextField& field = *bar->textField();
    const auto type = [&](int letters) {
        for (int i = 0; i < letters; ++i)
            field.onInsertText("a");
    };
    const auto erase = [&](int characters) {
        for (int i = 0; i < characters; ++i)
            field.onDeleteBackward();
    };

    type(99);
    // If deleted letters still took room in the field, the next hundred would hit the limit of 99
    // bytes early.
    erase(99);
    EXPECT_EQ(bar->text(), "");
    EXPECT_EQ(field.inputText(), "") << "deleted letters take no room";
    type(100);
    EXPECT_EQ(bar->text(), std::string(99, 'a')) << "the field takes 99 bytes, and the hundredth is refused";
    erase(99);

    ASSERT_TRUE(bar->attachEmoji(3));
    type(2);
    ASSERT_TRUE(bar->attachEmoji(14));
    // One backspace removes the whole "[/14]" from the message and its single "#" from the field.
    erase(1);
    EXPECT_EQ(bar->text(), "[/3]aa");
    EXPECT_EQ(field.inputText(), "#aa");
    erase(2);
    EXPECT_EQ(bar->text(), "[/3]");
    EXPECT_EQ(field.inputText(), "#");
    // One emoji is left, so two of these three backspaces meet an empty input.
    erase(3);
    EXPECT_EQ(field.inputText(), "") << "a backspace on an empty input changes nothing";
}

} // namespace
