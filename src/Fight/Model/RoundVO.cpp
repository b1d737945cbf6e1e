/*
 * Turns one skill result from the server into a RoundVO that the battle can play. RoundVO::create
 * copies the header fields, then converts each protocol effect and passes it to addEffect, which
 * fills the effect, death and target lists. The caster and the action id must be set before the
 * effects are added, because isHit reads both to decide who enters the target list. The main
 * target is picked last, from the finished lists.
 */
#include "Fight/Model/RoundVO.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Find.h"
#include "engine/base/Log.h"
#include "proto/combat.h"

using quorvel::EffectType;

namespace {

/// The one action whose blows land on the caster's own side too.
constexpr int kActionThatHitsAll = 150;

// The effect id decides which member of the payload is read. The unary plus hands the pair a
// promoted value instead of a reference to the protocol field.
std::pair<EffectType, int> typeAndValueOf(int effectId, const qv_proto::Effect& effect)
{
    using namespace qv_proto;
    switch (effectId) {
    case EFFECT_ATTACK: return {EffectType::Damage, +effect.attackEffect.damage};
    case EFFECT_ADD_STATE: return {EffectType::AddState, +effect.addState.stateId};
    case EFFECT_REMOVE_STATE: return {EffectType::RemoveState, +effect.removeState.stateId};
    // Adding and removing apply the same offset, so both name the same state: buff 3 is 13 in
    // either case.
    case EFFECT_ADD_BUFF: return {EffectType::AddBuff, effect.addBuff.buffId + EffectVO::kBuffIdOffset};
    case EFFECT_REMOVE_BUFF: return {EffectType::RemoveBuff, effect.removeBuff.buffId + EffectVO::kBuffIdOffset};
    case EFFECT_RECOVER: return {EffectType::Recover, +effect.recover};
    case EFFECT_ANGER: return {EffectType::Anger, +effect.anger};
    case EFFECT_ATTACK_PENETRATE: return {EffectType::Penetrate, +effect.attackPenetrate.damage};
    case EFFECT_ATTACK_SPUTTERING: return {EffectType::Sputtering, +effect.attackSputtering.damage};
    case EFFECT_ATTACK_TO_LEADER: return {EffectType::HurtHero, +effect.attackToLeader.damage};
    case EFFECT_CAST_LEADER_SKILL: return {EffectType::CastLeaderSkill, +effect.castLeaderSkill.skill_id};
    case EFFECT_LEADER_SKILL_DISAPPEAR:
        return {EffectType::LeaderSkillDisappear, +effect.leaderSkillDisappear.skill_id};
    case EFFECT_BLOCK_REBOUND: return {EffectType::BlockReboundDamage, +effect.blockReboundDamage};
    case EFFECT_REPLACE_CARD: return {EffectType::ReplaceCard, 0};
    // An unknown id still yields an effect. addEffect does not look at the type, so such an effect
    // can still mark a target or a death.
    default: return {EffectType::None, 0};
    }
}

int bounded(std::uint8_t pos)
{
    // The position is an unsigned byte, so only the upper end needs a limit: 200 becomes 15, while
    // 0 to 15 pass unchanged.
    return std::min<int>(pos, BattlePos::kEnemyHero);
}

/// Both heroes cast from above, so for the own hero it is the own side that counts as hit.
bool isHit(const RoundVO& round, int targetPos)
{
    // For example, caster 3 hits target 9, and caster 9 hits target 3 but not target 10.
    const bool isAcross = round.m_casterPos >= BattlePos::kFirstEnemyCard ? BattlePos::isOwnSide(targetPos)
                                                                          : targetPos >= BattlePos::kFirstEnemyCard;
    return isAcross || round.m_skillActionId == kActionThatHitsAll;
}

void addEffect(RoundVO& round, const EffectVO& effect)
{
    round.m_effectList.push_back(effect);
    // The death entry has no flags of its own and directly follows the effect that causes it, so
    // it is played after the blow.
    if (effect.kills()) {
        round.m_effectList.push_back(
            {effect.pos, BattlePos::isHero(effect.pos) ? EffectType::HeroDie : EffectType::Die});
        round.m_diedPosList.push_back(effect.pos);
    }
    // A position that is not hit stays in the effect list and is only logged here. The count keeps
    // the target list free of duplicates, in the order of the first hit.
    if (!isHit(round, effect.pos))
        engine::logDebug("[!!!!]add targetPos to self team : {}", effect.pos);
    else if (std::ranges::count(round.m_targetPosList, effect.pos) == 0)
        round.m_targetPosList.push_back(effect.pos);
}

} // namespace

EffectVO EffectVoS2C::convertEffectVo(const qv_proto::SkillEffect& effect)
{
    const auto [type, value] = typeAndValueOf(effect.effect_id, effect.effect);
    return {bounded(effect.target_pos), type, value, effect.effect_bitmask};
}

RoundVO RoundVO::create(const qv_proto::SkillResult& result, std::uint64_t attackerId)
{
    RoundVO round;
    round.m_attackerId = attackerId;
    round.m_round = result.round;
    round.m_casterPos = bounded(result.caster_pos);
    round.m_isCardSkill = !BattlePos::isHero(round.m_casterPos);
    round.m_nextAttackPos = result.next_att_pos;
    round.m_nextDefendPos = result.next_def_pos;
    // A skill missing from the table leaves the action id at 0, and isHit then goes by the sides
    // alone.
    if (const auto* skill = configTable<qv_res::Skill>().find(result.skill_id))
        round.m_skillActionId = skill->skill_ptt_id;

    for (const qv_proto::SkillEffect& effect : result.each_skill_effects())
        addEffect(round, EffectVoS2C::convertEffectVo(effect));

    // With caster 3 and effects on 2 and then 9, the main target is 9; with an effect on 2 alone
    // it is 2; with no effects it is 3.
    if (!round.m_targetPosList.empty())
        round.m_mainTargetPos = round.m_targetPosList.front();
    else
        round.m_mainTargetPos = round.m_effectList.empty() ? round.m_casterPos : round.m_effectList.front().pos;
    return round;
}

const EffectVO* RoundVO::getEffectVo(int pos, EffectType type) const
{
    return findIf(m_effectList, [&](const EffectVO& effect) { return effect.pos == pos && effect.type == type; });
}
