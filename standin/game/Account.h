#pragma once

#include "proto/Codes.h"
#include "proto/common.h"
#include "proto/goods.h"
#include "standin/game/Archive.h"

#include <cstring>

namespace qv_proto {

// Alike byte for byte: these records are packed, so that each byte is a field.
inline bool operator==(const Card& one, const Card& other)
{
    static_assert(std::is_trivially_copyable_v<Card>);
    return std::memcmp(&one, &other, sizeof(Card)) == 0;
}
inline bool operator==(const Equipment& one, const Equipment& other)
{
    static_assert(std::is_trivially_copyable_v<Equipment>);
    return std::memcmp(&one, &other, sizeof(Equipment)) == 0;
}

} // namespace qv_proto

namespace standin {

/// Ends the handling of a request: the account stays as it was, and the reply carries only this code.
struct Refusal {
    int code; ///< a row of the error table
};

/// Rows of the error table that more than one feature refuses with.
namespace refusal {
inline constexpr int kInvalid = 1;           ///< whatever has no row of its own
inline constexpr int kSignedInElsewhere = 2; ///< told to a session whose account has signed in again
inline constexpr int kNoStone = 3;
inline constexpr int kNoItem = 5; ///< of the bag, which an action takes
inline constexpr int kCardBagFull = 4;
inline constexpr int kNoGold = 10;
inline constexpr int kNoEnergy = 20;
inline constexpr int kNoSilver = 49;
inline constexpr int kNoGuildCoins = 9460;
} // namespace refusal

inline void require(bool condition, int code = refusal::kInvalid)
{
    if (!condition)
        throw Refusal{code};
}

struct Actor {
    std::uint64_t id = 0;
    std::string name; ///< empty until the role is created
    int avatar = 0;
    int level = 1;
    int exp = 0;
    int vipLevel = 0;
    std::int64_t topupTotal = 0;
    int energy = 100, energyMax = 100;
    int pk = 20, pkMax = 20;
    std::int64_t nextEnergyAt = 0, nextPkAt = 0; ///< by the server's clock; 0 while the points are full
    std::int64_t lastSeen = 0;                   ///< by the server's clock, at the account's last request; 0 for never
    int nation = 0;                              ///< 1 to 10; 0 for none
    std::uint64_t guild = 0;                     ///< 0 for none
    int guildTitle = 0;                          ///< in that guild; 0 heads it

    void fields(Archive& archive);
    bool operator==(const Actor&) const = default;
};

/// What every feature shares of a player. What only one feature needs is that feature's own state: `Call::state`.
///
/// A thing is named as in the tables and the messages, by a `qv_proto::GoodsKind` and an id:
/// `account.spend(GOODS_KIND_ITEM, kSoulChip, 5)`, `account.grant(row.rewardType, row.id, row.count, &ack.goods)`.
struct Account {
    std::string openId;
    Actor actor;
    std::vector<qv_proto::Card> cards;
    std::vector<std::uint32_t> team; ///< card ids, in slot order
    std::uint32_t leaderCard = 0;
    std::vector<qv_proto::Equipment> equipment;
    /// Counts by kind and id: the purse, items, chests, fragments, scrolls and the rest. No count is 0.
    std::map<int, std::map<int, std::int64_t>> bag;
    std::uint32_t lastId = 0;            ///< of cards, equipment and whatever else needs one
    std::map<std::string, Saved> states; ///< the features' own

    std::int64_t count(int kind, int id) const;
    /// Cards and equipment are made, `count` of them. `report`, if given, is told of the gain.
    void grant(int kind, int id, std::int64_t count, qv_proto::GoodsAdd* report = nullptr);
    /// For what is counted. Refuses with `code` when there is too little.
    void spend(int kind, int id, std::int64_t count, int code = refusal::kInvalid);
    /// These refuse with the code that says what is lacking.
    void pay(int moneyType, std::int64_t price);
    void spendEnergy(int points);

    std::int64_t silver() const { return count(qv_proto::GOODS_KIND_MONEY, qv_proto::MONEY_SILVER); }
    std::int64_t stone() const { return count(qv_proto::GOODS_KIND_MONEY, qv_proto::MONEY_STONE); }
    std::int64_t gold() const { return count(qv_proto::GOODS_KIND_MONEY, qv_proto::MONEY_GOLD); }
    std::int64_t items(int id) const { return count(qv_proto::GOODS_KIND_ITEM, id); }
    /// All that is held of one counted kind, by id.
    std::vector<qv_proto::Goods> goodsOf(int kind) const;

    // A reference lasts until the next card or item is added or removed. An id that is not owned is refused.
    qv_proto::Card& addCard(int templateId);
    qv_proto::Card& card(std::uint64_t id);
    void removeCard(std::uint64_t id);
    qv_proto::Equipment& addEquipment(int templateId);
    qv_proto::Equipment& equipmentItem(std::uint64_t id);
    void removeEquipment(std::uint64_t id);

    void fields(Archive& archive);
    /// Alike in every member, the features' states by their saved forms, which a state that did not change keeps.
    bool operator==(const Account&) const = default;
};

} // namespace standin
