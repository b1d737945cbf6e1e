#pragma once

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

#include <cstdint>

class RoundProxy;

namespace engine {
class Binder;
} // namespace engine

/// The two sides of a fight's result panel, as the arena's and the robbery's panels show them: the player, who
/// attacked, and the opponent, each with picture, name, cultivation, strength and the first five cards of the team;
/// the mark of who won, and the loser's picture greyed. The panel binds these members through `bind` and keeps what
/// is its own: the gains, and how it is left.
class FightResultSides {
public:
    static constexpr int kThumbnails = 5;

    void bind(engine::Binder& layout);
    /// The fight that `round` holds. The cultivations and the opponent's strength are those that the fight's own model
    /// noted; the player's strength is the team's. With `greyFallen` the cards that fell are grey.
    void show(const RoundProxy& round, int ownCultivation, int otherCultivation, std::uint64_t otherForce,
              bool greyFallen);

private:
    engine::Ref<engine::Node> m_winAm, m_loseAm, m_winnerNode, m_loserNode;
    engine::Ref<engine::Sprite> m_winFlag, m_loseFlag, m_winnerImage, m_loserImage;
    engine::Ref<engine::Label> m_winnerNameLabel, m_winnerHpLabel, m_winnerForceLabel, m_loserNameLabel, m_loserHpLabel,
        m_loserForceLabel;
};
