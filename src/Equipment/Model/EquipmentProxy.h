#pragma once

#include "Equipment/Model/EquipVO.h"
#include "mvc/Roles.h"
#include "proto/equipment.h"
#include "proto/scroll.h"

#include <ctime>
#include <optional>
#include <span>

class CardVO;
struct CardInfo;
namespace qv_res {
struct EquipActivation;
struct EquipSynthesis;
struct EquipUpgradeCost;
} // namespace qv_res

/// What the server has told of one account's equipment, and what the requests in flight asked for.
/// Lists are in order of arrival.
struct EquipmentState {
    std::vector<EquipVO> m_equips;
    int m_equipTotal = 0;
    int m_equipReceived = 0; ///< Of the total, which comes in pages.
    /// What each card wears.
    std::vector<qv_proto::CardArmInfo> m_armedInfos;
    std::vector<qv_proto::EquipFragment> m_fragments;
    /// Scrolls and their fragments.
    std::vector<qv_proto::Scroll> m_scrolls;
    std::vector<qv_proto::ScrollSynthesisInfo> m_syntheses;

    // What the open screen shows.
    std::vector<EquipVO> m_displayEquips;
    std::vector<qv_proto::EquipFragment> m_displayFragments;
    std::uint64_t m_evolutionEquip = 0;
    /// The worn set that the set page showed last, so that the page built after a change marks what is new. It
    /// belongs to the account, and goes with it at log-out.
    qv_proto::CardArmInfo m_cur_armInfo{};

    /// What the sale in flight sells; one sale at a time.
    std::vector<std::uint64_t> m_sellIds;
    bool m_selling = false;
    /// What a card is to wear once the server agrees, and which card that is: the formation's selection may have
    /// moved on by the time that it does.
    std::vector<std::uint64_t> m_pendingArmIds;
    std::uint64_t m_pendingArmCardId = 0;
    std::uint64_t m_evolutionScrollId = 0;
    std::uint64_t m_gatherRecipeId = 0;

    // Robbery. Times are on the device's clock.
    std::uint32_t m_robScrollId = 0;
    int m_robTokens = 0;
    int m_robTokenItems = 0;
    int m_robTokenBuyable = 0;
    int m_selfCultivation = 0;
    int m_cdResetCost = 0;
    std::time_t m_protectEndTime = 0;
    std::time_t m_nextRobTime = 0;
};

/// The player's equipment, fragments and scrolls, and the figures that screens show before a request.
/// A pointer into one of its lists is good until that list changes. What a table lacks counts as 0 or as empty.
class EquipmentProxy : public mvc::Proxy, public EquipmentState {
public:
    static constexpr const char* NAME = "EquipmentProxy";
    /// The items that one page of the equipment list asks for.
    static constexpr std::uint16_t kListPage = 10;

    using Types = std::span<const qv_res::EquipType>;
    using Scrolls = std::vector<qv_proto::Scroll>;
    using Buffs = std::vector<EquipBuff>;

    struct Enhanced {
        int level = 0;
        std::uint64_t exp = 0;
    };

    void clear() { static_cast<EquipmentState&>(*this) = {}; }

    EquipVO* getEquipVoById(std::uint64_t equipId);
    /// Refuses an id that is owned already.
    bool addEquipVo(const EquipVO& equip);
    void removeEquipVo(std::uint64_t equipId);
    /// `freeOnly` leaves out what is worn or protected.
    std::vector<EquipVO> getEquiplistByType(Types types, bool freeOnly = false) const;
    /// The mark is kept on the device.
    static bool getEquipProtected(std::uint64_t equipId);
    void setEquipProtected(std::uint64_t equipId, bool isProtected);

    qv_proto::CardArmInfo* getArmedInfo(std::uint64_t cardId);
    /// What the card wears, in slot order.
    std::span<const qv_proto::Equipment> wornBy(std::uint64_t cardId) const;
    /// The card that wears it, or 0.
    std::uint64_t isArmed(std::uint64_t equipId) const;
    qv_proto::Equipment* getArmEquipment(std::uint64_t equipId);
    /// Hands all that one card wears to another.
    void exchangeArmInfo(std::uint64_t fromCardId, std::uint64_t toCardId);
    /// Fills `m_pendingArmIds` with what the card would wear with `equipId` as its item of that type.
    void changeCardArminfo(std::uint64_t cardId, qv_res::EquipType type, std::uint64_t equipId);

    void addEquipFragment(int templateId, int count);
    void addEquipFragment(const qv_proto::EquipFragment& fragment);
    void setFragmentCount(int templateId, int count);
    void removeFragment(int templateId, int count);
    std::vector<qv_proto::EquipFragment> getEquipFragmentListByType(Types types) const;

    void addScroll(int scrollId, int count);
    void removeScroll(int scrollId, int count);
    /// `isScroll` false counts fragments.
    int getScrollCount(int scrollId, bool isScroll) const;
    /// The scrolls that equipment of this star and growth eats: those held, or all of them.
    Scrolls getScroll(int star, int grow) const;
    Scrolls getEvolutionScroll(int star, int grow) const;
    /// The scrolls of these stars that are held whole or in fragments, sorted.
    Scrolls getScrollFilterFragment(std::span<const int> stars) const;

    static std::vector<const qv_res::EquipSynthesis*> getScrollSynthesisWithStar(int star);
    static const qv_res::EquipSynthesis* getScrollSynthesisByProdID(int scrollId);
    /// How many fragments of the scroll are held.
    int getScrollFlagCount(int scrollId) const;
    bool canSynthesis(const qv_res::EquipSynthesis& recipe) const;
    void pushScrollSynthesisInfo(const qv_proto::ScrollSynthesisInfo& synthesis);
    const qv_proto::ScrollSynthesisInfo* getScrollSynthesisInfo(std::uint32_t recipeId) const;
    void removeScrollSynthesisInfo(std::uint32_t recipeId);
    bool canGatherSynthesisScroll(std::uint32_t recipeId) const;
    /// Negative once it has finished.
    int getSynthesisScrollLeftTime(std::uint32_t recipeId) const;

    // Bonuses.

    /// The value of the main property.
    static int getEquipProper(int templateId, int level, int grow, int scroll);
    static int getEquipProper(const qv_proto::Equipment& record);
    /// All properties, the main one first.
    static Buffs getEquipBuff(int templateId, int level, int grow, int scroll);
    /// The share of them that comes from scrolls.
    static Buffs getEquipEvolutionBuff(int templateId, int grow, int scroll);
    static std::uint32_t getEvolutionGrowthKey(int templateId, int grow, int scroll);
    /// What the equipment gives, on top, to the cards that it is meant for; and which cards those are.
    static Buffs getEquipActiveBuff(int templateId);
    static std::vector<int> getEquipActiveCardIds(int templateId);
    static std::vector<const CardInfo*> getEquipActiveCardNames(int templateId);
    /// That bonus if the card is one of them, else null.
    static const qv_res::EquipActivation* hasActiveEquipBuff(int templateId, const CardVO* card);
    /// Writes the equipment bonuses into one of the player's cards.
    void calcEquipBuff(CardVO* card) const;
    /// The same for another player's card, whose percentages are taken of its base statistics.
    static void calcEquipBuff(CardVO* card, const qv_proto::ArmedMiniCardInfo* armed);

    // Levels and prices.

    static int getEquipMaxLevel(int grow, int star);
    static int getEvolutionRequireScroll(int star, int grow);
    static bool canAdvanceEquip(const EquipVO* equip);
    /// The silver that reaches growth `grow`.
    static std::int64_t getEquipAdvanceConsume(int star, int grow);
    static std::int64_t getEquipSellPrice(int level, int star);
    static int getConsumeByStar(const qv_res::EquipUpgradeCost* row, int star);
    static int getExpByStar(const qv_res::EquipUpgradeCost* row, int star);
    /// Where feeding leads. Experience beyond the maximum level is lost.
    static Enhanced calcCoposeResult(std::uint64_t currentExp, int level, int maxLevel, int star,
                                     std::uint64_t addedExp);
    static std::int64_t calcReachMaxLevelConsume(std::uint64_t currentExp, int startLevel, int endLevel, int star);

    bool m_inCardMix = false;
    qv_res::EquipType m_changingSlotType = qv_res::EQUIP_ATTACK;
    int m_synthesisRecipeId = 0;
    qv_proto::ActorRankInfo m_robOpponent{};
    // Kept for replays.
    qv_proto::ScrollRobberyAck m_lastRobbery{};
    qv_proto::RobberyRevengeAck m_lastRevenge{};
};

// Orders of lists: whether `a` comes before `b`.
bool sortEquipDesc(const EquipVO& a, const EquipVO& b);
bool sortEquipAsc(const EquipVO& a, const EquipVO& b);
bool sortEquipFragmentDesc(const qv_proto::EquipFragment& a, const qv_proto::EquipFragment& b);
bool sortScrollDesc(const qv_proto::Scroll& a, const qv_proto::Scroll& b);
bool sortScrollList(const qv_proto::Scroll& a, const qv_proto::Scroll& b);
bool sortEquipBuff(const EquipBuff& a, const EquipBuff& b);
