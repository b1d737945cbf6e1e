#include "Battle.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Effect.h"
#include "engine/render/TextureCache.h"

#include <random>

using namespace engine;
using namespace qv_proto;

namespace {

constexpr int kFightsPerSeed = 30;
constexpr int kPositions = 16, kCards = 14;

/// A record that a server might send, with the hit points that it leaves at each position.
class RandomWave : public Wave {
public:
    explicit RandomWave(std::mt19937& dice, int level = kOneWaveLevel, int number = 1)
        : Wave(level, number), m_dice(dice)
    {
        constexpr std::array kTemplates{1030, 3342, 1014, 2017, 1018, 5001, 900002};
        for (int pos = 0; pos < kCards; ++pos) {
            if (pos % 7 == 3 || roll(0, 2) > 0) {
                card(pos, pick(kTemplates), 50 * roll(0, 2));
                hp[pos] = ack->cards[pos].hp_now = roll(1, kHp);
            }
        }
        hp[BattlePos::kOwnHero] = hp[BattlePos::kEnemyHero] = kHp;
        std::vector<int> skills{kUnknownSkill};
        for (const auto& row : configTable<qv_res::Skill>())
            skills.push_back(row.id);
        for (int left = roll(1, 12); left > 0 && !living().empty(); --left)
            addSkill(pick(skills));
    }

    std::array<int, kPositions> hp{};

private:
    static constexpr int kUnknownSkill = 999'999;

    int roll(int least, int most) { return least + static_cast<int>(m_dice() % (most - least + 1)); }
    int pick(const auto& values) { return values[roll(0, static_cast<int>(values.size()) - 1)]; }

    std::vector<int> living() const
    {
        std::vector<int> positions;
        for (int pos = 0; pos < kPositions; ++pos)
            if (hp[pos] > 0)
                positions.push_back(pos);
        return positions;
    }

    void addSkill(int skillId)
    {
        skill(pick(living()), skillId);
        SkillResult& result = ack->skill_results[ack->results_count - 1];
        result.next_att_pos = static_cast<std::uint8_t>(roll(0, 6));
        result.next_def_pos = static_cast<std::uint8_t>(roll(7, 13));
        for (int left = roll(0, 8); left > 0 && !living().empty(); --left) {
            const int pos = pick(living());
            BattlePos::isHero(pos) ? affectHero(pos) : affectCard(pos);
        }
    }

    void hurt(int shownAt, int victim, int effectId, int amount)
    {
        hp[victim] = std::max(hp[victim] - amount, 0);
        const int luck = pick(std::array<int, 4>{0, 0, EFFECT_FLAG_BLOCKED, EFFECT_FLAG_CRITICAL});
        effect(shownAt, effectId, -amount, luck | (shownAt == victim && hp[victim] == 0 ? EFFECT_FLAG_DIES : 0));
    }

    void affectHero(int pos)
    {
        if (roll(0, 1))
            hurt(pos, pos, EFFECT_ATTACK_TO_LEADER, roll(0, 700));
        else
            effect(pos, roll(0, 1) ? EFFECT_CAST_LEADER_SKILL : EFFECT_LEADER_SKILL_DISAPPEAR,
                   configTable<qv_res::DominanceSkill>().begin()->id);
    }

    void affectCard(int pos)
    {
        const int hero = BattlePos::isOwnSide(pos) ? BattlePos::kOwnHero : BattlePos::kEnemyHero;
        switch (const int kind = roll(EFFECT_ATTACK, EFFECT_BLOCK_REBOUND)) {
        case EFFECT_ATTACK_PENETRATE:
        case EFFECT_ATTACK_SPUTTERING: return hurt(pos, hero, kind, roll(0, hp[hero] / 4));
        case EFFECT_RECOVER: {
            const int amount = roll(1, 600);
            hp[pos] = std::min(hp[pos] + amount, kHp);
            effect(pos, kind, amount);
            return;
        }
        case EFFECT_ANGER: effect(pos, kind, roll(-100, 100)); return;
        case EFFECT_BLOCK_REBOUND: return hurt(pos, pos, kind, roll(1, 200));
        case EFFECT_ATTACK:
        case EFFECT_ATTACK_TO_LEADER:
        case EFFECT_CAST_LEADER_SKILL:
        case EFFECT_LEADER_SKILL_DISAPPEAR: return hurt(pos, pos, EFFECT_ATTACK, 100 * roll(0, 8));
        default: effect(pos, kind, roll(1, 8)); // States, buffs, and the kinds that play nothing.
        }
    }

    std::mt19937& m_dice;
};

struct RandomFight : Battle, testing::WithParamInterface<unsigned> {
    RandomFight()
    {
        // What is loaded once and kept, the fonts and shaders, comes with a first fight.
        Wave first;
        first.duel().effect(7, EFFECT_RECOVER, 1).damage(7, Wave::kHp, EFFECT_FLAG_DIES);
        playOut(first.effect(BattlePos::kEnemyHero, EFFECT_ATTACK_TO_LEADER, -Wave::kHp, EFFECT_FLAG_DIES));
        leaveScreen();
    }

    /// Not counting the pools and caches.
    static std::size_t liveObjects()
    {
        ::Effect::cleanCache();
        TextureCache::instance().removeUnused();
        return Object::liveCount();
    }

    void expectShown(const RandomWave& wave)
    {
        for (int pos = 0; pos < kCards; ++pos) {
            if (wave.ack->cards[pos].id == 0)
                continue;
            EXPECT_EQ(view(pos).card()->m_curHp, wave.hp[pos]) << "at " << pos;
            EXPECT_NEAR(view(pos).hpBar().percentage(), wave.hp[pos] * 100 / Wave::kHp, 0.01) << "at " << pos;
            EXPECT_EQ(view(pos).state(), wave.hp[pos] > 0 ? CardStat::Occupied : CardStat::Dead) << "at " << pos;
        }
        for (const int pos : {BattlePos::kOwnHero, BattlePos::kEnemyHero})
            EXPECT_NEAR(screen()->heroBar(pos).percentage(), wave.hp[pos] * 100. / Wave::kHp, 0.01) << "at " << pos;
    }

    /// Every third is a level's second wave, which first marches on to new ground.
    RandomWave nextWave(int fight)
    {
        const bool isLater = fight % 3 == 1;
        return RandomWave(dice, isLater ? Wave::kTwoWaveLevel : Wave::kOneWaveLevel, isLater ? 2 : 1);
    }

    std::mt19937 dice{GetParam()};
};

TEST_P(RandomFight, EndsWithTheHitPointsOfItsRecordAndLeavesNothingBehind)
{
    const std::size_t before = liveObjects();
    for (int fight = 0; fight < kFightsPerSeed && !HasFailure(); ++fight) {
        SCOPED_TRACE(fmt::format("fight {}", fight));
        round.setCurrentFrameSpeed(1 + fight % 4);
        const RandomWave wave = nextWave(fight);
        ASSERT_NO_FATAL_FAILURE(playOut(wave));
        run(0.5f); // The last card to die may still be burning.
        expectShown(wave);
        leaveScreen();
        EXPECT_EQ(liveObjects(), before);
    }
}

TEST_P(RandomFight, CutShortAtAnyMomentStaysSilentAndLeavesNothingBehind)
{
    const std::size_t before = liveObjects();
    round.setCurrentFrameSpeed(3);
    for (int fight = 0; fight < kFightsPerSeed && !HasFailure(); ++fight) {
        SCOPED_TRACE(fmt::format("fight {}", fight));
        const int completed = completions;
        nextWave(fight).start();
        for (auto frames = dice() % 240; frames > 0 && completions == completed; --frames)
            run(1.f / 60);

        const int heard = completions + playbacks;
        if (fight % 2 == 0)
            tell(FightNotifications::FIGHT_CLEAR_ROUND);
        else
            leaveScreen();
        run(2);
        EXPECT_EQ(completions + playbacks, heard);
        leaveScreen();
        EXPECT_EQ(liveObjects(), before);
        EXPECT_EQ(timeScale(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomFight, testing::Values(1, 2, 3, 4));

} // namespace
