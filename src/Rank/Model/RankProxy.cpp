#include "Rank/Model/RankProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Main/Game.h"
#include "Main/Model/CardVO.h"
#include "Main/Model/ConfigProxy.h"

#include <algorithm>

void RankProxy::clear()
{
    opponentList.clear();
    rankList.clear();
    myRankList.clear();
    rankListNextStart = 1;
    myRankPos = 0;
    myRankListOffset = 0;
    seasonEndTime = 0;
    protectEndTime = 0;
    remainChallengeCount = 0;
    resetCdCost = 0;
    score = 0;
    challengeTargetIndex = 0;
    tacticTargetId = 0;
    savedListOffset = {};
}

int RankProxy::getChanllengeScore(const qv_proto::ActorRankInfo& opponent)
{
    constexpr float kFactor = 1.2f;
    constexpr float kMost = 2e9f;
    return static_cast<int>(std::clamp(static_cast<float>(opponent.max_gs) / 1000 * kFactor, 1.f, kMost));
}

const qv_res::RankRewardConf* RankProxy::getRankRewrdConfig(int section) const
{
    // The first five rows are the top section's, one for each season in a row that it has been held.
    constexpr int kRows = 14;
    const int row = section == 1 ? kingRewardIndex : section + 3;
    return row >= 0 && row < kRows ? &configTable<RankRewardConfigManager>().rewardList[row] : nullptr;
}

bool RankProxy::setCardVoByCard(const qv_proto::CardMiniInfo& mini, CardVO& card)
{
    card.m_pttId = mini.ptt_id;
    card.m_level = mini.level;
    const CardInfo* info = proxy<ConfigProxy>().cardInfo(card.m_pttId);
    if (!info) {
        engine::logError("can't find card:{}", card.m_pttId);
        return false;
    }
    card.m_growth = mini.grow;
    card.initWithCardInfo(info);
    return true;
}
