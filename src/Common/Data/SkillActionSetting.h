#pragma once

#include "Common/Data/EnumConvert.h"
#include "Common/Data/SettingMap.h"

#include <array>
#include <string>
#include <vector>

/// How the caster's side of a skill action hands over to the targets'.
enum class WorkType { Unknown = -1, Time, Cast, CastOnebyOne, Cinematic };
enum class ElementType { Unknown = -1, Animation, PlayEffect, PlaySound, PlayCinematic };

template <>
inline constexpr auto enum_convert::kNames<WorkType> = std::to_array<std::string_view>({"time", "cast", "castOnebyOne",
                                                                                        "cinematic"});

template <>
inline constexpr auto enum_convert::kNames<ElementType> =
    std::to_array<std::string_view>({"animation", "playEffect", "playSound", "playCinematic"});

struct SParam {
    std::string key;
    std::string value;

    /// The first 20 pairs of a text such as "totalFrame:12,openBlend:1". Spaces belong to the keys and values.
    static std::vector<SParam> initParms(std::string_view text);
    bool operator==(const SParam&) const = default;
};

/// One timed step of a skill action. Lookups see only its first ten parameters.
struct SkillActionElement {
    ElementType type = ElementType::Animation;
    float delayTime = 0;
    std::string name;
    std::vector<SParam> params;

    bool hasParmByKey(std::string_view key) const;
    /// Empty if there is no such parameter.
    std::string getParmByKey(std::string_view key) const;
    bool testParmByKey(std::string_view key, std::string_view value) const;
};

/// What the battle screen plays when a skill is used.
struct SkillActionInfo {
    int id = 0;
    std::string name;
    WorkType workType = WorkType::Time;
    float lastTime = 0;                            ///< Duration in seconds.
    std::vector<SkillActionElement> perform;       ///< On the caster's side.
    std::vector<SkillActionElement> targetPerform; ///< On the side of each target.
};

/// The skill actions by id. Empty if the file is missing or damaged.
class SkillActionSetting : public SettingMap<SkillActionInfo> {
public:
    explicit SkillActionSetting(std::string_view path);
};
