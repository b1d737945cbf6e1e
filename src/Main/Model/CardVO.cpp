/*
 * Fills a card from a server record and from its definition, and derives its statistics from
 * configuration rows. The server record goes first, because its level and growth choose the rows
 * that the definition step reads. A property row overwrites the four statistics; the growth bonus
 * and the soul chips' share are then added on top, so the calculation can be repeated without
 * piling up. Two marks live in the user settings, under keys made from the card's id.
 */
#include "Main/Model/CardVO.h"

#include "Common/KbrResLoader/Config.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Game.h"
#include "Main/Model/CardPower.h"
#include "Main/Model/ConfigProxy.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/io/UserDefaults.h"
#include "proto/common.h"

#include <algorithm>

namespace {

constexpr std::string_view kNewPrefix = "IsNew";
constexpr std::string_view kProtectedPrefix = "isProtected";

/// The list of owned cards carries only the low half of an id, so that is all that a mark can be found by later.
std::string markKey(std::string_view prefix, std::uint64_t cardId)
{
    // The cast keeps the low 32 bits as a signed number: id 0x100000005 gives the key "IsNew5".
    return fmt::format("{}{}", prefix, static_cast<std::int32_t>(cardId));
}

bool storedMark(std::string_view prefix, std::uint64_t cardId)
{
    return engine::UserDefaults::instance().getInt(markKey(prefix, cardId)) & 1;
}

void storeMark(std::string_view prefix, std::uint64_t cardId, bool& mark, bool value)
{
    // An unchanged mark costs no write and no flush. The comparison is with the card's own flag,
    // not with the store.
    if (mark == value)
        return;
    mark = value;
    engine::UserDefaults::instance().setInt(markKey(prefix, cardId), value);
    engine::UserDefaults::instance().flush();
}

int maxLevelOf(int star, int growth)
{
    constexpr std::array growthLevelBonus{0, 15, 20, 25, 40};
    // Four stars at growth 2 give 4 * 20 - 30 + 20 = 70; three stars at growth 0 give 30. The
    // clamp keeps the index inside the five bonuses.
    return (star > 3 ? star * 20 - 30 : star * 10) + growthLevelBonus[std::clamp(growth, 0, CardVO::kMaxGrowth)];
}

} // namespace

engine::Ref<CardVO> CardVO::fromServer(const qv_proto::Card& card)
{
    auto made = engine::make<CardVO>();
    made->initWithServerCard(&card);
    // The id must be set by now, since it is part of the key.
    made->m_isNew = storedMark(kNewPrefix, made->m_cardId);
    made->m_isProtected = storedMark(kProtectedPrefix, made->m_cardId);
    made->initWithCardInfo(proxy<ConfigProxy>().cardInfo(made->m_pttId));
    return made;
}

void CardVO::initWithServerCard(const qv_proto::Card* card)
{
    if (!card) {
        engine::logError("[ERROR] initWithServerCard error. card id : {}", m_cardId);
        return;
    }
    m_cardId = card->id;
    m_pttId = card->ptt_id;
    m_level = card->level;
    // Holds only until initWithCardInfo gets a definition, which works the maximum out again.
    m_maxLevel = card->level_max;
    m_exp = card->exp;
    m_growth = card->grow;
    m_soulChip = card->sc_count;
}

void CardVO::initWithCardInfo(const CardInfo* info)
{
    if (!info) {
        engine::logError("[ERROR] initWithCardInfo error. card id : {}", m_cardId);
        return;
    }
    m_cardInfo = info;
    m_pttId = info->id;
    m_name = info->name;
    m_msg = info->msg;
    m_profession = info->prof;
    m_element = info->element;
    m_propertyId = info->property_id;
    m_growBuffId = info->grow_buff_id;
    m_skill = info->skill;
    m_star = info->star;
    m_anger = info->anger;
    m_inborn = {info->param1, info->param2, info->param3, info->param4};
    // Needs the row ids and m_cardInfo from above: without m_cardInfo the chips' share would be
    // skipped.
    updateBaseValue();

    // The id is looked up again, so a definition that the configuration does not hold ends with
    // the fixed maximum and its own, unraised star.
    const CardInfo* known = proxy<ConfigProxy>().cardInfo(m_pttId);
    if (!known) {
        constexpr int kMaxLevelOfUnknownCard = 10;
        engine::logError("Not found cardVo->ptt_id, {}", m_pttId);
        m_maxLevel = kMaxLevelOfUnknownCard;
        return;
    }
    m_maxLevel = maxLevelOf(known->star, m_growth);
    // Growth 1 to 3 shows one star more and growth 4 two more, so a three-star card ends at five.
    // The maximum level above is worked out from the unraised star.
    m_star = known->star + (m_growth >= kMaxGrowth ? 2 : m_growth > 0 ? 1 : 0);
}

void CardVO::updateBaseValue()
{
    // Without a row the old statistics still contain their bonuses, and adding those again would
    // count them twice.
    if (!loadProperties(m_propertyId))
        return;
    addGrowthBonus();
    addSoulChipShare();
}

bool CardVO::loadProperties(int firstRow)
{
    // Rows follow one another by level, with level 1 at firstRow: from row 500, level 3 reads row
    // 502. The sum is made in 64 bits so that it cannot overflow an int.
    const auto* row = configRow<qv_res::CardProperty>(std::int64_t{firstRow} + m_level - 1);
    if (!row)
        return false;
    m_hp = row->base_hp;
    m_attack = row->base_att;
    m_speed = row->base_speed;
    m_defence = row->base_def;
    return true;
}

void CardVO::addGrowthBonus()
{
    if (m_growth <= 0)
        return;
    // Growth 1 reads the row at m_growBuffId itself. Only the row of the present growth is added,
    // so a row holds the whole bonus up to its step; addSoulChipShare relies on that when it
    // subtracts two rows.
    if (const auto* row = configRow<qv_res::CardPropertyBuff>(m_growBuffId + m_growth - 1)) {
        m_hp += row->buff_hp;
        m_attack += row->buff_att;
        m_speed += row->buff_speed;
        m_defence += row->buff_def;
    }
}

/// Chips that are fed towards the next growth step already give their share of what that step will add.
void CardVO::addSoulChipShare()
{
    if (m_soulChip == 0 || !m_cardInfo)
        return;
    // The price is asked of a copy, so that growth can be held below the maximum for the question
    // without changing this card.
    CardVO asked = *this;
    asked.m_growth = std::min(m_growth, kMaxGrowth - 1);
    const int needed = ConsolidataProxy::getUpgradeSoulChip(&asked);
    if (needed <= 0)
        return;

    // Growth 0 has no row of its own, so the first step is measured against zeros.
    const qv_res::CardPropertyBuff none{};
    const auto* now = m_growth > 0 ? configRow<qv_res::CardPropertyBuff>(m_growBuffId + m_growth - 1) : &none;
    const auto* next = configRow<qv_res::CardPropertyBuff>(m_growBuffId + m_growth);
    if (!now || !next)
        return;
    const auto addShare = [&](int& statistic, std::uint32_t gain) {
        // With 30 of 100 chips and a gain of 50, this adds 30 * 50 / 100 = 15. Multiplying first
        // matters, as 30 / 100 would be cut to 0.
        statistic = static_cast<int>(statistic + m_soulChip * gain / static_cast<std::uint32_t>(needed));
    };
    addShare(m_speed, next->buff_speed - now->buff_speed);
    addShare(m_attack, next->buff_att - now->buff_att);
    addShare(m_defence, next->buff_def - now->buff_def);
    addShare(m_hp, next->buff_hp - now->buff_hp);
}

void CardVO::updateTacticBaseValue()
{
    updateBaseValue();
    auto& tactic = proxy<TacticProxy>();
    tactic.calcFurnaceBuff();
    const bool isCheered = tactic.getTeamCardVO(m_cardId) != nullptr;
    // Zeros are written for a card outside the team, so that no bonus stays behind after it has
    // left.
    m_hpBonus.team = isCheered ? tactic.m_cheerBuffHp : 0;
    m_attackBonus.team = isCheered ? tactic.m_cheerBuffAttack : 0;
    m_defenceBonus.team = isCheered ? tactic.m_cheerBuffDefence : 0;
    m_speedBonus.team = isCheered ? tactic.m_cheerBuffSpeed : 0;
    proxy<EquipmentProxy>().calcEquipBuff(this);
}

void CardVO::updateBaalCardBaseValue(int propertyBase)
{
    loadProperties(propertyBase);
    // Power comes from the bare property row of the card's level: growth and soul chips are not
    // added here, and speed does not count.
    m_power = cardPower(m_profession, m_attack, m_defence, m_hp);
}

void CardVO::setIsNew(bool isNew)
{
    storeMark(kNewPrefix, m_cardId, m_isNew, isNew);
}

void CardVO::setIsProtected(bool isProtected)
{
    storeMark(kProtectedPrefix, m_cardId, m_isProtected, isProtected);
}
