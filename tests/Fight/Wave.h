#pragma once

#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "proto/dungeon.h"
#include "support/GameTest.h"

/// Rows of the sample's skill table.
enum SampleSkill { kStrike = 1, kShakeOff = 2, kCommand = 3, kFireball = 107, kWallOfFire = 108, kLandslide = 110 };

/// Writes the reply to a request for one wave. Unless told otherwise it is a level's only one, won with three stars.
struct Wave {
    static constexpr int kHp = 1000; ///< Of each card and hero.
    static constexpr int kOneWaveLevel = 10404, kTwoWaveLevel = 10405;

    explicit Wave(int level = kOneWaveLevel, int number = 1)
    {
        ack->att_won = 1;
        ack->star = 3;
        ack->revive_cost_gold = 10;
        ack->dungeon_id = level / 100;
        ack->stage_id = level;
        ack->combat_id = level * 10 + number;
        ack->atk_player = {.leader_id = GameTest::kActorId, .level = 1, .hp_max = kHp, .hp_now = kHp};
        ack->def_player = {.leader_id = 3, .level = 1, .hp_max = kHp, .hp_now = kHp};
        ack->cards_count = std::size(ack->cards);
    }

    /// The card's id is its position plus 1.
    Wave& card(int pos, int templateId = 1030, int anger = 0)
    {
        ack->cards[pos] = {.id = pos + 1U, .ptt_id = templateId, .hp_max = kHp, .hp_now = kHp, .anger = anger};
        return *this;
    }

    Wave& skill(int caster, int skillId)
    {
        *ack->add_skill_results() = {.round = 1, .caster_pos = static_cast<std::uint8_t>(caster), .skill_id = skillId};
        return *this;
    }

    /// Adds to the last skill. A state's or a buff's id is given as the value.
    Wave& effect(int target, int effectId, int value = 0, int flags = 0)
    {
        qv_proto::SkillEffect& effect = *ack->skill_results[ack->results_count - 1].add_skill_effects();
        effect.target_pos = static_cast<std::uint8_t>(target);
        effect.effect_id = static_cast<std::uint8_t>(effectId);
        effect.effect_bitmask = flags;
        effect.effect.recover = value;
        return *this;
    }

    Wave& damage(int target, int amount, int flags = 0)
    {
        return effect(target, qv_proto::EFFECT_ATTACK, -amount, flags);
    }

    /// One card on either side, of which the own strikes once for 100.
    Wave& duel() { return card(0).card(7, 2001).skill(0, kStrike).damage(7, 100); }

    /// Starts the level at this wave, and answers the request.
    void start() const
    {
        mvc::send(ModuleNames::FIGHT, FightNotifications::START_FIGHT,
                  FightVO{.m_dungeonId = ack->dungeon_id, .m_stageId = ack->stage_id, .m_combatId = ack->combat_id});
        GameTest::reply(*ack);
    }

    std::unique_ptr<qv_proto::DungeonCombatAck> ack = std::make_unique<qv_proto::DungeonCombatAck>();
};
