/*
 * Gathers the sound files that one wave can play, as paths ready to be decoded ahead. The battle's
 * own keys and the sound elements of each round's skill action go through the same parser, which
 * turns a key into ids and each id into a row of the sound table. The paths meet in one set, so a
 * sound that several rounds share is listed once and the result comes sorted.
 */
#include "Fight/View/FightSoundFiles.h"

#include "Common/KbrResLoader/Config.h"
#include "Fight/FightSounds.h"
#include "Fight/Model/RoundProxy.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"

#include <array>
#include <charconv>
#include <set>

namespace {

constexpr int kEffect = 2;

constexpr std::array kBattleKeys{
    FightSounds::kCountIn,       FightSounds::kOwnEntrance, FightSounds::kEnemyEntrance, FightSounds::kMarchOn,
    FightSounds::kCritical,      FightSounds::kPenetrate,   FightSounds::kSplash,        FightSounds::kCardDies,
    FightSounds::kBlock,         FightSounds::kCountUp,     FightSounds::kChestAppears,  FightSounds::kChestOpens,
    FightSounds::kFirstCardZoom, FightSounds::kFirstCard,   FightSounds::kResultList,    FightSounds::kDefeat,
    FightSounds::kVictory,       FightSounds::kLament,      FightSounds::kLevelUp,       FightSounds::kSuckIn};

/// Every id of a key such as "3060", "3060|3070" or "[3060|3070]". An id without a row is reported when played.
void addKey(std::string_view key, std::set<std::string>& files)
{
    const char* end = key.data() + key.size();
    // Each pass either consumes a number or skips one character, so the loop ends on any text. In
    // "[3060|3070]" the bracket fails to parse and is skipped, 3060 is read, the bar is skipped,
    // 3070 is read and the last bracket is skipped.
    for (const char* at = key.data(); at < end;) {
        int id = 0;
        const auto [next, error] = std::from_chars(at, end, id);
        if (error != std::errc()) {
            ++at;
            continue;
        }
        at = next;
        const qv_res::SoundConfig* sound = configTable<qv_res::SoundConfig>().find(id);
        if (sound && sound->type == kEffect)
            files.insert(std::string(ombrel_kbr::textOf(sound->path)));
    }
}

void addElements(const std::vector<SkillActionElement>& elements, std::set<std::string>& files)
{
    for (const SkillActionElement& element : elements)
        if (element.type == ElementType::PlaySound)
            addKey(element.name, files);
}

} // namespace

std::vector<std::string> FightSoundFiles::ofWave(const RoundProxy& wave)
{
    std::set<std::string> files;
    for (const char* key : kBattleKeys)
        addKey(key, files);
    for (const RoundVO& round : wave.m_roundList) {
        // A round whose skill action is not found adds nothing, and the others still count.
        if (const SkillActionInfo* look = proxy<ConfigProxy>().skillAction(round.m_skillActionId)) {
            addElements(look->perform, files);
            addElements(look->targetPerform, files);
        }
    }
    return {files.begin(), files.end()};
}
