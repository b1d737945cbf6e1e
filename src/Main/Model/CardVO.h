#pragma once

#include "Common/Data/CardKinds.h"
#include "engine/base/Object.h"

#include <array>
#include <cstdint>
#include <string>

struct CardInfo;
namespace qv_proto {
struct Card;
}

/// One card as the client knows it: owned, shown from its definition, or fighting. It can be copied, for a preview.
///
/// Fill it with `initWithServerCard` or by hand, then call `initWithCardInfo`. After a change of level, growth or soul
/// chips call `updateBaseValue`; the bonuses and most marks are written by the features that they belong to.
class CardVO : public engine::Object {
public:
    static constexpr int kMaxGrowth = 4;

    /// What is added to one base statistic.
    struct Bonus {
        int talent = 0;
        int team = 0; ///< From the cheer cards.
        int equip = 0;
        int equipSet = 0;
        int training = 0;
    };

    /// An owned card, with its definition and the marks stored for it.
    static engine::Ref<CardVO> fromServer(const qv_proto::Card& card);

    void initWithServerCard(const qv_proto::Card* card);
    /// Copies the definition, and works out statistics, maximum level and shown star for the level and growth set.
    void initWithCardInfo(const CardInfo* info);

    /// The four statistics from level, growth and soul chips. Without a property row they stay as they are.
    void updateBaseValue();
    /// Those, and the bonuses of cheer cards and equipment.
    void updateTacticBaseValue();
    /// The statistics and `m_power` of a Baal, whose property rows begin at `propertyBase`.
    void updateBaalCardBaseValue(int propertyBase);

    /// These two marks are kept in the stored settings.
    void setIsNew(bool isNew);
    void setIsProtected(bool isProtected);

    int m_pttId = 0;            ///< The template id.
    std::uint64_t m_cardId = 0; ///< The server's id; 0 for a card built only from a definition.
    const CardInfo* m_cardInfo = nullptr;
    std::string m_name;
    std::string m_msg; ///< The description.
    quorvel::Profession m_profession = quorvel::NO_PROFESSION;
    quorvel::Element m_element = quorvel::ELEM_GOLD;
    int m_skill = 0;
    std::array<int, 4> m_inborn{}; ///< Talent ids; 0 for none.
    int m_propertyId = 0;
    int m_growBuffId = 0;

    int m_star = 0; ///< As shown: the definition's, raised by growth.
    int m_level = 1;
    int m_maxLevel = 0;
    int m_exp = 0; ///< Within the level.
    int m_growth = 0;
    std::uint32_t m_soulChip = 0; ///< Fed towards the next growth step.

    int m_hp = 0;
    int m_attack = 0;
    int m_speed = 0;
    int m_defence = 0;
    int m_power = 0;
    Bonus m_hpBonus;
    Bonus m_attackBonus;
    Bonus m_speedBonus;
    Bonus m_defenceBonus;
    bool m_hpTalentOn = false;
    bool m_attackTalentOn = false;
    bool m_defenceTalentOn = false;
    bool m_speedTalentOn = false;

    // In a battle, where `m_hp` is the maximum.
    int m_curHp = 0;
    int m_anger = 0;
    int m_battlePos = 0; ///< 0 to 6 on the player's side, 7 to 13 on the other.
    bool m_isDead = false;

    // In the formation.
    engine::Weak<CardVO> m_reinforcement; ///< The friend's card that steps in for this one.
    int m_teamSlot = 0;
    int m_speedRank = 0; ///< 1 for the team's fastest.
    bool m_isInTeam = false;
    bool m_isFurnace = false; ///< It is a cheer card.
    bool m_isReinforcement = false;

    // Why a picker of the card development screens does not offer it.
    bool m_isMaxLevel = false;
    bool m_isMaxGrowth = false;
    bool m_lacksLevel = false;
    bool m_lacksMaterial = false;

    bool m_isNew = false;
    bool m_isProtected = false;
    bool m_showDevelop = true; ///< Its information screen offers to feed and evolve it.
    bool m_isFragment = false;
    bool m_isFree = false; ///< A fragment that came free with a summon.
    int m_rewardCount = 0; ///< The number shown with it as a reward or as fragments.

private:
    bool loadProperties(int firstRow);
    void addGrowthBonus();
    void addSoulChipShare();
};
