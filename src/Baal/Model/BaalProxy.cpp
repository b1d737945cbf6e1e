/*
 * Holds the list of Baals with its paging state, and works out from the raw records what the
 * screens and hints need. reloadList asks for the first page and loadNextPage for those after it;
 * the reply command then hands in the records through addBaalToList and frees the paging with
 * pageArrived. The arrival times sit in a map beside the list, keyed by the same id, and are
 * written and emptied together with it. Whether a Baal is dead is not stored but follows from its
 * summed hit points, and the counts for the hints build on that.
 */
#include "Baal/Model/BaalProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Find.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/base/Clock.h"
#include "net/service/NetRequest.h"

using namespace qv_proto;

namespace {

constexpr std::size_t kSlots = std::extent_v<decltype(BaalBriefInfo::baal_mob_ptt_id)>;

// A template id of 0 marks an empty slot, whose other values are ignored. With ids 5, 0, 9 and hit
// points 100, 40, 30 the sum is 130.
template <class ValueOfSlot>
std::uint64_t sumOverMonsters(const BaalBriefInfo& baal, ValueOfSlot valueOf)
{
    std::uint64_t sum = 0;
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        if (baal.baal_mob_ptt_id[slot] != 0)
            sum += valueOf(slot);
    return sum;
}

} // namespace

std::uint64_t BaalProxy::getBaalHp(const BaalBriefInfo& baal)
{
    return sumOverMonsters(baal, [&](auto slot) { return std::uint64_t{baal.baal_mob_hp[slot]}; });
}

std::uint64_t BaalProxy::getBaalMaxHp(const BaalBriefInfo& baal)
{
    return sumOverMonsters(baal, [&](auto slot) { return std::uint64_t{baal.baal_mob_hp_max[slot]}; });
}

int BaalProxy::getBaalForce(const BaalBriefInfo& baal)
{
    std::int64_t force = 0;
    // Only the power of the card is read, so 0 hit points will do. A monster missing from the Baal
    // card table adds nothing.
    for (const int slot : monsterSlots(baal))
        if (const auto card = getCardVoByBaalCard(static_cast<int>(baal.baal_mob_ptt_id[slot]), 0, baal.baal_level))
            force += card->m_power;
    // The sum is kept in 64 bits and capped here, so strong teams show the largest int rather than
    // a negative force.
    return static_cast<int>(std::min<std::int64_t>(force, std::numeric_limits<int>::max()));
}

std::vector<int> BaalProxy::monsterSlots(const BaalBriefInfo& baal)
{
    std::vector<int> slots;
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        if (baal.baal_mob_ptt_id[slot] != 0)
            slots.push_back(static_cast<int>(slot));
    return slots;
}

engine::Ref<CardVO> BaalProxy::getCardVoByBaalCard(int key, int hitPoints, int level)
{
    const auto* row = configRow<qv_res::BaalCard>(key);
    if (!row)
        return nullptr;
    auto card = engine::make<CardVO>();
    card->m_level = level;
    card->m_pttId = row->cardID;
    // Without this row the error is logged, but the card is still returned; null stands just for a
    // missing Baal card row.
    if (const CardInfo* info = proxy<ConfigProxy>().cardInfo(card->m_pttId))
        card->initWithCardInfo(info);
    else
        engine::logError("can't find card:{}", card->m_pttId);
    // Set after initWithCardInfo, so that the star of the Baal card table stands whatever the
    // general card data holds.
    card->m_star = row->star;
    card->m_curHp = hitPoints;
    card->updateBaalCardBaseValue(row->property_id);
    engine::logDebug("baal card : {} -->> {} , star : {}", key, card->m_pttId, card->m_star);
    return card;
}

const BaalPlayerInfo* BaalProxy::getMyPlayerInfo(const BaalFightInfo& fight)
{
    return findIf(fight.each_participator_list(),
                  [](const auto& each) { return each.player_rid == PlayerProxy::ACTOR_ID; });
}

bool BaalProxy::baalIsReceive(const BaalFightInfo& fight)
{
    const BaalPlayerInfo* mine = getMyPlayerInfo(fight);
    // Someone who took no part counts as having collected; the null test must come before the
    // entry is read.
    return !mine || mine->is_get_reward;
}

bool BaalProxy::addBaalToList(const BaalBriefInfo& baal)
{
    // A known Baal is overwritten in place, which keeps its position in the list and renews its
    // arrival time.
    if (BaalBriefInfo* listed = getBaalById(baal.baal_id)) {
        *listed = baal;
        m_arrivedMs[baal.baal_id] = engine::Clock::instance().nowMs();
        return false;
    }
    if (configRow<qv_res::BaalList>(baal.baal_ptt_id)) {
        m_baalList.push_back(baal);
        m_arrivedMs[baal.baal_id] = engine::Clock::instance().nowMs();
    }
    // Also reached when the kind is unknown: true means that no entry was replaced, not that one
    // was added.
    return true;
}

// The pointer leads into m_baalList, so it must not be kept across an addition, a reload or clear.
BaalBriefInfo* BaalProxy::getBaalById(std::uint64_t baalId)
{
    return findIf(m_baalList, [baalId](const auto& baal) { return baal.baal_id == baalId; });
}

std::int64_t BaalProxy::arrivedMs(std::uint64_t baalId) const
{
    const auto arrived = m_arrivedMs.find(baalId);
    return arrived != m_arrivedMs.end() ? arrived->second : engine::Clock::instance().nowMs();
}

void BaalProxy::updateBaalRewardStatu(std::uint64_t baalId, std::uint8_t status)
{
    if (BaalBriefInfo* baal = getBaalById(baalId))
        baal->get_reward = status;
}

int BaalProxy::getCanFightBaalCount() const
{
    return std::ranges::count_if(m_baalList, [](const auto& baal) { return !baalIsDie(baal) && !baal.fight_before; });
}

int BaalProxy::getCanRewardBaalCount() const
{
    return std::ranges::count_if(
        m_baalList, [](const auto& baal) { return baalIsDie(baal) && baal.fight_before && !baal.get_reward; });
}

void BaalProxy::updateBaalHint() const
{
    if (!FeatureUnlockCheck::checkUnlockIn(FeatureKey::Baal))
        return;
    // Counts come from the pages loaded so far. One living Baal not fought yet, one living but
    // fought, and one dead, fought and uncollected give 1 for each hint.
    proxy<HintProxy>().updateHint("baalNew", getCanFightBaalCount());
    proxy<HintProxy>().updateHint("baalRewardNew", getCanRewardBaalCount());
}

void BaalProxy::reloadList()
{
    m_baalList.clear();
    // Must go along with the list, or arrivedMs would go on answering for Baals no longer listed.
    m_arrivedMs.clear();
    m_pageIndex = 0;
    m_hasMoreBaal = false;
    m_hasNewBaal = false;
    // A page still on its way belongs to the list before: the first page is asked for all the same.
    m_pageInFlight = NetRequest::sendQueryBaalListByPageReq(0, m_pageSize - 1);
}

bool BaalProxy::loadNextPage()
{
    if (m_pageInFlight || !m_hasMoreBaal)
        return false;
    // Both ends of the range are included: with a page size of 10, page 1 asks for 10 to 19,
    // following the 0 to 9 of reloadList.
    const int next = m_pageIndex + 1;
    if (!NetRequest::sendQueryBaalListByPageReq(next * m_pageSize, (next + 1) * m_pageSize - 1))
        return false;
    // The index moves only once the request is out, so after a failed send the next call asks for
    // the same page and skips none.
    m_pageIndex = next;
    m_pageInFlight = true;
    return true;
}

void BaalProxy::clear()
{
    m_baalList.clear();
    m_arrivedMs.clear();
    m_pageIndex = 0;
    m_hasMoreBaal = false;
    m_pageInFlight = false;
    // Lets the next account's first list reply send the home helper notification again.
    m_homeHelperSent = false;
    m_encounteredBaalId = 0;
    // Both waiting flags must fall, or the next account's first list reply could be taken for an
    // answer to the last one's question.
    m_waitEncounterInfo = false;
    m_fightResultPending = false;
    m_hasNewBaal = false;
    m_newBaal = {};
    m_returnBaal = {};
    m_tacticBaal = {};
    m_returnToTacticBaal = false;
    m_selectedBaalId = 0;
    m_rewardTip.clear();
    m_rewardCardIds.clear();
    m_rewardSpiritPearl = 0;
}
