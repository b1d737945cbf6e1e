#pragma once

// Every kind of fight comes from the server as one record: the two heroes, the cards by position and the skills
// used. This turns such a record into the battle model that the playback and the result screens read.

#include "Fight/Model/RoundProxy.h"

#include <cstdint>
#include <functional>
#include <span>

struct CardInfo;

namespace qv_proto {
struct CombatCard;
struct CombatFlow;
struct CombatPlayer;
struct SkillResult;
} // namespace qv_proto

/// A fight as a reply carries it, either as a `CombatFlow` or in the same fields of its own. The views point into
/// the reply, which must outlive the filling. Each field may be changed before the filling, such as the cards left
/// out of a record whose attacker cannot be placed.
struct CombatRecord {
    /// Null keeps the hero as the kind of fight gives it.
    const qv_proto::CombatPlayer* attacker = nullptr;
    /// Null for a fight against no hero, such as the world boss's.
    const qv_proto::CombatPlayer* defender = nullptr;
    /// By position: 0 to 6 the attacker's, 7 to 13 the defender's. Those beyond are left out.
    std::span<const qv_proto::CombatCard> cards;
    /// The growth stage of each card, by position; empty when the reply has none.
    std::span<const std::uint8_t> growth;
    std::span<const qv_proto::SkillResult> results;

    static CombatRecord of(const qv_proto::CombatFlow& flow);

    /// For a reply that carries the fight in fields of its own: `atk_player`, `cards`, `skill_results` and, where
    /// it has them, `def_player` and `cards_grow`.
    template <class Reply>
    static CombatRecord inlineOf(const Reply& reply)
    {
        CombatRecord record;
        record.attacker = &reply.atk_player;
        if constexpr (requires { reply.def_player; })
            record.defender = &reply.def_player;
        record.cards = reply.each_cards();
        if constexpr (requires { reply.cards_grow; })
            record.growth = std::span<const std::uint8_t>(reply.cards_grow).first(record.cards.size());
        record.results = reply.each_skill_results();
        return record;
    }
};

/// What one kind of fight brings to its record.
struct BattleKind {
    /// A card's definition from its template and position; null leaves the card out.
    using Definition = std::function<const CardInfo*(int templateId, int pos)>;
    /// A defender's card built whole from its template, before the record's id, hit points and anger; null leaves
    /// it out.
    using Monster = std::function<engine::Ref<CardVO>(int templateId)>;

    /// The card table's, or else the one that the monster-card table names.
    static const CardInfo* cardOrMonster(int templateId, int pos);

    /// Against another player: the attacker is a copy of the player's own record, and the defender's name and
    /// avatar are the caller's to give.
    static BattleKind ofPlayer(FightType type);
    /// A stage of the guild's dungeon: the defender and its cards come from the dungeon's own monster tables.
    static BattleKind guildDungeon(const qv_proto::CombatPlayer& defender);
    /// The world boss, which stands at the middle of the top side and has no hero of its own.
    static BattleKind worldBoss();
    /// A Baal of that kind (`BaalList`), whose monsters are built from the Baal card table. Without its row no card
    /// stands.
    static BattleKind baal(int baalTemplateId);

    /// Names the defender after the monster whose actor id it has; false if the table has none.
    bool nameMonsterDefender(std::uint64_t actorId);

    FightType type = FightType::Story;
    /// The heroes as they start, before the record's level, id and hit points: usually a copy of the player's own
    /// record against one with the opponent's name and avatar.
    PlayerVO attacker;
    PlayerVO defender;
    /// Whether the attacker takes the record's id and level; it always takes the record's hit points. The guild's
    /// dungeon keeps the player's own id and level, the world boss the player's own level.
    bool attackerTakesId = true;
    bool attackerTakesLevel = true;
    bool won = false;
    /// Whether the attacker's cards are the player's own, whose growth they take (0 for one no longer held); else
    /// every card takes the record's growth, as in a fight between others.
    bool playerAttacks = true;
    /// False when every card of both sides fights at growth stage 0, whatever it has grown to or the record says.
    bool takesGrowth = true;
    /// A card at the player's own positions that the player no longer holds takes the record's growth, if it has
    /// one, rather than 0.
    bool unheldTakeRecordGrowth = false;
    /// A card at the player's positions that the player does not own is this one, lent for the fight; null for
    /// none.
    const CardVO* lentCard = nullptr;
    /// False when the sides cannot be set up, as for an opponent whom the tables do not know: no card stands, and
    /// the rounds are still played.
    bool placesCards = true;
    /// A fight of several waves leaves their count and number as they are; any other is one wave.
    bool inWaves = false;
    Definition definition = cardOrMonster;
    /// When set, builds the defender's cards in place of `definition`.
    Monster monster;
    /// A touch of the kind on each round, as it is made.
    std::function<void(RoundVO&)> adjustRound;
};

/// Empties what the last fight left (stopping its playback), then fills the heroes, both sides' cards, the rounds,
/// the fallen positions, the kind and the outcome. A card that no definition is found for is logged and left out.
/// The playback is the caller's to start.
void fillBattle(const CombatRecord& record, const BattleKind& kind);

/// Refills the player's side alone, from cards by position, as after a revive: the rest of the fight stays.
void refillOwnCards(std::span<const qv_proto::CombatCard> cards, const BattleKind& kind);
