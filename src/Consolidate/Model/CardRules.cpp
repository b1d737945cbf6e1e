/*
 * Decides which cards may be given up and works out what feeding, evolving and selling them
 * yields. The tests build on one another, from benched to spare to fit for a fete. An evolution is
 * first planned from its means, and evolvedStats() then turns the plan into figures. Only
 * gainExp() and grow() change the card they are given, so a preview must pass them a copy.
 */
#include "Consolidate/Model/CardRules.h"

#include "Common/Data/CardSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Saturate.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "Tactic/Model/TacticProxy.h"

namespace CardRules {

Stats statsOf(const CardVO& card)
{
    return {card.m_hp, card.m_attack, card.m_defence, card.m_speed};
}

std::vector<std::uint64_t> idsOf(const Cards& cards)
{
    std::vector<std::uint64_t> ids;
    for (const CardVO* card : cards)
        ids.push_back(card->m_cardId);
    return ids;
}

bool isMadeForFeeding(const CardVO& card)
{
    return card.m_pttId == kSmallFeedingCard || card.m_pttId == kLargeFeedingCard;
}

bool isBenched(const CardVO& card)
{
    const auto& tactic = proxy<TacticProxy>();
    return !tactic.getTeamCardVO(card.m_cardId) && !tactic.isInFurnace(card.m_cardId);
}

bool isSpare(const CardVO& card)
{
    return !card.m_isProtected && isBenched(card);
}

Cards spareCards(const CardVO* except)
{
    Cards spare;
    // The exception is matched by id, so a copy of a card excludes the owned one too.
    for (CardVO* card : proxy<PlayerProxy>().cards())
        if (isSpare(*card) && (!except || card->m_cardId != except->m_cardId))
            spare.push_back(card);
    return spare;
}

Cards feteCandidates()
{
    Cards cards = spareCards();
    std::erase_if(cards, [](const CardVO* card) {
        return card->m_star < kFewestFeteStars || card->m_profession == quorvel::JING;
    });
    return cards;
}

int offeredExp(const CardVO& card)
{
    const CardInfo* info = card.m_cardInfo;
    // Level 1 gives the base offer and each further level adds offerExpUp: with 100 and 20, a card
    // at level 5 gives 100 + 20 * 4 = 180.
    return info ? saturate(info->offerExp + std::int64_t{info->offerExpUp} * (std::int64_t{card.m_level} - 1)) : 0;
}

int offeredExp(const Cards& cards)
{
    std::int64_t exp = 0;
    for (const CardVO* card : cards)
        exp += offeredExp(*card);
    return saturate(exp);
}

int price(const CardVO& card, SellFor currency)
{
    if (!card.m_cardInfo)
        return 0;
    return currency == SellFor::Silver ? card.m_cardInfo->sellSilver : card.m_cardInfo->sellStone;
}

int expOfLevel(int level)
{
    const auto* row = configRow<qv_res::CardLevel>(level);
    return row ? row->exp : 0;
}

void gainExp(CardVO& card, int exp)
{
    card.m_exp = saturate(std::int64_t{card.m_exp} + exp);
    // One gain can cross several levels. If levels 1 and 2 need 60 and 80, a total of 150 leaves
    // 10 at level 3. A level missing from the table needs 0 and is passed at no cost.
    while (card.m_level < card.m_maxLevel) {
        const int needed = expOfLevel(card.m_level);
        if (card.m_exp < needed)
            break;
        card.m_exp -= needed;
        ++card.m_level;
    }
    if (card.m_level >= card.m_maxLevel)
        card.m_exp = 0;
    card.updateBaseValue();
}

void grow(CardVO& card)
{
    if (card.m_growth >= CardVO::kMaxGrowth)
        return;
    // The step uses up the chips stored on the card. The template is applied again last, when
    // growth and level are set.
    ++card.m_growth;
    card.m_soulChip = 0;
    card.m_level = card.m_maxLevel;
    card.initWithCardInfo(card.m_cardInfo);
}

EvolutionPlan planWithCards(const EvolutionMeans& means)
{
    // Each card of a full set is worth an equal part of the cost, rounded down: at growth 2 and
    // cost 100, three cards count 33 each.
    const int fullSet = means.growth + 1;
    const int chipsPerCard = means.cost / fullSet;
    int used = std::min(means.materials, fullSet);
    // Cards are dropped while they would overpay, down to one. With 40 chips missing, 99 and 66
    // are too much, so one card stays.
    while (used > 1 && used * chipsPerCard > means.chipsMissing())
        --used;

    // A full set completes the step although rounding may leave it a chip or two short. The single
    // card above needs 40 - 33 = 7 chips.
    const int needed = used == 0 || used == fullSet ? 0 : std::max(means.chipsMissing() - used * chipsPerCard, 0);
    if (means.ownedChips >= needed)
        return {.materials = used, .chipsNeeded = needed, .chipsSent = needed};
    // Reached only if the loop dropped a card, so one more covers the rest without chips: two
    // cards are worth 66 against 40.
    if (used < means.materials)
        return {.materials = used + 1};
    return {.materials = used,
            .chipsNeeded = needed,
            .chipsSent = means.ownedChips,
            .completes = false,
            .share = means.ownedChips + used * chipsPerCard};
}

EvolutionPlan planWithSoulChips(const EvolutionMeans& means)
{
    const int needed = means.chipsMissing();
    if (means.ownedChips >= needed)
        return {.chipsNeeded = needed, .chipsSent = needed};
    return {.chipsNeeded = needed, .chipsSent = means.ownedChips, .completes = false, .share = means.ownedChips};
}

Stats evolvedStats(const Stats& now, const Stats& grown, const EvolutionMeans& means, const EvolutionPlan& plan)
{
    // Also keeps the division below from dividing by zero.
    if (plan.completes || means.chipsMissing() == 0)
        return grown;
    Stats evolved = now;
    // With a share of 25 out of 100 missing chips, a statistic going from 200 to 240 gains 10.
    for (std::size_t i = 0; i < evolved.size(); ++i)
        evolved[i] = saturate(now[i] + plan.share * (std::int64_t{grown[i]} - now[i]) / means.chipsMissing());
    return evolved;
}

} // namespace CardRules
