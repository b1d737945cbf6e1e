#pragma once

#include "standin/game/AutoBattle.h"
#include "standin/handlers/Character.h"
#include "standin/handlers/Formation.h"
#include "standin/handlers/Rules.h"

namespace standin {

/// A player's team as it fights when the player does not choose, as a defender does: the cards in their slots at
/// their levels, the hero with the hit points of the player's level, and the leader skill. Refuses a team without a
/// card that can fight.
Army armyOf(const Call& call, const Account& player);
/// The growth of the player's card that a fighter of their army is, as the fight shows it; 0 for none.
std::uint8_t growthOf(const Account& player, const Fighter& fighter);

/// Settles a fight before it is fought, for a test that needs its outcome: the loser's side has 1 hit point left
/// everywhere, and the winner strikes a hundred times as hard.
void decide(Army& winner, Army& loser);

/// 0 while the player has a session, else the seconds since their last request. A seeded account that has never
/// asked anything was last seen a few hours ago, by its actor id.
inline std::int64_t secondsOffline(const Call& call, const Account& player)
{
    constexpr std::int64_t kSecondsPerHour = 60 * 60, kHoursAwayAtMost = 48;
    if (call.isOnline(player))
        return 0;
    if (player.actor.lastSeen == 0)
        return kSecondsPerHour * (1 + static_cast<std::int64_t>(player.actor.id % kHoursAwayAtMost));
    return std::max<std::int64_t>(call.now - player.actor.lastSeen, 1);
}

/// A player as the messages about other players show them: a row of a rank list, an opponent, a guild member or an
/// applicant, a friend or a suggestion. Fills those of these fields that the record has, under either of their names:
/// the actor id, name, portrait, level, VIP level, nation, the team's cards, the gear score, the cultivation and the
/// time offline. The
/// rest is the feature's own.
template <class Info>
void describePlayer(const Call& call, const Account& player, Info& info)
{
    const Actor& actor = player.actor;
    if constexpr (requires { info.actor_id; })
        info.actor_id = actor.id;
    if constexpr (requires { info.actor_rid; })
        info.actor_rid = actor.id;
    if constexpr (requires { info.name; })
        ombrel_kbr::setText(info.name, actor.name);
    if constexpr (requires { info.actor_name; })
        ombrel_kbr::setText(info.actor_name, actor.name);
    if constexpr (requires { info.avatar; })
        info.avatar = static_cast<decltype(info.avatar)>(actor.avatar);
    if constexpr (requires { info.level; })
        info.level = static_cast<decltype(info.level)>(actor.level);
    if constexpr (requires { info.vip_level; })
        info.vip_level = static_cast<decltype(info.vip_level)>(actor.vipLevel);
    if constexpr (requires { info.nation; })
        info.nation = static_cast<decltype(info.nation)>(actor.nation);
    if constexpr (requires { info.gear_score; })
        info.gear_score = static_cast<decltype(info.gear_score)>(gearScoreOf(call, player));
    if constexpr (requires { info.max_gs; })
        info.max_gs = static_cast<decltype(info.max_gs)>(gearScoreOf(call, player));
    if constexpr (requires { info.cultivation; })
        info.cultivation = static_cast<decltype(info.cultivation)>(cultivationOf(call, player));
    if constexpr (requires { info.online_seconds; })
        info.online_seconds = static_cast<decltype(info.online_seconds)>(secondsOffline(call, player));
    if constexpr (requires { info.team_cards; }) {
        info.team_card_count = 0;
        for (const std::uint32_t id : player.team) {
            const auto card =
                std::ranges::find_if(player.cards, [id](const qv_proto::Card& each) { return each.id == id; });
            if (id != 0 && card != player.cards.end() && info.team_card_count < std::size(info.team_cards))
                info.team_cards[info.team_card_count++] = miniInfoOf(*card);
        }
    }
}

} // namespace standin
