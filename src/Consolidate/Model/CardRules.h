#pragma once

#include "Main/Model/CardVO.h"

#include <span>

/// The body of "showSelectSellCard".
enum class SellFor { Silver, Stone };

/// What the next growth step of a card costs, and what the player has towards it.
struct EvolutionMeans {
    int growth = 0;
    int cost = 0;      ///< In soul chips.
    int cardChips = 0; ///< What the card holds from earlier evolutions that fell short.
    int ownedChips = 0;
    int materials = 0; ///< Spare cards of its template.

    int chipsMissing() const { return std::max(cost - cardChips, 0); }
};

/// What one evolution takes.
struct EvolutionPlan {
    int materials = 0;
    int chipsNeeded = 0; ///< Beside those materials, to complete the step.
    int chipsSent = 0;
    bool completes = true;
    int share = 0; ///< What an evolution that falls short is worth, in soul chips.

    bool operator==(const EvolutionPlan&) const = default;
};

/// The arithmetic of feeding, evolving and selling.
namespace CardRules {

using Cards = std::vector<engine::Ref<CardVO>>;
/// Hit points, attack, defence and speed.
using Stats = std::array<int, 4>;

inline constexpr int kMostFeedMaterials = 8;
inline constexpr int kFeteMaterials = 3;
inline constexpr int kFewestFeteStars = 3;
/// The templates that exist only to be fed, sold and exchanged.
inline constexpr int kSmallFeedingCard = 20;
inline constexpr int kLargeFeedingCard = 21;
inline constexpr int kSilverCard = 22;
inline constexpr int kStoneCard = 23;

Stats statsOf(const CardVO& card);
std::vector<std::uint64_t> idsOf(const Cards& cards);
bool isMadeForFeeding(const CardVO& card);
/// Whether it is neither in the team nor a cheer card.
bool isBenched(const CardVO& card);
/// Whether it may be given up: it is benched, and not protected.
bool isSpare(const CardVO& card);
/// The player's spare cards, in the order owned.
Cards spareCards(const CardVO* except = nullptr);
/// Those of them that a fete accepts.
Cards feteCandidates();

/// The experience that a card gives when it is fed to another.
int offeredExp(const CardVO& card);
int offeredExp(const Cards& cards);
int price(const CardVO& card, SellFor currency);

/// The experience from this level to the next; 0, and logged, if the table lacks the level.
int expOfLevel(int level);
/// Raises level and statistics. Experience beyond the maximum level is lost.
void gainExp(CardVO& card, int exp);
/// Makes the card what the next growth step will make of it. One that is fully grown stays as it is.
void grow(CardVO& card);

/// As many materials as the price has room for, topped up with soul chips; one more if those are too few.
EvolutionPlan planWithCards(const EvolutionMeans& means);
EvolutionPlan planWithSoulChips(const EvolutionMeans& means);
/// The statistics after that evolution: a part of the price buys that part of the gain.
Stats evolvedStats(const Stats& now, const Stats& grown, const EvolutionMeans& means, const EvolutionPlan& plan);

} // namespace CardRules
