/*
 * Holds the player's cards, card fragments and points, and lets energy and PK points recover with
 * the clock. Each kind of point has its own countdown; how many are missing and how long one takes
 * are worked out from the player on every call. recoverPoints moves the points that have fallen
 * due into the player, and the setters do so before they take a new total. A level change renews
 * the configuration row from which the recovery times come.
 */
#include "Main/Model/PlayerProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Saturate.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/base/Clock.h"
#include "net/service/NetRequest.h"
#include "proto/common.h"

#include <algorithm>

namespace {

const CardInfo* definitionOf(int templateId)
{
    return proxy<ConfigProxy>().cardInfo(templateId);
}

int asCount(std::int64_t value)
{
    // A negative value becomes 0, so points above their maximum count as none missing.
    return std::max(saturate(value), 0);
}

int missingEnergy(const PlayerVO& player)
{
    return asCount(std::int64_t{player.m_energyMax} - player.m_energy);
}

int missingPK(const PlayerVO& player)
{
    return asCount(std::int64_t{player.m_pkValueMax} - player.m_pkValue);
}

int secondsPerEnergy(const PlayerVO& player)
{
    // Without a level row the interval is 0, which the countdown takes as no recovery at all.
    return player.m_levelRow ? player.m_levelRow->tp_recover : 0;
}

int secondsPerPK(const PlayerVO& player)
{
    return player.m_levelRow ? player.m_levelRow->sp_recover : 0;
}

} // namespace

void RecoveryCountdown::restart(int secondsToNextPoint)
{
    m_stampMs = engine::Clock::instance().nowMs();
    m_countdown = std::max(secondsToNextPoint, 0);
}

int RecoveryCountdown::runTime() const
{
    // Whole seconds since the stamp. If the clock has been set back, this reads 0 and not a
    // negative time.
    return asCount((engine::Clock::instance().nowMs() - m_stampMs) / 1000);
}

int RecoveryCountdown::fullTime(int missing, int interval)
{
    if (missing <= 0 || interval <= 0)
        return 0;
    if (m_countdown < runTime())
        restart(interval);
    // The next point needs what is left of the countdown, and each further one a full interval.
    // With 3 missing, an interval of 300, a countdown of 120 and 20 seconds gone, this is 2 * 300
    // + 120 - 20 = 700.
    return asCount(std::int64_t{missing - 1} * interval + m_countdown - runTime());
}

int RecoveryCountdown::oneTime(int missing, int interval)
{
    const int untilFull = fullTime(missing, interval);
    // Taking 1 off before the remainder and adding it after keeps the result between 1 and the
    // interval: 700 gives 100, and 600 gives 300 where a plain remainder would give 0. The test
    // for 0 also keeps an interval of 0 out of the division.
    return untilFull == 0 ? 0 : (untilFull - 1) % interval + 1;
}

int RecoveryCountdown::takeDue(int missing, int interval)
{
    // While nothing is missing the countdown starts anew on each call, so the first point after
    // spending takes a full interval. A countdown of 0 means that none is running yet: one is
    // started, and no point is given.
    if (missing <= 0 || interval <= 0 || m_countdown == 0) {
        restart(interval);
        return 0;
    }
    if (runTime() < m_countdown)
        return 0;
    // The first point is due after the countdown, the others an interval apart. With a countdown
    // of 120, an interval of 300 and 750 seconds gone, (750 - 120) / 300 + 1 = 3 points are due,
    // or fewer if fewer are missing.
    const int due = std::min((runTime() - m_countdown) / interval + 1, missing);
    // The stamp moves only by the time that was paid out: 120 + 2 * 300 = 720 seconds in that
    // example, so the other 30 count towards the next point.
    m_stampMs += (m_countdown + std::int64_t{due - 1} * interval) * 1000;
    m_countdown = interval;
    // Once all is full the time left over is dropped; otherwise it would shorten the wait after
    // the next spending.
    if (due == missing)
        restart(interval);
    return due;
}

PlayerProxy::PlayerProxy()
{
    m_playerVO.levelChanged.connect(this, &PlayerProxy::onLevelChange);
}

void PlayerProxy::clear()
{
    m_cards.clear();
    m_cardDebris.clear();
    m_playerVO = {};
    m_nextCardIndex = 0;
    m_cardsArriving = false;
    m_nationOfficialIds = {};
    m_createPlayer.reset();
    m_vipExperienceEndTime = 0;
    clearNationWar();
}

// Resets only the nation war's fields, so it can be called alone while cards and player data stay.
void PlayerProxy::clearNationWar()
{
    m_nfJoinTime = m_nfDeathTime = m_nfKilledTime = 0;
    m_nfJoinCountDown = m_nfDeadCountDown = false;
    m_nfFlagCounts.clear();
    m_nfMembers.clear();
    m_nfKills.clear();
    m_nfKillFeed.clear();
    m_nfKillFeedCount = m_nfKillFeedAge = 0;
    m_nfScoreList.clear();
    m_nfTracks.clear();
    m_nfRound = 0;
}

void PlayerProxy::askForCards(int first)
{
    m_nextCardIndex = first;
    m_cardsArriving = true;
    // The message takes a 16-bit index, so one outside that range is clamped and does not wrap
    // round.
    NetRequest::sendGetAllCardsReq(static_cast<std::uint16_t>(std::clamp(first, 0, 0xffff)), kCardsPerPage);
}

CardVO* PlayerProxy::getCardVO(std::uint64_t rid) const
{
    for (CardVO* card : m_cards)
        if (card->m_cardId == rid)
            return card;
    return nullptr;
}

bool PlayerProxy::hasCardByPttid(int templateId) const
{
    return std::ranges::any_of(m_cards, [templateId](const CardVO* card) { return card->m_pttId == templateId; });
}

bool PlayerProxy::pushCard(CardVO* card)
{
    if (!card) {
        engine::logError("Error, attmpt to push card Null");
    } else if (card->m_cardId == 0) {
        engine::logError("Error, attmpt to push card where rid=0");
    } else if (getCardVO(card->m_cardId)) {
        // The card already held stays as it is; nothing is merged into it from the new one.
        engine::logDebug("Error, attmpt to push duplicate card rid:{}", card->m_cardId);
    } else {
        m_cards.emplace_back(card);
        return true;
    }
    return false;
}

CardVO* PlayerProxy::pushCard(const qv_proto::CardMiniInfo& info)
{
    if (!definitionOf(info.ptt_id)) {
        engine::logError("Error, not found cardInfo card rid:{}", +info.ptt_id);
        return nullptr;
    }
    const auto card = createCardVo(info.ptt_id, info.card_rid, info.level, info.grow);
    // The pointer stays valid because the list now holds the card. A refused card goes with the
    // local reference, so null is returned for it.
    return pushCard(card) ? card.get() : nullptr;
}

void PlayerProxy::removeCard(const CardVO* card)
{
    // Compares addresses only, so the null that getCardVO gives for an unknown id removes nothing.
    std::erase_if(m_cards, [card](const CardVO* each) { return each == card; });
}

void PlayerProxy::removeCard(std::uint64_t rid)
{
    removeCard(getCardVO(rid));
}

engine::Ref<CardVO> PlayerProxy::createCardVo(int templateId, std::uint64_t rid, int level, int grow)
{
    const CardInfo* info = definitionOf(templateId);
    if (!info) {
        engine::logError("Error, not found card in config {}, at {}:{}", templateId, __FILE__, __LINE__);
        return nullptr;
    }
    auto card = engine::make<CardVO>();
    card->m_cardId = rid;
    // Level and growth must be set before initWithCardInfo, which works out statistics, maximum
    // level and star from them.
    card->m_level = level;
    card->m_growth = grow;
    card->initWithCardInfo(info);
    return card;
}

bool PlayerProxy::initCardVoWithFragment(CardVO& card, const qv_proto::CardFragment& fragment)
{
    const CardInfo* info = definitionOf(fragment.ptt_id);
    if (!info) {
        engine::logError("Error, initCardVoWithFragment not found cardInfo card rid:{}", +fragment.ptt_id);
        return false;
    }
    // The card is passed in and may have been used before, so id, level and growth are put back to
    // those of a fresh card before the statistics are worked out.
    card.m_cardId = 0;
    card.m_level = 1;
    card.m_growth = 0;
    card.m_isFragment = true;
    card.initWithCardInfo(info);
    return true;
}

bool PlayerProxy::pushCardDebris(CardDebrisVO debris)
{
    if (debris.count == 0) {
        engine::logError("error, PlayerProxy::pushCardDebris cardDebriVo.count=0");
        return false;
    }
    // Without a definition the grade that the caller has set remains.
    if (const CardInfo* info = definitionOf(debris.cardId))
        debris.grade = info->star;
    // There is one entry for each template: more of the same only raise its count.
    if (const auto held = std::ranges::find(m_cardDebris, debris.cardId, &CardDebrisVO::cardId);
        held != m_cardDebris.end())
        held->count = asCount(std::int64_t{held->count} + debris.count);
    else
        m_cardDebris.push_back(debris);
    return true;
}

void PlayerProxy::removeDebris(int cardId, int count)
{
    const auto held = std::ranges::find(m_cardDebris, cardId, &CardDebrisVO::cardId);
    if (held == m_cardDebris.end())
        return;
    // Taking all or more removes the entry, so no entry with a count of 0 is left behind.
    if (count >= held->count)
        m_cardDebris.erase(held);
    else
        held->count = asCount(std::int64_t{held->count} - count);
}

void PlayerProxy::removeDebris(int cardId)
{
    std::erase_if(m_cardDebris, [cardId](const CardDebrisVO& each) { return each.cardId == cardId; });
}

int PlayerProxy::getDebrisCount(int cardId) const
{
    const auto held = std::ranges::find(m_cardDebris, cardId, &CardDebrisVO::cardId);
    return held == m_cardDebris.end() ? 0 : held->count;
}

void PlayerProxy::sortDebrs()
{
    // Sorts downwards: known cards first, then those with enough fragments, then the JING
    // profession, then grade and count. A card with 10 of 10 fragments thus comes before one with
    // 40 of 50. Entries equal in all five keep their order.
    std::ranges::stable_sort(m_cardDebris, std::greater(), [](const CardDebrisVO& debris) {
        const CardInfo* info = definitionOf(debris.cardId);
        return std::tuple(info != nullptr, info && debris.count >= info->debrisCount,
                          info && info->prof == quorvel::JING, debris.grade, debris.count);
    });
}

int PlayerProxy::getEnergyFullTime()
{
    return m_energyCountdown.fullTime(missingEnergy(m_playerVO), secondsPerEnergy(m_playerVO));
}

int PlayerProxy::getEnergyOneTime()
{
    const int seconds = m_energyCountdown.oneTime(missingEnergy(m_playerVO), secondsPerEnergy(m_playerVO));
    engine::logDebug("getEnergyOneTime {}", seconds);
    return seconds;
}

int PlayerProxy::getPKValueFullTime()
{
    return m_pkCountdown.fullTime(missingPK(m_playerVO), secondsPerPK(m_playerVO));
}

int PlayerProxy::getPKValueOneTime()
{
    return m_pkCountdown.oneTime(missingPK(m_playerVO), secondsPerPK(m_playerVO));
}

void PlayerProxy::recoverPoints()
{
    // takeDue never gives more than is missing, so recovery alone cannot pass the maximum.
    m_playerVO.m_energy += m_energyCountdown.takeDue(missingEnergy(m_playerVO), secondsPerEnergy(m_playerVO));
    m_playerVO.m_pkValue += m_pkCountdown.takeDue(missingPK(m_playerVO), secondsPerPK(m_playerVO));
}

void PlayerProxy::setEnergy(int total)
{
    // Settles the time gone by first. If 2 points were due and the new total is 15, leaving them
    // unsettled would make it 17 at the next recovery.
    recoverPoints();
    m_playerVO.m_energy = total;
}

void PlayerProxy::setPKValue(int total)
{
    recoverPoints();
    m_playerVO.m_pkValue = total;
}

int PlayerProxy::getFriendMax() const
{
    // A level without a row gives a limit of 1, and the extra slots are then not counted.
    const auto* row = configRow<qv_res::Character>(m_playerVO.getLv());
    return row ? row->friends_max + m_extraFriendSlots : 1;
}

bool PlayerProxy::canKickOtherMember() const
{
    // An id of 0 is ruled out first, so that it cannot match an entry of 0 in the list.
    return ACTOR_ID != 0 && std::ranges::count(m_nationOfficialIds, ACTOR_ID) > 0;
}

void PlayerProxy::refreshLevelRow()
{
    m_playerVO.m_levelRow = configRow<qv_res::Character>(m_playerVO.getLv());
}

void PlayerProxy::onLevelChange(int delta)
{
    // Done for a rise and a fall alike, and before anyone is told, so that listeners already find
    // the row of the new level.
    refreshLevelRow();
    if (delta < 0) {
        proxy<TacticProxy>().refreshUnlock();
        return;
    }
    sendNotification(Notifications::LEVEL_UP);
    FeatureUnlockCheck::instance().levelUpCheck();
}

int playerLevel()
{
    return mvc::proxy<PlayerProxy>().player().getLv();
}
