#pragma once

#include "Common/Data/EnumConvert.h"

#include <array>

// Unscoped, because messages and tables carry both as plain integers. A value may lie outside the list.
namespace quorvel {

enum Profession : int {
    NO_PROFESSION,
    XIAN,
    MO,
    YAO,
    LING,
    JING, ///< Cards that are only fed or sold.
    ALL,
};

enum Element : int { ELEM_GOLD, ELEM_WOOD, ELEM_WATER, ELEM_FIRE, ELEM_EARTH, ELEM_PEACH, ELEM_MONEY, ELEM_LUCID };

} // namespace quorvel

template <>
inline constexpr auto enum_convert::kNames<quorvel::Profession> =
    std::to_array<std::string_view>({"", "XIAN", "MO", "YAO", "LING", "JING", "ALL"});

template <>
inline constexpr auto enum_convert::kNames<quorvel::Element> = std::to_array<std::string_view>(
    {"ELEM_GOLD", "ELEM_WOOD", "ELEM_WATER", "ELEM_FIRE", "ELEM_EARTH", "peach", "money", "lucid"});
