/*
 * Lists the picture files that a wave, its entrance or its lesson may show, judging by the rounds,
 * cards and result in the model. The helpers add names to one set, so a picture used by many
 * rounds is listed once. Layouts are searched for their pictures, but no picture is loaded here.
 * Some names are mere candidates, so whoever takes the list must cope with files that do not
 * exist. The rounds and the result have to be in the model before ofWave is called.
 */
#include "Fight/View/FightPictures.h"

#include "Boss/View/BossLayer.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Bar.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/Util/StringUtil.h"
#include "Fight/Model/RoundProxy.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "engine/base/Format.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/SpriteFrame.h"

#include <array>
#include <map>
#include <set>

namespace {

constexpr std::string_view kAttack = "normalAttack";
/// The own cards come in with the first wave alone; the march brings them to the next.
constexpr std::string_view kOwnEntrance = "effect/fight_selfEnter.png";
// The length is written out: another entry needs a higher number, and removing one without
// lowering it would leave an empty name in the list.
constexpr std::array<std::string_view, 16> kEveryWave{"effect/fight_enemyEnter.png",
                                                      "effect/fight_startMove.png",
                                                      "effect/fight_fallMove.png",
                                                      "effect/pugong_daoguang_light_1.png",
                                                      "allinternal/fight/card_attack_bg.png",
                                                      "allinternal/fight/fight_tip_crit.png",
                                                      "allinternal/fight/fight_tip_crit2.png",
                                                      "allinternal/fight/fight_tip_miss.png",
                                                      "allinternal/fight/fight_tip_miss2.png",
                                                      "allinternal/fight/fight_tip_block.png",
                                                      "allinternal/fight/fight_tip_block2.png",
                                                      "allinternal/fight/dissolveCloud2.png",
                                                      "allinternal/fight/frog.png",
                                                      "effect/state_banish.png",
                                                      "font/tips_red.png",
                                                      "font/tips_green.png"};

/// A card may come to any of these states in any wave.
constexpr std::array kCardStates{FightPictures::kAngerFlame, FightPictures::kAttackBuff, FightPictures::kDefenceBuff,
                                 FightPictures::kChill};

/// The numbered pictures and others that an effect of the engine's own plays, by the effect's name.
const std::map<std::string_view, std::vector<const char*>, std::less<>> kEffectPictures{
    {"cyclone", {FightPictures::kCyclone}},
    {"fire", {FightPictures::kFlame, FightPictures::kFlameFog}},
    {"Icicle", {FightPictures::kIcicle, FightPictures::kIcicleFog}},
    {"stone", {FightPictures::kRockfall}},
    {"light", {FightPictures::kBolt, FightPictures::kChainedBolt}},
};

// Puts 0 in place of the number, so "a_%d.png" gives "a_0.png". The first picture stands for the
// whole sequence.
std::string firstOf(std::string_view sequence)
{
    return engine::formatText(sequence, 0);
}

bool isPicture(std::string_view file)
{
    return file.ends_with(".png") || file.ends_with(".jpg");
}

std::string animation(std::string_view name)
{
    return std::string(FightPictures::kAnimations) + std::string(name) + ".png";
}

/// An attack's trail is named by its last digit, or else by the caster's element.
void addTrail(std::string_view attack, int element, std::set<std::string>& files)
{
    // "normalAttack3" is one character longer than the bare name and ends in 1 to 5, so it takes
    // trail 3. "normalAttack", "normalAttack7" and "normalAttack12" all take the element's trail.
    // The name must not be empty, which the caller ensures by checking how it starts.
    const char last = attack.back();
    const int trail = attack.size() == kAttack.size() + 1 && last >= '1' && last <= '5' ? last - '0' : element;
    files.insert(engine::formatText("effect/pugong_daoguang_%d.png", trail));
}

/// A parameter may name a picture, or an animation of the folder or of its own path; any other value names nothing
/// that exists, and is dropped later.
void addEffect(const SkillActionElement& element, int cardElement, std::set<std::string>& files)
{
    for (const SParam& param : element.params) {
        // The element is put in before the value is judged: with element 2, "a_{$element}.png"
        // becomes "a_2.png" and counts as a picture.
        const std::string value = ParamterStrUtil::substitute(param.value, "{$element}", std::to_string(cardElement));
        // Values made up of digits, points and minus signs, such as "-0.5", are amounts and not
        // files. An empty value passes this test too and is skipped.
        const bool number = value.find_first_not_of("0123456789.-") == std::string::npos;
        if (number)
            continue;
        // A percent sign marks a numbered sequence, which is taken only if it ends like a picture;
        // its first picture is added.
        if (value.find('%') != std::string::npos) {
            if (isPicture(value))
                files.insert(firstOf(value));
        } else if (isPicture(value)) {
            files.insert(value);
        } else {
            // It is not known here which of the two places holds the animation, so both names are
            // added.
            files.insert(animation(value));
            files.insert(value + ".png");
        }
    }
}

void addElements(const std::vector<SkillActionElement>& elements, int cardElement, std::set<std::string>& files)
{
    for (const SkillActionElement& element : elements) {
        if (element.type == ElementType::Animation && element.name.starts_with(kAttack))
            addTrail(element.name, cardElement, files);
        else if (element.type == ElementType::PlayEffect)
            addEffect(element, cardElement, files);
        // The lookup goes by name alone, whatever the element's type, and comes on top of the
        // files from its parameters. "light", for one, adds the first picture of both kinds of
        // bolt.
        if (const auto played = kEffectPictures.find(element.name); played != kEffectPictures.end()) {
            for (const char* picture : played->second)
                files.insert(firstOf(picture));
        }
    }
}

void addThrough(const FightPictures::ThroughLook& look, std::set<std::string>& files)
{
    files.insert(animation(look.head));
    files.insert(look.streak);
}

void addLayout(std::string_view layout, std::set<std::string>& files)
{
    for (std::string& file : engine::layoutPictureFiles(layout))
        files.insert(std::move(file));
}

/// What the player may rearrange the team with before the next wave. The march's backdrop is read as the wave ends.
void addNextWave(const RoundProxy& wave, std::set<std::string>& files)
{
    // Only a wave that was won and has another after it leads to the pause in which cards are
    // moved.
    if (!wave.m_isWin || wave.isLastWave())
        return;
    addLayout(FightPictures::kNextWaveLayout, files);
    files.insert(FightPictures::kTacticOutline);
}

// Completes addNextWave: a lost wave brings the pictures of defeat and a won last wave those of
// victory, while a won earlier wave adds nothing here.
void addVerdict(const RoundProxy& wave, std::set<std::string>& files)
{
    if (!wave.m_isWin) {
        addLayout(FightPictures::kLostLayout, files);
        addLayout(FightPictures::kLostTipsLayout, files);
    } else if (wave.isLastWave()) {
        addLayout(FightPictures::kWinLayout, files);
        files.insert(FightPictures::kVictoryStar);
    }
}

} // namespace

// FightLayer::initBackground chooses between the still picture and the clouds by this answer, so a
// change here changes the screen as well.
bool FightPictures::hasStillBackground(const RoundProxy& wave)
{
    return wave.m_fightType != FightType::Elite && wave.m_fightType != FightType::TeamFightRecord;
}

std::string FightPictures::waveBackground(int wave)
{
    constexpr int kLastBackground = 3;
    // Wave 0 gets picture 1, wave 2 gets picture 2, and wave 5 gets picture 3, the last there is.
    return engine::formatText("allinternal/fight/fightBack%d.jpg", std::clamp(wave, 1, kLastBackground));
}

std::vector<std::string> FightPictures::ofWave(const RoundProxy& wave)
{
    // A set, because the same skills come up in many rounds. The list that is returned is
    // therefore free of duplicates and sorted by name.
    std::set<std::string> files(kEveryWave.begin(), kEveryWave.end());
    // A wave number of 0 counts as the first wave too.
    if (wave.m_currentWave <= 1)
        files.emplace(kOwnEntrance);
    for (const char* sequence : kCardStates)
        files.insert(firstOf(sequence));
    // Wave numbers are put together from single digits, so these ten pictures serve any of them.
    for (int digit = 0; digit <= 9; ++digit)
        files.insert(engine::formatText(FightPictures::kDigits, digit));
    // Files count elements from 1; a hero has none of its own.
    const auto elementAt = [&](int pos) {
        const CardVO* card = wave.getCardVoByPos(pos);
        return (card ? card->m_element : quorvel::ELEM_GOLD) + 1;
    };
    // The caster's part takes the caster's element, but the targets' part is gone through once for
    // each target with that target's own element. One skill can thus need several versions of a
    // picture.
    for (const RoundVO& round : wave.m_roundList) {
        // A round whose skill has no look adds nothing here, but its effects below are still gone
        // through.
        if (const SkillActionInfo* look = proxy<ConfigProxy>().skillAction(round.m_skillActionId)) {
            addElements(look->perform, elementAt(round.m_casterPos), files);
            for (const int target : round.m_targetPosList)
                addElements(look->targetPerform, elementAt(target), files);
        }
        // These two effects draw pictures that the skill's elements do not name, so they are added
        // from their own looks.
        for (const EffectVO& effect : round.m_effectList) {
            if (effect.type == quorvel::EffectType::Penetrate)
                addThrough(kPenetrate, files);
            else if (effect.type == quorvel::EffectType::Sputtering)
                addThrough(kSputtering, files);
        }
    }
    addNextWave(wave, files);
    addVerdict(wave, files);
    return {files.begin(), files.end()};
}

std::vector<std::string> FightPictures::ofEntrance(const RoundProxy& wave)
{
    std::set<std::string> files;
    // Places without a card are passed over, and cards that share a head add it once.
    for (const auto* side : {&wave.m_selfCards, &wave.m_enemyCards})
        for (const CardVO* card : *side)
            if (card)
                files.insert(CardResourceUtil::cardHeadPath(card->m_pttId));
    // The sheet's picture may come back as an empty name, which must not get into the list.
    if (std::string icons = engine::SpriteFrameCache::instance().pictureOf(CardResourceUtil::kIconSheet);
        !icons.empty())
        files.insert(std::move(icons));
    // A world boss also brings its own animation, panel and bar, which other fights do not need.
    if (wave.m_fightType == FightType::WorldBoss) {
        addLayout(BossAnimationLayer::kLayout, files);
        addLayout(kBossPanelLayout, files);
        files.insert(Bar::kBossHp);
    }
    return {files.begin(), files.end()};
}

// Gives at most one name, the picture of the lesson's first line, and only if a round of this wave
// starts the current lesson. Without a lesson, a matching round or a picture the list is empty.
std::vector<std::string> FightPictures::ofLesson(const RoundProxy& wave)
{
    const auto& tutorials = proxy<CinematicProxy>();
    const qv_res::EventTrigger* lesson = tutorials.curTrigger();
    if (!lesson)
        return {};
    // The id is compared as text with the element's parameter, so "7" matches lesson 7 but "07"
    // does not.
    const std::string lessonId = std::to_string(tutorials.curTriggerId());
    const auto startsTheLesson = [&](const std::vector<SkillActionElement>& elements) {
        return std::ranges::any_of(elements, [&](const SkillActionElement& element) {
            return element.type == ElementType::PlayCinematic && element.getParmByKey("cinematicId") == lessonId;
        });
    };
    // Either part of a skill's look, the caster's or the targets', may start the lesson. Rounds
    // without a look are passed over.
    for (const RoundVO& round : wave.m_roundList) {
        const SkillActionInfo* look = proxy<ConfigProxy>().skillAction(round.m_skillActionId);
        if (!look || !(startsTheLesson(look->perform) || startsTheLesson(look->targetPerform)))
            continue;
        if (std::string picture = CinematicProxy::firstLinePictureOf(ombrel_kbr::textOf(lesson->eventName));
            !picture.empty())
            return {std::move(picture)};
        // A later round that starts the same lesson would lead to the same missing picture, so the
        // search stops at the first.
        break;
    }
    return {};
}
