#include "Common/UI/Chat/RichLine.h"

#include "Common/UI/Chat/ChatSentence.h"
#include "Common/UI/OneLineText.h"
#include "engine/base/Utf8.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

constexpr int kOneLine = 1 << 20;
constexpr int kRichLineTag = 1;

void forgetRichLine(Label& label)
{
    if (Node* previous = label.childByTag(kRichLineTag))
        previous->removeFromParent();
}

float scaleFor(const Label& label)
{
    return label.fontSize() / static_cast<float>(LabelChatNode::fontSize);
}

float drawnWidth(const Label& label, std::string_view text)
{
    ChatSentence sentence;
    return sentence.parseMessage(text, kOneLine).width * scaleFor(label);
}

/// The width that a limited label keeps for a text longer than it holds.
float roomOf(Label& label)
{
    constexpr std::size_t kWiderThanAnyLine = 200;
    label.setText(std::string(kWiderThanAnyLine, 'M'));
    return label.contentSize().width;
}

} // namespace

std::string_view withoutSplitTag(std::string_view text)
{
    const auto open = text.rfind('[');
    if (open == std::string_view::npos || text.find(']', open) != std::string_view::npos)
        return text;
    const std::string_view tail = text.substr(open);
    const bool emojiSoFar =
        tail.size() == 1 ||
        (tail[1] == '/' && std::ranges::all_of(tail.substr(2), [](char c) { return c >= '0' && c <= '9'; }));
    return emojiSoFar ? text.substr(0, open) : text;
}

void showRichLine(Label& label, std::string_view text)
{
    forgetRichLine(label);
    label.setText("");
    ChatSentence sentence;
    sentence.defaultColor = label.color();
    sentence.parseMessage(text, kOneLine);
    const Ref<Node> line = sentence.createMessageNode();
    line->setTag(kRichLineTag);
    line->setScale(scaleFor(label));
    label.addChild(line);
}

void showRichOnOneLine(Label& label, std::string_view text)
{
    // Parsing the line again for each length tried costs a list that refreshes while the war's map is drawn some
    // tenths of a millisecond a frame: a text with no emoji is drawn as a label draws it.
    if (text.find('[') == std::string_view::npos) {
        forgetRichLine(label);
        showOnOneLine(label, text);
        return;
    }
    constexpr std::string_view kCutMark = "...";
    const float room = roomOf(label);
    if (drawnWidth(label, text) <= room) {
        showRichLine(label, text);
        return;
    }
    const auto shortened = [&](std::size_t count) {
        std::string shown(withoutSplitTag(utf8::prefix(text, count)));
        while (!shown.empty() && shown.back() == ' ')
            shown.pop_back();
        return shown + std::string(kCutMark);
    };
    std::size_t shown = 0, tooMany = utf8::length(text);
    while (tooMany - shown > 1) {
        const std::size_t tried = (shown + tooMany) / 2;
        (drawnWidth(label, shortened(tried)) <= room ? shown : tooMany) = tried;
    }
    showRichLine(label, shortened(shown));
}
