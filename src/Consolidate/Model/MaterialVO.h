#pragma once

#include "proto/Codes.h"

#include <cstdint>

/// A card or an item of equipment that a formula consumes.
struct MaterialVO {
    std::uint64_t id = 0;
    qv_proto::GoodsKind kind = qv_proto::GOODS_KIND_CARD;
    int level = 0;
};
