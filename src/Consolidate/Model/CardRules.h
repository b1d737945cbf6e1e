#pragma once

#include "Main/Model/CardVO.h"

/// The body of "showSelectSellCard".
enum class SellFor { Silver, Stone };

/// What a card is worth when it is given up.
namespace CardRules {

/// The experience that it gives when it is fed to another.
int offeredExp(const CardVO& card);
int price(const CardVO& card, SellFor currency);

} // namespace CardRules
