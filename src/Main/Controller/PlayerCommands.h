#pragma once

namespace mvc {
class Facade;
}

/// Registers the commands that fill the player's model after a login, keep it in step with the server, and empty all
/// models at log-out.
void addPlayerCommands(mvc::Facade& core);
