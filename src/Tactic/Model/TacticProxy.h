#pragma once

#include "Character/Model/DominanceSkillVO.h"
#include "Consolidate/Model/CardRules.h"
#include "Main/Model/CardVO.h"
#include "mvc/Roles.h"
#include "proto/formation.h"

#include <ctime>
#include <limits>

namespace qv_res {
struct Inborn;
}

enum class TacticLockState {
    Locked,
    Opened,
    Empty, ///< Opened and without a card. Only shown, never stored.
};

/// What opens a team slot.
struct TacticLockVO {
    static constexpr int kNoFriends = -1; ///< Friends play no part.

    int friendNeed = kNoFriends;
    int levelNeed = 0;
    TacticLockState state = TacticLockState::Locked;
};

/// A card that a friend lends for one fight.
struct ReinforcementVO {
    engine::Ref<CardVO> card;
    std::uint64_t ownerRid = 0; ///< 0 for no reinforcement.
    std::string ownerName;
    std::time_t cdEnd = 0; ///< When the rest ends, on the device's clock.

    /// Seconds until it can be called; 0 if it can now.
    int restLeft() const;
};

/// All that the formation knows of one account.
struct TacticState {
    static constexpr int kTeamSize = 7;
    /// The slot of a reinforcement that is on offer.
    static constexpr int kReinforcementSlot = kTeamSize;
    /// The server keeps more cheer slots than the screen offers.
    static constexpr int kCheerCapacity = 20;
    static constexpr int m_cheerSlotCount = 10;
    /// The cheer cards give each team card a twentieth of their base statistics.
    static constexpr int kCheerShareDivisor = 20;

    using TeamIds = std::array<std::uint64_t, kTeamSize>;
    using CheerIds = std::array<std::uint64_t, kCheerCapacity>;

    /// By slot; 0 for an empty one. Change it with `addTeamCard`.
    TeamIds m_teamCardIds{};
    std::uint64_t m_leaderCardId = 0;
    qv_proto::GetActorGSAck m_gearScore{};

    std::uint32_t m_openedMask = 0; ///< One bit for each slot that the server has opened.
    int m_openedCount = 0;
    int m_nextUnlockLevel = std::numeric_limits<int>::max();
    std::array<TacticLockVO, kTeamSize> m_lockStates{};

    /// By slot. Change it with `addFurnaceCard`.
    std::array<engine::Weak<CardVO>, kCheerCapacity> m_cheerCards;
    bool m_cheerLoaded = false;
    int m_cheerBuffHp = 0;
    int m_cheerBuffAttack = 0;
    int m_cheerBuffDefence = 0;
    int m_cheerBuffSpeed = 0;

    std::vector<DominanceSkillVO> m_dominanceSkills;
    int m_activeDominance = 0; ///< A skill id; 0 for none.

    ReinforcementVO m_reinforcement;
    ReinforcementVO m_autoReinforcement;
    std::vector<ReinforcementVO> m_reinforcements; ///< Those on offer, best first.

    int m_selectedSlot = 0;
    /// From opening the card picker until leaving the formation.
    bool m_changingTeam = false;
    /// A swap waits for its reply, and the formation takes no touches.
    bool TEAM_CHANGE_LOCK = false;

    // What the requests in flight asked for; their replies do not repeat it.
    std::int64_t m_teamReplyDueMs = 0; ///< On the steady clock; 0 once the reply has come.
    /// What the last team request was.
    enum class TeamRequest : std::uint8_t {
        Pick,    ///< a card from the picker into a slot
        Swap,    ///< two slots swapped
        Restore, ///< the team as the model holds it, sent again after a request that had no reply
    };
    TeamRequest m_exchangePending = TeamRequest::Pick;
    std::array<int, 2> m_exchangeSlots{};
    int m_pickedSlot = 0;
    std::uint64_t m_pickedCardId = 0;
    std::uint64_t m_leaderToSend = 0;
    int m_cheerSlot = 0;
    std::uint64_t m_cheerCandidateId = 0;
    int m_pendingDominance = 0;
    std::int64_t m_dominanceReplyDueMs = 0; ///< On the steady clock; 0 once the reply has come.
    ReinforcementVO m_reinforcementChoice;  ///< Without an owner: remove the reinforcement.
    std::uint64_t m_cardToReinforce = 0;
};

/// The player's formation: team, leader, cheer ("furnace") cards, reinforcement and leader ("dominance") skills.
/// It mirrors the server's replies. The cards are those of `PlayerProxy`.
class TacticProxy : public mvc::Proxy, public TacticState {
public:
    static constexpr const char* NAME = "TacticProxy";

    void clear() { static_cast<TacticState&>(*this) = {}; }

    /// Null for an empty slot and for one that does not exist. Mind the overload: an `int` is a slot.
    CardVO* getTeamCardVO(int slot) const;
    CardVO* getTeamCardVO(std::uint64_t cardId) const;
    /// The team's cards in slot order, without the gaps.
    std::vector<CardVO*> teamCards() const;
    /// The same, with a reinforcement in place of the card that it stands in for.
    std::vector<CardVO*> fightingCards() const;
    int getTeamCount() const;
    /// 0 empties the slot. The card that stood there keeps its marks.
    void addTeamCard(int slot, std::uint64_t cardId);

    int getCurrentCanUseTacticCount() const;
    /// Whether the team may take one more card.
    bool isOpenNewTactic() const { return getCurrentCanUseTacticCount() > getTeamCount(); }
    /// Works out the counts and hints that follow from the opened mask and the player's level.
    void refreshUnlock();

    /// The gear score of the whole team, and that of one card or null.
    int getTeamForce() const { return m_gearScore.gear_score; }
    /// The same value: the server's gear score already leaves the reinforcement out.
    int getTeamForceIgnoreReinforce() const { return getTeamForce(); }
    const qv_proto::CardGS* getCardbyId(std::uint64_t cardId) const;
    void clearGearScore() { m_gearScore = {}; }

    /// Numbers the cards that will fight, from the fastest.
    void calcTeamSpeedNum();
    /// The player's own team cards, fastest first.
    std::vector<CardVO*> getTeamCardVosBySpeed() const;

    /// Until a team request is answered or times out, the connection takes no other, and the two below do nothing.
    bool isAwaitingTeam() const;
    /// Asks the server to swap two slots.
    void exchangeTacticFull(int slotA, int slotB);
    /// Asks the server to put a card into a slot. If it is a cheer card, the one that it replaces will cheer instead.
    void replaceTeamCard(int slot, std::uint64_t incomingId);
    /// After a team request that has had no reply: the server may have applied it or not, and a late reply is dropped,
    /// so this sends the team and cheer cards as the model holds them, which is what the screens show once they have
    /// taken the change back. Its reply changes nothing, and one that has no reply itself is not sent again.
    void restoreTeam(bool withCheer);
    /// Asks the server to let a friend's card stand in for a team card; without an owner, to send it home.
    void requestReinforcement(const ReinforcementVO& offer, std::uint64_t replacedCardId);
    /// Asks the server to make a leader skill the active one. Until that is answered or times out the connection takes
    /// no other choice, and so neither does this.
    void requestDominance(int skillId);

    int getFurnaceCount() const;
    /// The card's cheer slot, or -1.
    int getFurnaceIndex(std::uint64_t cardId) const;
    bool isInFurnace(std::uint64_t cardId) const { return getFurnaceIndex(cardId) >= 0; }
    CheerIds cheerCardIds() const;
    /// Null empties the slot.
    void addFurnaceCard(int slot, CardVO* card);
    void calcFurnaceBuff();
    /// The base statistics of all cheer cards together.
    CardRules::Stats cheerSums() const;
    /// How many cheer slots are open at the player's level, or at another.
    static int getFurnaceUnlockCount();
    static int getFurnaceUnlockNum(int level);
    /// The level from which `count` cheer slots are open; 0 if there is none.
    static int getFurnaceUnlockLevel(int count);

    /// Whether a card of the template fights or cheers.
    bool hasLinkCard(int templateId) const;
    bool isInbornActive(const qv_res::Inborn& talent, const CardVO* card) const;

    /// Takes over the reinforcement that the login reply names.
    void addReinforcement(const qv_proto::ReinforcementStruct& record);
    /// The team card that the reinforcement stands in for, or null.
    CardVO* reinforcedCard() const;
    /// Makes it the one in use, standing in for that team card only.
    void setReinforcement(ReinforcementVO reinforcement, std::uint64_t replacedCardId);
    /// Also for the end of a fight: a reinforcement serves once.
    void removeReinforcement() { setReinforcement({}, 0); }
    /// The best on offer that is not resting, or null.
    const ReinforcementVO* getMaxAvailableReinforce() const;
    void setAutoSelectReinforce();
    static bool sortReinforcementListFun(const ReinforcementVO& a, const ReinforcementVO& b);

    const DominanceSkillVO* getDominanceSkillVo(int skillId) const;
    const DominanceSkillVO* activeDominance() const { return getDominanceSkillVo(m_activeDominance); }
    void clearDominance();

private:
    bool beginTeamRequest(TeamRequest kind);
    void replaceTeamFromFurnace(const TeamIds& team, std::uint64_t outgoingId, std::uint64_t incomingId);
    void findNextUnlockLevel(int playerLevel);
};
