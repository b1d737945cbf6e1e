#include "Common/UI/Chat/ChatSentence.h"
#include "fuzz/Fuzz.h"

#include <string_view>

/// Whatever a player writes, its nodes are whole: no empty run or name, no voice of less than a second, and every
/// run, name and emoji number is a piece of what was written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& node : ChatSentence::cutTags(text, engine::colors::White)) {
        switch (node->kind()) {
        case ChatNodeType::Color: fuzz::require(!node->text().empty(), "a run has text"); break;
        case ChatNodeType::Name: fuzz::require(!node->text().empty(), "a name is not empty"); break;
        case ChatNodeType::Sound: fuzz::require(node->data() >= 1, "a voice lasts a second at least"); break;
        case ChatNodeType::Emoji:
            fuzz::require(node->text().find_first_not_of("0123456789") == std::string::npos, "an emoji is a number");
            break;
        case ChatNodeType::Return: fuzz::require(node->data() == 1, "only a line feed breaks a line here"); break;
        }
        if (node->kind() != ChatNodeType::Return)
            fuzz::require(text.find(node->text()) != std::string_view::npos, "a node is a piece of the text");
        // A run of plain text is written back as it came, however long; a tag that would not fit is dropped.
        if (node->kind() != ChatNodeType::Color)
            fuzz::require(node->getFormatText().size() <= 198, "a tag written back fits its message");
    }
    return 0;
}
