/*
 * Finds the balance for a money type in the logged-in player's record, and checks or changes it in
 * place. The checks and the addition share one lookup, so a type without a balance here passes the
 * checks and is ignored by the addition.
 */
#include "Main/Model/Purse.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/Util/Saturate.h"
#include "Main/Model/PlayerProxy.h"
#include "proto/Codes.h"

using namespace qv_proto;

std::int64_t* Purse::of(int moneyType)
{
    PlayerVO& player = proxy<PlayerProxy>().player();
    switch (moneyType) {
    case MONEY_SILVER: return &player.m_silver;
    case MONEY_STONE: return &player.m_stone;
    case MONEY_GOLD: return &player.m_gold;
    default: return nullptr;
    }
}

bool Purse::canAfford(int moneyType, std::int64_t price)
{
    const std::int64_t* money = of(moneyType);
    // The price may use up the balance: 100 held covers 100, not 101.
    return !money || *money >= price;
}

bool Purse::checkAffordable(int moneyType, std::int64_t price)
{
    if (canAfford(moneyType, price))
        return true;
    // Only the three types with a balance can fail above, so the last case is gold.
    floatErrorText(moneyType == MONEY_SILVER  ? ErrorRow::kNoSilver
                   : moneyType == MONEY_STONE ? ErrorRow::kNoStone
                                              : ErrorRow::kNoGold);
    return false;
}

void Purse::add(int moneyType, std::int64_t amount)
{
    if (std::int64_t* money = of(moneyType))
        addSaturating(*money, amount);
}
