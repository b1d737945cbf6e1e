/*
 * Turns a file of skill actions into a map by id. Each record passes through `readAction`, which
 * has `readSide` build the timed steps of the caster's and the targets' side, and `initParms`
 * splits the parameter text of each step. Later lookups by key all go through `findParam`.
 */
#include "Common/Data/SkillActionSetting.h"

#include "Common/Data/SettingReader.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxParams = 20;
constexpr std::size_t kVisibleParams = 10;

/// Takes what stands before the next separator off `text`, and the separator too.
std::string_view takePiece(std::string_view& text, char separator)
{
    const std::string_view piece = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
    return piece;
}

// The result points into `params`, so it is valid only while that vector is unchanged. Of two
// equal keys the first wins.
const SParam* findParam(const std::vector<SParam>& params, std::string_view key)
{
    const auto visible = std::span(params).first(std::min(params.size(), kVisibleParams));
    const auto found = std::ranges::find(visible, key, &SParam::key);
    return found != visible.end() ? &*found : nullptr;
}

std::vector<SkillActionElement> readSide(engine::XmlElement side)
{
    std::vector<SkillActionElement> elements;
    for (const engine::XmlElement element : elementsFrom(side, "Element")) {
        elements.push_back({
            .type = enum_convert::StringToEnum<ElementType>(element.attribute("type")),
            .delayTime = element.floatAttribute("delayTime"),
            .name = element.stringAttribute("name"),
            .params = SParam::initParms(element.attribute("param")),
        });
    }
    return elements;
}

// The id and the name are attributes of the record itself, while `workType` and `lastTime` are
// child elements.
SkillActionInfo readAction(const SettingRecord& action)
{
    return {
        .id = action.element.intAttribute("id"),
        .name = action.element.stringAttribute("name"),
        .workType = enum_convert::StringToEnum<WorkType>(action.text("workType")),
        .lastTime = action.real("lastTime"),
        .perform = readSide(action.element.child("perform")),
        .targetPerform = readSide(action.element.child("targetPerform")),
    };
}

} // namespace

std::vector<SParam> SParam::initParms(std::string_view text)
{
    std::vector<SParam> params;
    while (!text.empty() && params.size() < kMaxParams) {
        // An empty pair, as between two commas, is skipped and does not count towards the limit.
        if (std::string_view pair = takePiece(text, ','); !pair.empty()) {
            const std::string_view key = takePiece(pair, ':');
            // "a:b:c" gives key "a" and value "b", and the rest is dropped; a lone "a" gets an
            // empty value.
            params.push_back({std::string(key), std::string(takePiece(pair, ':'))});
        }
    }
    return params;
}

bool SkillActionElement::hasParmByKey(std::string_view key) const
{
    return findParam(params, key) != nullptr;
}

std::string SkillActionElement::getParmByKey(std::string_view key) const
{
    const SParam* param = findParam(params, key);
    return param ? param->value : std::string();
}

// A missing parameter reads as empty, so testing it against an empty value gives true;
// `hasParmByKey` tells the two apart.
bool SkillActionElement::testParmByKey(std::string_view key, std::string_view value) const
{
    return getParmByKey(key) == value;
}

SkillActionSetting::SkillActionSetting(std::string_view path)
{
    readSettingRecords(path, "SkillAction", [this](const SettingRecord& record) {
        const SkillActionInfo action = readAction(record);
        add(action.id, action);
    });
}
