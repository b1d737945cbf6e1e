#include "Rank/Model/RankProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Main/Game.h"
#include "Main/Model/CardVO.h"
#include "Main/Model/ConfigProxy.h"

#include <algorithm>
#include <array>

void RankProxy::clear()
{
    opponentList.clear();
    rankList.clear();
    myRankList.clear();
    myRankListRanks.clear();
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

int RankProxy::getChanllengeScore(const qv_proto::ActorRankInfo& opponent, int index)
{
    // One factor for each place of the list; a place beyond the last takes the last, one before the first the first.
    constexpr std::array<float, 5> kFactors{1.2f, 1.2f, 1.2f, 1.2f, 1.2f};
    constexpr float kMost = 2e9f;
    const float factor = kFactors[std::clamp<std::size_t>(index < 0 ? 0 : index, 0, kFactors.size() - 1)];
    return static_cast<int>(std::clamp(static_cast<float>(opponent.max_gs) / 1000 * factor, 1.f, kMost));
}

int RankProxy::getCurrentSection(int rank)
{
    for (const qv_res::RankRewardConf& row : configTable<qv_res::RankRewardConf>())
        if (row.rankStart <= rank && rank <= row.rankStartEnd)
            return row.sectionId;
    return 0;
}

int RankProxy::getCurrentRankUpInSection(int rank, const qv_res::RankRewardConf& conf)
{
    constexpr int kTopThree = 3;
    if (rank <= kTopThree || conf.upRewardRank <= 0)
        return 0;
    const std::int64_t above = std::max<std::int64_t>(std::int64_t{conf.rankStartEnd} - rank, 0);
    const std::int64_t steps = (std::int64_t{conf.rankStartEnd} - conf.rankStart + 1) / conf.upRewardRank - 1;
    return static_cast<int>(std::clamp<std::int64_t>(std::min(above / conf.upRewardRank, steps), 0, INT32_MAX));
}

const qv_res::RankRewardConf* RankProxy::getRankRewrdConfig(int section) const
{
    // The first five rows are the top section's, one for each season in a row that it has been held.
    constexpr int kRows = 14;
    const int row = section == 1 ? kingRewardIndex : section + 3;
    if (row < 0 || row >= kRows)
        return nullptr;
    // The table gives an empty row, id 0, for one that it lacks.
    const qv_res::RankRewardConf& conf = configTable<RankRewardConfigManager>().rewardList[row];
    return conf.id != 0 ? &conf : nullptr;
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
