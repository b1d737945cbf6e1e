#pragma once

#include "standin/Feature.h"

namespace standin {

inline constexpr int kSoulChip = 4;

/// Takes a card that neither fights nor cheers, and refuses any other.
qv_proto::Card giveUp(Call& call, std::uint64_t id);

} // namespace standin
