#pragma once

// The numbers and small rules that several features share.

#include "res/table/TableSet.h"
#include "standin/game/Call.h"

namespace standin {

/// Rows of the table of goods.
inline constexpr int kSkyPearl = 1, kLandPearl = 2, kSpiritPearl = 3, kSoulChip = 4, kAgateKey = 9, kGoldKey = 10;

inline constexpr std::int16_t kBagCapacity = 200;
inline constexpr int kSecondsPerDay = 24 * 60 * 60;

/// In days since 1970.
inline std::int64_t today(const Call& call)
{
    return call.now / kSecondsPerDay;
}

/// The arena's season and the flowers' run a week each, weeks counted from the first day of 1970.
inline constexpr int kSeasonDays = 7;

/// When the season that runs now ends: the first second of the next such week.
inline std::int64_t seasonEnd(const Call& call)
{
    return (today(call) / kSeasonDays + 1) * kSeasonDays * kSecondsPerDay;
}

/// 0 once the time has come.
inline int secondsUntil(const Call& call, std::int64_t time)
{
    return static_cast<int>(std::max<std::int64_t>(time - call.now, 0));
}

/// A row of a table. A key that has none is refused.
template <class Row>
const Row& rowOf(const Call& call, int key)
{
    const Row* row = call.tables.table<Row>().find(key);
    require(row != nullptr);
    return *row;
}

/// A field of a card's template, such as "star". An unknown template is refused.
inline int cardValue(const Call& call, int templateId, std::string_view field)
{
    require(call.cardTemplates.contains(templateId));
    return call.cardTemplates.at(templateId).number(field);
}

inline qv_proto::CardMiniInfo miniInfoOf(const qv_proto::Card& card)
{
    return {
        .card_rid = card.id, .ptt_id = card.ptt_id, .level = card.level, .grow = card.grow, .sc_count = card.sc_count};
}

/// Credits goods to the account and tells of them as a reply's reward: cards as the cards made, the rest as goods.
inline void grantAsReward(Account& account, int kind, int id, int count, qv_proto::GoodsMiniInfo& reward)
{
    if (kind != qv_proto::GOODS_KIND_CARD) {
        account.grant(kind, id, count);
        reward.goods_type = qv_proto::REWARD_NORMAL;
        reward.goods_union.normal = {.item_type = kind, .item_ptt_id = id, .item_count = count};
        return;
    }
    reward.goods_type = qv_proto::REWARD_CARD;
    for (; count > 0; --count) {
        const qv_proto::Card& card = account.addCard(id);
        if (qv_proto::CardMiniInfo* slot = reward.goods_union.card.add_card())
            *slot = miniInfoOf(card);
    }
}

/// A name of nothing but blanks is refused.
inline void setName(Actor& actor, std::string_view name)
{
    constexpr int kNameRefused = 11003;
    require(name.find_first_not_of(' ') != name.npos, kNameRefused);
    actor.name = name;
}

} // namespace standin
