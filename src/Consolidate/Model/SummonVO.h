#pragma once

#include "Main/Model/CardVO.h"
#include "proto/common.h"

/// The three summons, numbered as in the request.
enum class LotteryType { None = -1, Spirit = 1, Land, Sky };

/// The goods that pay for a summon. Its id is also the page number by which "showSummon" asks for that summon.
constexpr int pearlOf(LotteryType type)
{
    return 4 - static_cast<int>(type);
}

/// One thing that a draw has brought.
struct SummonVO : engine::Object {
    enum class Kind { Card, Equipment, Scroll, EquipFragment };

    explicit SummonVO(Kind kind) : m_kind(kind) {}

    Kind m_kind;
    /// The card that was drawn, or one that stands for fragments.
    engine::Ref<CardVO> m_card;
    qv_proto::Equipment m_equipment{};
    qv_proto::Scroll m_scroll{};
    /// Its count is what this draw added.
    qv_proto::EquipFragment m_equipFragment{};
    /// The equipment fragment came free with a sky summon.
    bool m_isFree = false;
};
