#pragma once

#include "standin/Feature.h"

namespace standin {

/// Tells the client its money, points and progress, after a gain that it does not take from the reply.
void pushPlayerData(Call& call);

} // namespace standin
