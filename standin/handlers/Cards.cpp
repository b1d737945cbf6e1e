// Feeding, evolving and selling cards.

#include "standin/handlers/Cards.h"

#include "proto/card.h"
#include "res/table/TableSet.h"
#include "standin/handlers/Collection.h"
#include "standin/handlers/Formation.h"
#include "standin/handlers/Rules.h"

using namespace qv_proto;

namespace standin {
namespace {

// Serves three requests that use up cards: selling, feeding and evolving. All take their cards
// through giveUp, which refuses those in the team or cheering and returns a copy, so a card's
// worth can still be read once it is gone. maxLevel ties feeding and evolving together: feeding
// stops at that level, evolving demands it, and the growth gained raises it again.
constexpr int kMaxGrowth = 4;

int valueOf(const Call& call, const Card& card, std::string_view field)
{
    return cardValue(call, card.ptt_id, field);
}

int maxLevel(const Call& call, const Card& card)
{
    // One entry for each growth from 0 to kMaxGrowth; at() throws beyond them, so a higher
    // kMaxGrowth needs more entries here.
    constexpr std::array kGrowthBonus{0, 15, 20, 25, 40};
    const int star = valueOf(call, card, "star");
    // Three stars give 30, four give 50 and five give 70 before the bonus; five stars grown twice
    // reach 70 + 20 = 90.
    return (star > 3 ? star * 20 - 30 : star * 10) + kGrowthBonus.at(card.grow);
}

void sell(Call& call, const CardSellReq& request, CardSellAck& ack)
{
    require(request.cards_count > 0);
    const bool forSilver = request.type == 0;
    for (int i = 0; i < request.cards_count; ++i)
        call.account.grant(GOODS_KIND_MONEY, forSilver ? MONEY_SILVER : MONEY_STONE,
                           valueOf(call, giveUp(call, request.cards[i]), forSilver ? "sellSilver" : "sellStone"));
    ack.sell_count = request.cards_count;
    ack.silver = call.account.silver();
    ack.stone = call.account.stone();
    ack.gold = call.account.gold();
}

void feed(Call& call, const CardComposeReq& request, CardComposeAck& ack)
{
    require(request.material_cards_count > 0);
    int exp = 0;
    for (int i = 0; i < request.material_cards_count; ++i) {
        const Card food = giveUp(call, request.material_cards[i]);
        // A card is worth more for each level above its first: with offerExp 100 and offerExpUp
        // 20, level 4 gives 100 + 20 * 3 = 160.
        exp += valueOf(call, food, "offerExp") + valueOf(call, food, "offerExpUp") * (food.level - 1);
    }

    // Taken after the food is removed, so no card is removed while this reference is held.
    Card& card = call.account.card(request.main_card);
    card.level_max = maxLevel(call, card);
    require(card.level < card.level_max);
    // Starts with the points the card already had. A row's exp is the price of leaving that level:
    // 250 points against rows of 100 and 120 buy two levels and leave 30.
    for (exp += card.exp; card.level < card.level_max; ++card.level) {
        const auto* row = call.tables.row<qv_res::CardLevel>(card.level);
        if (!row || exp < row->exp)
            break;
        exp -= row->exp;
    }
    // Points left over at the highest level are lost.
    card.exp = card.level < card.level_max ? exp : 0;
    ack.new_card = card;
}

void evolve(Call& call, const CardEvolutionReq& request, CardEvolutionAck& ack)
{
    // A copy, since cards are removed before the kind and growth are used again.
    const Card before = call.account.card(request.main_card);
    require(before.grow < kMaxGrowth && before.level >= maxLevel(call, before));
    const auto* step = call.tables.table<qv_res::SoulChipEvolution>().findFirst(
        [&](const auto& row) { return row.grow == before.grow + 1 && row.star == valueOf(call, before, "star"); });
    require(step && (request.material_cards_count > 0 || request.soul_chip_count > 0));

    // A full set is one card for the first growth and four for the fourth.
    const int cost = step->soulChip, chips = request.soul_chip_count, fullSet = before.grow + 1;
    for (int i = 0; i < request.material_cards_count; ++i)
        require(giveUp(call, request.material_cards[i]).ptt_id == before.ptt_id);
    if (chips > 0)
        call.account.spend(GOODS_KIND_ITEM, kSoulChip, chips);
    // Chips pay silver by their share of the cost: 30 of 120 chips at 1000 silver cost 250.
    call.account.pay(MONEY_SILVER, request.type == EVOLUTION_BY_CARDS ? step->silver : step->silver * chips / cost);

    // A full set counts as the whole cost, which division would miss: at cost 100 and a set of
    // three, two cards are worth 66, but three are worth 100, not 99.
    const int cardsWorth =
        request.material_cards_count == fullSet ? cost : request.material_cards_count * (cost / fullSet);
    // Chips kept from earlier attempts count too. With 20 kept, 50 new and 66 from cards, 136
    // against a cost of 100 grows the card and returns 36 as items.
    const int paid = before.sc_count + chips + cardsWorth;
    if (paid > cost)
        call.account.grant(GOODS_KIND_ITEM, kSoulChip, paid - cost);

    Card& card = call.account.card(request.main_card);
    // A payment that falls short is kept on the card for the next attempt.
    card.sc_count = paid < cost ? paid : 0;
    card.grow += paid >= cost;
    card.level_max = maxLevel(call, card);
    ack.new_card = card;
    ack.silver = call.account.silver();
    ack.soul_chip = call.account.items(kSoulChip);
}

/// Two cards at their highest level: one with a spare card of its kind, and one without.
void addCardsToEvolve(Call& call)
{
    constexpr int kSunQueen = 1050, kJadeUnicorn = 4040;
    for (const int templateId : {kSunQueen, kJadeUnicorn}) {
        Card& card = call.account.addCard(templateId);
        card.level = card.level_max = maxLevel(call, card);
    }
    call.account.addCard(kSunQueen);
}

/// A card that has grown once and lacks one point for its highest level, and a spare one of its kind that has been fed.
void addCardNearItsTop(Call& call)
{
    constexpr int kDeepKraken = 3040;
    Card& card = call.account.addCard(kDeepKraken);
    card.grow = 1;
    card.level_max = maxLevel(call, card);
    card.level = card.level_max - 1;
    // One point short of the row's price, so even the smallest feeding completes the level.
    card.exp = rowOf<qv_res::CardLevel>(call, card.level).exp - 1;
    call.account.addCard(kDeepKraken).level = 2;
}

/// The first card of the team back at its first level, with room to grow by feeding.
void lowerTeamLeader(Call& call)
{
    require(!call.account.team.empty());
    Card& card = call.account.card(call.account.team.front());
    card.level = 1;
    card.exp = 0;
}

const Feature kCards("cards", [](Routes& on) {
    on.request(sell);
    on.request(feed);
    on.request(evolve);
    on.arrangement("cards_to_evolve", addCardsToEvolve);
    on.arrangement("card_near_its_top", addCardNearItsTop);
    on.arrangement("team_card_to_feed", lowerTeamLeader);
});

} // namespace

Card giveUp(Call& call, std::uint64_t id)
{
    require(std::ranges::count(call.account.team, id) + std::ranges::count(call.state<Formation>().cheer, id) == 0);
    const Card card = call.account.card(id);
    // The template is noted in the Collection as the card leaves, so it is on record even if this
    // was the last of its kind.
    call.state<Collection>().templates.insert(card.ptt_id);
    call.account.removeCard(id);
    return card;
}

} // namespace standin
