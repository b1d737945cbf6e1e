#include "Boss/Model/BossProxy.h"

#include "Common/Util/Find.h"
#include "Main/Game.h"
#include "engine/base/Random.h"

void BossProxy::clear()
{
    m_myDamageRate = 0;
    m_bossGs = m_myDamage = 0;
    m_attackCount = m_attackerCount = 0;
    m_totalHp = m_currentHp = 0;
    m_latestAttacks.clear();
}

void BossProxy::addLatestAttackInfo(std::string_view name, int attackNum, int damage)
{
    constexpr int kWordings = 5;
    constexpr std::size_t kFeedLength = 15;
    if (!m_latestAttacks.empty() && m_latestAttacks.back().attackNum == attackNum)
        return;
    const std::string key = fmt::format("LatestAttackDesc{}", engine::randomInt(0, kWordings - 1));
    m_latestAttacks.push_back({std::string(name), attackNum, damage, tr(key, "Boss", name, damage)});
    if (m_latestAttacks.size() > kFeedLength)
        m_latestAttacks.pop_front();
}

const BossProxy::LatestAttackInfo* BossProxy::getLatestAttackInfoByIdx(int index) const
{
    return elementAt(m_latestAttacks, index);
}

void BossRankProxy::clear()
{
    m_pageRankList.clear();
    m_myRankList.clear();
    m_myRankIndex = m_myListFirstRank = 0;
    m_nextStartPos = 1;
    m_ownEntryIndex = -1;
}
