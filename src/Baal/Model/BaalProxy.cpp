#include "Baal/Model/BaalProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Find.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"

using namespace qv_proto;

namespace {

template <class ValueOfSlot>
std::uint32_t sumOverMonsters(const BaalBriefInfo& baal, ValueOfSlot valueOf)
{
    std::uint32_t sum = 0;
    for (std::size_t slot = 0; slot < std::extent_v<decltype(baal.baal_mob_ptt_id)>; ++slot)
        if (baal.baal_mob_ptt_id[slot] != 0)
            sum += valueOf(slot);
    return sum;
}

} // namespace

std::uint32_t BaalProxy::getBaalHp(const BaalBriefInfo& baal)
{
    return sumOverMonsters(baal, [&](auto slot) { return baal.baal_mob_hp[slot]; });
}

int BaalProxy::getBaalMaxHp(const BaalBriefInfo& baal)
{
    return sumOverMonsters(baal, [&](auto slot) { return baal.baal_mob_hp_max[slot]; });
}

int BaalProxy::getBaalForce(const BaalBriefInfo& baal)
{
    return sumOverMonsters(baal, [&](auto slot) {
        const auto card = getCardVoByBaalCard(baal.baal_mob_ptt_id[slot], 0, baal.baal_level);
        return card ? card->m_power : 0;
    });
}

engine::Ref<CardVO> BaalProxy::getCardVoByBaalCard(int key, int hitPoints, int level)
{
    const auto* row = configRow<qv_res::BaalCard>(key);
    if (!row)
        return nullptr;
    auto card = engine::make<CardVO>();
    card->m_level = level;
    card->m_pttId = row->cardID;
    if (const CardInfo* info = proxy<ConfigProxy>().cardInfo(card->m_pttId))
        card->initWithCardInfo(info);
    else
        engine::logError("can't find card:{}", card->m_pttId);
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
    return !mine || mine->is_get_reward;
}

bool BaalProxy::addBaalToList(const BaalBriefInfo& baal)
{
    if (BaalBriefInfo* listed = getBaalById(baal.baal_id)) {
        *listed = baal;
        return false;
    }
    if (configRow<qv_res::BaalList>(baal.baal_ptt_id))
        m_baalList.push_back(baal);
    return true;
}

BaalBriefInfo* BaalProxy::getBaalById(std::uint64_t baalId)
{
    return findIf(m_baalList, [baalId](const auto& baal) { return baal.baal_id == baalId; });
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
    proxy<HintProxy>().updateHint("baalNew", getCanFightBaalCount());
    proxy<HintProxy>().updateHint("baalRewardNew", getCanRewardBaalCount());
}

void BaalProxy::clear()
{
    m_baalList.clear();
    m_pageIndex = 0;
}
