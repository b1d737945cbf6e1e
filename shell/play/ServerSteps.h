#pragma once

#include "shell/play/Script.h"
#include "shell/play/StandIn.h"

namespace play {

/// Carries out the rest of a step that begins with `server`.
void orderServer(StandIn& server, Words& words);

} // namespace play
