/*
 * Builds an army from a player's saved team, finds the growth of the card behind a fighter, and
 * can tilt two built armies towards a chosen winner. The card id that armyOf leaves in each
 * fighter is what growthOf later looks up among the player's cards.
 */
#include "standin/handlers/Players.h"

#include <algorithm>

namespace standin {

std::uint8_t growthOf(const Account& player, const Fighter& fighter)
{
    if (fighter.teamCard == 0)
        return 0;
    const auto card =
        std::ranges::find_if(player.cards, [&](const qv_proto::Card& each) { return each.id == fighter.teamCard; });
    return card != player.cards.end() ? static_cast<std::uint8_t>(card->grow) : 0;
}

Army armyOf(const Call& call, const Account& player)
{
    const Actor& actor = player.actor;
    const auto& character = rowOf<qv_res::Character>(call, actor.level);
    Army army;
    army.hero = {.leader_id = actor.id, .level = actor.level, .hp_max = character.hp, .hp_now = character.hp};
    for (std::size_t slot = 0; slot < std::min<std::size_t>(player.team.size(), Army::kSize); ++slot) {
        const std::uint32_t id = player.team[slot];
        const auto card =
            std::ranges::find_if(player.cards, [id](const qv_proto::Card& each) { return each.id == id; });
        // Skipping leaves a gap instead of closing up: with team 7, 0, 9 the cards fight in slots
        // 0 and 2.
        if (id == 0 || card == player.cards.end())
            continue;
        Fighter& fighter = army.fighters[slot] = Fighter::of(call, card->ptt_id, card->level);
        fighter.card.id = id;
        fighter.teamCard = id;
    }
    army.leaderSkill = call.readState<Formation>(player).leaderSkill;
    require(std::ranges::any_of(army.fighters, &Fighter::stands));
    return army;
}

void decide(Army& winner, Army& loser)
{
    constexpr int kMight = 100;
    loser.hero.hp_now = 1;
    // Fighters that do not stand are passed over, so none of them gains a hit point here.
    for (Fighter& fighter : loser.fighters)
        if (fighter.stands())
            fighter.card.hp_now = 1;
    for (Fighter& fighter : winner.fighters)
        if (fighter.stands()) {
            // Scales in place, so calls add up: attack 50 becomes 5000, and 500000 after a second
            // call.
            fighter.attack *= kMight;
            fighter.defence *= kMight;
        }
}

} // namespace standin
