#pragma once

#include "proto/goods.h"

#include <map>
#include <vector>

/// The body of "goodsAddInfo": what the player has just obtained. Its sender has credited it already.
struct GoodsAddInfo {
    /// Any other way of showing it is a line of text.
    static constexpr int kShowPopup = 2;

    struct Gain {
        int kind; ///< A `qv_proto::GoodsKind`.
        int id;
        std::int64_t count;
    };

    /// What a reward of the messages shows: money, an item, a chest, card fragments or cards. Any other kind gives
    /// nothing. It credits nothing either.
    static GoodsAddInfo of(const qv_proto::GoodsMiniInfo& reward);

    /// All but energy and PK points, in the order in which windows list them. Cards of one template are one entry.
    std::vector<Gain> gains() const;

    qv_proto::GoodsAdd goods{};
    int energyAdd = 0;
    int pkAdd = 0;
    int showType = kShowPopup;
    std::map<int, int> outfits; ///< Counts by id.
};
