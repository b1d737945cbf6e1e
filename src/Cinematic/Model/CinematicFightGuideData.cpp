/*
 * Lays the scripted rounds of a JSON file over a copy of the server's reply. The file is read and
 * parsed first, then the reply is copied, and then the results are overwritten in place, so
 * whatever the script does not set keeps the server's value. Counts are clamped to the fixed
 * arrays of the reply, and a missing number reads as 0.
 */
#include "Cinematic/Model/CinematicFightGuideData.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "proto/dungeon.h"

#include <json/json.h>

#include <algorithm>
#include <cstring>

using namespace qv_proto;

namespace {

constexpr const char* kScriptFile = "config/cinematic/fightGuide.json";

// The JSON library throws on a value of the wrong kind. These read it as absent.

const Json::Value& field(const Json::Value& object, const char* key)
{
    return object.isObject() ? object[key] : Json::Value::nullSingleton();
}

const Json::Value& element(const Json::Value& array, int index)
{
    return array.isArray() ? array[index] : Json::Value::nullSingleton();
}

// A string or a fraction such as 1.5 gives 0. Larger whole numbers keep their low 32 bits, so
// 4294967295 becomes -1, which lets a full bitmask be written unsigned.
std::int32_t number(const Json::Value& object, const char* key)
{
    const Json::Value& value = field(object, key);
    return value.isInt64() ? static_cast<std::int32_t>(value.asInt64()) : 0;
}

void readEffect(const Json::Value& script, SkillEffect& effect)
{
    effect.target_pos = static_cast<std::uint8_t>(number(script, "target_pos"));
    effect.effect_id = static_cast<std::uint8_t>(number(script, "effect_id"));
    effect.effect_bitmask = number(script, "effect_bitmask");
    // "angerEffect" wins if both are present. With neither, the payload copied from the server
    // stays.
    const char* key = field(script, "angerEffect").isNull() ? "attackEffect" : "angerEffect";
    if (field(script, key).isNull())
        return;
    // Whatever its kind, an effect's payload is one number.
    const std::int32_t value = number(script, key);
    // The copy below writes exactly four bytes, so a payload of another size must not compile.
    static_assert(sizeof effect.effect == sizeof value);
    std::memcpy(static_cast<void*>(&effect.effect), &value, sizeof value);
}

void readResult(const Json::Value& script, SkillResult& result)
{
    constexpr int kMostEffects = std::extent_v<decltype(result.skill_effects)>;
    result.round = static_cast<std::uint8_t>(number(script, "round"));
    result.caster_pos = static_cast<std::uint8_t>(number(script, "caster_pos"));
    result.skill_id = number(script, "skill_id");
    // The count comes from its own field, while the loop below follows the length of the array.
    result.skill_effects_count = std::clamp(number(script, "skill_effects_count"), 0, kMostEffects);
    const Json::Value& effects = field(script, "skill_effects");
    for (int index = 0; index < std::min(static_cast<int>(effects.size()), kMostEffects); ++index)
        readEffect(element(effects, index), result.skill_effects[index]);
}

bool parse(const std::string& text, Json::Value& root)
{
    try {
        // Valid JSON that is not an object, such as a bare list, counts as damaged too.
        return Json::Reader().parse(text, root) && root.isObject();
    } catch (const Json::Exception&) { // Nested too deeply.
        return false;
    }
}

} // namespace

bool CinematicFightGuideData::simulateDungonAck(const DungeonCombatAck& received, DungeonCombatAck& out)
{
    constexpr int kMostResults = std::extent_v<decltype(out.skill_results)>;
    const auto text = engine::FileSystem::instance().read(kScriptFile);
    Json::Value script;
    if (!text || !parse(*text, script)) {
        engine::logError("Failed to read CinematicFightGuideData,path={},fileSize={}", kScriptFile,
                         text ? text->size() : 0);
        return false;
    }
    out = received;
    out.results_count = static_cast<std::int16_t>(std::clamp(number(script, "results_count"), 0, kMostResults));
    // Runs to the count, not to the length of the list: with a count of 3 and two entries, the
    // third result gets zeros and no effects.
    for (int index = 0; index < out.results_count; ++index)
        readResult(element(field(script, "skill_results"), index), out.skill_results[index]);
    return true;
}
