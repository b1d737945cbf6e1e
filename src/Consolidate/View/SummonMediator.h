#pragma once

#include "Consolidate/Model/SummonVO.h"
#include "mvc/Roles.h"

class SummonLayer;

/// Keeps the chosen summon and its prices between visits, and makes the draws that both summon screens offer.
class SummonMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "SummonMediator";
    static constexpr int kManyDraws = 10;

    SummonMediator();

    engine::Ref<SummonLayer> loadSummonLayer();

    /// The pearls that one draw costs.
    int costOf(LotteryType type) const;
    /// Asks for 1 or `kManyDraws` of the chosen summon, or tells the player what is lacking. False if the bag of cards
    /// is full, or the player is first asked to make up the price with gold.
    bool draw(int count);
    void drawFree();

    engine::Weak<SummonLayer> m_summonLayer;
    LotteryType m_lotteryType = LotteryType::None;
    /// The summon that was last asked for, and whether for free. The player may change tabs before the reply.
    LotteryType m_drawnType = LotteryType::Spirit;
    bool m_isFreeSummon = false;
    /// A paid draw is in flight, and no other is sent.
    bool m_isSummoning = false;
    int m_skyPearlCost = 100;
    int m_landPearlCost = 100;
    int m_spiritPearlCost = 100;

private:
    void offerGold(int count, int held, int lacking);
    void _sendSummon(int count);
    bool send(int count, bool isFree);
    void _goodsNotEnough();
};
