#pragma once

#include "Consolidate/Model/CardRules.h"
#include "Consolidate/Model/FormulaOrder.h"
#include "Consolidate/Model/SentCards.h"
#include "Consolidate/Model/SummonVO.h"
#include "Equipment/Model/EquipVO.h"
#include "Main/Model/CardVO.h"
#include "mvc/Roles.h"

#include <ctime>

/// What the screens of card development hand to one another and to the replies, for one account.
struct ConsolidataState {
    using Cards = std::vector<engine::Ref<CardVO>>;

    /// What the picker lists and the information screen pages through.
    Cards m_browseCards;
    /// The card being fed, evolved or shown, and its place in `m_browseCards`.
    engine::Ref<CardVO> m_selectedCard;
    int m_selectedIndex = 0;
    /// The materials on offer, and those chosen.
    Cards m_candidateCards;
    Cards m_materialCards;

    // Previews of the selected card. Never null: assign to the card, not to the pointer.
    engine::Ref<CardVO> m_feedBefore = engine::make<CardVO>();
    engine::Ref<CardVO> m_feedAfter = engine::make<CardVO>();
    engine::Ref<CardVO> m_upgradeAfter = engine::make<CardVO>();

    SentCards m_fedCards;
    SentCards m_evolutionCards;
    SentCards m_soldCards;
    SentCards m_feteCards;
    SentCards m_formulaCards;

    // The last fete.
    Cards m_feteResults;
    int m_feteSoulChips = 0;
    int m_feteResult = 0;

    /// What the formula last asked for takes. No other is asked for until its reply has come or been given up.
    FormulaOrder m_formula;
    bool m_awaitsFormula = false;

    // The product of the last formula. Its kind is a goods kind, or 0 for none.
    engine::Ref<CardVO> m_formulaResultCard;
    EquipVO m_formulaResultEquip;
    int m_formulaResultKind = 0;
    int m_formulaResultCount = 0;

    /// The card that the last joining of fragments made.
    engine::Ref<CardVO> m_debrisCard;

    // Summoning. Times are on the server's clock.
    int m_spiritFreeRemain = 0;
    std::time_t m_spiritFreeTime = 0;
    std::time_t m_landFreeTime = 0;
    int m_skyPearlGain = 0; ///< From the last land summon, until the player leaves the summon screens.
    std::vector<engine::Ref<SummonVO>> m_summonResults;
};

/// The model of card development: the card being worked on, and the rules of feeding, evolving and free summons.
class ConsolidataProxy : public mvc::Proxy, public ConsolidataState {
public:
    static constexpr const char* NAME = "ConsolidataProxy";

    /// How the feeding or the evolution screen was entered.
    enum class EntryMode {
        WithCard, ///< From a screen that still shows the selected card.
        Alone,    ///< Leaving forgets the selected card.
    };

    void clear() { static_cast<ConsolidataState&>(*this) = {}; }
    void clearSelectedCardVo();
    void clearSelectedItems() { m_materialCards.clear(); }
    /// Forgets the materials, and the selected card unless the screen to return to shows it.
    void leaveScreen();
    void recalcSelectedIndex();

    /// The experience that the selected card lacks for its maximum level.
    int getConsolidataExpForMaxLevel() const;

    /// What the automatic choice of materials offers the selected card, weakest first: the common spare cards or, if
    /// there are none, those made for feeding. Of them it takes those that bring the card to its highest level, at
    /// least one and no more than a feed takes. Both are empty without a selected card.
    struct AutoChoice {
        Cards candidates;
        Cards materials;
    };
    AutoChoice autoChoice() const;
    static std::uint64_t getLastComposeCardId();
    static void setLastComposeCardId(std::uint64_t cardId);

    /// The price of the next growth step. Where there is none, silver is -1 and soul chips are 0.
    static int getUpgradeSilver(const CardVO* card);
    static int getUpgradeSoulChip(const CardVO* card);
    /// The spare cards of its template, weakest first, and no more than the next step takes.
    static std::vector<CardVO*> getMaterialCardsByCardVO(const CardVO* card);
    static EvolutionMeans evolutionMeans(const CardVO* card);
    /// Chips are fed one by one, so a single one is enough.
    static bool canUpgradeBySoul();
    static bool canUpgrade(const CardVO* card);
    /// Whether the player has the `soulChips` that make up for the missing material cards.
    static bool canUpgradeByMixType(const CardVO* card, int& soulChips);

    bool canLandFreeSummon() const { return getLandFreeSummonCD() == 0; }
    /// Whether a free one is left today, and whether it may be taken now.
    bool canSpiritFreeSummon() const { return m_spiritFreeRemain != 0 && m_spiritFreeTime != 0; }
    bool canSpiritFreeSummonWithCD() const { return canSpiritFreeSummon() && getSpiritFreeSummonCD() == 0; }
    /// Seconds to wait.
    int getSpiritFreeSummonCD() const;
    int getLandFreeSummonCD() const;

    EntryMode m_entryMode = EntryMode::Alone;
};
