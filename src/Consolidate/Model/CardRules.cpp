#include "Consolidate/Model/CardRules.h"

#include "Common/Data/CardSetting.h"

int CardRules::offeredExp(const CardVO& card)
{
    const CardInfo* info = card.m_cardInfo;
    return info ? info->offerExp + info->offerExpUp * (card.m_level - 1) : 0;
}

int CardRules::price(const CardVO& card, SellFor currency)
{
    if (!card.m_cardInfo)
        return 0;
    return currency == SellFor::Silver ? card.m_cardInfo->sellSilver : card.m_cardInfo->sellStone;
}
