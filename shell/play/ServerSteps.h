#pragma once

#include "shell/play/Script.h"
#include "standin/Server.h"

namespace play {

/// Carries out the rest of a step that begins with `server`.
void orderServer(standin::Server& server, Words& words);

} // namespace play
