#pragma once

#include "Common/Data/CardKinds.h"
#include "Common/Util/Saturate.h"

/// One figure for a card's strength. Each profession makes a little more of attack, of defence or of both.
inline int cardPower(quorvel::Profession profession, int attackPoints, int defencePoints, int hp)
{
    const auto attack = static_cast<float>(attackPoints);
    const auto defence = static_cast<float>(defencePoints);
    float extra = 0;
    switch (profession) {
    case quorvel::XIAN: extra = attack / 3 + 2 * defence / 3; break;
    case quorvel::MO: extra = 2 * attack / 3 + defence / 3; break;
    case quorvel::YAO: extra = defence; break;
    case quorvel::LING: extra = attack; break;
    default: break;
    }
    const std::int64_t common = (std::int64_t{attackPoints} + defencePoints) * 3 + hp;
    return saturate(static_cast<std::int64_t>(static_cast<float>(common) + extra));
}
