/*
 * Keeps the player's equipment, fragments, scrolls and running syntheses in plain vectors and
 * answers questions about them by linear search. The lists hold only ids and counts, so type, star
 * and recipe come from the config tables at the time of asking. Equipment appears in two places:
 * m_equips has the owned items, while m_armedInfos has a record per card with copies of what it
 * wears, and isArmed links the two by id. The sort functions at the end are free functions, and
 * some of them call back into the proxy.
 */
#include "Equipment/Model/EquipmentProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Find.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "engine/io/UserDefaults.h"

using namespace engine;

namespace {

// Serves EquipVO and the protocol's Equipment alike, as both have an `id`; the comparison is made
// in 64 bits.
auto hasId(std::uint64_t equipId)
{
    return [equipId](const auto& equip) { return equip.id == equipId; };
}

auto hasTemplate(int templateId)
{
    return [templateId](const auto& entry) { return entry.ptt_id == templateId; };
}

auto isOfCard(std::uint64_t cardId)
{
    return [cardId](const qv_proto::CardArmInfo& armed) { return armed.card_rid == cardId; };
}

auto followsRecipe(std::uint32_t recipeId)
{
    return [recipeId](const qv_proto::ScrollSynthesisInfo& synthesis) { return synthesis.recipe_id == recipeId; };
}

/// The entry of a template; one is added if there is none.
template <class Entry>
Entry& entryOf(std::vector<Entry>& entries, int templateId)
{
    if (Entry* entry = findIf(entries, hasTemplate(templateId)))
        return *entry;
    // Starts at 0 so that callers can add to the count or set it alike. Adding may move the
    // vector's storage, which ends the life of earlier pointers into it.
    return entries.emplace_back(Entry{.ptt_id = static_cast<std::uint16_t>(templateId), .count = 0});
}

void takeAway(auto& entries, int templateId, int count)
{
    auto* entry = findIf(entries, hasTemplate(templateId));
    // An entry stays only if something is left of it. With 5 held, taking 3 leaves 2, while taking
    // 5 or 7 drops the entry, so the count cannot wrap below zero.
    if (entry && std::cmp_less(count, +entry->count))
        entry->count -= count;
    else
        eraseFirst(entries, hasTemplate(templateId));
}

bool isOfTypes(int templateId, EquipmentProxy::Types types)
{
    const auto* row = configRow<qv_res::EquipData>(templateId);
    // An unknown template is of no type here, whereas getEquipType would call it EQUIP_ATTACK.
    // Lists by type therefore leave such items out.
    return row && std::ranges::count(types, qv_res::EquipType{row->equip_type}) > 0;
}

std::string protectKey(std::uint64_t equipId)
{
    // The id is cut to a signed 32-bit number, so 4294967295 gives "equip_protected-1". Marks
    // already saved on the device are found only while this format stays the same.
    return fmt::format("equip_protected{}", static_cast<std::int32_t>(equipId));
}

std::vector<std::uint32_t> scrollsEatenBy(int star, int grow)
{
    // The row's key joins both numbers: star 4 with growth 2 looks up 42.
    const auto* row = configTable<qv_res::EquipEvolution>().find(static_cast<std::int16_t>(star * 10 + grow));
    if (!row) {
        logError("error not found equipEvolution config star:{}, grow:{}", star, grow);
        return {};
    }
    return row->each_scrolls();
}

/// The whole scrolls of the table that are `wanted`, each with the number held.
EquipmentProxy::Scrolls listScrolls(const EquipmentProxy& equipment, auto wanted)
{
    EquipmentProxy::Scrolls scrolls;
    for (const qv_res::ScrollData& row : configTable<qv_res::ScrollData>()) {
        if (!row.is_scroll || !wanted(row))
            continue;
        const auto id = static_cast<std::uint16_t>(row.ptt_id);
        // Scrolls that are not held are listed too, with a count of 0; callers that don't want
        // them must filter.
        scrolls.push_back({.ptt_id = id, .count = static_cast<std::uint16_t>(equipment.getScrollCount(id, true))});
    }
    return scrolls;
}

int starOfScroll(int scrollId)
{
    const auto* row = configRow<qv_res::ScrollData>(scrollId);
    return row ? static_cast<int>(row->star) : 0;
}

} // namespace

bool EquipVO::initWithEquipment(const qv_proto::Equipment& record)
{
    // The record's fields are copied before the table is consulted, so they are set even when the
    // result is false. isProtected is not part of the record and keeps its value.
    id = record.id;
    pttId = record.ptt_id;
    level = record.level;
    maxLevel = record.level_max;
    grow = record.grow;
    scroll = record.scroll;
    exp = record.exp;
    const auto* row = configTable<qv_res::EquipData>().find(pttId);
    if (!row) {
        logError("error, not found equip data {}", pttId);
        return false;
    }
    star = row->itemStar;
    type = qv_res::EquipType{row->equip_type};
    return true;
}

const qv_res::EquipData* EquipVO::getEquipmentConfig() const
{
    return configRow<qv_res::EquipData>(pttId);
}

qv_res::EquipType EquipVO::getEquipType(int templateId)
{
    const auto* row = configRow<qv_res::EquipData>(templateId);
    return row ? qv_res::EquipType{row->equip_type} : qv_res::EQUIP_ATTACK;
}

int EquipVO::getShowStar() const
{
    // With 3 stars, growth 0 shows 3, growth 1 to 3 shows 4, and growth 4 shows 5. Growth outside
    // 0 to 4 adds nothing.
    return star + (grow == kMaxGrow ? 2 : grow > 0 && grow < kMaxGrow ? 1 : 0);
}

int EquipVO::getEquipMainProper() const
{
    return EquipmentProxy::getEquipProper(pttId, level, grow, scroll);
}

EquipVO* EquipmentProxy::getEquipVoById(std::uint64_t equipId)
{
    return findIf(m_equips, hasId(equipId));
}

bool EquipmentProxy::addEquipVo(const EquipVO& equip)
{
    if (getEquipVoById(equip.id)) {
        logError("error, duplacate equipVo! {}", equip.id);
        return false;
    }
    m_equips.push_back(equip);
    return true;
}

void EquipmentProxy::removeEquipVo(std::uint64_t equipId)
{
    eraseFirst(m_equips, hasId(equipId));
}

std::vector<EquipVO> EquipmentProxy::getEquiplistByType(Types types, bool freeOnly) const
{
    // The result holds copies, so it may be sorted or kept while m_equips changes, but edits to it
    // don't reach the owned items.
    std::vector<EquipVO> found;
    std::ranges::copy_if(m_equips, std::back_inserter(found), [&](const EquipVO& equip) {
        return isOfTypes(equip.pttId, types) && !(freeOnly && (equip.isProtected || isArmed(equip.id)));
    });
    return found;
}

bool EquipmentProxy::getEquipProtected(std::uint64_t equipId)
{
    return UserDefaults::instance().getInt(protectKey(equipId)) != 0;
}

void EquipmentProxy::setEquipProtected(std::uint64_t equipId, bool isProtected)
{
    // Only an item in m_equips has a flag to update; the mark on the device is written in either
    // case.
    if (EquipVO* equip = getEquipVoById(equipId))
        equip->isProtected = isProtected;
    UserDefaults::instance().setInt(protectKey(equipId), isProtected);
    UserDefaults::instance().flush();
}

qv_proto::CardArmInfo* EquipmentProxy::getArmedInfo(std::uint64_t cardId)
{
    return findIf(m_armedInfos, isOfCard(cardId));
}

std::span<const qv_proto::Equipment> EquipmentProxy::wornBy(std::uint64_t cardId) const
{
    const auto* armed = findIf(m_armedInfos, isOfCard(cardId));
    // A card without a record gives an empty span, the same as a card that wears nothing. A filled
    // span looks straight into m_armedInfos and must not outlive a change to it.
    return armed ? armed->each_equipments() : std::span<const qv_proto::Equipment>();
}

std::uint64_t EquipmentProxy::isArmed(std::uint64_t equipId) const
{
    const auto* wearer = findIf(m_armedInfos, [&](const qv_proto::CardArmInfo& armed) {
        return std::ranges::any_of(armed.each_equipments(), hasId(equipId));
    });
    return wearer ? wearer->card_rid : 0;
}

qv_proto::Equipment* EquipmentProxy::getArmEquipment(std::uint64_t equipId)
{
    // For an item nobody wears, isArmed gives 0, and the lookup then runs with card id 0.
    qv_proto::CardArmInfo* armed = getArmedInfo(isArmed(equipId));
    return armed ? findIf(armed->equipments, hasId(equipId)) : nullptr;
}

void EquipmentProxy::exchangeArmInfo(std::uint64_t fromCardId, std::uint64_t toCardId)
{
    // The record gets a new owner and its items stay in place, so no item has to be moved.
    if (qv_proto::CardArmInfo* armed = getArmedInfo(fromCardId))
        armed->card_rid = toCardId;
}

void EquipmentProxy::changeCardArminfo(std::uint64_t cardId, qv_res::EquipType type, std::uint64_t equipId)
{
    m_pendingArmIds.clear();
    m_pendingArmCardId = cardId;
    // The item of the same type is replaced where it stands, which keeps slot order. If a card
    // wears 11 (attack) and 12 (speed), attack item 20 gives 20, 12, and HP item 30 gives 11, 12
    // and then 30 from the step below. Nothing is sent from here.
    for (const qv_proto::Equipment& worn : wornBy(cardId))
        m_pendingArmIds.push_back(EquipVO::getEquipType(worn.ptt_id) == type ? equipId : worn.id);
    const bool hasRoom = m_pendingArmIds.size() < std::extent_v<decltype(qv_proto::CardArmInfo::equipments)>;
    // The id is already in the list if it replaced something, and adding it again would name it
    // twice. The limit is the size of the protocol's fixed array.
    if (hasRoom && std::ranges::count(m_pendingArmIds, equipId) == 0)
        m_pendingArmIds.push_back(equipId);
}

void EquipmentProxy::addEquipFragment(int templateId, int count)
{
    entryOf(m_fragments, templateId).count += count;
}

void EquipmentProxy::addEquipFragment(const qv_proto::EquipFragment& fragment)
{
    entryOf(m_fragments, fragment.ptt_id).count += fragment.count;
}

void EquipmentProxy::setFragmentCount(int templateId, int count)
{
    // Setting 0 keeps an entry with a count of 0, unlike removeFragment, which drops it.
    entryOf(m_fragments, templateId).count = count;
}

void EquipmentProxy::removeFragment(int templateId, int count)
{
    takeAway(m_fragments, templateId, count);
}

std::vector<qv_proto::EquipFragment> EquipmentProxy::getEquipFragmentListByType(Types types) const
{
    auto fragments = m_fragments;
    std::erase_if(fragments, [&](const auto& fragment) { return !isOfTypes(fragment.ptt_id, types); });
    return fragments;
}

void EquipmentProxy::addScroll(int scrollId, int count)
{
    entryOf(m_scrolls, scrollId).count += count;
}

void EquipmentProxy::removeScroll(int scrollId, int count)
{
    takeAway(m_scrolls, scrollId, count);
}

int EquipmentProxy::getScrollCount(int scrollId, bool isScroll) const
{
    const auto* row = configTable<qv_res::ScrollData>().find(scrollId);
    // m_scrolls mixes whole scrolls and fragments, and only the table tells them apart. Asking for
    // the wrong kind gives 0 even if the id is held.
    if (!row || (row->is_scroll != 0) != isScroll)
        return 0;
    int count = 0;
    for (const qv_proto::Scroll& held : m_scrolls)
        count += held.ptt_id == scrollId ? held.count : 0;
    return count;
}

EquipmentProxy::Scrolls EquipmentProxy::getScroll(int star, int grow) const
{
    const Scrolls eaten = getEvolutionScroll(star, grow);
    // Starts from what is held, so the result is in order of arrival; getEvolutionScroll follows
    // the table and includes scrolls with a count of 0.
    Scrolls held = m_scrolls;
    std::erase_if(held, [&](const auto& scroll) { return !findIf(eaten, hasTemplate(scroll.ptt_id)); });
    return held;
}

EquipmentProxy::Scrolls EquipmentProxy::getEvolutionScroll(int star, int grow) const
{
    const auto eaten = scrollsEatenBy(star, grow);
    return listScrolls(*this, [&](const auto& row) { return std::ranges::count(eaten, +row.ptt_id) > 0; });
}

EquipmentProxy::Scrolls EquipmentProxy::getScrollFilterFragment(std::span<const int> stars) const
{
    Scrolls scrolls =
        listScrolls(*this, [&](const auto& row) { return std::ranges::count(stars, static_cast<int>(row.star)) > 0; });
    // A scroll with no whole copy stays if at least one of its fragments is held, so 0 whole and 3
    // fragments is still listed.
    std::erase_if(scrolls,
                  [&](const auto& scroll) { return scroll.count == 0 && getScrollFlagCount(scroll.ptt_id) <= 0; });
    std::ranges::sort(scrolls, sortScrollList);
    return scrolls;
}

std::vector<const qv_res::EquipSynthesis*> EquipmentProxy::getScrollSynthesisWithStar(int star)
{
    std::vector<const qv_res::EquipSynthesis*> recipes;
    for (const auto& recipe : configTable<qv_res::EquipSynthesis>()) {
        // The star is the recipe id without its last two digits: 305 belongs to star 3.
        if (std::cmp_equal(recipe.id / 100, star))
            recipes.push_back(&recipe);
    }
    return recipes;
}

const qv_res::EquipSynthesis* EquipmentProxy::getScrollSynthesisByProdID(int scrollId)
{
    return configTable<qv_res::EquipSynthesis>().findFirst(
        [&](const auto& recipe) { return std::cmp_equal(+recipe.prod_id, scrollId); });
}

int EquipmentProxy::getScrollFlagCount(int scrollId) const
{
    int count = 0;
    if (const auto* recipe = getScrollSynthesisByProdID(scrollId)) {
        // Adds up the pieces held without regard to how many the recipe needs: 5 of one material
        // and 0 of another give 5. Whether the recipe can be made is for canSynthesis to say.
        for (const auto& material : recipe->synthesisMat)
            count += getScrollCount(material.material1_id, false);
    }
    return count;
}

bool EquipmentProxy::canSynthesis(const qv_res::EquipSynthesis& recipe) const
{
    return std::ranges::all_of(recipe.synthesisMat, [this](const auto& material) {
        // A material id of 0 marks an unused place in the recipe and must not block it. Each used
        // place has to be covered by itself.
        return material.material1_id == 0 || getScrollCount(material.material1_id, false) >= material.material1_count;
    });
}

void EquipmentProxy::pushScrollSynthesisInfo(const qv_proto::ScrollSynthesisInfo& synthesis)
{
    // Matches on synth_id, so repeated news of one synthesis overwrites its entry, while the
    // lookups below go by recipe and take the first match.
    if (auto* known = findIf(m_syntheses, [&](const auto& each) { return each.synth_id == synthesis.synth_id; }))
        *known = synthesis;
    else
        m_syntheses.push_back(synthesis);
}

const qv_proto::ScrollSynthesisInfo* EquipmentProxy::getScrollSynthesisInfo(std::uint32_t recipeId) const
{
    return findIf(m_syntheses, followsRecipe(recipeId));
}

void EquipmentProxy::removeScrollSynthesisInfo(std::uint32_t recipeId)
{
    eraseFirst(m_syntheses, followsRecipe(recipeId));
}

bool EquipmentProxy::canGatherSynthesisScroll(std::uint32_t recipeId) const
{
    // The entry has to be checked first, because the time left is also 0 for a recipe that is not
    // being made.
    return getScrollSynthesisInfo(recipeId) && getSynthesisScrollLeftTime(recipeId) <= 0;
}

int EquipmentProxy::getSynthesisScrollLeftTime(std::uint32_t recipeId) const
{
    const auto* synthesis = getScrollSynthesisInfo(recipeId);
    // With an end time of 1000, server time 940 gives 60 and server time 1010 gives -10.
    return synthesis ? static_cast<int>(synthesis->end_time - Global::serverTime()) : 0;
}

bool sortEquipDesc(const EquipVO& a, const EquipVO& b)
{
    const auto rank = [](const EquipVO& equip) {
        // Worn items come first, then higher star, growth and level. Each comparison searches the
        // armed records twice. In a list of free items the first field is false throughout, so
        // star decides.
        return std::tuple(proxy<EquipmentProxy>().isArmed(equip.id) != 0, equip.star, equip.grow, equip.level);
    };
    return rank(a) > rank(b);
}

bool sortEquipAsc(const EquipVO& a, const EquipVO& b)
{
    return std::tie(a.star, a.grow, a.level) < std::tie(b.star, b.grow, b.level);
}

bool sortEquipFragmentDesc(const qv_proto::EquipFragment& a, const qv_proto::EquipFragment& b)
{
    const auto rank = [](const qv_proto::EquipFragment& fragment) {
        const auto* row = configRow<qv_res::EquipData>(+fragment.ptt_id);
        // The larger count wins and the star only breaks ties; a template without a row ranks as
        // star 0.
        return std::pair(+fragment.count, row ? row->itemStar : 0);
    };
    return rank(a) > rank(b);
}

bool sortScrollDesc(const qv_proto::Scroll& a, const qv_proto::Scroll& b)
{
    const auto rank = [](const qv_proto::Scroll& scroll) {
        const int fragments = proxy<EquipmentProxy>().getScrollFlagCount(scroll.ptt_id);
        // Whole scrolls held count first, then fragments, then star.
        return std::tuple(+scroll.count, fragments, starOfScroll(scroll.ptt_id));
    };
    return rank(a) > rank(b);
}

bool sortScrollList(const qv_proto::Scroll& a, const qv_proto::Scroll& b)
{
    const auto rank = [](const qv_proto::Scroll& scroll) {
        // Held scrolls come before those with only fragments, then higher stars. The id is negated
        // so that, in this descending order, smaller ids lead: 7 comes before 9, as -7 is greater
        // than -9.
        return std::tuple(scroll.count != 0, starOfScroll(scroll.ptt_id), -scroll.ptt_id);
    };
    return rank(a) > rank(b);
}

bool sortEquipBuff(const EquipBuff& a, const EquipBuff& b)
{
    // Two bonuses that are both main, or both not, count as equal, so only a stable sort keeps the
    // order among them.
    return a.main && !b.main;
}
