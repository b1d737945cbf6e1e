/*
 * Keeps the state of the fight being shown and empties it in parts, so that a wave's skills, the
 * cards and the record of a finished fight can each go at their own time. The playback speed is
 * the one value that outlasts the session: it is read at construction, and each change is clamped,
 * published to the scripts and then saved.
 */
#include "Fight/Model/RoundProxy.h"

#include "Cinematic/Model/CinematicProxy.h"
#include "Common/Util/Find.h"
#include "Main/Game.h"
#include "engine/io/UserDefaults.h"

using namespace engine;

namespace {

constexpr std::string_view kSpeedKey = "currentFrameSpeed";

// Fresh copies keep the record intact when the live cards change or are cleared. With
// diedPositions {3}, only the copy of the card at position 3 is marked dead.
std::vector<Ref<CardVO>> copiesOf(const std::vector<Ref<CardVO>>& cards, const std::vector<int>& diedPositions)
{
    std::vector<Ref<CardVO>> copies;
    for (const CardVO* card : cards) {
        copies.push_back(make<CardVO>(*card));
        copies.back()->m_isDead = std::ranges::count(diedPositions, card->m_battlePos) > 0;
    }
    return copies;
}

} // namespace

RoundProxy::RoundProxy()
{
    adoptFrameSpeed(UserDefaults::instance().getInt(kSpeedKey, kSlowestSpeed));
}

void RoundProxy::clear()
{
    clearRoundList();
    clearPlayerData();
    clearRecord();
    // None of the partial clears drops the lent card, so it survives from wave to wave until here.
    m_lentCard = nullptr;
}

void RoundProxy::clearRoundList()
{
    m_roundList.clear();
    m_reinforceUsed = m_isPaused = false;
}

void RoundProxy::clearPlayerData()
{
    m_selfCards.clear();
    m_enemyCards.clear();
    m_firstClearCards.clear();
    m_isFirstClear = false;
}

void RoundProxy::saveFightRecord()
{
    m_record = RoundRecordData{
        m_attackPlayer, m_defendPlayer, copiesOf(m_selfCards, m_diedPositions), copiesOf(m_enemyCards, m_diedPositions),
        m_fightType,    m_isWin};
}

std::uint64_t RoundProxy::getEnemyPlayerId(std::uint64_t actorId) const
{
    // Any id other than the attacker's, even one of neither player, yields the attacker's.
    return actorId == m_attackPlayer.m_actorId ? m_defendPlayer.m_actorId : m_attackPlayer.m_actorId;
}

CardVO* RoundProxy::getCardVoByPos(int pos) const
{
    const auto& side = pos >= BattlePos::kFirstEnemyCard ? m_enemyCards : m_selfCards;
    const auto* card = findIf(side, [pos](const CardVO* each) { return each->m_battlePos == pos; });
    return card ? card->get() : nullptr;
}

void RoundProxy::setCurrentFrameSpeed(int level)
{
    adoptFrameSpeed(level);
    // Saves the clamped value and not the argument: a level of 9 is stored as 4.
    UserDefaults::instance().setInt(kSpeedKey, m_frameSpeed);
    UserDefaults::instance().flush();
}

void RoundProxy::adoptFrameSpeed(int level)
{
    m_frameSpeed = std::clamp(level, kSlowestSpeed, kFastestSpeed);
    proxy<CinematicProxy>().updateVarable("frameSpeed", std::to_string(m_frameSpeed));
}

void RoundProxy::countSurvivors()
{
    m_aliveSelfCount =
        static_cast<int>(std::ranges::count_if(m_selfCards, [](const CardVO* card) { return card->m_curHp > 0; }));
}
