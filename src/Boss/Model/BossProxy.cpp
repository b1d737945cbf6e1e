/*
 * Keeps the world boss's state and works out the times that depend on it. A status or cool-down is
 * stamped with a steady local clock as it arrives, and the seconds left are computed on demand
 * from the time passed since. The feed of attacks and the reset of the ranking are kept here too.
 */
#include "Boss/Model/BossProxy.h"

#include "Common/Util/Find.h"
#include "Common/Util/Saturate.h"
#include "Main/Game.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"

namespace {

/// Local seconds that never jump with the wall clock.
std::int64_t localSeconds()
{
    return engine::Clock::instance().steadyMs() / 1000;
}

} // namespace

void BossProxy::clear()
{
    m_myDamageRate = 0;
    m_bossGs = m_myDamage = 0;
    m_attackCount = m_attackerCount = 0;
    m_totalHp = m_currentHp = 0;
    m_myRankIndex = -1;
    m_latestAttacks.clear();
}

int BossProxy::secondsToEnd() const
{
    const auto passed = localSeconds() - m_statusLocalTime;
    // With an end at 1000, a status made at 900 and 30 seconds passed, 70 are left; after the end
    // it stays 0.
    return saturate(std::max<std::int64_t>(0, std::int64_t{m_endTime} - m_serverTime - passed));
}

int BossProxy::cooldownLeft() const
{
    const auto passed = localSeconds() - m_attackCdSetAt;
    return static_cast<int>(std::max<std::int64_t>(0, m_attackCd - passed));
}

void BossProxy::markStatusTime()
{
    m_statusLocalTime = localSeconds();
}

float bossDamageRate(int damage, std::uint32_t totalHp)
{
    if (totalHp == 0)
        return 0;
    return static_cast<float>(damage) * 100.0F / static_cast<float>(totalHp);
}

void BossProxy::setAttackCd(int seconds)
{
    m_attackCd = seconds;
    m_attackCdSetAt = localSeconds();
}

void BossProxy::addLatestAttackInfo(std::string_view name, int attackNum, int damage)
{
    constexpr int kWordings = 5;
    constexpr std::size_t kFeedLength = 15;
    // Only the newest entry is compared, so an older number that comes again is added again.
    if (!m_latestAttacks.empty() && m_latestAttacks.back().attackNum == attackNum)
        return;
    const std::string key = fmt::format("LatestAttackDesc{}", engine::randomInt(0, kWordings - 1));
    // The wording is drawn once and stored, so a line doesn't change its text when it is shown
    // again.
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
    m_myRankPlaces.clear();
    // Goes with the emptied page list: a page is appended only if it starts one past the entries
    // held.
    m_nextStartPos = 1;
    m_pageOwnEntryIndex = m_myOwnEntryIndex = -1;
}
