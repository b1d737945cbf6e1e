#pragma once

#include "Main/Model/CardVO.h"
#include "Main/Model/PlayerVO.h"
#include "NationFight/Model/NationWarRecords.h"
#include "mvc/Roles.h"

#include <optional>
#include <unordered_map>

namespace qv_proto {
struct CardFragment;
struct CardMiniInfo;
} // namespace qv_proto

/// The fragments held of one card template.
struct CardDebrisVO {
    int cardId = 0; ///< The template id.
    int count = 0;
    int grade = 0; ///< The template's star.
};

/// The wait for the next point of energy or PK. The points are the server's: what the client adds is an estimate.
class RecoveryCountdown {
public:
    void restart(int secondsToNextPoint);
    /// Whole seconds since the restart.
    int runTime() const;
    /// Seconds until `missing` points have come at one per `interval`. A wait that has run out begins again.
    int fullTime(int missing, int interval);
    /// Seconds until the next of them.
    int oneTime(int missing, int interval);
    /// How many of them have fallen due since the last call. No time counts while none is missing.
    int takeDue(int missing, int interval);

private:
    std::int64_t m_stampMs = 0;
    int m_countdown = 0;
};

/// The player who is logged in: the record, the cards, the fragments and the count-downs. Log-out empties it.
class PlayerProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "PlayerProxy";
    static inline std::uint64_t ACTOR_ID = 0;
    /// How many cards one request for the list asks for.
    static constexpr int kCardsPerPage = 10;

    struct Role {
        std::string name;
        int avatar = 0;
    };

    PlayerProxy();

    PlayerVO& player() { return m_playerVO; }
    void clear();
    /// Forgets the player's part in the nation war; the hub's page says itself whether it is open.
    void clearNationWar();

    /// In the order in which they were added.
    const std::vector<engine::Ref<CardVO>>& cards() const { return m_cards; }
    bool isCardBagFull() const { return std::ssize(m_cards) >= m_cardBagCapacity; }
    CardVO* getCardVO(std::uint64_t rid) const;
    bool hasCardByPttid(int templateId) const;
    /// Refuses, with a log line, null, a card without a server id and one that is owned already.
    bool pushCard(CardVO* card);
    /// Null if the template is unknown or the card is refused.
    CardVO* pushCard(const qv_proto::CardMiniInfo& info);
    void removeCard(const CardVO* card);
    void removeCard(std::uint64_t rid);
    void removeAllCards() { m_cards.clear(); }
    /// Asks for the cards from `first` on, a page at a time. They are arriving until the last page is in.
    void askForCards(int first);

    /// A card that nobody owns; null if the template is unknown.
    static engine::Ref<CardVO> createCardVo(int templateId, std::uint64_t rid = 0, int level = 1, int grow = 0);
    /// Makes `card` stand for the fragment; false if the template is unknown.
    static bool initCardVoWithFragment(CardVO& card, const qv_proto::CardFragment& fragment);

    const std::vector<CardDebrisVO>& cardDebris() const { return m_cardDebris; }
    /// Adds to what is held of that template. Refuses a count of 0.
    bool pushCardDebris(CardDebrisVO debris);
    void removeDebris(int cardId, int count);
    void removeDebris(int cardId);
    void removeAllDebris() { m_cardDebris.clear(); }
    int getDebrisCount(int cardId) const;
    /// Complete sets first, then fodder, higher stars and larger counts; unknown cards last.
    void sortDebrs();

    // All in seconds; 0 while the points are full.
    int getEnergyRunTime() const { return m_energyCountdown.runTime(); }
    int getEnergyFullTime();
    int getEnergyOneTime();
    int getPKValueRunTime() const { return m_pkCountdown.runTime(); }
    int getPKValueFullTime();
    int getPKValueOneTime();
    /// Adds the energy and PK points that have fallen due. Call it before showing either.
    void recoverPoints();
    /// For a total from the server, which holds all that has fallen due so far.
    void setEnergy(int total);
    void setPKValue(int total);

    int getFriendMax() const;
    /// Whether the player holds one of the nation's three offices.
    bool canKickOtherMember() const;
    /// Points the record at the level table's row for its level.
    void refreshLevelRow();

    RecoveryCountdown m_energyCountdown;
    RecoveryCountdown m_pkCountdown;
    int m_serverTimeOffset = 0; ///< The server's clock less ours at login, in seconds.
    std::array<std::uint64_t, 3> m_nationOfficialIds{};
    int m_cardBagCapacity = 130;
    int m_equipBagCapacity = 130;
    int m_nextCardIndex = 0; ///< Where the next page of cards to ask for begins.
    /// Pages of cards are still to come, so a choice among all the cards must wait.
    bool m_cardsArriving = false;
    int m_extraFriendSlots = 0;
    /// The chat screen is on stage, so the answer to a question about a player is for its sender card.
    bool m_chatOpen = false;

    // The player's part in the nation war, which outlasts its screens. Times are the clock's milliseconds.
    std::int64_t m_nfJoinTime = 0;
    std::int64_t m_nfDeathTime = 0;  ///< when the war's map last saw the own unit fall
    std::int64_t m_nfKilledTime = 0; ///< when a war state last named the player as a victim
    bool m_nfJoinCountDown = false;
    bool m_nfDeadCountDown = false;
    std::map<std::uint8_t, std::uint8_t> m_nfFlagCounts;      ///< by nation
    std::vector<MemberInfo> m_nfMembers;                      ///< the kick list
    std::vector<qv_proto::KillInfo> m_nfKills;                ///< the feed as the war screen shows it
    std::map<std::uint64_t, qv_proto::KillInfo> m_nfKillFeed; ///< the last four kills, key 0 the oldest
    std::uint8_t m_nfKillFeedCount = 0;
    std::uint8_t m_nfKillFeedAge = 0; ///< states since the feed last changed
    std::vector<NationJifen> m_nfScoreList;
    /// By player; each state of the field looks up every unit.
    std::unordered_map<std::uint64_t, WarTrack> m_nfTracks;
    bool m_nfEntryPageOpen = false; ///< the activity hub's war page is on stage
    std::int16_t m_nfRound = 0;

    /// The role that has just been created, until log-out.
    std::optional<Role> m_createPlayer;
    std::string m_pendingName;     ///< What a rename request in flight asks for.
    int m_renameFee = 10;          ///< In gold.
    int m_serverTransferPrice = 0; ///< In gold.
    int m_lastHomeDay = 0;         ///< When the home screen was last entered, as yyyymmdd.
    /// When the VIP trial ends, in seconds of the client's clock; 0 without one.
    std::int64_t m_vipExperienceEndTime = 0;

private:
    void onLevelChange(int delta);

    PlayerVO m_playerVO;
    std::vector<engine::Ref<CardVO>> m_cards;
    std::vector<CardDebrisVO> m_cardDebris;
};

/// The level of the player who is logged in.
int playerLevel();

/// The record of the player's opponent.
class EnemyProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "EnemyProxy";

    PlayerVO& player() { return m_playerVO; }

private:
    PlayerVO m_playerVO;
};
