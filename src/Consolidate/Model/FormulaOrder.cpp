/*
 * Works out what an evolution formula would take from the player, and later takes it from the
 * local models. `of` reads the player's cards, equipment, fragments and funds and fixes the result
 * in an order; `isAffordable` and `cardIds` then look at that order alone. `charge` uses the same
 * order, so the equipment it removes is the very items chosen earlier, but it reads the funds
 * afresh. Testing and paying a cost both go through `currencyOf` and `fundsOf`, which keeps them
 * agreed on what a cost means.
 */
#include "Consolidate/Model/FormulaOrder.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Saturate.h"
#include "Consolidate/Model/CardRules.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "Quest/Model/QuestProxy.h"

using namespace qv_proto;

namespace {

using Materials = std::vector<MaterialVO>;

Materials spareCardsOf(int templateId)
{
    Materials found;
    for (const CardVO* card : CardRules::spareCards())
        if (card->m_pttId == templateId)
            found.push_back({card->m_cardId, GOODS_KIND_CARD, card->m_level});
    return found;
}

Materials unwornEquipmentOf(int templateId)
{
    const auto& equipment = proxy<EquipmentProxy>();
    Materials found;
    for (const EquipVO& item : equipment.getEquiplistByType(qv_res::kEquipTypesAsShown))
        if (item.pttId == templateId && !equipment.isArmed(item.id))
            found.push_back({item.id, GOODS_KIND_EQUIP, item.level});
    return found;
}

int getEquipFragmentCurrentCount(int templateId)
{
    // A template without an entry in the list counts as 0 fragments.
    for (const auto& fragment : proxy<EquipmentProxy>().getEquipFragmentListByType(qv_res::kEquipTypesAsShown))
        if (fragment.ptt_id == templateId)
            return fragment.count;
    return 0;
}

// The comparison is strict, so equal levels are equivalent, as a sort requires, and the stable
// sort leaves them in list order.
bool sortMaterialByLevel(const MaterialVO& a, const MaterialVO& b)
{
    return a.level > b.level;
}

/// Appends the best `count` of the candidates, and gives the number of them all.
int choose(Materials candidates, int count, Materials& chosen)
{
    const int held = static_cast<int>(candidates.size());
    std::ranges::stable_sort(candidates, sortMaterialByLevel);
    // The clamp keeps the range inside the list. With 2 candidates for a count of 3, both are
    // chosen and 2 is returned, so the slot ends up short and `isAffordable` is false.
    chosen.insert(chosen.end(), candidates.begin(), candidates.begin() + std::clamp(count, 0, held));
    return held;
}

// Cards and equipment are single things with ids, so the chosen ones are appended. Fragments are
// mere counts: they add nothing to `chosen`, and `charge` takes them by slot. A kind not listed
// here counts as none held.
int gather(const FormulaSlot& slot, Materials& chosen)
{
    switch (slot.kind) {
    case GOODS_KIND_CARD: return choose(spareCardsOf(slot.templateId), slot.count, chosen);
    case GOODS_KIND_EQUIP: return choose(unwornEquipmentOf(slot.templateId), slot.count, chosen);
    case GOODS_KIND_CARD_FRAGMENT: return proxy<PlayerProxy>().getDebrisCount(slot.templateId);
    case GOODS_KIND_EQUIP_FRAGMENT: return getEquipFragmentCurrentCount(slot.templateId);
    default: return 0;
    }
}

FormulaOrder::Cost costOf(const FormulaSlot& cost)
{
    const auto currency = currencyOf(cost);
    // Each cost is compared with the full funds on its own. One without a currency is not payable,
    // which makes the whole order unaffordable.
    return {cost, currency && cost.count <= fundsOf(*currency)};
}

void pay(const FormulaSlot& cost)
{
    const auto currency = currencyOf(cost);
    if (!currency)
        return;
    // The new balance stops at 0 if the funds have shrunk since the order was made: 800 less 500
    // leaves 300, but 300 less 500 gives 500 - 500 = 0. Both sides are widened to 64 bits, since a
    // balance may exceed an int.
    const std::int64_t left = std::max<std::int64_t>(fundsOf(*currency), cost.count) - cost.count;
    if (currency == FormulaCurrency::Silver)
        proxy<PlayerProxy>().player().m_silver = left;
    else if (currency == FormulaCurrency::Stone)
        proxy<PlayerProxy>().player().m_stone = left;
    else
        proxy<GoodsProxy>().updateGoodsInfo(cost.templateId, saturate(left));
}

} // namespace

// The meaning of `templateId` depends on the kind, so both are compared: with money it names a
// currency, with items a goods id.
std::optional<FormulaCurrency> currencyOf(const FormulaSlot& cost)
{
    if (cost.kind == GOODS_KIND_MONEY && cost.templateId == MONEY_SILVER)
        return FormulaCurrency::Silver;
    if (cost.kind == GOODS_KIND_MONEY && cost.templateId == MONEY_STONE)
        return FormulaCurrency::Stone;
    if (cost.kind == GOODS_KIND_ITEM && cost.templateId == GoodsId::kSpiritPearl)
        return FormulaCurrency::SpiritPearls;
    if (cost.kind == GOODS_KIND_ITEM && cost.templateId == GoodsId::kSoulChip)
        return FormulaCurrency::SoulChips;
    return std::nullopt;
}

std::int64_t fundsOf(FormulaCurrency currency)
{
    switch (currency) {
    case FormulaCurrency::Silver: return proxy<PlayerProxy>().player().m_silver;
    case FormulaCurrency::Stone: return proxy<PlayerProxy>().player().m_stone;
    case FormulaCurrency::SpiritPearls: return proxy<GoodsProxy>().getGoodsCountByID(GoodsId::kSpiritPearl);
    case FormulaCurrency::SoulChips: return proxy<GoodsProxy>().getSoulChipCount();
    }
    return 0;
}

FormulaOrder FormulaOrder::of(const qv_res::EvolutionFormula& formula)
{
    FormulaOrder order;
    for (std::size_t i = 0; i < order.slots.size(); ++i) {
        const FormulaSlot slot{formula.material[i].type, formula.material[i].id, formula.material[i].count};
        // An empty slot keeps its zeros, and 0 held against 0 asked lets it pass in
        // `isAffordable`.
        if (slot.templateId != 0)
            order.slots[i] = {slot, gather(slot, order.materials)};
    }
    order.costs = {costOf({formula.material4type, formula.material4id, formula.material4count}),
                   costOf({formula.material5type, formula.material5id, formula.material5count})};
    return order;
}

bool FormulaOrder::isOpen(const qv_res::EvolutionFormula& formula)
{
    const auto* level = configTable<qv_res::Plot>().find(formula.level);
    // A formula whose level is missing from the table counts as closed.
    return level && proxy<QuestProxy>().isLevevClear(level->dramaID, formula.level);
}

bool FormulaOrder::isAffordable() const
{
    return std::ranges::all_of(slots, [](const Material& slot) { return slot.held >= slot.count; }) &&
           std::ranges::all_of(costs, &Cost::isPayable);
}

std::vector<std::uint64_t> FormulaOrder::cardIds() const
{
    std::vector<std::uint64_t> ids;
    for (const MaterialVO& material : materials)
        if (material.kind == GOODS_KIND_CARD)
            ids.push_back(material.id);
    return ids;
}

// Run this once for each formula that succeeded, since a second run would deduct everything again.
void FormulaOrder::charge() const
{
    // Of two costs in one currency only the second counts.
    if (currencyOf(costs[0]) != currencyOf(costs[1]))
        pay(costs[0]);
    // If neither cost has a currency, the two compare equal above and this call does nothing.
    pay(costs[1]);

    auto& equipment = proxy<EquipmentProxy>();
    for (const MaterialVO& material : materials)
        if (material.kind == GOODS_KIND_EQUIP)
            equipment.removeEquipVo(material.id);
    // Fragments go by the slot's count, not by the number held: with 30 held and 20 asked, 20 are
    // removed.
    for (const Material& slot : slots) {
        if (slot.kind == GOODS_KIND_CARD_FRAGMENT)
            proxy<PlayerProxy>().removeDebris(slot.templateId, slot.count);
        else if (slot.kind == GOODS_KIND_EQUIP_FRAGMENT)
            equipment.removeFragment(slot.templateId, slot.count);
    }
}
