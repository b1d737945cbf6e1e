#pragma once

#include "standin/Feature.h"

namespace standin {

/// What the formation keeps beside the account's team.
struct Formation {
    static constexpr auto kName = "formation";

    std::vector<std::uint32_t> cheer; ///< card ids by slot; 0 is an empty one
    int leaderSkill = 0;
    std::uint32_t lender = 0;             ///< the friend whose card is the reinforcement; 0 for none
    std::uint32_t replacedCard = 0;       ///< the team card that it stands in for
    std::map<int, std::int64_t> restEnds; ///< by friend

    void fields(Archive& archive);
};

/// The strength of a player's team with its cheer cards, as their gear score shows it; any account's.
int gearScoreOf(const Call& call, const Account& player);

/// For a fight: the friend's card that stands in for a team card, if there is one. It serves once, and then rests.
std::optional<qv_proto::CardMiniInfo> callReinforcement(Call& call, std::uint32_t teamCard);

} // namespace standin
