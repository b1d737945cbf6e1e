#pragma once

#include "Common/Data/EnumConvert.h"
#include "proto/Codes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qv_proto {
struct SkillEffect;
struct SkillResult;
} // namespace qv_proto

/// The places of a battle: seven cards at the bottom, seven at the top, and then the two heroes.
struct BattlePos {
    static constexpr int kCardsPerSide = 7;
    static constexpr int kFirstEnemyCard = 7;
    static constexpr int kOwnHero = 14;
    static constexpr int kEnemyHero = 15;
    static constexpr int kOwnMiddle = 3;
    static constexpr int kEnemyMiddle = 10; ///< Where the world boss stands.

    static constexpr bool isHero(int pos) { return pos >= kOwnHero; }
    static constexpr bool isOwnSide(int pos) { return pos < kFirstEnemyCard || pos == kOwnHero; }
};

namespace quorvel {

enum class EffectType {
    None = -1, ///< Plays nothing.
    Damage,
    Die,
    HurtHero,
    HeroDie,
    AddState,
    RemoveState,
    Recover,
    Anger,
    CastLeaderSkill,
    LeaderSkillDisappear,
    BlockReboundDamage,
    Penetrate,
    Sputtering,
    AddBuff,
    RemoveBuff,
    ReplaceCard,
};

} // namespace quorvel

template <>
inline constexpr auto enum_convert::kNames<quorvel::EffectType> = std::to_array<std::string_view>(
    {"damage", "die", "hurtHero", "heroDie", "addState", "removeState", "recover", "anger", "castLeaderSkill",
     "leaderSkillDisappear", "blockReboudDamage", "penetrate", "sputtering", "addBuff", "removeBuff"});

/// One thing that a skill does to one position.
struct EffectVO {
    /// Buffs are shown as states; this keeps their ids apart.
    static constexpr int kBuffIdOffset = 10;

    int pos = 0;
    quorvel::EffectType type = quorvel::EffectType::None;
    int value = 0; ///< An amount, or the id of a state or a skill.
    int flags = 0;

    bool isBlocked() const { return flags & qv_proto::EFFECT_FLAG_BLOCKED; }
    bool isCritical() const { return flags & qv_proto::EFFECT_FLAG_CRITICAL; }
    bool kills() const { return flags & qv_proto::EFFECT_FLAG_DIES; }
};

namespace EffectVoS2C {
EffectVO convertEffectVo(const qv_proto::SkillEffect& effect);
}

/// One use of a skill, ready to be played. Its positions are all valid.
struct RoundVO {
    static RoundVO create(const qv_proto::SkillResult& result, std::uint64_t attackerId);
    /// The first such effect, or null.
    const EffectVO* getEffectVo(int pos, quorvel::EffectType type) const;

    bool m_isCardSkill = true;
    int m_skillActionId = 0; ///< 0 if the skill is unknown.
    std::uint64_t m_attackerId = 0;
    int m_round = 0;
    int m_casterPos = 0;
    /// The first that is hit; else the first friend that is affected; else the caster.
    int m_mainTargetPos = -1;
    std::vector<int> m_targetPosList; ///< Those that are hit, each once.
    std::vector<int> m_diedPosList;
    /// In playing order. Each effect that kills is followed by the death.
    std::vector<EffectVO> m_effectList;
    /// Who acts next on either side. These two are as the server sent them, and may name no card.
    int m_nextAttackPos = 0;
    int m_nextDefendPos = 0;
};
