#pragma once

#include "Consolidate/Model/MaterialVO.h"

#include <array>
#include <optional>
#include <vector>

namespace qv_res {
struct EvolutionFormula;
}

/// So many of one thing: a material of a formula, its product or one of its costs.
struct FormulaSlot {
    int kind = 0;       ///< A goods kind.
    int templateId = 0; ///< 0 for an empty slot.
    int count = 0;
};

/// What a formula can be paid with.
enum class FormulaCurrency { Silver, Stone, SpiritPearls, SoulChips };

/// Nothing for a cost that can never be paid.
std::optional<FormulaCurrency> currencyOf(const FormulaSlot& cost);
std::int64_t fundsOf(FormulaCurrency currency);

/// What a formula would take from the player as things stand, and whether that is there.
struct FormulaOrder {
    struct Material : FormulaSlot {
        int held = 0; ///< Without the cards in use or protected, and the equipment that is worn.
    };
    struct Cost : FormulaSlot {
        bool isPayable = false;
    };

    static FormulaOrder of(const qv_res::EvolutionFormula& formula);
    /// Whether the campaign level that opens the formula has been cleared.
    static bool isOpen(const qv_res::EvolutionFormula& formula);

    bool isAffordable() const;
    std::vector<std::uint64_t> cardIds() const;
    /// Takes all from the player but the cards, which `SentCards` answers for.
    void charge() const;

    std::array<Material, 3> slots{};
    std::array<Cost, 2> costs{};
    /// The cards and items to give up, slot by slot: of each template those of the highest levels.
    std::vector<MaterialVO> materials;
};
