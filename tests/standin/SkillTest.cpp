/*
 * Checks whom a skill reaches in three ways: every row of the skill table against its own words
 * and picture, one skill against hand-written line-ups with gaps, and the same skill in a whole
 * fight. A side has seven places, numbered from the front: 0 and 1, then 2 to 4, then 5 and 6. A
 * pattern is a string with one character for each of them, drawn about the middle place and laid
 * around the foremost card that stands when it is used.
 */
#include "proto/combat.h"
#include "proto/kbr/Text.h"
#include "res/table/SkillPlaces.h"
#include "res/table/TableSet.h"
#include "standin/game/AutoBattle.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <numeric>
#include <optional>

using namespace qv_proto;
using namespace standin;
using testing::ElementsAre;

namespace {

constexpr int kMeteorShower = 108;

/// The sample's tables, as the stand-in reads them.
class SkillReach : public testing::Test {
protected:
    SkillReach() { tables.loadAll(); }

    // The id must be in the table, as the row is read without a check.
    const qv_res::Skill& skill(int id) { return *tables.row<qv_res::Skill>(id); }

    TableSet tables{TableHost::ofDirectory(PACKAGE_DIRECTORY, [](std::string_view) {})};
};

/// Whom a skill's words say that it reaches: the places that it strikes of a side where all stand, the picture that
/// its window draws about the target (none for one target), or the allies that it heals.
struct Reach {
    // Looked for anywhere in the skill's text, and the first entry that matches counts, so a
    // phrase contained in another would have to come after it.
    std::string_view words;
    std::vector<int> places;
    std::string_view picture;
    std::size_t healed = 0;
};
// The row shows why places and picture differ: "..xxx.." marks 2, 3 and 4 about the middle place,
// but laid around the front place 0 it keeps only 0 and 1, as that row has two places.
const Reach kReaches[] = {
    {"one enemy", {0}, ""},          {"the enemy in front", {0}, ""},         {"a row of enemies", {0, 1}, "..xxx.."},
    {"the weakest ally", {}, "", 1}, {"the three weakest allies", {}, "", 3},
};

TEST_F(SkillReach, EverySkillThatStrikesOrHealsReachesWhomItsWordsNameAsItsWindowDrawsIt)
{
    std::vector<int> fullSide(qv_res::kPlacesPerSide);
    std::iota(fullSide.begin(), fullSide.end(), 0);
    int strikes = 0, heals = 0;
    for (const qv_res::Skill& row : tables.table<qv_res::Skill>()) {
        const std::string words(ombrel_kbr::textOf(row.msg));
        SCOPED_TRACE(fmt::format("{} {}: {}", +row.id, ombrel_kbr::textOf(row.name), words));
        const auto said = std::ranges::find_if(
            kReaches, [&](const Reach& reach) { return words.find(reach.words) != std::string::npos; });
        // A row without a target that has a range on its own side heals. Rows that do neither are
        // skipped before their words are judged.
        const bool healing = row.target == 0 && row.selfRange != 0;
        // The enemy's hero has no place in the line, so skills that strike it have nothing to
        // compare here.
        const bool striking = row.target != 0 && words.find("the enemy's hero") == std::string::npos;
        if (!healing && !striking)
            continue;
        ASSERT_NE(said, std::end(kReaches)) << "the words name no one whom the skill reaches";
        if (healing) {
            ++heals;
            EXPECT_EQ(alliesHealed(row), said->healed);
            continue;
        }
        ++strikes;
        EXPECT_EQ(placesStruck(row, fullSide), said->places);
        const bool drawsPattern = row.target == qv_res::kSkillStrikesPattern;
        // A pattern that cannot be read becomes "none", which no entry has as its picture, so it
        // fails instead of passing for a single target.
        EXPECT_EQ(drawsPattern ? qv_res::skillPattern(row.range).value_or("none") : "", said->picture);
    }
    // Guards against a loop that skipped its rows and so checked nothing.
    EXPECT_GT(strikes, 10);
    EXPECT_EQ(heals, 2);
}

TEST_F(SkillReach, APatternFallsAroundTheForemostCardThatStands)
{
    const qv_res::Skill& row = skill(kMeteorShower);
    const struct {
        // In {2, 3, 4, 5} the foremost card is 2, at the end of its row, so the pattern reaches 3
        // but not 4. In {3, 4, 6} it is 3, in the middle, and its left neighbour 2 is missing,
        // which leaves 3 and 4.
        std::vector<int> standing, struck;
    } cases[] = {
        {{0, 1, 2, 3, 4, 5, 6}, {0, 1}},
        {{1, 2, 3, 4}, {1}},
        {{2, 3, 4, 5}, {2, 3}},
        {{3, 4, 6}, {3, 4}},
        {{5, 6}, {5, 6}},
        {{}, {}},
    };
    for (const auto& [standing, struck] : cases)
        EXPECT_EQ(placesStruck(row, standing), struck) << testing::PrintToString(standing);

    // About the middle place, every pattern reaches what its window draws.
    for (const std::string_view pattern : qv_res::kSkillPatterns) {
        // Draws the places reached back into a picture, so it can be compared with the pattern
        // character by character.
        std::string reached(qv_res::kPlacesPerSide, '.');
        for (const int place : qv_res::placesAround(qv_res::kTargetCell, pattern))
            reached[static_cast<std::size_t>(place)] = 'x';
        EXPECT_EQ(reached, pattern);
    }
    // A cross about a front place: itself, the place beside it and the one behind them both.
    EXPECT_THAT(qv_res::placesAround(0, "x.xxx.x"), ElementsAre(0, 1, 3));
}

TEST_F(SkillReach, TheFightStrikesThePlacesOfTheSkillsPattern)
{
    const auto card = [](std::uint64_t id, int anger) {
        Fighter fighter;
        fighter.card = {.id = id, .ptt_id = 1001, .hp_max = 1000, .hp_now = 1000, .anger = anger, .speed = 10};
        fighter.attack = 10;
        fighter.defence = 5;
        fighter.skill = kMeteorShower;
        return fighter;
    };
    Army attacker, defender;
    attacker.hero.hp_max = attacker.hero.hp_now = defender.hero.hp_max = defender.hero.hp_now = 1000;
    // One attacker with full anger and far more speed than the defenders, so that its skill comes
    // while their line still stands.
    attacker.fighters[0] = card(1, 100);
    attacker.fighters[0].card.speed = 99;
    // Starts at 1 and leaves place 0 empty, which makes place 1 the foremost card.
    for (std::size_t place = 1; place < defender.fighters.size(); ++place)
        defender.fighters[place] = card(100 + place, 0);

    const BattleReport report = fightOut(tables, attacker, defender, 1);
    const auto shower = std::ranges::find_if(
        report.actions, [](const SkillResult& action) { return action.skill_id == kMeteorShower; });
    ASSERT_NE(shower, report.actions.end());
    std::vector<int> struck;
    // An action may carry effects of other kinds, so only the attacks are gathered.
    for (const SkillEffect& effect : shower->each_skill_effects())
        if (effect.effect_id == EFFECT_ATTACK)
            struck.push_back(effect.target_pos);
    // The report numbers both sides in one row: the attacker's seven places are 0 to 6, so the
    // defender's place 1 is 7 + 1 = 8.
    EXPECT_THAT(struck, ElementsAre(8)) << "the front's right place, 8, alone in its row with the left one empty";
}

} // namespace
