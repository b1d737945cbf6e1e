#include "Battle.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Effect.h"
#include "Fight/Controller/BattleFiller.h"
#include "engine/render/TextureCache.h"
#include "proto/baal.h"
#include "proto/boss.h"
#include "proto/combat.h"
#include "proto/guild_dungeon.h"

#include <functional>
#include <random>

using namespace engine;
using namespace qv_proto;

namespace {

constexpr int kFightsPerSeed = 30;
constexpr int kPositions = 16, kCards = 14;

/// The cards that one kind of fight fields, and how its reply hands the record to the battle filler.
struct KindOfFight {
    static constexpr int kUnknownTemplate = 777'777;

    FightType type;
    /// The templates of the attacker's cards and of the defender's.
    std::vector<int> ownTemplates{1030, 3342, 1014, 2017, 1018, 5001, 900002};
    std::vector<int> enemyTemplates = ownTemplates;
    int enemyHeroHp = Wave::kHp;
    /// A position whose card stands whatever template the record gives it.
    int fixedPos = -1;
    /// Whether the reply carries growth stages, and whether the attacker's cards take them too.
    bool carriesGrowth = true, attackerTakesGrowth = false;
    /// Whether every card fights at growth 0, whatever the record says.
    bool ignoresGrowth = false;
    /// Null for the dungeon, whose own reply is sent.
    std::function<void(const qv_proto::DungeonCombatAck&, std::span<const std::uint8_t> growth)> fill;
    /// Whether the fight's screen gives way to a result screen of the kind's own once its verdict has shown.
    bool leavesForItsResult = false;
};

/// A record that a server might send, with the hit points that it leaves at each position.
class RandomWave : public Wave {
public:
    explicit RandomWave(std::mt19937& dice, int level = kOneWaveLevel, int number = 1, const KindOfFight& kind = {})
        : Wave(level, number), m_dice(dice)
    {
        const int unknownAt = roll(0, 2) == 0 ? pick(std::array{0, 1, 5, 8, 12, 13}) : -1;
        for (int pos = 0; pos < kCards; ++pos) {
            if (pos % 7 == 3 || roll(0, 2) > 0 || pos == unknownAt) {
                const bool isEnemy = pos >= BattlePos::kFirstEnemyCard;
                const int templateId = pos == unknownAt ? KindOfFight::kUnknownTemplate
                                       : isEnemy        ? pick(kind.enemyTemplates)
                                                        : pick(kind.ownTemplates);
                card(pos, templateId, 50 * roll(0, 2));
                growth[pos] = static_cast<std::uint8_t>(roll(0, 5));
                present[pos] = pos != unknownAt || pos == kind.fixedPos;
                hp[pos] = ack->cards[pos].hp_now = present[pos] ? roll(1, kHp) : 0;
            }
        }
        hp[BattlePos::kOwnHero] = kHp;
        hp[BattlePos::kEnemyHero] = kind.enemyHeroHp;
        std::vector<int> skills{kUnknownSkill};
        for (const auto& row : configTable<qv_res::Skill>())
            skills.push_back(row.id);
        for (int left = roll(1, 12); left > 0 && !living().empty(); --left) {
            addSkill(pick(skills));
            if (roll(0, 5) == 0)
                addSkipped(pick(skills));
        }
    }

    int expectedGrowth(int pos, const KindOfFight& kind) const
    {
        const bool fromRecord = pos >= BattlePos::kFirstEnemyCard || kind.attackerTakesGrowth;
        return kind.carriesGrowth && !kind.ignoresGrowth && fromRecord ? growth[pos] : 0;
    }

    /// Those that the playback shows.
    int roundCount() const
    {
        return static_cast<int>(std::ranges::count_if(ack->each_skill_results(), [](auto& r) { return r.round != 0; }));
    }

    /// The defect of a record that names a card no table knows.
    bool hasUnknownCard() const
    {
        return std::ranges::any_of(ack->each_cards(),
                                   [](auto& card) { return card.ptt_id == KindOfFight::kUnknownTemplate; });
    }

    std::array<int, kPositions> hp{};
    std::array<std::uint8_t, kCards> growth{};
    std::array<bool, kCards> present{};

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

    /// A result of round 0, which is not played: what it would do leaves the hit points alone.
    void addSkipped(int skillId)
    {
        skill(pick(living()), skillId);
        SkillResult& result = ack->skill_results[ack->results_count - 1];
        result.round = 0;
        effect(pick(living()), EFFECT_ATTACK, -kHp, EFFECT_FLAG_DIES);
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

    void expectShown(const RandomWave& wave, int enemyHeroHp = Wave::kHp)
    {
        for (int pos = 0; pos < kCards; ++pos) {
            if (!wave.present[pos]) {
                EXPECT_EQ(view(pos).card(), nullptr) << "at " << pos;
                continue;
            }
            EXPECT_EQ(view(pos).card()->m_curHp, wave.hp[pos]) << "at " << pos;
            EXPECT_NEAR(view(pos).hpBar().percentage(), wave.hp[pos] * 100 / Wave::kHp, 0.01) << "at " << pos;
            EXPECT_EQ(view(pos).state(), wave.hp[pos] > 0 ? CardStat::Occupied : CardStat::Dead) << "at " << pos;
        }
        EXPECT_NEAR(screen()->heroBar(BattlePos::kOwnHero).percentage(),
                    wave.hp[BattlePos::kOwnHero] * 100. / Wave::kHp, 0.01);
        EXPECT_NEAR(screen()->heroBar(BattlePos::kEnemyHero).percentage(),
                    wave.hp[BattlePos::kEnemyHero] * 100. / enemyHeroHp, 0.01);
    }

    /// The model holds the record's cards and rounds and nothing of the fight before.
    void expectFilled(const RandomWave& wave, const KindOfFight& kind, const LogRecorder& errors)
    {
        EXPECT_EQ(std::ssize(round.m_roundList), wave.roundCount());
        EXPECT_EQ(round.m_fightType, kind.type);
        EXPECT_EQ(std::ssize(round.m_selfCards) + std::ssize(round.m_enemyCards),
                  std::ranges::count(wave.present, true));
        for (int pos = 0; pos < kCards; ++pos) {
            const CardVO* card = round.getCardVoByPos(pos);
            ASSERT_EQ(card != nullptr, wave.present[pos]) << "at " << pos;
            const bool isBuiltWhole = kind.type == FightType::Baal && pos >= BattlePos::kFirstEnemyCard;
            if (card && pos != kind.fixedPos && !isBuiltWhole) {
                EXPECT_EQ(card->m_growth, wave.expectedGrowth(pos, kind)) << "at " << pos;
            }
        }
        EXPECT_EQ(errors.contains("left out of the fight"), wave.hasUnknownCard());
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

/// Copies a dungeon's record into the fields of another reply that carries a fight.
template <class Fight>
void copyFight(const DungeonCombatAck& from, std::span<const std::uint8_t> growth, Fight& to)
{
    to.atk_player = from.atk_player;
    if constexpr (requires { to.def_player; })
        to.def_player = from.def_player;
    to.cards_count = from.cards_count;
    std::ranges::copy(from.cards, to.cards);
    if constexpr (requires { to.cards_grow; })
        std::ranges::copy(growth, to.cards_grow);
    to.results_count = from.results_count;
    std::ranges::copy(from.skill_results, to.skill_results);
}

/// As the fight's own reply would: the players' kind filled from the record that the reply carries.
template <class Reply>
auto fillAs(std::function<BattleKind(const Reply&)> kindOf)
{
    return [kindOf](const DungeonCombatAck& wave, std::span<const std::uint8_t> growth) {
        const auto reply = std::make_unique<Reply>();
        copyFight(wave, growth, *reply);
        if constexpr (std::is_same_v<Reply, CombatFlow>)
            fillBattle(CombatRecord::of(*reply), kindOf(*reply));
        else
            fillBattle(CombatRecord::inlineOf(*reply), kindOf(*reply));
    };
}

std::function<BattleKind(const CombatFlow&)> againstPlayer(FightType type)
{
    return [type](const CombatFlow&) {
        BattleKind kind = BattleKind::ofPlayer(type);
        kind.defender.m_name = "Rival";
        kind.won = true;
        return kind;
    };
}

/// A team fight's record, of a fight between a member of the team and a monster.
BattleKind betweenOthers(const CombatFlow& flow)
{
    BattleKind kind;
    kind.type = FightType::TeamFightRecord;
    kind.playerAttacks = false;
    kind.nameMonsterDefender(flow.def_player.leader_id);
    return kind;
}

std::vector<KindOfFight> everyKindOfFight()
{
    using enum FightType;
    const int bossHp = BattleKind::worldBoss().defender.m_hpMax;
    std::vector<KindOfFight> kinds;
    // A fight against a player ends on its feature's own result screen.
    for (const FightType type : {Arena, ArenaRevenge, FriendDuel, Robbery, RobberyRevenge, GuildFight})
        kinds.push_back({.type = type, .fill = fillAs<CombatFlow>(againstPlayer(type)), .leavesForItsResult = true});
    kinds.push_back({.type = Story, .carriesGrowth = false});
    kinds.push_back({.type = Elite, .carriesGrowth = false});
    kinds.push_back({.type = TeamFightRecord, .attackerTakesGrowth = true, .fill = fillAs<CombatFlow>(betweenOthers)});
    kinds.push_back({.type = GuildDungeon,
                     .ownTemplates = {1030, 3342, 1014, 2017, 1018, 5001},
                     .enemyTemplates = {930101, 930102, 930201, 2001, 930202},
                     .ignoresGrowth = true,
                     .fill = fillAs<GuildDungeonCombatAck>(
                         [](const GuildDungeonCombatAck& ack) { return BattleKind::guildDungeon(ack.def_player); })});
    kinds.push_back({.type = Baal,
                     .enemyTemplates = {910001, 910002, 910003},
                     .carriesGrowth = false,
                     .fill = fillAs<BaalCombatAck>([](const BaalCombatAck&) { return BattleKind::baal(1); })});
    kinds.push_back(
        {.type = WorldBoss,
         .ownTemplates = {1030, 3342, 1014, 2017, 1018, 5001},
         .enemyTemplates = {1030, 2017, 5001},
         .enemyHeroHp = bossHp,
         .fixedPos = BattlePos::kEnemyMiddle,
         .carriesGrowth = false,
         .fill = fillAs<GlobalBossAttackAck>([](const GlobalBossAttackAck&) { return BattleKind::worldBoss(); })});
    return kinds;
}

TEST_P(RandomFight, OfEveryKindIsFilledAfreshFromItsRecordAndPlayedOut)
{
    constexpr int kEliteLevel = 1010101;
    const std::vector<KindOfFight> kinds = everyKindOfFight();
    for (int fight = 0; fight < kFightsPerSeed && !HasFailure(); ++fight) {
        const KindOfFight& kind = kinds[(fight + GetParam()) % kinds.size()];
        SCOPED_TRACE(fmt::format("fight {} of kind {}", fight, static_cast<int>(kind.type)));
        RandomWave wave(dice, kind.type == FightType::Elite ? kEliteLevel : Wave::kOneWaveLevel, 1, kind);
        // Every fifth has come to nothing, yet it leaves nothing of the last fight either.
        const bool isEmpty = fight % 5 == 4;
        if (isEmpty)
            wave.ack->results_count = 0;
        const LogRecorder errors(LogLevel::Error);
        if (!kind.fill) {
            wave.start();
        } else {
            kind.fill(*wave.ack, wave.growth);
            if (!isEmpty)
                tell(FightNotifications::ROUND_DATA_READY);
            // A team fight opens with its overlay's count-in, which hands the screen back after three seconds.
            if (!isEmpty && kind.type == FightType::TeamFightRecord)
                run(3.1f);
        }
        ASSERT_NO_FATAL_FAILURE(expectFilled(wave, kind, errors));
        if (!isEmpty) {
            ASSERT_TRUE(runUntil(completions));
            run(0.5f);
            if (kind.leavesForItsResult)
                EXPECT_EQ(screen(), nullptr) << "the fight's screen has given way to the result's";
            else
                expectShown(wave, kind.enemyHeroHp);
        }
        leaveScreen();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomFight, testing::Values(1, 2, 3, 4));

} // namespace
