#pragma once

#include "System/Model/VIPProxy.h"

#include <functional>

/// The message boxes that stand before a VIP function or an action that costs gold.
namespace VIPFuncGuide {

inline constexpr int kReinforcementCdPrice = 20;

/// What the gold would buy.
enum class Purchase {
    ClearCharacterCd = 5,
    ClearReinforcementCd = 13, ///< Always costs `kReinforcementCdPrice`.
    RobberyFastFight = 19,
    RobberyTokens = 21,
    Other = 101,
};

/// Whether the player's VIP level opens the function. If not, a box says which does and offers the VIP screen.
bool checkVipOpen(VipFunc function);

/// Asks whether to pay, or offers a top-up if the player has too little gold. The box may outlive the screen that
/// asked, so make `onConfirmed` with `engine::callback`.
void showConfirmBox(Purchase kind, std::function<void()> onConfirmed, int price);

} // namespace VIPFuncGuide
