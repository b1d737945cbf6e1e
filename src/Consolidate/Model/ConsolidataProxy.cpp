/*
 * Keeps the choices and results that the feeding, evolving and summoning commands share, and
 * answers what a card still needs. Prices come from nextStepOf() and cards from
 * getMaterialCardsByCardVO(); evolutionMeans() joins both with the player's soul chips for the
 * planners in CardRules. The id of the card fed last is kept in the user defaults. Free draws are
 * stored as server times and turned into seconds left when asked.
 */
#include "Consolidate/Model/ConsolidataProxy.h"

#include "Common/Data/CardSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Find.h"
#include "Common/Util/Saturate.h"
#include "Consolidate/Model/SortCardUtil.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "engine/io/UserDefaults.h"

namespace {

constexpr std::string_view kLastFedKey = "last-compose-card";
constexpr int kMostStarsToFeedUnasked = 2;

const qv_res::SoulChipEvolution* nextStepOf(const CardVO* card)
{
    if (!card || !card->m_cardInfo)
        return nullptr;
    // A row is found by the growth it leads to and the template's stars: a card at growth 2 looks
    // for grow 3. Without such a row there is no next step.
    return configTable<qv_res::SoulChipEvolution>().findFirst(
        [&](const auto& row) { return row.grow == card->m_growth + 1 && row.star == card->m_cardInfo->star; });
}

int materialsNeeded(const CardVO* card)
{
    return card->m_growth + 1;
}

int materialsMissing(const CardVO* card)
{
    // Not below zero, because the list of materials is cut to the number needed. The cast keeps
    // the subtraction signed.
    return materialsNeeded(card) - static_cast<int>(ConsolidataProxy::getMaterialCardsByCardVO(card).size());
}

/// The common spare cards or, if there are none, those that are made for feeding.
CardRules::Cards materialsOnOffer(const CardVO* mainCard)
{
    CardRules::Cards common, madeForFeeding;
    for (CardVO* card : CardRules::spareCards(mainCard)) {
        // Stars are tested first, so a feeding card with few stars counts as common.
        if (card->m_star <= kMostStarsToFeedUnasked)
            common.push_back(card);
        else if (CardRules::isMadeForFeeding(*card))
            madeForFeeding.push_back(card);
    }
    // The two groups are not mixed: a single common card holds back all those made for feeding.
    return common.empty() ? madeForFeeding : common;
}

int secondsUntil(std::time_t serverTime)
{
    // Clamped and subtracted as time_t before narrowing; a time that has passed gives 0.
    return static_cast<int>(std::max<std::time_t>(serverTime - Global::serverTime(), 0));
}

} // namespace

void ConsolidataProxy::clearSelectedCardVo()
{
    m_selectedCard = nullptr;
    // The object itself has to stay, since PreConsolidataCalcCMD assigns through this pointer.
    m_feedAfter->m_level = 0;
}

void ConsolidataProxy::leaveScreen()
{
    if (m_entryMode == EntryMode::Alone)
        clearSelectedCardVo();
    clearSelectedItems();
}

void ConsolidataProxy::recalcSelectedIndex()
{
    const auto isSelected = [this](const CardVO* card) { return card == m_selectedCard; };
    // If the selected card is not in the browsed list, the former index is kept.
    m_selectedIndex = indexIf(m_browseCards, isSelected).value_or(m_selectedIndex);
}

int ConsolidataProxy::getConsolidataExpForMaxLevel() const
{
    if (!m_selectedCard || m_selectedCard->m_level >= m_selectedCard->m_maxLevel)
        return 0;
    int needed = 0;
    // The maximum level itself needs nothing. From level 3 to 5, with needs of 80 and 100 and 30
    // already held, 150 are missing.
    for (int level = m_selectedCard->m_level; level < m_selectedCard->m_maxLevel; ++level)
        needed += CardRules::expOfLevel(level);
    return saturate(std::int64_t{needed} - m_selectedCard->m_exp);
}

ConsolidataProxy::AutoChoice ConsolidataProxy::autoChoice() const
{
    AutoChoice choice;
    if (!m_selectedCard)
        return choice;
    choice.candidates = materialsOnOffer(m_selectedCard);
    SortCardUtil::sortCardList(choice.candidates, SORT_SIMPLE_COMPOSE_ASC);
    std::int64_t missing = getConsolidataExpForMaxLevel();
    for (CardVO* card : choice.candidates) {
        // Added before the test, so the last card may overshoot: with 100 missing and cards worth
        // 60 each, two are taken.
        choice.materials.push_back(card);
        missing -= CardRules::offeredExp(*card);
        if (missing <= 0 || std::ssize(choice.materials) == CardRules::kMostFeedMaterials)
            break;
    }
    return choice;
}

std::uint64_t ConsolidataProxy::getLastComposeCardId()
{
    // Text that does not start with a number gives 0.
    return std::strtoull(engine::UserDefaults::instance().getString(kLastFedKey).c_str(), nullptr, 10);
}

void ConsolidataProxy::setLastComposeCardId(std::uint64_t cardId)
{
    engine::UserDefaults::instance().setString(kLastFedKey, std::to_string(cardId));
    engine::UserDefaults::instance().flush();
}

int ConsolidataProxy::getUpgradeSilver(const CardVO* card)
{
    const auto* step = nextStepOf(card);
    // -1 tells a missing step from one that costs no silver; getUpgradeSoulChip() returns 0 for
    // both cases.
    return step ? step->silver : -1;
}

int ConsolidataProxy::getUpgradeSoulChip(const CardVO* card)
{
    const auto* step = nextStepOf(card);
    return step ? step->soulChip : 0;
}

std::vector<CardVO*> ConsolidataProxy::getMaterialCardsByCardVO(const CardVO* card)
{
    std::vector<CardVO*> materials;
    for (CardVO* spare : CardRules::spareCards(card)) {
        if (spare->m_pttId == card->m_pttId)
            materials.push_back(spare);
    }
    SortCardUtil::sortCardList(materials, SORT_ASC_LEVEL);
    // Cut after sorting, so the front of the sorted list is what remains. Without the minimum,
    // resize() would pad a short list with null pointers.
    materials.resize(std::min<std::size_t>(materials.size(), materialsNeeded(card)));
    return materials;
}

EvolutionMeans ConsolidataProxy::evolutionMeans(const CardVO* card)
{
    // The materials counted here are already capped at growth + 1, and a negative chip count is
    // taken as 0.
    return {.growth = card->m_growth,
            .cost = getUpgradeSoulChip(card),
            .cardChips = saturate(card->m_soulChip),
            .ownedChips = std::max(proxy<GoodsProxy>().getSoulChipCount(), 0),
            .materials = static_cast<int>(getMaterialCardsByCardVO(card).size())};
}

bool ConsolidataProxy::canUpgradeBySoul()
{
    return proxy<GoodsProxy>().getSoulChipCount() > 0;
}

bool ConsolidataProxy::canUpgrade(const CardVO* card)
{
    // A single chip is enough, because an evolution may fall short of the full price; without
    // chips the whole set of cards is required.
    return card->m_level >= card->m_maxLevel && (canUpgradeBySoul() || materialsMissing(card) == 0);
}

bool ConsolidataProxy::canUpgradeByMixType(const CardVO* card, int& soulChips)
{
    // Multiplied before dividing, to lose less to rounding: at growth 2 and cost 100, with one of
    // three cards owned, 2 * 100 / 3 = 66. The caller gets this number even if the answer is
    // false.
    soulChips = materialsMissing(card) * getUpgradeSoulChip(card) / materialsNeeded(card);
    return proxy<GoodsProxy>().getSoulChipCount() >= soulChips;
}

int ConsolidataProxy::getSpiritFreeSummonCD() const
{
    return secondsUntil(m_spiritFreeTime);
}

int ConsolidataProxy::getLandFreeSummonCD() const
{
    return secondsUntil(m_landFreeTime);
}
