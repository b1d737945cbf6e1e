#pragma once

// The motions that summons, fetes and formulas share when they show what they have made.

#include "Common/UI/SequenceSprite.h"

#include <span>

namespace CardReveal {

inline constexpr const char* kOneCardMovie = "effects/Summon_one/PIC_%02d.jpg";
inline constexpr const char* kManyCardsMovie = "effects/Summon_ten/PIC_%02d.jpg";

/// Plays a movie once, beside `place` and with its position, scale and z-order.
engine::Ref<SequenceSprite> playMovie(std::string_view frames, engine::Node& place);

/// Moves a card and scales it at once, slowing down as it arrives.
engine::Ref<engine::Action> glide(float seconds, engine::Vec2 place, float scale);

/// Gathers cards in a pile with the first on top, at its full size. Gives the seconds that this takes.
float fold(std::span<const engine::Ref<engine::Node>> cards, engine::Vec2 place);

} // namespace CardReveal
