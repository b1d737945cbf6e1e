/*
 * Replaces pieces of text, fills in numbered parameters, shortens large numbers and places one
 * node after another.
 */
#include "Common/Util/StringUtil.h"

#include "Main/Game.h"
#include "engine/scene/Node.h"

bool StringUtil::replace(std::string& text, std::string_view from, std::string_view to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        return false;
    text.replace(at, from.size(), to);
    return true;
}

std::string StringUtil::withLineBreaks(std::string_view text)
{
    return ParamterStrUtil::substitute(text, "\\n", "\n");
}

std::string ParamterStrUtil::substitute(std::string_view text, std::string_view key, std::string_view value)
{
    std::string result;
    // An empty key would match at 0 for ever, so it skips the loop. The search resumes behind each
    // match in the source, so a value that contains the key is not replaced again.
    for (std::size_t at; !key.empty() && (at = text.find(key)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(value);
        text.remove_prefix(at + key.size());
    }
    return result.append(text);
}

std::string ParamterStrUtil::replaceParams(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string result(text);
    // Doubled braces print as single ones, so number 0 gives "{$0}". The values go in by turns: a
    // first value that contains "{$1}" has it filled by the second.
    for (int number = 0; const std::string_view value : values)
        result = substitute(result, fmt::format("{{${}}}", number++), value);
    return result;
}

std::string StringConverter::convertLongNumberToShortText(std::int64_t value)
{
    constexpr std::uint64_t kStep = 10000;

    // Negated as an unsigned number, because the smallest 64-bit value has no positive
    // counterpart.
    auto amount = static_cast<std::uint64_t>(value);
    if (value < 0)
        amount = -amount;
    const char* unit = nullptr;
    // Each round drops four digits without rounding: 25000 gives 2 with "tenThousand", and
    // 123456789 goes to 12345 and then to 1 with "hundredMillion".
    for (const char* larger : {"tenThousand", "hundredMillion", "oneTrillion", "tenThousandTrillion"}) {
        if (amount < kStep)
            break;
        amount /= kStep;
        unit = larger;
    }
    return fmt::format("{}{}{}", value < 0 ? tr("negative", "common") : "", amount, unit ? tr(unit, "common") : "");
}

void TextAlignUtil::alignNameGrowText(const engine::Node* name, engine::Node* follower, float gap)
{
    follower->setPositionX(name->position().x + name->contentSize().width + gap);
}
