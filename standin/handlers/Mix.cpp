// Fetes, formulas and card fragments.

#include "proto/card.h"
#include "res/table/TableSet.h"
#include "standin/handlers/Cards.h"
#include "standin/handlers/Conquests.h"
#include "standin/handlers/Rules.h"

using namespace qv_proto;

namespace standin {
namespace {

// Turns cards, equipment and fragments into other goods in four ways: a fete of three cards, a
// formula, fragments combined into a card, and fragments exchanged for soul chips. Each handler
// takes the inputs from the account before it adds the result, and fills the reply from the
// account or from what was just made. Only the fete keeps state of its own, a count that decides
// which of its two outcomes comes next.
constexpr int kFeteSilver = 2000, kFeteCards = 3, kFewestFeteStars = 3, kMostStars = 6;
constexpr int kSoulChipsPerStar = 4, kExchangeableStars = 4;

struct Fetes {
    static constexpr auto kName = "fetes";
    int held = 0;

    void fields(Archive& archive) { archive("held", held); }
};

/// Every other fete, from the first on, brings heroes one star better than the worst card offered.
void fete(Call& call, const CardRandomSynthetizeReq& request, CardRandomSynthetizeAck& ack)
{
    Account& account = call.account;
    require(request.material_cards_count == kFeteCards);
    int stars = kMostStars;
    // Gives up each card and keeps the lowest star seen: cards of 5, 4 and 3 stars make a fete of
    // 3. Starting from the highest star lets the first card set the value.
    for (int i = 0; i < kFeteCards; ++i)
        stars = std::min(stars, cardValue(call, giveUp(call, request.material_cards[i]).ptt_id, "star"));
    require(stars >= kFewestFeteStars);
    account.pay(MONEY_SILVER, kFeteSilver);

    // The test uses the count before the increment, so fetes 0, 2 and 4 bring heroes and 1, 3 and
    // 5 bring soul chips. The count goes up in both cases.
    if (call.state<Fetes>().held++ % 2 == 0) {
        ack.synth_result = 2;
        // One or two heroes, each picked separately. A worst card of 3 stars brings heroes of 4,
        // while one of 6 stays at 6.
        for (int left = call.random.between(1, 2); left > 0; --left)
            *ack.add_new_cards() = account.addCard(call.pickHero(std::min(stars + 1, kMostStars)));
    } else {
        // The random result does not alter the reward: a worst card of 4 stars gives 4 * 4 = 16
        // chips either way.
        ack.synth_result = call.random.between(0, 1);
        ack.get_soul_chip = stars * kSoulChipsPerStar;
        account.grant(GOODS_KIND_ITEM, kSoulChip, ack.get_soul_chip);
    }
    ack.silver = account.silver();
    ack.soul_chip = account.items(kSoulChip);
}

/// The request lists the cards and items slot by slot.
void takeMaterials(Call& call, const qv_res::EvolutionFormula& formula, const GenericFormulaSynthetizeReq& request)
{
    int next = 0;
    for (const auto& slot : formula.material) {
        // Fragments are spent from the account by count and have no entry in the request, so the
        // position in the list does not move.
        if (slot.type == GOODS_KIND_CARD_FRAGMENT || slot.type == GOODS_KIND_EQUIP_FRAGMENT) {
            call.account.spend(slot.type, slot.id, slot.count);
            continue;
        }
        // For a slot of two cards and then one of one equipment, entries 0 and 1 must be the cards
        // and entry 2 the equipment. The position is checked against the count before the entry is
        // read.
        for (const int end = next + slot.count; next < end; ++next) {
            require(next < request.material_count && request.materials[next].type == slot.type);
            const std::uint64_t id = request.materials[next].rid;
            if (slot.type == GOODS_KIND_CARD) {
                require(giveUp(call, id).ptt_id == slot.id);
            } else {
                require(call.account.equipmentItem(id).ptt_id == slot.id);
                call.account.removeEquipment(id);
            }
        }
    }
    // Refuses a request that lists more than the formula takes.
    require(next == request.material_count);
}

void makeProduct(Account& account, const qv_res::EvolutionFormula& formula, GenericFormulaSynthetizeAck& ack)
{
    // The type in the reply tells the client which part of product is filled, so the two must be
    // set together.
    if (formula.newType == GOODS_KIND_CARD) {
        ack.type = PRODUCT_CARDS;
        for (int i = 0; i < formula.newCount; ++i)
            *ack.product.cards.add_cards() = account.addCard(formula.newId);
    } else if (formula.newType == GOODS_KIND_EQUIP) {
        ack.type = PRODUCT_EQUIPS;
        for (int i = 0; i < formula.newCount; ++i)
            *ack.product.equips.add_equips() = account.addEquipment(formula.newId);
    } else {
        ack.type = PRODUCT_GOODS;
        ack.product.goods.type = formula.newType;
        ack.product.goods.ptt_id = formula.newId;
        ack.product.goods.count = formula.newCount;
        account.grant(formula.newType, formula.newId, formula.newCount);
    }
}

void followFormula(Call& call, const GenericFormulaSynthetizeReq& request, GenericFormulaSynthetizeAck& ack)
{
    const auto* formula = call.tables.row<qv_res::EvolutionFormula>(request.formula_id);
    // The formula is open only if the player's conquests hold an entry for its level.
    require(formula && call.state<Conquests>().stars.contains(formula->level));
    takeMaterials(call, *formula, request);
    // The fourth and fifth materials stand apart from the slots and are spent by count, not listed
    // by the client.
    call.account.spend(formula->material4type, formula->material4id, formula->material4count);
    call.account.spend(formula->material5type, formula->material5id, formula->material5count);
    makeProduct(call.account, *formula, ack);
}

void listFragments(Call& call, const GetCardFragmentListReq&, GetCardFragmentListAck& ack)
{
    for (const Goods& held : call.account.goodsOf(GOODS_KIND_CARD_FRAGMENT))
        if (CardFragment* fragment = ack.add_card_fragments()) {
            fragment->ptt_id = held.ptt_id;
            fragment->count = held.count;
        }
}

void combineFragments(Call& call, const CardFragmentSynthetizeReq& request, CardFragmentSynthetizeAck& ack)
{
    call.account.spend(GOODS_KIND_CARD_FRAGMENT, request.ptt_id, cardValue(call, request.ptt_id, "debrisCount"));
    ack.card = miniInfoOf(call.account.addCard(request.ptt_id));
    ack.fragment_count = call.account.count(GOODS_KIND_CARD_FRAGMENT, request.ptt_id);
}

void exchangeFragments(Call& call, const CardFragmentToSoulChipReq& request, CardFragmentToSoulChipAck& ack)
{
    Account& account = call.account;
    // The whole stack goes at once, one chip for each fragment: 12 fragments give 12 chips. The
    // amount is read before the spending, which would leave nothing to count.
    const std::int64_t held = account.count(GOODS_KIND_CARD_FRAGMENT, request.ptt_id);
    require(held > 0 && cardValue(call, request.ptt_id, "star") == kExchangeableStars);
    account.spend(GOODS_KIND_CARD_FRAGMENT, request.ptt_id, held);
    account.grant(GOODS_KIND_ITEM, kSoulChip, held);
    ack.ptt_id = request.ptt_id;
    ack.get_soul_chip = held;
    ack.soul_chip = account.items(kSoulChip);
    ack.silver = account.silver();
}

/// Enough for two cards, and too few for two more.
void giveFirstFragments(Call& call)
{
    for (const auto& [templateId, count] : {std::pair{3020, 24}, {3011, 20}, {4021, 12}, {1041, 7}})
        call.account.grant(GOODS_KIND_CARD_FRAGMENT, templateId, count);
}

const Feature kMix("mix", [](Routes& on) {
    on.newAccount(giveFirstFragments);
    on.request(fete);
    on.request(followFormula);
    on.request(listFragments);
    on.request(combineFragments);
    on.request(exchangeFragments);
});

} // namespace
} // namespace standin
