#pragma once

#include "standin/Feature.h"

namespace standin {

/// Takes a card that neither fights nor cheers, and refuses any other.
qv_proto::Card giveUp(Call& call, std::uint64_t id);

} // namespace standin
