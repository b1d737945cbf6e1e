#pragma once

#include "proto/goods.h"

#include <map>

/// The body of "goodsAddInfo": what the player has just obtained. Its sender has credited it already.
struct GoodsAddInfo {
    /// Any other way of showing it is a line of text.
    static constexpr int kShowPopup = 2;

    qv_proto::GoodsAdd goods{};
    int energyAdd = 0;
    int pkAdd = 0;
    int showType = kShowPopup;
    std::map<int, int> outfits; ///< Counts by id.
};
